// The hero controller's offers: the stamina and health offers with their two answers each, and
// the two revives of the revive panel (money or a rewarded video).
#include "combat/RagdollHelper.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

namespace hero {

using controller_parts::framed;
using controller_parts::show;

void Player_Tps_Controller::bind_offer_operations() {
    bind("watch_reward_health", &Player_Tps_Controller::watch_reward_health);
    bind("cross_health", &Player_Tps_Controller::cross_health);
    bind("Retrieve_with_money", &Player_Tps_Controller::Retrieve_with_money);
    bind("Retrieve_With_Rewarded_video", &Player_Tps_Controller::Retrieve_With_Rewarded_video);
    bind("test_reward", &Player_Tps_Controller::test_reward);
    bind("Restart", &Player_Tps_Controller::Restart);
    bind("watch_reward_stamina", &Player_Tps_Controller::watch_reward_stamina);
    bind("cross_stamina", &Player_Tps_Controller::cross_stamina);
}

void Player_Tps_Controller::watch_reward_stamina() {
    player_stamina_getback(static_cast<float>(default_saved_stamina));
    show(stamina_reward_panel, false);
    Pause_functionality::pause = false;
    player_stamina_getback(static_cast<float>(default_saved_stamina / 3));
}

void Player_Tps_Controller::cross_stamina() {
    player_stamina_getback(static_cast<float>(default_saved_stamina / 3));
    show(stamina_reward_panel, false);
    Pause_functionality::pause = false;
}

void Player_Tps_Controller::limp_or_freeze() {
    if (robot_ball) {
        Pause_functionality::pause = true;
    } else {
        set_limp(true);
    }
}

void Player_Tps_Controller::set_limp(bool limp) {
    if (ragdoll_script_functionality) ragdoll_script_functionality->set_ragdolled(limp);
}

void Player_Tps_Controller::watch_reward_health() {
    player_health = static_cast<float>(default_saved_health);
    player_health_functionality(0);
    show(health_reward_panel, false);
    time().set_time_scale(1.0f);
    show(lose_panel, true);
    limp_or_freeze();
    getting_score = Money::balance();
    if (retrieve_money_btn) retrieve_money_btn->interactable = getting_score >= money_revive_price(getting_score);
}

void Player_Tps_Controller::cross_health() {
    show(health_reward_panel, false);
    time().set_time_scale(1.0f);
    show(lose_panel, true);
    limp_or_freeze();
    getting_score = Money::balance();
    const int price = money_revive_price(getting_score);
    if (getting_score >= price) {
        if (money_revive_deduction_text) money_revive_deduction_text->text = framed("-", price, "$");
        if (retrieve_money_btn) retrieve_money_btn->interactable = true;
    } else if (retrieve_money_btn) {
        retrieve_money_btn->interactable = false;
    }
}

void Player_Tps_Controller::Retrieve_with_money() {
    Pause_functionality::pause = false;
    Transform_back_to_player();
    // The price is a quarter of the balance read now; only a negative balance fails the guard.
    if (!Money::try_spend(money_revive_price(Money::balance()))) return;
    show_score_or_money();
    if (free_look_cam_script) free_look_cam_script->SetTarget(nullptr);
    retrieve_ragdoll();
}

void Player_Tps_Controller::Retrieve_With_Rewarded_video() {
    invoke("test_reward", 0.0f);
}

void Player_Tps_Controller::test_reward() {
    Pause_functionality::pause = false;
    Transform_back_to_player();
    if (free_look_cam_script) free_look_cam_script->SetTarget(nullptr);
    retrieve_ragdoll();
}

void Player_Tps_Controller::retrieve_ragdoll() {
    player_health = static_cast<float>(default_saved_health);
    player_health_functionality(0);
    set_limp(false);
    retrieve_now = true;
    invoke("Restart", 2.0f);
}

void Player_Tps_Controller::Restart() {
    // Knocked out on the way into a car: the revive begins on foot, out of it, or the steps of
    // the boarding (waiting on animation events the limp body never sends) would hold the hero
    // in the car's seat for good.
    if (Drive) {
        abandon_car_entry();
        player_things_recover_after_blast();
    }
    transform().set_position(player_default_home_pos);
    if (rb) rb->move_position(player_default_home_pos);
    show(lose_panel, false);
    if (free_look_cam_script) free_look_cam_script->SetTarget(&game_object());
    retrieve_now = false;
}

}  // namespace hero

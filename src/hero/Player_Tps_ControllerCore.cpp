// The hero controller's core: start-up, the per-frame logic (pause, running, knock-back push),
// the wall ray, stamina, health with its offers and revives, camera pivot and field of view,
// money labels and the exit to the menu.
#include <string>

#include "combat/RagdollHelper.h"
#include "foundation/Enum_save_var.h"
#include "foundation/Money.h"
#include "foundation/Save_Playerpref.h"
#include "hero/CrossHair.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "ui/Pause_functionality.h"

namespace hero {

namespace {
// `before`, the number and `after`, e.g. "-250$". Appended piece by piece: GCC 12 warns falsely
// about `"-" + std::to_string(n)` at -O2.
std::string framed(const char* before, int number, const char* after) {
    std::string text = before;
    text += std::to_string(number);
    text += after;
    return text;
}
bool shown(const vc::Weak<vc::GameObject>& o) {
    return o && o->active_self();
}
void show(const vc::Weak<vc::GameObject>& o, bool on) {
    if (o) o->set_active(on);
}
}  // namespace

Player_Tps_Controller::Player_Tps_Controller() {
    bind("watch_reward_health", &Player_Tps_Controller::watch_reward_health);
    bind("cross_health", &Player_Tps_Controller::cross_health);
    bind("Retrieve_with_money", &Player_Tps_Controller::Retrieve_with_money);
    bind("Retrieve_With_Rewarded_video", &Player_Tps_Controller::Retrieve_With_Rewarded_video);
    bind("test_reward", &Player_Tps_Controller::test_reward);
    bind("Restart", &Player_Tps_Controller::Restart);
    bind("watch_reward_stamina", &Player_Tps_Controller::watch_reward_stamina);
    bind("cross_stamina", &Player_Tps_Controller::cross_stamina);
    bind("camera_zoom_default", &Player_Tps_Controller::camera_zoom_default);
    bind("camera_instant_default", &Player_Tps_Controller::camera_instant_default);
    bind("camera_zoom", &Player_Tps_Controller::camera_zoom);
    bind("camera_far", &Player_Tps_Controller::camera_far);
    bind("default_player_rot_pos", &Player_Tps_Controller::default_player_rot_pos);
    bind("show_score_or_money", &Player_Tps_Controller::show_score_or_money);
    bind("money_informer_iterator", [this](const vc::OpArg&) { start_routine(money_informer_iterator()); });
    bind("character_components", [this](const vc::OpArg& a) { character_components(a.as_int() != 0); });
    bind("player_health_functionality", [this](const vc::OpArg& a) { player_health_functionality(a.as_int()); });
    bind("walksound", &Player_Tps_Controller::walksound);
    bind("walksound2", &Player_Tps_Controller::walksound2);
    bind("walksound_withgun", &Player_Tps_Controller::walksound_withgun);
    bind("walksound_withgun2", &Player_Tps_Controller::walksound_withgun2);
    bind("Jump_Start_Sound", &Player_Tps_Controller::Jump_Start_Sound);
    bind("click_sound_1", &Player_Tps_Controller::click_sound_1);
    bind("click_sound_2", &Player_Tps_Controller::click_sound_2);
    bind("click_sound_3", &Player_Tps_Controller::click_sound_3);
    bind("menu", &Player_Tps_Controller::menu);
    bind("wait_menu", &Player_Tps_Controller::wait_menu);
    bind("RateUs", &Player_Tps_Controller::RateUs);
    bind("Transform_back_to_player", &Player_Tps_Controller::Transform_back_to_player);
}

// ---------------------------------------------------------------- moments

void Player_Tps_Controller::awake() {
    engine().target_frame_rate = 60;
    if (!tps_controller) tps_controller.reset(this);
    cam.reset(vc::Camera::main(scene()));
}

void Player_Tps_Controller::start() {
    // Cameras join the scene's camera list as they are switched on, which may come after this
    // object's creation when the camera rig is built after the hero.
    if (!cam) cam.reset(vc::Camera::main(scene()));
    vc::GameObject& self = game_object();
    player_from_tag.reset(scene().find_with_tag("Player"));
    m_Animator.reset(self.get_component<vc::Animator>());
    agent.reset(self.get_component<vc::NavMeshAgent>());
    obstacle_player.reset(self.get_component<vc::NavMeshObstacle>());
    if (camera_pivot) {
        if (vc::Transform* rig = camera_pivot->transform().parent()) {
            free_look_cam_script.reset(rig->game_object().get_component<FreeLookCam>());
        }
        first_pos = camera_pivot->transform().local_position();
    }
    pos_rand = first_pos;
    if (!crosshair) crosshair.reset(scene().find_component<CrossHair>());
    tp_character.reset(self.get_component<ThirdPersonCharacter>());
    rb.reset(self.get_component<vc::Rigidbody>());
    player_default_home_pos = transform().position();
    ragdoll_script_functionality.reset(self.get_component<combat::RagdollHelper>());
    melee_combo_selected = Melee_Combos_Selection::melee_combo1;

    show_score_or_money();
    fill_effect_pools();
    read_progress_at_start();
    shooting_level = scene().name() == "third";
}

void Player_Tps_Controller::fill_effect_pools() {
    for (int i = 0; i < blood_impact_amount_for_pooling && blood_impact.build; ++i) {
        vc::GameObject& o = scene().instantiate(blood_impact, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_object_in_which_blood_impact_spawned.get());
        o.set_active(false);
        all_blood_impacts_spawned.emplace_back(&o);
    }
    for (int i = 0; i < muzzle_flas_amount_for_pooling && Muzzle_Flashes1.build; ++i) {
        vc::GameObject& o = scene().instantiate(Muzzle_Flashes1, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_defined_for_taking_muzzle_flashes.get());
        o.set_active(false);
        all_muzzle_flash_spawned.emplace_back(&o);
    }
}

void Player_Tps_Controller::read_progress_at_start() {
    // A stored 0 means "never upgraded": the designer's value stands.
    if (const int h = Save_Playerpref::Get_Save_int("health"); h != 0) {
        default_saved_health = h;
        player_health = static_cast<float>(h);
    } else {
        default_saved_health = static_cast<int>(player_health);
    }
    if (total_health_text_show) total_health_text_show->text = framed("", default_saved_health, "%");

    if (const int s = Save_Playerpref::Get_Save_int("stamina"); s != 0) {
        default_saved_stamina = s;
        player_stamina = static_cast<float>(s);
    } else {
        default_saved_stamina = static_cast<int>(player_stamina);
    }
    if (total_stamina_text_show) total_stamina_text_show->text = framed("", default_saved_stamina, "%");

    if (const int p = Save_Playerpref::Get_Save_int("health_inc_price"); p != 0) buy_price_health_storething = p;
    if (show_price_btn_health_text) show_price_btn_health_text->text = std::to_string(buy_price_health_storething);
    if (const int p = Save_Playerpref::Get_Save_int("stamina_inc_price"); p != 0) buy_price_stamina_storething = p;
    if (show_price_btn_stamina_text) show_price_btn_stamina_text->text = std::to_string(buy_price_stamina_storething);

    Save_Playerpref::Save_string("p1_text", "p1_tex");

    // Owned outfits show their "equipped" button; the stored outfit is worn.
    for (const clothes_store_system& c : clothes_system) {
        if (Save_Playerpref::Get_Save_string(c.texture) == c.texture) {
            show(c.buy_button, false);
            show(c.equipped_btn, true);
        }
    }
    const std::string worn = Save_Playerpref::Get_Save_string("Clothes_save");
    for (const std::string& texture : clothes_texture) {
        if (texture == worn) {
            if (Player_render) Player_render->material.main_texture = texture;
            break;
        }
    }

    if (Save_Playerpref::Get_Save_string("Combo2") == "Combo2") {
        show(buy_combo2_btn, false);
        show(Equipped_combo2_btn, true);
    }
    if (Save_Playerpref::Get_Save_string("Combo3") == "Combo3") {
        show(buy_combo3_btn, false);
        show(Equipped_combo3_btn, true);
    }
}

void Player_Tps_Controller::update() {
    // The wall ray: a wall straight ahead is climbed at 1 unit a second.
    auto& physics = scene().system<vc::PhysicsWorld>();
    const vc::Vec3 origin = transform().position();
    vc::RaycastHit hit;
    if (physics.raycast(origin, transform().forward(), hit, hitRange, vc::kAllLayers)) {
        vc::GameObject& struck = hit.collider->game_object();
        engine().log().write(struck.name());
        if (struck.compare_tag("wall")) {
            if (rb) rb->set_use_gravity(false);
            transform().translate(vc::Vec3{0.0f, time().delta_time(), 0.0f}, vc::Space::Self);
            if (SPlayer) SPlayer->transform().rotate(vc::Vec3{-60.0f, 0.0f, 0.0f}, vc::Space::Self);
        }
    }
}

void Player_Tps_Controller::late_update() {
    if (ui::Pause_functionality::pause) {
        if (m_Animator) m_Animator->set_enabled(false);
        if (rb) rb->set_is_kinematic(true);
        pause_once = true;
        return;
    }
    if (pause_once) {
        if (m_Animator) m_Animator->set_enabled(true);
        if (rb && !Drive) rb->set_is_kinematic(false);
        pause_once = false;
    }

    const bool run_held = input().button("Run");
    const float stamina_left = run_held ? player_stamina_functionality(0.05f) : player_stamina;
    if (run_held && stamina_left > 0.0f) {
        // Still to come with the in-game tutorial: hiding run_joystick_guide and next_tutorial(3) here.
        if (main_cam && main_cam->field_of_view <= static_cast<float>(zoom)) {
            set_field_of_view_towards(static_cast<float>(zoom), static_cast<float>(zoom_smooth));
        }
        run_player = true;
        if (ThirdPersonCharacter::tp_character)
            ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier = 1.0f;
    } else {
        set_field_of_view_towards(static_cast<float>(default_zoom_cam), static_cast<float>(zoom_smooth));
        player_stamina_getback(0.01f);
        if (ThirdPersonCharacter::tp_character)
            ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier = 0.5f;
        run_player = false;
    }

    // A force finisher keeps the enemy flying in the direction of the blow until it goes limp.
    if (fighting_fantasy && cache_ragdoll_helper_check_body_collision && cache_rigidbody_enemy &&
        cache_ragdoll_helper_check_body_collision->state == combat::RagdollHelper::RagdollState::animated) {
        cache_rigidbody_enemy->add_force(cache_rigidbody_enemy->velocity() * 40.0f * time().delta_time(),
                                         vc::ForceMode::Impulse);
    }
}

// ---------------------------------------------------------------- stamina

float Player_Tps_Controller::player_stamina_functionality(float amount) {
    if (player_stamina > 0.0f && !shooting_level) {
        player_stamina -= amount;
        refresh_stamina_bar();
    } else if (player_stamina <= 0.0f) {
        ui::Pause_functionality::pause = true;
        show(stamina_reward_panel, true);
    }
    return player_stamina;
}

float Player_Tps_Controller::player_stamina_getback(float amount) {
    if (player_stamina < static_cast<float>(default_saved_stamina)) {
        player_stamina += amount;  // no clamp: one regain may pass the maximum
        refresh_stamina_bar();
    }
    return player_stamina;
}

void Player_Tps_Controller::watch_reward_stamina() {
    player_stamina_getback(static_cast<float>(default_saved_stamina));
    show(stamina_reward_panel, false);
    ui::Pause_functionality::pause = false;
    player_stamina_getback(static_cast<float>(default_saved_stamina / 3));
}

void Player_Tps_Controller::cross_stamina() {
    player_stamina_getback(static_cast<float>(default_saved_stamina / 3));
    show(stamina_reward_panel, false);
    ui::Pause_functionality::pause = false;
}

void Player_Tps_Controller::refresh_stamina_bar() {
    if (player_stamina_bar && default_saved_stamina != 0) {
        player_stamina_bar->set_fill_amount(player_stamina / static_cast<float>(default_saved_stamina));
    }
}

// ---------------------------------------------------------------- health, death, revive

float Player_Tps_Controller::player_health_functionality(int damage) {
    player_health -= static_cast<float>(damage);
    refresh_health_bar();
    if (player_health <= 0.0f && !shown(lose_panel)) {
        time().set_time_scale(0.0f);
        show(health_reward_panel, true);
    }
    return player_health;
}

void Player_Tps_Controller::refresh_health_bar() {
    if (player_health_bar && default_saved_health != 0) {
        player_health_bar->set_fill_amount(player_health / static_cast<float>(default_saved_health));
    }
}

void Player_Tps_Controller::limp_or_freeze() {
    if (robot_ball) {
        ui::Pause_functionality::pause = true;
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
    ui::Pause_functionality::pause = false;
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
    ui::Pause_functionality::pause = false;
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
    transform().set_position(player_default_home_pos);
    if (rb) rb->move_position(player_default_home_pos);
    show(lose_panel, false);
    if (free_look_cam_script) free_look_cam_script->SetTarget(&game_object());
    retrieve_now = false;
}

// ---------------------------------------------------------------- camera

float Player_Tps_Controller::blend_field_of_view(float current, float target, float dt, float speed) {
    return current + (target - current) * vc::clamp01(dt * speed);
}

void Player_Tps_Controller::set_field_of_view_towards(float target, float speed) {
    if (main_cam)
        main_cam->field_of_view = blend_field_of_view(main_cam->field_of_view, target, time().delta_time(), speed);
}

void Player_Tps_Controller::camera_zoom_default() {
    pos_rand = first_pos;
    if (camera_pivot) {
        vc::Transform& p = camera_pivot->transform();
        p.set_local_position(p.local_position() + (first_pos - p.local_position()) * 0.1f);
    }
}

void Player_Tps_Controller::camera_instant_default() {
    pos_rand = first_pos;
    if (camera_pivot) camera_pivot->transform().set_local_position(first_pos);
}

void Player_Tps_Controller::camera_zoom() {
    if (main_cam && main_cam->field_of_view >= 20.0f) set_field_of_view_towards(20.0f, static_cast<float>(zoom_smooth));
}

void Player_Tps_Controller::camera_far() {
    set_field_of_view_towards(80.0f, 5.0f);
}

// ---------------------------------------------------------------- body and controls

void Player_Tps_Controller::character_components(bool active) {
    vc::GameObject& self = game_object();
    if (auto* motor = self.get_component<ThirdPersonCharacter>()) motor->set_enabled(active);
    if (auto* control = self.get_component<ThirdPersonUserControl>()) control->set_enabled(active);
    if (auto* capsule = self.get_component<vc::CapsuleCollider>()) capsule->set_enabled(active);
    if (rb) rb->set_is_kinematic(!active);
}

void Player_Tps_Controller::default_player_rot_pos() {
    const float yaw = transform().local_euler_angles().y;
    transform().set_local_euler_angles(vc::Vec3{0.0f, yaw, 0.0f});
}

// ---------------------------------------------------------------- money

void Player_Tps_Controller::show_score_or_money() {
    getting_score = Money::balance();
    const std::string text = Money::label_of(getting_score);
    if (total_score_market) total_score_market->text = text;
    if (total_score_gameplay) total_score_gameplay->text = text;
}

vc::Routine Player_Tps_Controller::money_informer_iterator() {
    vc::Weak<vc::GameObject> label;
    for (const auto& l : money_informer_text) {
        if (l && !l->active_self()) {
            label = l;
            break;
        }
    }
    if (!label) co_return;
    if (auto* text = label->get_component<vc::Label>()) text->text = framed("+", how_much_person_can_pay, "$");
    label->set_active(true);
    co_await vc::wait_seconds(1.0f);
    if (label) label->set_active(false);
}

// ---------------------------------------------------------------- sounds, menu

void Player_Tps_Controller::play_once(const vc::Weak<vc::AudioSource>& source, const vc::AudioClipRef& clip) {
    if (source && clip) source->play_one_shot(clip);
}

void Player_Tps_Controller::walksound() {
    play_once(audio_source, walk_sound);
}
void Player_Tps_Controller::walksound2() {
    play_once(audio_source, walk_sound2);
}
void Player_Tps_Controller::walksound_withgun() {
    play_once(audio_source, walk_sound);
}
void Player_Tps_Controller::walksound_withgun2() {
    play_once(audio_source, walk_sound2);
}
void Player_Tps_Controller::Jump_Start_Sound() {
    play_once(audio_source, jump_start_sound);
}
void Player_Tps_Controller::click_sound_1() {
    play_once(audio_source, button_sound_1);
}
void Player_Tps_Controller::click_sound_2() {
    play_once(audio_source, button_sound_2);
}
void Player_Tps_Controller::click_sound_3() {
    play_once(audio_source, button_sound_3);
}

void Player_Tps_Controller::menu() {
    invoke("wait_menu", 1.0f);
}

void Player_Tps_Controller::wait_menu() {
    ui::Pause_functionality::pause = false;
    engine().scenes().load("Loading");
}

void Player_Tps_Controller::RateUs() {
    engine().open_url(store_page_url);
}

}  // namespace hero

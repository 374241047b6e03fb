// The hero controller's core: start-up, the per-frame logic (pause, running), the wall ray,
// stamina and health, camera pivot and field of view, money labels and the exit to the menu.
// The offers and revives, guns, melee, powers and store live in their own files.
#include <string>

#include "combat/RagdollHelper.h"
#include "foundation/Enum_save_var.h"
#include "foundation/GameTags.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/CrossHair.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

using controller_parts::framed;
using controller_parts::show;
using controller_parts::shown;

// Each feature binds the operations its buttons and animation events call, in its own file.
Player_Tps_Controller::Player_Tps_Controller() {
    bind_core_operations();
    bind_offer_operations();
    bind_power_operations();
    bind_gun_operations();
    bind_melee_operations();
    bind_car_operations();
    bind_store_operations();
}

// These strings are the keys callers use. menu() passes "wait_menu" to invoke(), for example, so a
// name changed here has to change at its callers as well.
void Player_Tps_Controller::bind_core_operations() {
    bind("camera_zoom_default", &Player_Tps_Controller::camera_zoom_default);
    bind("camera_instant_default", &Player_Tps_Controller::camera_instant_default);
    bind("camera_zoom", &Player_Tps_Controller::camera_zoom);
    bind("camera_far", &Player_Tps_Controller::camera_far);
    bind("default_player_rot_pos", &Player_Tps_Controller::default_player_rot_pos);
    bind("show_score_or_money", &Player_Tps_Controller::show_score_or_money);
    // The iterator is a coroutine, so it is handed to start_routine instead of being bound as a
    // plain call.
    bind("money_informer_iterator", [this](const vc::OpArg&) { start_routine(money_informer_iterator()); });
    // The argument arrives as an integer: 0 switches the components off, any other value switches
    // them on.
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
}

// ---------------------------------------------------------------- moments

void Player_Tps_Controller::awake() {
    engine().target_frame_rate = 60;
    // Fills the shared reference only while it is empty, so a second controller does not replace
    // one that already holds it.
    if (!tps_controller) tps_controller.reset(this);
    cam.reset(vc::Camera::main(scene()));
}

void Player_Tps_Controller::start() {
    // Cameras join the scene's camera list as they are switched on, which may come after this
    // object's creation when the camera rig is built after the hero.
    if (!cam) cam.reset(vc::Camera::main(scene()));
    vc::GameObject& self = game_object();
    player_from_tag.reset(scene().find_with_tag(foundation::tags::kPlayer));
    m_Animator.reset(self.get_component<vc::Animator>());
    agent.reset(self.get_component<vc::NavMeshAgent>());
    obstacle_player.reset(self.get_component<vc::NavMeshObstacle>());
    if (camera_pivot) {
        if (vc::Transform* rig = camera_pivot->transform().parent()) {
            free_look_cam_script.reset(rig->game_object().get_component<FreeLookCam>());
        }
        // The rest position of the pivot, taken before anything here moves it.
        // camera_zoom_default() and camera_instant_default() bring the pivot back to this point.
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
    read_health_and_stamina();
    start_store();
    start_powers();
    // In the scene named "third" running costs no stamina: player_stamina_functionality() skips
    // its subtraction while this flag is set.
    shooting_level = scene().name() == "third";
    start_cars();
}

// Sets both the current value and the maximum of health and stamina. A stored health of 150 gives
// a maximum of 150 and a hero who starts with 150. The bars divide by these maxima, so they must
// be set before the bars are refreshed.
void Player_Tps_Controller::read_health_and_stamina() {
    // A stored 0 means "never upgraded": the designer's value stands.
    if (const int h = Save_Playerpref::Get_Save_int(foundation::keys::kHealth); h != 0) {
        default_saved_health = h;
        player_health = static_cast<float>(h);
    } else {
        // The maximum is a whole number, so a fraction in the designer's value is cut off: 100.5
        // gives a maximum of 100.
        default_saved_health = static_cast<int>(player_health);
    }
    if (total_health_text_show) total_health_text_show->text = framed("", default_saved_health, "%");

    if (const int s = Save_Playerpref::Get_Save_int(foundation::keys::kStamina); s != 0) {
        default_saved_stamina = s;
        player_stamina = static_cast<float>(s);
    } else {
        default_saved_stamina = static_cast<int>(player_stamina);
    }
    if (total_stamina_text_show) total_stamina_text_show->text = framed("", default_saved_stamina, "%");
}

void Player_Tps_Controller::update() {
    // The wall ray: a wall straight ahead is climbed at 1 unit a second.
    auto& physics = scene().system<vc::PhysicsWorld>();
    const vc::Vec3 origin = transform().position();
    vc::RaycastHit hit;
    bool on_wall = false;
    if (physics.raycast(origin, transform().forward(), hit, hitRange, vc::kAllLayers)) {
        vc::GameObject& struck = hit.collider->game_object();
        engine().log().write(struck.name());
        if (struck.compare_tag(foundation::tags::kWall)) {
            on_wall = true;
            // Gravity would pull against the climb below, so it is switched off in each frame that
            // the ray meets a wall.
            if (rb) rb->set_use_gravity(false);
            // Scaling by the frame time keeps the climb independent of the frame rate: a frame of
            // 0.02 seconds lifts the hero by 0.02 units along his own up axis.
            transform().translate(vc::Vec3{0.0f, time().delta_time(), 0.0f}, vc::Space::Self);
            if (SPlayer) SPlayer->transform().rotate(vc::Vec3{-60.0f, 0.0f, 0.0f}, vc::Space::Self);
        }
    }
    // The wall let go (the hero turned or walked away): gravity comes back, as it does when a
    // wall run ends, or the hero would hang in the air, airborne and unable to jump. Flight keeps
    // its own gravity switch.
    if (wall_ray_on_wall && !on_wall && !isflying && rb) rb->set_use_gravity(true);
    // Stored after the comparison above, so the next frame can tell that contact has just ended.
    // Stored earlier, it would equal on_wall and gravity would not come back.
    wall_ray_on_wall = on_wall;
    car_update();
    power_controls();
}

// Runs after the pause check, so stamina, field of view, melee and car work all stand still while
// the freeze reports true. The run button then picks one of two states: spend stamina, widen the
// view and move at full speed, or regain stamina, ease the view back and move at half speed.
void Player_Tps_Controller::late_update() {
    if (Pause_functionality::freeze_while_paused(pause_once, m_Animator.get(), rb.get(), nullptr, !Drive)) return;

    const bool run_held = input().button("Run");
    // The cost is per frame, not per second. At 60 frames a second 0.05 comes to 3 units a second,
    // so 100 units last about 33 seconds; the regain of 0.01 below comes to 0.6 a second.
    const float stamina_left = run_held ? player_stamina_functionality(0.05f) : player_stamina;
    // Tests the value left after spending. With 0.05 left, the spend brings it to 0 and this frame
    // already counts as not running.
    if (run_held && stamina_left > 0.0f) {
        if (ui::Tutorial_ingame::tutorial_mode && run_joystick_guide && run_joystick_guide->active_self()) {
            // Switching the guide off makes the condition above false from the next frame on, so
            // holding the button does not ask for the next tutorial step again and again.
            run_joystick_guide->set_active(false);
            if (auto* tutorial = ui::Tutorial_ingame::tutorial_ingame_script.get()) tutorial->next_tutorial(3.0f);
        }
        // Running only moves the view up to zoom. A view already wider than that, for example
        // after camera_far(), is left alone.
        if (main_cam && main_cam->field_of_view <= static_cast<float>(zoom)) {
            set_field_of_view_towards(static_cast<float>(zoom), static_cast<float>(zoom_smooth));
        }
        run_player = true;
        if (ThirdPersonCharacter::tp_character)
            ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier = 1.0f;
    } else {
        // Reached when the button is up, and also when it is held but the spend above left no
        // stamina.
        set_field_of_view_towards(static_cast<float>(default_zoom_cam), static_cast<float>(zoom_smooth));
        player_stamina_getback(0.01f);
        if (ThirdPersonCharacter::tp_character)
            ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier = 0.5f;
        run_player = false;
    }

    melee_late_update();
    car_late_update();
}

// ---------------------------------------------------------------- stamina

float Player_Tps_Controller::player_stamina_functionality(float amount) {
    // Spends stamina and returns what is left. The test looks at the value before the subtraction,
    // so the call that empties the stamina does not open the panel; a later call that finds it at
    // or below zero does. The result can dip under zero: 0.01 less 0.05 leaves -0.04.
    if (player_stamina > 0.0f && !shooting_level) {
        player_stamina -= amount;
        refresh_stamina_bar();
    } else if (player_stamina <= 0.0f) {
        // Running out stops the game through the pause flag, whereas running out of health sets
        // the time scale to 0. Code that resumes play has to undo the matching one.
        Pause_functionality::pause = true;
        show(stamina_reward_panel, true);
    }
    return player_stamina;
}

float Player_Tps_Controller::player_stamina_getback(float amount) {
    // Nothing changes at or above the maximum. From 99.995 of 100 one regain gives 100.005, and
    // the next call then leaves it there.
    if (player_stamina < static_cast<float>(default_saved_stamina)) {
        player_stamina += amount;  // no clamp: one regain may pass the maximum
        refresh_stamina_bar();
    }
    return player_stamina;
}

void Player_Tps_Controller::refresh_stamina_bar() {
    // A maximum of 0 would mean a division by zero, so the bar keeps its last fill. Otherwise 25
    // of 100 fills a quarter of it.
    if (player_stamina_bar && default_saved_stamina != 0) {
        player_stamina_bar->set_fill_amount(player_stamina / static_cast<float>(default_saved_stamina));
    }
}

// ---------------------------------------------------------------- health, death, revive

float Player_Tps_Controller::player_health_functionality(int damage) {
    // Health is not held at zero: 10 less a damage of 30 leaves -20, so callers should test for
    // zero or less, not for exactly zero.
    player_health -= static_cast<float>(damage);
    refresh_health_bar();
    // Once the lose panel is up, further hits still lower the health but do not stop time or open
    // the offer again.
    if (player_health <= 0.0f && !shown(lose_panel)) {
        time().set_time_scale(0.0f);
        show(health_reward_panel, true);
    }
    return player_health;
}

void Player_Tps_Controller::refresh_health_bar() {
    // Same guard as the stamina bar: with a maximum of 0 there is no fraction to show.
    if (player_health_bar && default_saved_health != 0) {
        player_health_bar->set_fill_amount(player_health / static_cast<float>(default_saved_health));
    }
}

// ---------------------------------------------------------------- camera

float Player_Tps_Controller::blend_field_of_view(float current, float target, float dt, float speed) {
    // Moves a share of the remaining distance, dt * speed, limited to between 0 and 1. From 60
    // towards 40 with dt 0.02 and speed 5 the share is 0.1 and the result 58. On a long frame the
    // limit makes the value land on the target instead of shooting past it.
    return current + (target - current) * vc::clamp01(dt * speed);
}

// One call covers only part of the way, so the view settles only if this is called frame after
// frame, as late_update() does.
void Player_Tps_Controller::set_field_of_view_towards(float target, float speed) {
    if (main_cam)
        main_cam->field_of_view = blend_field_of_view(main_cam->field_of_view, target, time().delta_time(), speed);
}

void Player_Tps_Controller::camera_zoom_default() {
    pos_rand = first_pos;
    if (camera_pivot) {
        vc::Transform& p = camera_pivot->transform();
        // Closes a tenth of the remaining gap per call: an offset of 1 becomes 0.9, then 0.81.
        // Repeated calls are needed to come close to rest; camera_instant_default() gets there in
        // one.
        p.set_local_position(p.local_position() + (first_pos - p.local_position()) * 0.1f);
    }
}

void Player_Tps_Controller::camera_instant_default() {
    pos_rand = first_pos;
    if (camera_pivot) camera_pivot->transform().set_local_position(first_pos);
}

void Player_Tps_Controller::camera_zoom() {
    // Narrows the view towards 20 and leaves an already narrower one alone. late_update() eases
    // the view back to default_zoom_cam while the hero is not running, so a zoom lasts only as
    // long as this keeps being called.
    if (main_cam && main_cam->field_of_view >= 20.0f) set_field_of_view_towards(20.0f, static_cast<float>(zoom_smooth));
}

void Player_Tps_Controller::camera_far() {
    // Uses its own fixed speed of 5, not zoom_smooth, and works from either side of 80.
    set_field_of_view_towards(80.0f, 5.0f);
}

// ---------------------------------------------------------------- body and controls

void Player_Tps_Controller::character_components(bool active) {
    // Switches the motor, the input, the capsule and the physics of the body together. A component
    // that is absent is skipped.
    vc::GameObject& self = game_object();
    if (auto* motor = self.get_component<ThirdPersonCharacter>()) motor->set_enabled(active);
    if (auto* control = self.get_component<ThirdPersonUserControl>()) control->set_enabled(active);
    if (auto* capsule = self.get_component<vc::CapsuleCollider>()) capsule->set_enabled(active);
    // The body is kinematic exactly when the components are off. With the capsule disabled, a body
    // still driven by physics would fall through the ground.
    if (rb) rb->set_is_kinematic(!active);
}

void Player_Tps_Controller::default_player_rot_pos() {
    // Stands the hero upright but keeps his heading: angles of (-60, 90, 10) become (0, 90, 0).
    const float yaw = transform().local_euler_angles().y;
    transform().set_local_euler_angles(vc::Vec3{0.0f, yaw, 0.0f});
}

// ---------------------------------------------------------------- money

void Player_Tps_Controller::show_score_or_money() {
    // Reads the balance afresh and gives both labels the same text. Nothing here watches the
    // money, so this has to be called after each change that should be seen.
    getting_score = Money::balance();
    const std::string text = Money::label_of(getting_score);
    if (total_score_market) total_score_market->text = text;
    if (total_score_gameplay) total_score_gameplay->text = text;
}

vc::Routine Player_Tps_Controller::money_informer_iterator() {
    vc::Weak<vc::GameObject> label;
    // Takes the first label that is switched off, so payments less than a second apart appear in
    // different labels. If all are in use, the payment is not announced.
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
    // The label is held weakly and tested again because it may have been destroyed during the
    // one-second wait.
    if (label) label->set_active(false);
}

// ---------------------------------------------------------------- sounds, menu

void Player_Tps_Controller::play_once(const vc::Weak<vc::AudioSource>& source, const vc::AudioClipRef& clip) {
    // A missing source or clip means silence, so the sound methods below need no checks of their
    // own.
    if (source && clip) source->play_one_shot(clip);
}

void Player_Tps_Controller::walksound() {
    play_once(audio_source, walk_sound);
}
void Player_Tps_Controller::walksound2() {
    play_once(audio_source, walk_sound2);
}
// Plays the same clip as walksound(), under the separate name bound for it.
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
    // Delays the scene change by 1 second and finds wait_menu() through its bound name.
    invoke("wait_menu", 1.0f);
}

void Player_Tps_Controller::wait_menu() {
    // The pause flag does not belong to the scene, so it would outlive the load and leave the next
    // scene paused if it were not cleared first.
    Pause_functionality::pause = false;
    engine().scenes().load("Loading");
}

void Player_Tps_Controller::RateUs() {
    engine().open_url(store_page_url);
}

}  // namespace hero

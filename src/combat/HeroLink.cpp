/*
 * Passes the characters' requests on to the hero's controller, which is held in a static pointer.
 * Body lookups fall back to tagged objects when that controller is missing or belongs to another
 * scene. Effects and sound need a controller in the caller's own scene and otherwise do nothing,
 * while health and controls start from the struck object.
 */
#include "combat/HeroLink.h"

#include "foundation/GameTags.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace combat::hero_link {

namespace {
// The controller above the object wins; the shared one is the fallback and may be null. Unlike
// controller_in, this does not compare scenes.
hero::Player_Tps_Controller* controller_of(vc::GameObject& object) {
    if (auto* c = object.get_component_in_parent<hero::Player_Tps_Controller>()) return c;
    return hero::Player_Tps_Controller::tps_controller.get();
}
}  // namespace

vc::GameObject* hero(vc::Scene& scene) {
    if (auto* c = hero::Player_Tps_Controller::tps_controller.get(); c && &c->scene() == &scene) {
        // The controller's own object stands in when robot_player is not set.
        if (vc::GameObject* body = c->robot_player.get()) return body;
        return &c->game_object();
    }
    return scene.find_with_tag(foundation::tags::kPlayer);
}

vc::GameObject* hero_target_body(vc::Scene& scene) {
    // If the flag is set but no football is found by either route, the normal body is returned.
    if (robot_ball()) {
        if (auto* c = hero::Player_Tps_Controller::tps_controller.get(); c && c->robot_football)
            return c->robot_football.get();
        if (vc::GameObject* ball = scene.find_with_tag(foundation::tags::kPlayerFootball)) return ball;
    }
    return hero(scene);
}

bool robot_ball() {
    return hero::Player_Tps_Controller::robot_ball;
}
bool retrieve_now() {
    return hero::Player_Tps_Controller::retrieve_now;
}

void set_how_much_person_can_pay(vc::Scene&, int amount) {
    if (auto* c = hero::Player_Tps_Controller::tps_controller.get()) c->how_much_person_can_pay = amount;
}

void clear_melee_target() {
    hero::Player_Tps_Controller::nearest_enemy_target_melee = nullptr;
}

namespace {
hero::Player_Tps_Controller* controller_in(vc::Scene& scene) {
    auto* c = hero::Player_Tps_Controller::tps_controller.get();
    return c && &c->scene() == &scene ? c : nullptr;
}
}  // namespace

void blood_from_pool(vc::Scene& scene, const vc::Vec3& point, const vc::Prefab* templ) {
    // A null template is replaced by the controller's own blood_impact, so callers may leave
    // theirs unset.
    if (auto* c = controller_in(scene)) c->blood_from_pool(point, templ ? *templ : c->blood_impact);
}

void muzzle_flash_from_pool(vc::Scene& scene, vc::GameObject& place) {
    if (auto* c = controller_in(scene)) c->muzzle_flash_from_pool(place);
}

void Fire_Sound_Method2(vc::Scene& scene, const vc::AudioClipRef& clip) {
    if (auto* c = controller_in(scene)) c->Fire_Sound_Method2(clip);
}

float player_health_functionality(vc::GameObject& hero_object, int damage) {
    if (auto* c = controller_of(hero_object)) return c->player_health_functionality(damage);
    return 1.0f;  // a body without the hero's controller has no health to lose
}

void show_on_foot_controls(vc::GameObject& hero_object) {
    auto* c = controller_of(hero_object);
    if (!c) return;
    // Either panel may be missing; the other is still switched.
    if (vc::GameObject* ui = c->drive_car_ui.get()) ui->set_active(false);
    if (vc::GameObject* ui = c->player_control_ui.get()) ui->set_active(true);
}

}  // namespace combat::hero_link

#include "combat/HeroLink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace combat::hero_link {

vc::GameObject* hero(vc::Scene& scene) {
    return scene.find_with_tag("Player");
}

vc::GameObject* hero_target_body(vc::Scene& scene) {
    if (robot_ball()) {
        if (vc::GameObject* ball = scene.find_with_tag("player_football")) return ball;
    }
    return hero(scene);
}

bool robot_ball() {
    return false;
}
bool retrieve_now() {
    return false;
}
void set_how_much_person_can_pay(vc::Scene&, int) {}
void clear_melee_target() {}
float player_health_functionality(vc::GameObject&, int) {
    return 1.0f;
}
void show_on_foot_controls(vc::GameObject&) {}

}  // namespace combat::hero_link

#pragma once
// A scene for fights between the hero and the city characters: the hero's test scene (the real
// hero prefab on flat ground) with a navigation surface, characters made from the real
// templates, a stand-in car, and a count of the offences reported to the wanted level.
#include <string>

#include "HeroTestScene.h"
#include "combat/CarHealth.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/Population_Shared.h"
#include "content/characters/CharacterPrefabs.h"
#include "hero/CrossHair.h"
#include "platform/core/Component.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace vctest {

// Stands in for the car component: its health, on the car's root.
class TestCar : public vc::Component, public combat::CarHealth {
public:
    float Car_health = 100.0f;
    float get_Car_health() const override { return Car_health; }
    void set_Car_health(float h) override { Car_health = h; }
};

struct FightScene {
    FightScene()
        : scene("fight_test", [](vc::Scene& s) {
              auto& nav = s.system<vc::NavigationWorld>();
              nav.collect_scene_colliders = false;
              nav.extra_geometry().add_box({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f});
          }) {
        s().system<combat::CombatHooks>().police_five_stars = [this] { ++offences; };
        combat::Population_Shared::count = 0;
        combat::Generic_Health_System::this_object_default_health_save = 0;
        scene.world.engine->wall_clock().set_source([] { return 500; });
        scene.run(1);
    }

    ::hero::Player_Tps_Controller& hero() { return scene.hero(); }
    vc::Scene& s() { return scene.world.scene(); }
    void run(int frames) { scene.run(frames); }
    void run_seconds(float seconds) { scene.run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A character of `kind` standing at `feet`, switched on and kept there (a mission character
    // neither wanders nor is sent back to the pool).
    combat::EnemySubscribe& character(const std::string& kind, const vc::Vec3& feet) {
        vc::GameObject& o = s().instantiate(content::characters::character_prefab(kind), feet);
        auto* brain = o.get_component<combat::EnemySubscribe>();
        brain->mission_enemy = true;
        run(1);
        o.set_active(true);
        return *brain;
    }
    // The point `distance` along the shot ray (main camera through the aim point).
    vc::Vec3 on_shot_ray(float distance) {
        const vc::Vec3 cam = hero().cam->transform().position();
        const vc::Vec3 aim = hero().crosshair->transform().position();
        return cam + vc::normalized(aim - cam) * distance;
    }
    // Aims as the player does: the aim point moves onto the line from the camera through `point`.
    void aim_at(const vc::Vec3& point) {
        const vc::Vec3 cam = hero().cam->transform().position();
        hero().crosshair->transform().set_position(cam + vc::normalized(point - cam) * ::hero::CrossHair::kDistance);
    }
    // A character standing `distance` ahead of the camera, with the hero aiming at its chest.
    combat::EnemySubscribe& character_in_sights(const std::string& kind, float distance) {
        vc::Vec3 feet = on_shot_ray(distance);
        feet.y = 0.0f;
        combat::EnemySubscribe& c = character(kind, feet);
        c.game_object().get_component<vc::Rigidbody>()->set_is_kinematic(true);  // stays in the sights
        aim_at(c.transform().position() + vc::Vec3{0.0f, 1.2f, 0.0f});
        return c;
    }
    // A car: its root carries the car component and the body; its volume, tagged "AI_Cars" on
    // the cars' layer, sits two levels down as on the game's cars.
    TestCar& car(const vc::Vec3& centre) {
        vc::Scene::BuildScope scope(s());
        vc::GameObject& root = s().create_object("Car");
        root.transform().set_position(centre);
        auto& body = root.add_component<vc::Rigidbody>();
        body.set_mass(1000.0f);
        auto& health = root.add_component<TestCar>();
        vc::GameObject& frame = s().create_object("Frame", &root);
        vc::GameObject& shell = s().create_object("Body", &frame);
        shell.set_tag("AI_Cars");
        shell.set_layer(foundation::layers::kCars);
        shell.add_component<vc::BoxCollider>().set_size({2.0f, 1.2f, 4.0f});
        return health;
    }
    // Holds the hero's gun with these figures.
    void hold(const std::string& name, int reserve, int clip) {
        for (auto& g : hero().guns) {
            if (g.name() == name) {
                g.total_bullets = reserve;
                g.clip_size = clip;
            }
        }
        hero().Equipped(name);
    }

    HeroScene scene;
    int offences = 0;
};

}  // namespace vctest

/*
 * Builds a small flat city for the combat tests and puts characters into it. The constructor has
 * the scene built with ground, camera and hero, loads the character values and resets the
 * class-wide state that would otherwise leak from one test to the next. Characters then go through
 * two steps: make() instantiates a kind's prefab and runs a frame, and place() sets position and
 * path before activating it. spawn() does both for tests that need nothing in between.
 */
#include "CombatTestWorld.h"

#include <iterator>

#include "combat/Population_Shared.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/SandboxCharacters.h"
#include "foundation/GameLayers.h"
#include "foundation/Pause_functionality.h"
#include "platform/animation/Animator.h"
#include "platform/data/DataFile.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace combattest {

// Looked up on each call, so the object must still exist when this is used.
vc::Animator* Character::anim() const {
    return object->get_component<vc::Animator>();
}
vc::Rigidbody* Character::body() const {
    return object->get_component<vc::Rigidbody>();
}
vc::CapsuleCollider* Character::capsule() const {
    return object->get_component<vc::CapsuleCollider>();
}
vc::NavMeshAgent* Character::agent() const {
    return object->get_component<vc::NavMeshAgent>();
}

namespace {

// Flat ground with a navigation surface, the game's layers, a main camera and the hero's stand-in.
void build_city(vc::Scene& s, vc::GameObject*& hero, vc::GameObject*& camera) {
    // Registered first, ahead of the set_layer calls below.
    foundation::layers::register_game_layers(s);

    // The walkable surface is the floor below (given directly, so it does not depend on which
    // colliders the navigation service collects).
    auto& nav = s.system<vc::NavigationWorld>();
    nav.collect_scene_colliders = false;
    // Given as centre and half size: the top is at -0.5 + 0.5 = 0, level with the ground collider
    // below, which takes full sizes.
    nav.extra_geometry().add_box({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f});
    // A raised block from 17 to 23 in x and z with its top at 1. It is known to navigation only;
    // no collider is made for it here.
    nav.extra_geometry().add_box({20.0f, 0.5f, 20.0f}, {3.0f, 0.5f, 3.0f});

    vc::Scene::BuildScope scope(s);
    vc::GameObject& ground = s.create_object("Ground");
    ground.set_layer(foundation::layers::kGround);
    ground.transform().set_position({0.0f, -0.5f, 0.0f});
    ground.add_component<vc::BoxCollider>().set_size({200.0f, 1.0f, 200.0f});

    camera = &s.create_object("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({0.0f, 10.0f, -10.0f});
    camera->add_component<vc::Camera>();

    hero = &s.create_object("Hero");
    hero->set_tag("Player");
    hero->set_layer(foundation::layers::kPlayer);
    hero->transform().set_position({0.0f, 0.0f, -20.0f});
    auto& body = hero->add_component<vc::Rigidbody>();
    // Kinematic, so gravity and collisions do not move the hero; tests place it themselves.
    body.set_is_kinematic(true);
    auto& capsule = hero->add_component<vc::CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(1.8f);
    // Half of the 1.8 height, which puts the capsule's foot at the object's origin.
    capsule.set_center({0.0f, 0.9f, 0.0f});
}

}  // namespace

CombatWorld::CombatWorld() : world("test", [this](vc::Scene& s) { build_city(s, hero, camera); }) {
    auto loaded = content::characters::load_character_values(vc::game_data_root() / "characters.json");
    values = loaded.values;
    // Class-wide values live for the whole run; every test starts from the game's start values.
    combat::Population_Shared::count = 0;
    combat::EnemySubscribe::radius_to_destroy_human = 80;
    combat::Generic_Health_System::this_object_default_health_save = 0;
    Pause_functionality::pause = false;
    // A fixed wall clock keeps anything that reads it the same from run to run.
    world.engine->wall_clock().set_source([] { return 500; });
}

CombatWorld::~CombatWorld() {
    // The flag is static and outlives this world, so a test that ends paused must not leave it
    // set.
    Pause_functionality::pause = false;
}

// Class-wide values such as the population count are not reset here; only the constructor does
// that.
void CombatWorld::reload() {
    world.engine->scenes().reload();
    run(1);
}

// The kind's prefab must carry EnemySubscribe, since the brain is used at once. mission_enemy is
// set before the first frame runs, so updates in that frame already see it.
Character CombatWorld::make(const std::string& kind, const vc::Vec3& position, bool mission_enemy) {
    vc::GameObject& o = scene().instantiate(content::characters::character_prefab(values, kind), position);
    Character c{&o, o.get_component<combat::EnemySubscribe>(), o.get_component<combat::Generic_Health_System>(),
                o.get_component<combat::RagdollHelper>()};
    c.brain->mission_enemy = mission_enemy;
    run(1);
    return c;
}

// Position and path are set before activation, so code that runs on becoming active finds them in
// place. With a null path the brain keeps its current path and node is ignored.
void CombatWorld::place(Character& c, const vc::Vec3& position, vc::GameObject* path, int node) {
    c.object->transform().set_position(position);
    if (path) {
        c.brain->path_ref = &path->transform();
        c.brain->currentnode = node;
    }
    c.object->set_active(true);
    // A count of 2 or more goes back to 0 while 1 is kept, so placing many characters does not let
    // the count build up.
    if (combat::Population_Shared::count >= 2) combat::Population_Shared::count = 0;
}

Character CombatWorld::spawn(const std::string& kind, const vc::Vec3& position) {
    Character c = make(kind, position);
    place(c, position);
    return c;
}

// The build scope is held until the loop is complete. The scene owns the returned object.
vc::GameObject& CombatWorld::loop(const std::vector<vc::Vec3>& points) {
    vc::Scene::BuildScope scope(scene());
    return content::characters::make_pavement_loop(scene(), "Loop", points);
}

}  // namespace combattest

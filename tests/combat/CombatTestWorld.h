#pragma once
// A small city for the characters' tests: flat ground with a navigation surface, the game's
// layers, a main camera, a test stand-in for the hero (an object tagged "Player" with a body),
// and helpers that make characters from the real templates and switch them on as the population
// manager does.
#include <string>
#include <vector>

#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
#include "content/characters/CharacterValues.h"
#include "platform/core/GameObject.h"
#include "support/TestSupport.h"

namespace vc {
class Animator;
class Camera;
class CapsuleCollider;
class NavMeshAgent;
class Rigidbody;
}  // namespace vc

namespace combattest {

struct Character {
    vc::GameObject* object = nullptr;
    combat::EnemySubscribe* brain = nullptr;
    combat::Generic_Health_System* health = nullptr;
    combat::RagdollHelper* ragdoll = nullptr;
    vc::Animator* anim() const;
    vc::Rigidbody* body() const;
    vc::CapsuleCollider* capsule() const;
    vc::NavMeshAgent* agent() const;
};

class CombatWorld {
public:
    CombatWorld();
    ~CombatWorld();

    // Set by the scene's builder, which the world runs first and again on every reload.
    vc::GameObject* hero = nullptr;
    vc::GameObject* camera = nullptr;
    vctest::World world;
    content::characters::CharacterValues values;

    vc::Scene& scene() { return world.scene(); }
    // The current scene's links to the subsystems above the characters.
    combat::CombatHooks& links() { return scene().system<combat::CombatHooks>(); }
    // Reloads the scene, as the game does after a death or a restart: a fresh city, no characters.
    void reload();
    void run(int frames) { world.run(frames); }
    void run_seconds(float seconds) { world.run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A copy of the template of `kind` at `position`, after its creation set-up (one frame).
    Character make(const std::string& kind, const vc::Vec3& position, bool mission_enemy = false);
    // Switches a pooled character on at `position`, as the population manager places it.
    void place(Character& c, const vc::Vec3& position, vc::GameObject* path = nullptr, int node = 0);
    // make + place.
    Character spawn(const std::string& kind, const vc::Vec3& position);
    // A pavement loop with nodes at the points.
    vc::GameObject& loop(const std::vector<vc::Vec3>& points);
};

}  // namespace combattest

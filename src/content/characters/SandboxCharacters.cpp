/*
 * Fills the sandbox with a ring of path nodes and six characters, and reports on them in one line.
 * Characters are made at their nodes and also listed with a placer component, which puts them on
 * the loop once their own set-up is over. A second component on the same object starts a single
 * staged fight by calling into the brains directly. The summary counts the brains afresh on each
 * call and keeps no state.
 */
#include "content/characters/SandboxCharacters.h"

#include <vector>

#include "city/Path_maker.h"
#include "combat/EnemySubscribe.h"
#include "combat/Population_Shared.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/CharacterValues.h"
#include "content/characters/PedestrianPlacer.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace content::characters {

namespace {

// The sandbox's scripted fight: some seconds in, the hero "attacks" a civilian (one that runs
// away when there is one) and a gangster, so that the first flees and the second walks up.
class SandboxAttack : public vc::Component {
public:
    float attack_at = 8.0f;
    bool done = false;

    void update() override {
        if (done || time().time() < attack_at) return;
        vc::GameObject* hero = scene().find_with_tag(foundation::tags::kPlayer);
        if (!hero) return;
        // Set only once the hero is found, so a missing hero means another try next frame. After
        // that the attack is not repeated, even if no civilian or gangster turned up.
        done = true;
        combat::EnemySubscribe* civilian = nullptr;
        combat::EnemySubscribe* gangster = nullptr;
        for (auto* b : scene().find_components<combat::EnemySubscribe>()) {
            // The first civilian found is a fallback, replaced by the first one with run_away set;
            // no later one replaces that. With run_away false, true, true in the order found, the
            // second is chosen.
            if (b->types_of_ai == AI_Types::Civilian_AI && (!civilian || (b->run_away && !civilian->run_away)))
                civilian = b;
            if (b->types_of_ai == AI_Types::Gangster_AI && !gangster) gangster = b;
        }
        if (civilian) civilian->which_action_behaviour_should_perform_next(hero, 5);
        if (gangster) gangster->which_action_behaviour_should_perform_next(hero, 5);
    }
};

}  // namespace

std::string sandbox_summary(vc::Engine& engine) {
    vc::Scene* scene = engine.scene();
    if (!scene) return {};
    int active = 0, wander = 0, flee = 0, fight = 0, limp = 0;
    for (auto* b : scene->find_components<combat::EnemySubscribe>(true)) {
        // Characters still waiting for the placer are inactive and are not counted.
        if (!b->game_object().active_in_hierarchy()) continue;
        ++active;
        switch (b->ai_behaviour_action) {
            case AI_Behaviour_Actions::Wander:
                ++wander;
                break;
            case AI_Behaviour_Actions::Fear_and_run:
                ++flee;
                break;
            case AI_Behaviour_Actions::Melee_Fight_and_shooting:
                ++fight;
                break;
            default:
                break;
        }
        // Counted on top of the behaviour, so the figures can add up to more than the active
        // total: a disabled brain whose action is Wander shows as both wandering and stopped.
        if (!b->enabled()) ++limp;
    }
    if (active == 0) return {};
    return "characters=" + std::to_string(active) + " wandering=" + std::to_string(wander) +
           " fleeing=" + std::to_string(flee) + " fighting=" + std::to_string(fight) +
           " stopped=" + std::to_string(limp);
}

vc::GameObject& make_pavement_loop(vc::Scene& scene, const std::string& name, const std::vector<vc::Vec3>& points) {
    vc::GameObject& loop = scene.create_object(name);
    for (std::size_t i = 0; i < points.size(); ++i) {
        vc::GameObject& node = scene.create_object("node" + std::to_string(i), &loop);
        node.transform().set_position(points[i]);
    }
    // Added after the nodes, when the loop already has its children in path order.
    loop.add_component<city::Path_maker>();
    return loop;
}

void populate_sandbox(vc::Scene& scene) {
    const CharacterValuesLoad& loaded = game_character_values();
    if (!loaded.ok()) {
        scene.engine().log().warn(loaded.error + "; the sandbox has no characters");
        return;
    }
    vc::Scene::BuildScope scope(scene);

    // A pavement loop in the open ground north of the buildings.
    vc::GameObject& loop = make_pavement_loop(scene, "PavementLoop",
                                              {{-12.0f, 0.0f, 32.0f},
                                               {-4.0f, 0.0f, 32.0f},
                                               {4.0f, 0.0f, 32.0f},
                                               {12.0f, 0.0f, 32.0f},
                                               {12.0f, 0.0f, 44.0f},
                                               {4.0f, 0.0f, 44.0f},
                                               {-4.0f, 0.0f, 44.0f},
                                               {-12.0f, 0.0f, 44.0f}});

    vc::GameObject& population = scene.create_object("SandboxPedestrians");
    auto& pedestrians = population.add_component<PedestrianPlacer>();
    // Set here, before the placer's start copies it to the shared radius.
    pedestrians.removal_radius = loaded.values.removal_radius;
    struct Spot {
        const char* kind;
        int node;
    };
    // A node must be an index into the eight points above: 6 starts the gangster at (-4, 0, 44). A
    // kind must be a key of the characters table.
    const Spot spots[] = {{"civilian", 0}, {"civilian", 3}, {"civilian", 4},
                          {"gangster", 6}, {"police", 7},   {"thug", 2}};
    for (const Spot& s : spots) {
        vc::GameObject& c = scene.instantiate(character_prefab(s.kind), loop.transform().child(s.node).position());
        pedestrians.placements.push_back({&c, &loop.transform(), s.node});
    }
    population.add_component<SandboxAttack>();
}

}  // namespace content::characters

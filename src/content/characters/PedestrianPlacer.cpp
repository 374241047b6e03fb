/*
 * Shares its removal radius with all brains at start, then places each character once, after its
 * brain has finished set-up and the object has gone inactive.
 */
#include "content/characters/PedestrianPlacer.h"

#include "combat/EnemySubscribe.h"
#include "combat/Population_Shared.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content::characters {

void PedestrianPlacer::start() {
    combat::EnemySubscribe::radius_to_destroy_human = removal_radius;
}

void PedestrianPlacer::update() {
    for (Placement& p : placements) {
        if (p.placed || p.character->active_self()) continue;
        auto* brain = p.character->get_component<combat::EnemySubscribe>();
        if (!brain || !brain->start_method_has_passed) continue;
        p.placed = true;
        p.character->transform().set_position(p.path->child(static_cast<std::size_t>(p.node)).position());
        // Path and node are set before the switch-on, so the brain already has them when it
        // becomes active.
        brain->path_ref = p.path;
        brain->currentnode = p.node;
        p.character->set_active(true);
        if (combat::Population_Shared::count >= 2) combat::Population_Shared::count = 0;
    }
}

}  // namespace content::characters

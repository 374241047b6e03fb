/*
 * Filters each entering volume by tag, then by an attached kinematic body. The count rises only
 * with the switch to dynamic, so a prop that enters again while loose adds nothing.
 */
#include "hero/football_front_sensor.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hero {

void football_front_sensor::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kProps)) return;
    vc::Rigidbody* body = other.attached_rigidbody();
    if (!body || !body->is_kinematic()) return;
    body->set_is_kinematic(false);
    ++props_knocked_loose;
}

}  // namespace hero

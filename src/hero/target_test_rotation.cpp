/*
 * Turns towards the target's current place; without a target the rotation stays.
 */
#include "hero/target_test_rotation.h"

#include "platform/core/GameObject.h"

namespace hero {

void target_test_rotation::update() {
    if (target) transform().look_at(target->transform());
}

}  // namespace hero

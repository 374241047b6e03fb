// The hero controller's melee: the knock-back push of a force finisher.
#include "combat/RagdollHelper.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace hero {

void Player_Tps_Controller::bind_melee_operations() {}

// A force finisher keeps the enemy flying in the direction of the blow until it goes limp.
void Player_Tps_Controller::melee_late_update() {
    if (fighting_fantasy && cache_ragdoll_helper_check_body_collision && cache_rigidbody_enemy &&
        cache_ragdoll_helper_check_body_collision->state == combat::RagdollHelper::RagdollState::animated) {
        cache_rigidbody_enemy->add_force(cache_rigidbody_enemy->velocity() * 40.0f * time().delta_time(),
                                         vc::ForceMode::Impulse);
    }
}

}  // namespace hero

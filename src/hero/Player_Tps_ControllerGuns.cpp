// The hero controller's guns: the shared effect pools.
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hero {

void Player_Tps_Controller::bind_gun_operations() {}

void Player_Tps_Controller::fill_effect_pools() {
    for (int i = 0; i < blood_impact_amount_for_pooling && blood_impact.build; ++i) {
        vc::GameObject& o = scene().instantiate(blood_impact, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_object_in_which_blood_impact_spawned.get());
        o.set_active(false);
        all_blood_impacts_spawned.emplace_back(&o);
    }
    for (int i = 0; i < muzzle_flas_amount_for_pooling && Muzzle_Flashes1.build; ++i) {
        vc::GameObject& o = scene().instantiate(Muzzle_Flashes1, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_defined_for_taking_muzzle_flashes.get());
        o.set_active(false);
        all_muzzle_flash_spawned.emplace_back(&o);
    }
}

}  // namespace hero

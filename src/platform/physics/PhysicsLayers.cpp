/*
 * Keeps a name and a collision mask for each physics layer. Masks are changed in pairs, so layer a
 * lists b exactly when b lists a, and a revision counter tells users of the masks when they must
 * be read again. Out-of-range layers are tolerated throughout.
 */
#include "platform/physics/PhysicsLayers.h"

namespace vc {

namespace {
// Lives at namespace scope because layer_to_name returns a reference to it.
const std::string kNoName;
bool valid(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
}  // namespace

PhysicsLayers::PhysicsLayers() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void PhysicsLayers::set_name(int layer, std::string name) {
    if (valid(layer)) names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& PhysicsLayers::layer_to_name(int layer) const {
    return valid(layer) ? names_[static_cast<std::size_t>(layer)] : kNoName;
}

int PhysicsLayers::name_to_layer(std::string_view name) const {
    // Unnamed slots such as 3 hold empty strings, so an empty name would otherwise match one of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

LayerMask PhysicsLayers::layer_mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names) mask |= layer_bit(name_to_layer(n));
    return mask;
}

void PhysicsLayers::ignore_layer_collision(int a, int b, bool ignore) {
    if (!valid(a) || !valid(b)) return;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
    const LayerMask before_a = ma, before_b = mb;
    if (ignore) {
        // Ignoring 0 and 4 clears bit 4 in mask 0 and bit 0 in mask 4.
        ma &= ~layer_bit(b);
        mb &= ~layer_bit(a);
    } else {
        ma |= layer_bit(b);
        mb |= layer_bit(a);
    }
    // Repeating a setting leaves the revision alone.
    if (ma != before_a || mb != before_b) ++revision_;
}

bool PhysicsLayers::get_ignore_layer_collision(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    return (masks_[static_cast<std::size_t>(a)] & layer_bit(b)) == 0;
}

LayerMask PhysicsLayers::collision_mask(int layer) const {
    return valid(layer) ? masks_[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace vc

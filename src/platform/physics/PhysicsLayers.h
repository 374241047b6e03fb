#pragma once
// The 32 collision layers of a physics world: their names and which pairs of layers collide.
// An object's layer (GameObject::layer()) picks its row; queries take a mask of layers.
// Content fills the names and the matrix at scene start; changes later apply at the next step.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vc {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kIgnoreRaycastLayer = 2;
// What a query sees when given no mask: everything but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}

class PhysicsLayers {
public:
    PhysicsLayers();

    // Out-of-range indices are ignored; an empty name unnames the layer.
    void set_name(int layer, std::string name);
    const std::string& layer_to_name(int layer) const;
    // -1 when no layer has that name.
    int name_to_layer(std::string_view name) const;
    // Mask of the named layers; unknown names add nothing.
    LayerMask layer_mask(std::initializer_list<std::string_view> names) const;
    template <class... Names>
    LayerMask get_mask(Names&&... names) const {
        return layer_mask({std::string_view(names)...});
    }

    // Both directions at once. All pairs collide by default.
    void ignore_layer_collision(int a, int b, bool ignore = true);
    bool get_ignore_layer_collision(int a, int b) const;
    // The layers that objects on `layer` collide with.
    LayerMask collision_mask(int layer) const;

    // Bumped on every matrix change so the world knows to refresh its filters.
    std::uint32_t revision() const { return revision_; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<LayerMask, kLayerCount> masks_;
    std::uint32_t revision_ = 0;
};

}  // namespace vc

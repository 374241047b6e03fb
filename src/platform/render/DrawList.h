#pragma once
// What one camera's view draws this frame, collected from the scene and culled, with no GL in
// it: the renderer's first pass, also run by tests. Mesh renderers and characters outside the
// view, beyond its far clip or beyond the scene's draw distance, or smaller than a pixel or two
// on screen, are left out. Each character with
// a HumanoidRig is drawn once: as a skinned body (BodyMesh.h) dressed by its BodyLook or its skin
// (see HumanoidFigure.h for which renderer is the skin), or, when its bones carry meshes of their
// own (limb meshes of a ragdoll), by those meshes alone. Round solids get fewer segments the smaller they show on
// screen; a texture is read through its mipmaps only where it shows smaller than one texel a pixel (plain bilinear
// filtering elsewhere is cheaper and looks the same). Opaque items come in batches that share
// mesh, detail level, texture, filtering and facing (one instanced draw each), batches and the
// items in them near to far; see-through items far to near.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/animation/HumanoidPose.h"
#include "platform/core/Math.h"
#include "platform/render/HumanoidFigure.h"
#include "platform/render/MeshRenderer.h"

namespace vc {

class BodyLook;
class Camera;
class LineRenderer;
class ParticleSystem;
class RenderSystem;
class Scene;

// Segments around a sphere, capsule or cylinder at each detail level, finest first.
inline constexpr std::array<int, 3> kMeshLodSegments{16, 10, 6};
// The detail level of a round solid `pixels` across on screen.
int mesh_lod_for(float pixels);

struct RenderView {
    Mat4 view_projection{1.0f};
    Vec3 position{0.0f};
    std::array<Vec4, 6> planes{};
    float far_clip = 1000.0f;
    // Pixels across the screen of one metre seen from one metre away (orthographic: at any distance).
    float pixels_per_metre = 600.0f;
    bool orthographic = false;
    const Camera* camera = nullptr;  // null: a stand-in view that sees every layer

    static RenderView of(const Camera& camera);
};

struct DrawItem {
    Mat4 model{1.0f};
    const Material* material = nullptr;
    MeshKind mesh = MeshKind::Box;
    std::uint8_t lod = 0;
    bool mirrored = false;  // a mirrored scale turns its faces inside out
    bool mipmaps = false;   // its texture shows smaller than one texel a pixel somewhere
    float depth = 0.0f;     // squared distance from the camera
    float ground = 0.0f;    // where it stands: its object's root (a car's wheels) or its own bottom, the lower
    std::uint64_t key = 0;  // batch order: mesh, detail, facing, filtering, then the texture name's hash
};

// A run of items drawn with one call.
struct DrawBatch {
    std::size_t first = 0;
    std::size_t count = 0;
};

// A character's skinned body: where its bones are, how it is dressed, and which rest layout its
// mesh is built around (see DrawList::layout).
struct BodyItem {
    std::array<Mat4, kHumanBoneCount> bones;
    const Material* material = nullptr;
    const BodyLook* look = nullptr;  // null: the skin material all over
    std::uint64_t layout = 0;
    std::uint8_t detail = 0;  // 0 near, 1 small on screen
    std::uint8_t pieces = 0;  // the optional pieces its look wears (see BodyMesh.h)
    float depth = 0.0f;       // squared distance from the camera
    Bounds bounds;
    float ground = 0.0f;          // height of the character's pivot (its feet)
    const void* owner = nullptr;  // the rig, to tell characters apart
};

// Meshes that would show fewer pixels across than this are not drawn.
inline constexpr float kSpeckPixels = 1.5f;

// Bodies far enough to draw with the coarse mesh: fewer than this many pixels tall.
inline constexpr float kBodyCoarseBelowPixels = 140.0f;
// Bodies fewer pixels tall than this are not drawn at all.
inline constexpr float kBodySkippedBelowPixels = 10.0f;

struct ShadowItem {
    Vec3 centre{0.0f};
    float radius = 0.5f;
    float opacity = 0.4f;
};

class DrawList {
public:
    // Replaces the lists with what `view` sees of the scene now.
    void collect(Scene& scene, const RenderView& view);

    std::vector<DrawItem> opaque;  // in batch order
    std::vector<DrawBatch> opaque_batches;
    std::vector<DrawItem> transparent;  // far to near
    std::vector<BodyItem> bodies;       // grouped by layout, detail and texture, near to far in each
    std::vector<ShadowItem> shadows;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particles;
    int culled = 0;  // meshes and characters left out by the view or the draw distance
    // How far the view draws: its far clip, or the scene's draw distance when nearer.
    float reach() const { return max_distance_; }
    // The rest places (see body_rest_places) of a body layout seen by this list.
    const std::array<Vec3, kHumanBoneCount>& layout(std::uint64_t key) const { return layouts_.at(key); }

private:
    void submit(const Mat4& model, MeshKind mesh, const Material& material, const Bounds& bounds, float ground);
    int texture_size(const std::string& name, std::uint64_t hash);

    RenderView view_;
    float max_distance_ = 0.0f;
    std::unordered_set<const MeshRenderer*> skins_;
    RenderSystem* rs_ = nullptr;
    std::unordered_map<std::uint64_t, int> texture_sizes_;                          // by name hash, for this collect
    std::unordered_map<std::uint64_t, std::array<Vec3, kHumanBoneCount>> layouts_;  // kept between collects
    struct Order {
        std::uint64_t key;
        float depth;
        std::uint32_t index;
    };
    std::vector<Order> order_;
    std::vector<DrawItem> sorted_;
};

// Whether two items can share one instanced draw.
bool same_batch(const DrawItem& a, const DrawItem& b);

}  // namespace vc

#include "platform/render/DrawList.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BodyLook.h"
#include "platform/render/BodyMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidFigure.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace vc {

namespace {

// A figure with no skin to dress it.
const Material kDefaultSkin{Color{0.7f, 0.7f, 0.72f, 1.0f}, "", Vec2(1.0f), false};

float distance2_to_box(const Vec3& p, const Bounds& b) {
    const Vec3 d = glm::max(glm::max(b.min - p, p - b.max), Vec3(0.0f));
    return glm::dot(d, d);
}

bool round(MeshKind k) {
    return k == MeshKind::Sphere || k == MeshKind::Capsule || k == MeshKind::Cylinder;
}

// Batch order: what must change between draws, the costliest first; texture names by their
// hash (items of two names with one hash still go to separate batches, see same_batch).
std::uint64_t batch_key(const DrawItem& d, std::uint64_t texture_hash) {
    return static_cast<std::uint64_t>(d.mesh) << 56 | static_cast<std::uint64_t>(d.lod) << 53 |
           static_cast<std::uint64_t>(d.mirrored) << 52 | static_cast<std::uint64_t>(d.mipmaps) << 51 |
           (texture_hash & ((1ull << 51) - 1));
}

// A body layout's key: its rest places to the millimetre.
std::uint64_t layout_key(const std::array<Vec3, kHumanBoneCount>& rest) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Vec3& p : rest) {
        for (int i = 0; i < 3; ++i) {
            h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(p[i] * 1000.0f)));
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Distance from p to the farthest corner of the box.
float farthest(const Vec3& p, const Bounds& b) {
    const Vec3 d = glm::max(glm::abs(p - b.min), glm::abs(p - b.max));
    return glm::length(d);
}

}  // namespace

int mesh_lod_for(float pixels) {
    if (pixels >= 24.0f) return 0;
    if (pixels >= 10.0f) return 1;
    return 2;
}

RenderView RenderView::of(const Camera& camera) {
    RenderView v;
    v.view_projection = camera.view_projection_matrix();
    v.position = camera.transform().position();
    v.planes = camera.frustum_planes();
    v.far_clip = camera.far_clip_plane;
    v.orthographic = camera.orthographic;
    const float h = static_cast<float>(camera.pixel_height());
    v.pixels_per_metre =
        camera.orthographic
            ? h / (2.0f * std::max(camera.orthographic_size, 1e-4f))
            : h / (2.0f * std::tan(glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f)) * 0.5f));
    v.camera = &camera;
    return v;
}

bool same_batch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.lod == b.lod && a.mirrored == b.mirrored && a.mipmaps == b.mipmaps &&
           a.material->main_texture == b.material->main_texture;
}

int DrawList::texture_size(const std::string& name, std::uint64_t hash) {
    const auto it = texture_sizes_.find(hash);
    if (it != texture_sizes_.end()) return it->second;
    const TextureImage& img = rs_->textures().get(name);
    const int size = std::max(img.width, img.height);
    texture_sizes_.emplace(hash, size);
    return size;
}

void DrawList::submit(const Mat4& model, MeshKind mesh, const Material& material, const Bounds& bounds, float ground) {
    DrawItem item;
    item.ground = ground;
    item.model = model;
    item.material = &material;
    item.mesh = mesh;
    item.depth = distance2(bounds.center(), view_.position);
    item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const Vec3 axes(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
    if (round(mesh)) {
        // The unit solids are one across; the widest of the two round axes sets the detail.
        const float across = std::max(axes.x, axes.z);
        const float pixels = view_.orthographic
                                 ? across * view_.pixels_per_metre
                                 : across * view_.pixels_per_metre / std::max(std::sqrt(item.depth), 1e-3f);
        item.lod = static_cast<std::uint8_t>(mesh_lod_for(pixels));
    }
    const std::uint64_t hash = std::hash<std::string>{}(material.main_texture);
    if (!material.main_texture.empty()) {
        // Texels a metre along the face's middle axis (a box's big faces; thin sides are slivers
        // on screen), and so texels a pixel at the farthest drawn point of the item.
        const float middle = std::max(
            axes.x + axes.y + axes.z - std::max({axes.x, axes.y, axes.z}) - std::min({axes.x, axes.y, axes.z}), 1e-3f);
        const float repeats = std::max(std::abs(material.texture_scale.x), std::abs(material.texture_scale.y));
        const float texels_per_metre = static_cast<float>(texture_size(material.main_texture, hash)) * repeats / middle;
        const float far = view_.orthographic ? 1.0f : std::min(farthest(view_.position, bounds), max_distance_);
        item.mipmaps = texels_per_metre * far / view_.pixels_per_metre > 1.0f;
    }
    item.key = batch_key(item, hash);
    (material.color.a < 0.999f ? transparent : opaque).push_back(item);
}

void DrawList::collect(Scene& scene, const RenderView& view) {
    opaque.clear();
    opaque_batches.clear();
    transparent.clear();
    bodies.clear();
    shadows.clear();
    lines.clear();
    particles.clear();
    culled = 0;
    view_ = view;
    RenderSystem& rs = scene.system<RenderSystem>();
    rs_ = &rs;
    texture_sizes_.clear();
    max_distance_ = rs.draw_distance > 0.0f ? std::min(rs.draw_distance, view.far_clip) : view.far_clip;
    const Vec3 eye = view.position;
    auto sees = [&](const GameObject& o) { return !view.camera || view.camera->sees_layer(o.layer()); };
    // In the view and, seen in perspective, within the draw distance.
    auto reached = [&](const Bounds& b) {
        if (!Camera::planes_intersect(view.planes, b)) return false;
        return view.orthographic || distance2_to_box(eye, b) <= max_distance_ * max_distance_;
    };

    // Whatever would show less than a pixel across (a parapet on a map, a bin far away) is left out.
    auto speck = [&](const Bounds& b) {
        const Vec3 size = b.max - b.min;
        const float across = std::max({size.x, size.y, size.z});
        if (view.orthographic) return across * view.pixels_per_metre < kSpeckPixels;
        const float d2 = distance2_to_box(eye, b);
        return across * across * view.pixels_per_metre * view.pixels_per_metre < kSpeckPixels * kSpeckPixels * d2;
    };

    // Characters first: their skins are not drawn as meshes.
    skins_.clear();
    if (AnimationSystem* anim = scene.find_system<AnimationSystem>()) {
        for (HumanoidRig* rig : anim->rigs()) {
            // A ragdoll switches its rig off; the figure still shows, so only the object's state counts.
            if (!rig || !rig->game_object().active_in_hierarchy() || !rig->has_bones()) continue;
            const MeshRenderer* skin = humanoid_skin(*rig);
            if (skin)
                skins_.insert(skin);
            else if (humanoid_dressed_by_bones(*rig))
                continue;                                          // its limb meshes are drawn with the other meshes
            if (skin && !skin->is_active_and_enabled()) continue;  // the body is hidden on purpose
            if (!sees(rig->game_object())) continue;
            const Bounds b = humanoid_figure_bounds(*rig);
            if (!reached(b)) {
                ++culled;
                continue;
            }
            BodyItem item;
            item.material = skin ? &skin->material : &kDefaultSkin;
            item.look = rig->game_object().get_component<BodyLook>();
            float scale = 1.0f;
            const std::array<Vec3, kHumanBoneCount> rest = body_rest_places(*rig, scale);
            item.layout = layout_key(rest);
            layouts_.try_emplace(item.layout, rest);
            body_skin_matrices(*rig, rest, scale, item.bones);
            item.bounds = b;
            item.depth = distance2(b.center(), eye);
            const float tall = 1.8f * scale;
            const float pixels = view.orthographic
                                     ? tall * view.pixels_per_metre
                                     : tall * view.pixels_per_metre / std::max(std::sqrt(item.depth), 1e-3f);
            if (pixels < kBodySkippedBelowPixels) continue;  // a speck (a map's view): nothing to show
            item.detail = pixels < kBodyCoarseBelowPixels ? 1 : 0;
            item.owner = rig;
            if (item.look) {
                const BodyStyle& st = item.look->style;
                if (st.hair_style == HairStyle::Short) item.pieces |= kPieceShortHair;
                if (st.hair_style == HairStyle::Long) item.pieces |= kPieceLongHair;
                if (st.headwear == Headwear::Cap) item.pieces |= kPieceCap;
                if (st.headwear == Headwear::Helmet) item.pieces |= kPieceHelmet;
            }
            item.ground = rig->transform().position().y;
            bodies.push_back(item);
        }
        std::stable_sort(bodies.begin(), bodies.end(), [](const BodyItem& a, const BodyItem& c) {
            if (a.layout != c.layout) return a.layout < c.layout;
            if (a.detail != c.detail) return a.detail < c.detail;
            if (a.pieces != c.pieces) return a.pieces < c.pieces;
            if (a.material->main_texture != c.material->main_texture)
                return a.material->main_texture < c.material->main_texture;
            return a.depth < c.depth;
        });
    }
    for (const MeshRenderer* mr : rs.meshes()) {
        if (!mr->is_active_and_enabled() || !sees(mr->game_object()) || skins_.count(mr)) continue;
        const Mat4 model = mr->model_matrix();
        const Bounds b = transform_bounds(model, unit_mesh_bounds(mr->mesh));
        if (!reached(b) || speck(b)) {
            ++culled;
            continue;
        }
        const Transform* root = &mr->transform();
        while (root->parent()) root = root->parent();
        submit(model, mr->mesh, mr->material, b, std::min(root->position().y, b.min.y));
    }

    // Batches of one mesh, detail, facing and texture, near to far inside; then the batches by
    // their nearest item, so that near solids hide what lies behind them early.
    order_.clear();
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        order_.push_back({opaque[i].key, opaque[i].depth, static_cast<std::uint32_t>(i)});
    }
    std::sort(order_.begin(), order_.end(),
              [](const Order& a, const Order& b) { return a.key != b.key ? a.key < b.key : a.depth < b.depth; });
    std::vector<DrawBatch> runs;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (runs.empty() || !same_batch(opaque[order_[runs.back().first].index], opaque[order_[i].index]))
            runs.push_back({i, 0});
        ++runs.back().count;
    }
    std::stable_sort(runs.begin(), runs.end(), [&](const DrawBatch& a, const DrawBatch& b) {
        return order_[a.first].depth < order_[b.first].depth;
    });
    sorted_.clear();
    sorted_.reserve(opaque.size());
    for (const DrawBatch& r : runs) {
        opaque_batches.push_back({sorted_.size(), r.count});
        for (std::size_t i = r.first; i < r.first + r.count; ++i) sorted_.push_back(opaque[order_[i].index]);
    }
    opaque.swap(sorted_);
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    for (const BlobShadow* s : rs.shadows()) {
        if (!s->is_active_and_enabled() || !sees(s->game_object())) continue;
        const Vec3 c = s->centre();
        const Vec3 half(s->radius, 0.01f, s->radius);
        if (!reached(Bounds{c - half, c + half})) continue;
        shadows.push_back({c, s->radius, s->opacity});
    }
    for (const LineRenderer* lr : rs.lines()) {
        if (lr->is_active_and_enabled() && lr->position_count() >= 2 && sees(lr->game_object())) lines.push_back(lr);
    }
    for (const ParticleSystem* ps : rs.particle_systems()) {
        if (ps->particles().empty() || !sees(ps->game_object())) continue;
        // An effect is left out when the box round all its particles is out of the view.
        Bounds b{ps->particles().front().position, ps->particles().front().position};
        float largest = 0.0f;
        for (const Particle& p : ps->particles()) {
            b.encapsulate(p.position);
            largest = std::max(largest, ps->size_at(p));
        }
        const Vec3 half(largest * 0.5f);
        if (!reached(Bounds{b.min - half, b.max + half})) {
            ++culled;
            continue;
        }
        particles.push_back(ps);
    }
}

}  // namespace vc

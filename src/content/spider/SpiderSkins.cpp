/*
 * Paints one square texture per skin on the CPU and builds the body meshes that wear it. The two
 * halves meet only through the name from skin_texture: define_skin_textures stores an image under
 * it, and build_skin puts the same name on the materials. A skin's position in skin_looks also
 * picks its pattern, so the table and the switch in pattern must stay in step.
 */
#include "content/spider/SpiderSkins.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"

namespace content::spider {

namespace {

constexpr int kSize = 64;

std::uint8_t byte(float v) {
    // The clamp keeps the cast within a byte; rounding turns 0.5 into 128 (127.5 rounded up).
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

vc::Color mix(const vc::Color& a, const vc::Color& b, float t) {
    // t is not clamped here, so callers keep it in 0..1; alpha is always opaque.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// A small deterministic hash noise in 0..1.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic, so the large products wrap instead of overflowing as signed values
    // would.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits; dividing by 65535 makes both 0 and 1 reachable.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Each skin's pattern: how much of the mark colour shows at a texel (u, v in 0..1).
float pattern(std::size_t skin, float u, float v, int x, int y) {
    constexpr float kTau = 6.2831853f;
    // The cases are indices into skin_looks, and an index past 3 gets the last pattern. Sums may
    // pass 1 (classic reaches 1.05, toxic 1.75), so the caller clamps.
    switch (skin) {
        case 0:  // classic: speckled brown with a pale chevron
            // The half width shrinks from 0.35 at mid-height to 0.15 at the top and bottom edges;
            // fmod keeps the first quarter of each of four bands.
            return (std::abs(u - 0.5f) < 0.35f - std::abs(v - 0.5f) * 0.4f && std::fmod(v * 4.0f, 1.0f) < 0.25f
                        ? 0.8f
                        : 0.0f) +
                   hash(x, y, 1) * 0.25f;
        case 1:  // tiger: wavy bands
            return std::sin((v * 6.0f + std::sin(u * kTau * 2.0f) * 0.15f) * kTau) > 0.2f ? 1.0f : 0.0f;
        case 2:  // frost: soft dots on a grid
            // Six cells each way; a dot fades to nothing 1/3.2, about 0.31 of a cell, from its
            // centre.
            return std::max(
                0.0f, 1.0f - std::hypot(std::fmod(u * 6.0f, 1.0f) - 0.5f, std::fmod(v * 6.0f, 1.0f) - 0.5f) * 3.2f);
        case 3: {  // lava: glowing cracks between cells
            const float cx = std::abs(std::sin(u * kTau * 3.0f + std::sin(v * kTau * 2.0f)));
            const float cy = std::abs(std::sin(v * kTau * 3.0f + std::cos(u * kTau * 2.0f)));
            // Either warped sine close to zero makes a crack, so the lines cross into a net.
            return std::min(cx, cy) < 0.18f ? 1.0f : hash(x, y, 3) * 0.15f;
        }
        default:  // toxic: checks with a bright ring
            return ((x / 8 + y / 8) % 2 == 0 ? 0.75f : 0.0f) +
                   (std::abs(std::hypot(u - 0.5f, v - 0.5f) - 0.3f) < 0.04f ? 1.0f : 0.0f);
    }
}

vc::GameObject& part(vc::Scene& scene, vc::GameObject& parent, const char* name, vc::MeshKind kind, const vc::Vec3& at,
                     const vc::Vec3& scale, const vc::Color& color, const std::string& texture = {}) {
    vc::GameObject& o = scene.create_object(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(scale);
    auto& m = o.add_component<vc::MeshRenderer>(kind, color);
    m.material.main_texture = texture;
    return o;
}

}  // namespace

const std::vector<SkinLook>& skin_looks() {
    // Built once on the first call, so references to its entries stay valid.
    static const std::vector<SkinLook> looks = {
        {"Classic", 0, {0.32f, 0.22f, 0.14f, 1.0f}, {0.85f, 0.75f, 0.55f, 1.0f}},
        {"Tiger", 500, {0.95f, 0.55f, 0.10f, 1.0f}, {0.08f, 0.06f, 0.05f, 1.0f}},
        {"Frost", 800, {0.55f, 0.80f, 0.95f, 1.0f}, {0.97f, 0.99f, 1.00f, 1.0f}},
        {"Lava", 1200, {0.12f, 0.08f, 0.08f, 1.0f}, {1.00f, 0.35f, 0.05f, 1.0f}},
        {"Toxic", 2000, {0.10f, 0.16f, 0.08f, 1.0f}, {0.45f, 1.00f, 0.20f, 1.0f}},
    };
    return looks;
}

std::string skin_texture(const SkinLook& look) {
    return "spider_skin_" + look.name;
}

void define_skin_textures(vc::Scene& scene) {
    vc::TextureLibrary& lib = scene.system<vc::RenderSystem>().textures();
    const auto& looks = skin_looks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        vc::TextureImage img;
        img.width = img.height = kSize;
        img.rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples texel centres: x = 0 gives u of about 0.008, x = 63 about 0.992.
                const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
                const vc::Color c = mix(looks[i].base, looks[i].mark, std::clamp(pattern(i, u, v, x, y), 0.0f, 1.0f));
                // Rows follow each other, four bytes per texel: x = 1, y = 1 starts at byte 260.
                std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
                p[0] = byte(c.r);
                p[1] = byte(c.g);
                p[2] = byte(c.b);
                p[3] = 255;
            }
        }
        lib.define(skin_texture(looks[i]), std::move(img));
    }
}

vc::GameObject& build_skin(vc::Scene& scene, vc::GameObject& spider, const SkinLook& look) {
    vc::GameObject& skin = scene.create_object("Skin" + look.name, &spider);
    const std::string tex = skin_texture(look);
    // White goes with the texture because the skin's colours are already painted into it.
    const vc::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    part(scene, skin, "Thorax", vc::MeshKind::Sphere, {0.0f, 0.0f, 0.03f}, {0.10f, 0.065f, 0.12f}, white, tex);
    part(scene, skin, "Abdomen", vc::MeshKind::Sphere, {0.0f, 0.03f, -0.11f}, {0.15f, 0.12f, 0.19f}, white, tex);
    part(scene, skin, "Mark", vc::MeshKind::Sphere, {0.0f, 0.085f, -0.12f}, {0.05f, 0.02f, 0.08f}, look.mark);
    const vc::Color eye{0.9f, 0.1f, 0.08f, 1.0f};
    // Mirrors the eye and fang across x = 0.
    for (float side : {-1.0f, 1.0f}) {
        part(scene, skin, "Eye", vc::MeshKind::Sphere, {side * 0.022f, 0.025f, 0.085f}, vc::Vec3(0.022f), eye);
        part(scene, skin, "Fang", vc::MeshKind::Capsule, {side * 0.012f, -0.015f, 0.09f}, {0.008f, 0.015f, 0.008f},
             mix(look.base, {0.0f, 0.0f, 0.0f, 1.0f}, 0.5f));
    }
    return skin;
}

}  // namespace content::spider

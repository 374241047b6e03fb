/*
 * Builds a skinned human mesh from a skeleton's rest places and computes the matrices that pose
 * it. body_rest_places comes first, because build_body_mesh uses fixed sizes that suit a body of
 * the reference height; body_skin_matrices then needs the same rest places and scale to bring the
 * body back to the rig's size. The builder appends tubes and ellipsoids to one shared vertex and
 * index list, as separate overlapping shapes, and a last pass settles the winding of the
 * triangles. Tubes are made from knots, which carry the bone blend that lets the limbs bend.
 */
#include "platform/render/BodyMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Transform.h"

namespace vc {

namespace {

using B = HumanBone;
constexpr float kPi = 3.14159265f;

std::uint8_t idx(B b) {
    return static_cast<std::uint8_t>(b);
}

// Eases from 0 at e0 to 1 at e1 with no slope at either end, so bone weights start and stop
// changing without a crease. The two edges must differ, since their distance is the divisor.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A cross-section of a tube: its centre, half-widths across and front to back, and its bones.
struct Knot {
    // The half-widths must be above zero because the normals divide by them. w0 is the share of
    // bone0, and bone1 gets what is left.
    Vec3 p;
    float rx, rz;
    std::uint8_t bone0, bone1;
    float w0;
    BodyRegion region;
};

// Appends shapes to the mesh data it was given, which it holds by reference and which must outlive
// it. Call orient once after the last shape, since the shapes are added without regard to winding.
class Builder {
public:
    Builder(BodyMeshData& d, int detail, std::uint8_t worn) : d_(d), detail_(detail), worn_(worn) {}
    bool wears(std::uint8_t piece) const { return piece == kPieceAlways || (piece & worn_) != 0; }

    // Coarser meshes get about a third of the segments but never fewer than four: 14 becomes 6,
    // and 6 becomes 4.
    int around(int fine) const { return detail_ == 0 ? fine : std::max(4, fine / 3 + 2); }

    // A smooth tube through the knots, closed by a rounded cap at each end.
    void tube(const std::vector<Knot>& knots, int segments, std::uint8_t piece = kPieceAlways) {
        if (!wears(piece)) return;
        const int n = around(segments);
        // Indices count from the start of the whole mesh, so each shape offsets its own by the
        // number of vertices already there.
        const auto base = static_cast<std::uint32_t>(d_.vertices.size());
        const int rows = static_cast<int>(knots.size());
        std::vector<Vec3> sides(rows), fwds(rows);
        for (int r = 0; r < rows; ++r) {
            // The direction of the tube at a knot runs from the knot before to the knot after,
            // clamped at the ends, so rings at a bend lie midway between both directions. At least
            // two knots are needed, here and for the end caps.
            const Vec3 a = normalized(knots[std::min(r + 1, rows - 1)].p - knots[std::max(r - 1, 0)].p);
            // A tube running nearly along Z would be almost parallel to the forward axis and leave
            // the cross product close to zero, so up is the reference there.
            const Vec3 ref = std::abs(a.z) > 0.8f ? kUp : kForward;
            sides[r] = normalized(cross(ref, a));
            // Turning each ring's axes to the right and to the front makes all rings start on the
            // same side. If one were flipped against its neighbour, the tube would twist between
            // them.
            if (dot(sides[r], kRight) < 0.0f && std::abs(a.z) <= 0.8f) sides[r] = -sides[r];
            fwds[r] = normalized(cross(a, sides[r]));
            if (std::abs(a.z) <= 0.8f && dot(fwds[r], kForward) < 0.0f) fwds[r] = -fwds[r];
        }
        for (int r = 0; r < rows; ++r) {
            const Knot& k = knots[r];
            // The first column is repeated as the last, so that the texture can run from 0 to 1
            // without wrapping back inside one segment. A ring of 14 segments therefore has 15
            // vertices, which is the stride below.
            for (int s = 0; s <= n; ++s) {
                const float ang = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(n);
                const float c = std::cos(ang), sn = std::sin(ang);
                const Vec3 p = k.p + sides[r] * (k.rx * c) + fwds[r] * (k.rz * sn);
                // Dividing by the half-widths, where the position multiplies by them, gives the
                // true normal of an ellipse. On a wide, flat section the normals then lean to the
                // front and back as the surface does.
                const Vec3 nrm = normalized(sides[r] * (c / k.rx) + fwds[r] * (sn / k.rz));
                push(p, nrm, {static_cast<float>(s) / static_cast<float>(n), k.p.y}, k.bone0, k.bone1, k.w0, k.region,
                     piece);
            }
        }
        const auto stride = static_cast<std::uint32_t>(n + 1);
        for (int r = 0; r + 1 < rows; ++r) {
            for (int s = 0; s < n; ++s) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
                const std::uint32_t b = a + stride;
                tri(a, b, a + 1);
                tri(a + 1, b, b + 1);
            }
        }
        // Each end closed by a small dome.
        for (int end = 0; end < 2; ++end) {
            const int r = end == 0 ? 0 : rows - 1;
            const int inner = end == 0 ? 1 : rows - 2;
            const Knot& k = knots[r];
            // Points away from the neighbouring knot, so the cap bulges outward at both ends. Its
            // tip stands out by 0.8 of the smaller half-width: 0.08 for the seat of the torso,
            // which is 0.15 by 0.1.
            const Vec3 out = normalized(k.p - knots[inner].p);
            const auto tip = static_cast<std::uint32_t>(d_.vertices.size());
            push(k.p + out * std::min(k.rx, k.rz) * 0.8f, out, {0.5f, k.p.y}, k.bone0, k.bone1, k.w0, k.region, piece);
            const std::uint32_t ring = base + static_cast<std::uint32_t>(r) * stride;
            for (int s = 0; s < n; ++s)
                tri(ring + static_cast<std::uint32_t>(s), ring + static_cast<std::uint32_t>(s) + 1, tip);
        }
    }

    // An ellipsoid around `c` with half-axes along x, y, z scaled by `r`; `keep` may drop
    // triangles by their centre in the ellipsoid's unit frame.
    void ellipsoid(const Vec3& c, const glm::mat3& axes, const Vec3& r, std::uint8_t bone0, std::uint8_t bone1,
                   float w0, BodyRegion region, std::uint8_t piece = kPieceAlways, int segments = 12,
                   const std::function<bool(const Vec3&)>& keep = {}) {
        if (!wears(piece)) return;
        const int n = around(segments);
        // Bands from pole to pole, about half the segments around so that the faces stay roughly
        // square: 12 segments give 7 bands, and 4 give the minimum of 3.
        const int rows = std::max(3, n / 2 + 1);
        const auto base = static_cast<std::uint32_t>(d_.vertices.size());
        std::vector<Vec3> unit;
        for (int i = 0; i <= rows; ++i) {
            // Latitude runs from the bottom pole to the top one. All vertices of a pole ring share
            // one position, and the triangles this flattens are dropped in tri.
            const float lat = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rows);
            for (int s = 0; s <= n; ++s) {
                const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(n);
                const Vec3 u(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
                unit.push_back(u);
                const Vec3 p = c + axes * (u * r);
                // The normal is divided by the half-axes for the same reason as in a tube. This
                // needs `axes` to be a pure rotation, with unit columns at right angles.
                const Vec3 nrm = normalized(axes * (u / r));
                push(p, nrm, {static_cast<float>(s) / static_cast<float>(n), static_cast<float>(i) / rows}, bone0,
                     bone1, w0, region, piece);
            }
        }
        const auto stride = static_cast<std::uint32_t>(n + 1);
        for (int i = 0; i < rows; ++i) {
            for (int s = 0; s < n; ++s) {
                const std::uint32_t a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(s);
                const std::uint32_t b = a + stride;
                // The centre of the quad is the middle of its diagonal, taken before `r` and
                // `axes` apply, so the limits in `keep` are fractions of the half-axes. Both
                // triangles go together; their vertices stay in the list unused.
                if (keep && !keep((unit[a] + unit[b + 1]) * 0.5f)) continue;
                tri(base + a, base + b, base + a + 1);
                tri(base + a + 1, base + b, base + b + 1);
            }
        }
    }

    // Every triangle faces the way its corners' normals point.
    void orient() {
        // Compares the normal given by the winding with the sum of the three corner normals and
        // swaps two corners when they oppose. This lets tubes and ellipsoids be built in whatever
        // direction is handy.
        for (std::size_t i = 0; i + 2 < d_.indices.size(); i += 3) {
            const BodyVertex& a = d_.vertices[d_.indices[i]];
            const BodyVertex& b = d_.vertices[d_.indices[i + 1]];
            const BodyVertex& c = d_.vertices[d_.indices[i + 2]];
            if (dot(cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal) < 0.0f)
                std::swap(d_.indices[i + 1], d_.indices[i + 2]);
        }
    }

private:
    void push(const Vec3& p, const Vec3& n, const Vec2& uv, std::uint8_t b0, std::uint8_t b1, float w0,
              BodyRegion region, std::uint8_t piece) {
        BodyVertex v;
        v.position = p;
        v.normal = n;
        v.uv = uv;
        v.bone0 = b0;
        v.bone1 = b1;
        v.weight0 = w0;
        v.region = static_cast<std::uint8_t>(region);
        v.piece = piece;
        d_.vertices.push_back(v);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = d_.vertices[a].position, pb = d_.vertices[b].position, pc = d_.vertices[c].position;
        // Skips triangles with practically no area, such as those at the poles of an ellipsoid,
        // which have no direction to orient by.
        if (glm::length2(cross(pb - pa, pc - pa)) < 1e-14f) return;
        d_.indices.insert(d_.indices.end(), {a, b, c});
    }

    BodyMeshData& d_;
    int detail_;
    std::uint8_t worn_;
};

// Knots along bone `from`'s segment towards `to`, blending into the parent near the start and
// into `to` near the end, so that a joint bends smoothly.
void segment(std::vector<Knot>& out, const Vec3& a, const Vec3& b, float ra, float rb, float za, float zb, B parent,
             B bone, B child, int steps, bool first, const std::function<BodyRegion(float)>& region,
             float bulge = 0.0f) {
    // A continuing segment skips its first knot, because the previous segment already ended at
    // that place. The caller must therefore start it with the widths the last one ended with.
    for (int i = first ? 0 : 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The swell is nothing at both ends and full in the middle, so it never disturbs the
        // joints: a bulge of 0.1 makes the limb 10% thicker at t 0.5.
        const float swell = 1.0f + bulge * std::sin(t * kPi);
        Knot k{glm::mix(a, b, t), glm::mix(ra, rb, t) * swell, glm::mix(za, zb, t) * swell, idx(bone), idx(bone), 1.0f,
               region(t)};
        // The weight falls to one half exactly at the joint, where the next segment's blend starts
        // from one half as well, so both sides move alike. At t 0.75 the bone still has about 0.9.
        // Passing the bone itself as parent or child turns the blend off at that end.
        if (t > 0.65f && child != bone) {
            k.bone1 = idx(child);
            k.w0 = 1.0f - 0.5f * smooth(0.65f, 1.0f, t);
        } else if (t < 0.35f && parent != bone) {
            k.bone1 = idx(parent);
            k.w0 = 0.5f + 0.5f * smooth(0.0f, 0.35f, t);
        }
        out.push_back(k);
    }
}

}  // namespace

std::array<Vec3, kHumanBoneCount> body_rest_places(const HumanoidRig& rig, float& scale) {
    std::array<Vec3, kHumanBoneCount> rest{};
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const B b = static_cast<B>(i);
        // Parents come before their children in the bone order.
        rest[i] =
            rig.rest_offset(b) + (b == B::Hips ? Vec3(0.0f) : rest[static_cast<std::size_t>(human_bone_parent(b))]);
    }
    // A head at 1.53 gives a scale of 0.9, and a hip at 0.9 then moves to 1.0. A head at or below
    // the origin gives no usable size, so the places stay as they are.
    const float head = rest[idx(B::Head)].y;
    scale = head > 1e-3f ? head / kBodyReferenceHeight : 1.0f;
    for (Vec3& p : rest) p /= scale;
    return rest;
}

// The lengths below are fixed numbers for the reference height, so `rest` must already be scaled
// to it.
BodyMeshData build_body_mesh(const std::array<Vec3, kHumanBoneCount>& rest, int detail, std::uint8_t worn) {
    BodyMeshData d;
    Builder bld(d, detail, worn);
    auto at = [&](B b) { return rest[idx(b)]; };
    const int steps = detail == 0 ? 4 : 2;

    // Torso: from below the hips to the base of the neck, trousers below the belt.
    {
        const Vec3 hips = at(B::Hips), spine = at(B::Spine), chest = at(B::Chest), neck = at(B::Neck);
        // As wide at the shoulders as the arms hang apart.
        const float arms = std::abs(at(B::RightUpperArm).x - at(B::LeftUpperArm).x) * 0.5f;
        // Arms hanging 0.2 from the middle give a half-width of 0.215 at the shoulders and 0.19 at
        // the ribs.
        const float shoulder = arms * 0.9f + 0.035f, ribs = arms * 0.75f + 0.04f;
        const float belt = glm::mix(hips.y, spine.y, 0.6f);
        auto region = [&](float) { return BodyRegion::Top; };
        std::vector<Knot> k;
        const Vec3 seat = hips - Vec3(0.0f, 0.1f, 0.0f);
        // Naming the hips as parent, bone and child keeps the seat rigid with them; the sections
        // above blend from bone to bone.
        segment(k, seat, hips, 0.15f, 0.17f, 0.1f, 0.115f, B::Hips, B::Hips, B::Hips, steps / 2 + 1, true, region);
        segment(k, hips, spine, 0.17f, 0.15f, 0.115f, 0.1f, B::Hips, B::Hips, B::Spine, steps, false, region);
        segment(k, spine, chest, 0.15f, ribs, 0.1f, 0.12f, B::Hips, B::Spine, B::Chest, steps, false, region);
        const Vec3 shoulders = glm::mix(chest, neck, 0.8f);
        segment(k, chest, shoulders, ribs, shoulder, 0.12f, 0.105f, B::Spine, B::Chest, B::Chest, steps, false, region);
        segment(k, shoulders, neck + Vec3(0, 0.01f, 0), shoulder, 0.065f, 0.105f, 0.06f, B::Chest, B::Chest, B::Neck, 2,
                false, region);
        // Colours go by height once all knots exist, since the belt lies inside the section from
        // hips to spine. With hips at 1.0 and spine at 1.1 the belt is at 1.06, and the knots at
        // 1.05 and 1.075 take its colour.
        for (Knot& kn : k) {
            if (kn.p.y < belt - 0.02f)
                kn.region = BodyRegion::Bottom;
            else if (kn.p.y < belt + 0.02f)
                kn.region = BodyRegion::Accent;
        }
        k.back().region = BodyRegion::Accent;  // the collar
        bld.tube(k, 14);
    }
    // Neck.
    {
        std::vector<Knot> k;
        segment(k, at(B::Neck), at(B::Head) + Vec3(0, 0.04f, 0), 0.05f, 0.045f, 0.05f, 0.045f, B::Chest, B::Neck,
                B::Head, 2, true, [](float) { return BodyRegion::Skin; });
        bld.tube(k, 8);
    }
    // Head with a face on its front (+Z), ears, and the optional hair and headwear.
    {
        const Vec3 h = at(B::Head) + Vec3(0.0f, 0.1f, 0.01f);
        const std::uint8_t hb = idx(B::Head);
        const glm::mat3 I(1.0f);
        const Vec3 r(0.095f, 0.12f, 0.11f);
        bld.ellipsoid(h, I, r, hb, hb, 1.0f, BodyRegion::Skin, kPieceAlways, 16);
        const bool fine = detail == 0;  // features too small to see far away are left out there
        for (float x : {-1.0f, 1.0f}) {
            // At this spot the head's surface is about 0.100 forward of its centre. The eye is
            // centred at 0.094 and reaches 0.104, so only a shallow bulge shows.
            const Vec3 eye = h + Vec3(0.036f * x, 0.018f, 0.094f);
            bld.ellipsoid(eye, I, Vec3(0.019f, 0.013f, 0.01f), hb, hb, 1.0f, BodyRegion::EyeWhite, kPieceAlways, 6);
            if (!fine) continue;
            bld.ellipsoid(eye + Vec3(0, 0, 0.008f), I, Vec3(0.008f, 0.009f, 0.005f), hb, hb, 1.0f, BodyRegion::Pupil,
                          kPieceAlways, 6);
            bld.ellipsoid(eye + Vec3(0, 0.024f, 0.004f), I, Vec3(0.022f, 0.005f, 0.008f), hb, hb, 1.0f,
                          BodyRegion::Hair, kPieceAlways, 6);  // brow
            bld.ellipsoid(h + Vec3(0.095f * x, 0.0f, 0.0f), I, Vec3(0.014f, 0.03f, 0.02f), hb, hb, 1.0f,
                          BodyRegion::Skin, kPieceAlways, 6);  // ear
        }
        if (fine) {
            bld.ellipsoid(h + Vec3(0, -0.012f, 0.11f), I, Vec3(0.016f, 0.026f, 0.02f), hb, hb, 1.0f, BodyRegion::Skin,
                          kPieceAlways, 6);  // nose
            bld.ellipsoid(h + Vec3(0, -0.06f, 0.094f), I, Vec3(0.03f, 0.007f, 0.01f), hb, hb, 1.0f, BodyRegion::Mouth,
                          kPieceAlways, 6);
        }
        // Hair: a shell over the crown and back, off the face; long hair falls to the shoulders.
        const Vec3 shell = r * 1.08f;
        // In the shell's unit frame: the whole crown above 0.25, and below that only the back and
        // sides. The hair line is then about 0.03 above the head's centre, clear of the eyes at
        // 0.018.
        auto off_face = [](const Vec3& u) { return u.y > 0.25f || (u.z < 0.15f && u.y > -0.35f); };
        bld.ellipsoid(h, I, shell, hb, hb, 1.0f, BodyRegion::Hair, kPieceShortHair | kPieceLongHair, 14, off_face);
        // The neck takes 0.3 of the weight, so the hanging hair lags a little behind when the head
        // turns.
        bld.ellipsoid(h + Vec3(0, -0.1f, -0.045f), I, Vec3(0.1f, 0.12f, 0.07f), hb, idx(B::Neck), 0.7f,
                      BodyRegion::Hair, kPieceLongHair, 10, [](const Vec3& u) { return u.z < 0.3f; });
        // A peaked cap: crown over the hair line and a brim to the front.
        bld.ellipsoid(h + Vec3(0, 0.02f, 0), I, r * Vec3(1.12f, 1.05f, 1.12f), hb, hb, 1.0f, BodyRegion::Hat, kPieceCap,
                      14, [](const Vec3& u) { return u.y > 0.3f; });
        bld.ellipsoid(h + Vec3(0, 0.055f, 0.1f), I, Vec3(0.09f, 0.008f, 0.065f), hb, hb, 1.0f, BodyRegion::Hat,
                      kPieceCap, 10, [](const Vec3& u) { return u.z > -0.2f; });
        // A helmet: a round shell down to the ears, with a rim.
        bld.ellipsoid(h + Vec3(0, 0.02f, -0.005f), I, r * Vec3(1.25f, 1.12f, 1.22f), hb, hb, 1.0f, BodyRegion::Hat,
                      kPieceHelmet, 14, [](const Vec3& u) { return u.y > -0.05f; });
        // The rim reaches 0.128 to the side where the shell reaches about 0.119, so it stands out
        // all round.
        bld.ellipsoid(h + Vec3(0, 0.012f, -0.005f), I, Vec3(0.128f, 0.012f, 0.146f), hb, hb, 1.0f, BodyRegion::Hat,
                      kPieceHelmet, 14);
    }
    // Arms: sleeves from the shoulder (short ones stop above the elbow), hands at the wrists.
    for (const auto& [upper, lower, hand] : {std::array<B, 3>{B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
                                             std::array<B, 3>{B::RightUpperArm, B::RightLowerArm, B::RightHand}}) {
        const Vec3 s = at(upper), e = at(lower), w = at(hand);
        std::vector<Knot> k;
        // The upper arm changes to the sleeve region at 45% of its length. With the finest mesh
        // the knots at 0, 0.2 and 0.4 belong to the top and the rest to the sleeve.
        segment(
            k, s, e, 0.062f, 0.048f, 0.062f, 0.048f, B::Chest, upper, lower, steps + 1, true,
            [](float t) { return t < 0.45f ? BodyRegion::Top : BodyRegion::Sleeve; }, 0.1f);
        segment(
            k, e, w, 0.048f, 0.036f, 0.048f, 0.032f, upper, lower, hand, steps + 1, false,
            [](float) { return BodyRegion::Sleeve; }, 0.1f);
        bld.tube(k, 10);
        // The shoulder's round top over the joint.
        bld.ellipsoid(s + Vec3(0.0f, -0.035f, 0.0f), glm::mat3(1.0f), Vec3(0.07f, 0.068f, 0.07f), idx(upper),
                      idx(B::Chest), 0.6f, BodyRegion::Top, kPieceAlways, 10);
        const Vec3 along = normalized(w - e);
        // Builds the hand's own frame with Y along the forearm, so the palm's length follows the
        // arm in any rest pose. The forearm must not point along Z, or this cross product has no
        // direction.
        const Vec3 side = normalized(cross(kForward, along));
        const glm::mat3 axes(side, along, normalized(cross(side, along)));
        bld.ellipsoid(w + along * 0.05f, axes, Vec3(0.04f, 0.055f, 0.022f), idx(hand), idx(hand), 1.0f,
                      BodyRegion::Skin, kPieceAlways, 8);
        // For arms hanging down `side` is +X on both hands, so the sign is what mirrors the thumb.
        const float out = s.x < 0.0f ? -1.0f : 1.0f;
        if (detail == 0)
            bld.ellipsoid(w + along * 0.03f + side * (0.032f * out) + Vec3(0, 0, 0.015f), axes,
                          Vec3(0.013f, 0.03f, 0.013f), idx(hand), idx(hand), 1.0f, BodyRegion::Skin, kPieceAlways,
                          6);  // thumb
    }
    // Legs down to the ankles, and shoes from the heel to past the toes.
    for (const auto& [upper, lower, foot, toes] :
         {std::array<B, 4>{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, B::LeftToes},
          std::array<B, 4>{B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, B::RightToes}}) {
        const Vec3 hip = at(upper), knee = at(lower), ankle = at(foot), toe = at(toes);
        std::vector<Knot> k;
        auto trousers = [](float) { return BodyRegion::Bottom; };
        segment(k, hip + Vec3(0, 0.06f, 0), knee, 0.1f, 0.068f, 0.1f, 0.07f, B::Hips, upper, lower, steps + 1, true,
                trousers, 0.06f);
        segment(k, knee, ankle + Vec3(0, 0.03f, 0), 0.068f, 0.048f, 0.07f, 0.05f, upper, lower, foot, steps + 1, false,
                trousers, 0.14f);
        bld.tube(k, 10);
        Vec3 fwd = toe - ankle;
        // The foot's direction is flattened to keep the shoe level although the toes lie lower
        // than the ankle. Toes straight above or below the ankle leave no direction, and the shoe
        // then points forward.
        fwd.y = 0.0f;
        fwd = glm::length2(fwd) > 1e-8f ? normalized(fwd) : kForward;
        const Vec3 side = normalized(cross(kUp, fwd));
        // The shoe's half-height is 0.05, so with the ankle at 0.08 its centre goes to 0.05 and
        // its underside touches 0.
        const glm::mat3 axes(side, kUp, fwd);
        // The sole on the ground the skeleton stands on.
        bld.ellipsoid(Vec3(ankle.x, std::min(0.05f, ankle.y), ankle.z) + fwd * 0.06f, axes, Vec3(0.052f, 0.05f, 0.13f),
                      idx(foot), idx(foot), 1.0f, BodyRegion::Shoes, kPieceAlways, 10);
    }
    // Must come after every shape has been added, since it only visits the triangles present now.
    bld.orient();
    return d;
}

void body_skin_matrices(HumanoidRig& rig, const std::array<Vec3, kHumanBoneCount>& rest, float scale,
                        std::array<Mat4, kHumanBoneCount>& out) {
    const Mat4 s = glm::scale(Mat4(1.0f), Vec3(scale));
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const Transform* t = rig.get_bone_transform(static_cast<B>(i));
        const Mat4 world = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation()) *
                           glm::scale(Mat4(1.0f), t->lossy_scale());
        // Read from the right: the vertex is taken relative to its bone's rest place, brought to
        // the rig's size, then posed. With a scale of 0.9 and an unscaled bone, a vertex 0.1 from
        // the bone ends 0.09 from it. Rest rotations are not undone, so the bones count as
        // unrotated at rest.
        out[i] = world * s * glm::translate(Mat4(1.0f), -rest[i]);
    }
}

}  // namespace vc

/*
 * Turns a rig's bone positions and rotations into scaled unit solids, and answers two questions
 * for the draw list: which renderer dresses the character, and whether meshes on its bones replace
 * the figure. Nothing is kept between calls, so each result follows the pose at that moment. The
 * bounds use the same bones and height scale as the solids, so their margin must grow if a solid
 * is made to reach further.
 */
#include "platform/render/HumanoidFigure.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/HumanoidPose.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace vc {

namespace {

using B = HumanBone;

// The size applies first, in the solid's own axes, then the turn, then the move; another order
// would shear or displace the solid.
Mat4 placed(const Vec3& centre, const Quat& rotation, const Vec3& size) {
    return glm::translate(Mat4(1.0f), centre) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), size);
}

// A capsule from a to b of radius r, its round ends reaching r past each point.
FigurePart limb(const Vec3& a, const Vec3& b, float r) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Joints that coincide give no direction to divide by, so the capsule stays upright, 2r high.
    const Quat q = len > 1e-6f ? from_to_rotation(kUp, d / len) : kIdentity;
    // The unit capsule is 2 high and 1 across.
    return {MeshKind::Capsule, placed((a + b) * 0.5f, q, Vec3(2.0f * r, (len + 2.0f * r) * 0.5f, 2.0f * r))};
}

bool is_bone_object(const GameObject& o) {
    HumanBone b;
    return parse_human_bone(o.name(), b);
}

}  // namespace

// Bone children are passed over so that a limb's mesh is not taken for the skin. A disabled
// renderer is not filtered out here: DrawList::collect reads that state to hide the body.
MeshRenderer* humanoid_skin(HumanoidRig& rig) {
    GameObject& self = rig.game_object();
    if (MeshRenderer* m = self.get_component<MeshRenderer>()) return m;
    for (Transform* c : self.transform().children()) {
        if (is_bone_object(c->game_object())) continue;
        if (MeshRenderer* m = c->game_object().get_component<MeshRenderer>()) return m;
    }
    return nullptr;
}

bool humanoid_dressed_by_bones(HumanoidRig& rig) {
    Transform* hips = rig.has_bones() ? rig.get_bone_transform(B::Hips) : nullptr;
    if (!hips) return false;
    if (hips->game_object().get_component<MeshRenderer>()) return true;
    for (Transform* c : hips->children()) {
        if (!is_bone_object(c->game_object()) && c->game_object().get_component<MeshRenderer>()) return true;
    }
    return false;
}

std::vector<FigurePart> humanoid_figure(HumanoidRig& rig) {
    std::vector<FigurePart> parts;
    append_humanoid_figure(rig, parts);
    return parts;
}

void append_humanoid_figure(HumanoidRig& rig, std::vector<FigurePart>& parts) {
    if (!rig.has_bones()) return;
    auto pos = [&](B b) { return rig.get_bone_transform(b)->position(); };
    auto rot = [&](B b) { return rig.get_bone_transform(b)->rotation(); };
    // Thicknesses are for a figure 1.8 high: at height 0.9, k is 0.5 and the pelvis box is 0.16
    // wide. Limb lengths come from the bones themselves.
    const float k = rig.height / 1.8f;
    parts.reserve(parts.size() + 18);

    parts.push_back({MeshKind::Box, placed(pos(B::Hips), rot(B::Hips), Vec3(0.32f, 0.18f, 0.2f) * k)});
    parts.push_back(limb(pos(B::Spine), pos(B::Chest), 0.13f * k));
    const Vec3 chest = pos(B::Chest), neck = pos(B::Neck);
    const float torso = glm::length(neck - chest) + 0.1f * k;
    parts.push_back({MeshKind::Box, placed((chest + neck) * 0.5f, rot(B::Chest), Vec3(0.38f * k, torso, 0.22f * k))});
    parts.push_back(limb(neck, pos(B::Head), 0.05f * k));
    const Quat head = rot(B::Head);
    parts.push_back({MeshKind::Sphere,
                     placed(pos(B::Head) + head * Vec3(0.0f, 0.1f * k, 0.0f), head, Vec3(0.22f, 0.25f, 0.24f) * k)});

    for (const auto& [upper, lower, hand] : {std::array<B, 3>{B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
                                             std::array<B, 3>{B::RightUpperArm, B::RightLowerArm, B::RightHand}}) {
        parts.push_back(limb(pos(upper), pos(lower), 0.055f * k));
        parts.push_back(limb(pos(lower), pos(hand), 0.045f * k));
        // The sphere's radius is 0.05k, so moving its centre that far along the forearm makes it
        // start at the wrist.
        const Vec3 along = normalized(pos(hand) - pos(lower));
        parts.push_back({MeshKind::Sphere, placed(pos(hand) + along * 0.05f * k, rot(hand), Vec3(0.1f * k))});
    }
    for (const auto& [upper, lower, foot, toes] :
         {std::array<B, 4>{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, B::LeftToes},
          std::array<B, 4>{B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, B::RightToes}}) {
        parts.push_back(limb(pos(upper), pos(lower), 0.075f * k));
        parts.push_back(limb(pos(lower), pos(foot), 0.06f * k));
        const Vec3 a = pos(foot), b = pos(toes);
        const Vec3 fwd = b - a;
        // The box's Z runs from foot to toes, with the foot's up fixing its roll; when the two
        // coincide, only the foot's rotation is left to use.
        const Quat q = glm::length2(fwd) > 1e-10f ? look_rotation(fwd, rot(foot) * kUp) : rot(foot);
        parts.push_back(
            {MeshKind::Box, placed((a + b) * 0.5f, q, Vec3(0.1f * k, 0.08f * k, glm::length(fwd) + 0.1f * k))});
    }
}

Bounds humanoid_figure_bounds(HumanoidRig& rig) {
    const Vec3 p = rig.has_bones() ? rig.get_bone_transform(B::Hips)->position() : rig.transform().position();
    Bounds b{p, p};
    if (rig.has_bones()) {
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            b.encapsulate(rig.get_bone_transform(static_cast<B>(i))->position());
    }
    // The head sets the need: its top is 0.1 + 0.125 = 0.225 from its bone at height 1.8, within
    // the 0.3 allowed.
    const Vec3 margin(0.3f * rig.height / 1.8f);
    return Bounds{b.min - margin, b.max + margin};
}

}  // namespace vc

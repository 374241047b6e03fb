#pragma once
// The skinned body every humanoid character is drawn with: smooth limbs, a torso, hands, shoes
// and a head with a face, built once around a skeleton's rest places and bound to its 19 bones
// (each vertex follows one bone or blends two near a joint). Optional pieces (hair styles,
// headwear) are in the mesh when asked for: one mesh per combination worn. No GL here: the renderer
// uploads the data, and tests read it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/animation/HumanoidPose.h"
#include "platform/core/Math.h"

namespace vc {

class HumanoidRig;

// What colour a vertex takes from the character's look.
enum class BodyRegion : std::uint8_t { Skin, Top, Bottom, Shoes, Hair, Hat, Accent, Sleeve, EyeWhite, Pupil, Mouth };

// Optional pieces, as bits of a mask; 0 is always there.
inline constexpr std::uint8_t kPieceAlways = 0;
inline constexpr std::uint8_t kPieceShortHair = 1;
inline constexpr std::uint8_t kPieceLongHair = 2;
inline constexpr std::uint8_t kPieceCap = 4;
inline constexpr std::uint8_t kPieceHelmet = 8;

struct BodyVertex {
    Vec3 position;  // at rest, in the skeleton's frame (see body_rest_places)
    Vec3 normal;
    Vec2 uv;
    std::uint8_t bone0 = 0, bone1 = 0;
    std::uint8_t region = 0;
    std::uint8_t piece = 0;
    float weight0 = 1.0f;  // of bone0; bone1 takes the rest
};

struct BodyMeshData {
    std::vector<BodyVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Rest places of the bones in the frame of the hips' parent, scaled so that the head bone sits
// kBodyReferenceHeight above that frame's origin; `scale` receives the rig's own size over that.
inline constexpr float kBodyReferenceHeight = 1.7f;
std::array<Vec3, kHumanBoneCount> body_rest_places(const HumanoidRig& rig, float& scale);

// The body around those rest places with the optional pieces of `worn`; `detail` 0 is the
// finest, 1 for characters small on screen.
inline constexpr std::uint8_t kEveryPiece = kPieceShortHair | kPieceLongHair | kPieceCap | kPieceHelmet;
BodyMeshData build_body_mesh(const std::array<Vec3, kHumanBoneCount>& rest, int detail,
                             std::uint8_t worn = kEveryPiece);

// Each bone's matrix from the rest body to where the bone is now (world space).
void body_skin_matrices(HumanoidRig& rig, const std::array<Vec3, kHumanBoneCount>& rest, float scale,
                        std::array<Mat4, kHumanBoneCount>& out);

}  // namespace vc

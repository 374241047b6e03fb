#pragma once
// The soft shadow under every person of the game: as wide as a standing person's reach and
// scaled with their height, so it reads as the feet's shadow at midday.
namespace vc {
class BlobShadow;
class GameObject;
}  // namespace vc

namespace content {

inline constexpr float kShadowRadiusPerHeight = 0.25f;  // 0.45 m for a 1.8 m person
inline constexpr float kShadowOpacity = 0.4f;

vc::BlobShadow& add_character_shadow(vc::GameObject& person, float height);

}  // namespace content

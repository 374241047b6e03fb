/*
 * Attaches a blob shadow whose radius grows with height: 1.6 m gives 0.4 m.
 */
#include "content/CharacterShadow.h"

#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"

namespace content {

vc::BlobShadow& add_character_shadow(vc::GameObject& person, float height) {
    return person.add_component<vc::BlobShadow>(kShadowRadiusPerHeight * height, kShadowOpacity);
}

}  // namespace content

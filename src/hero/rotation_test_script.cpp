/*
 * Copies the rotation once, so later turns of the player are not followed; without a player it
 * keeps its own.
 */
#include "hero/rotation_test_script.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hero {

void rotation_test_script::awake() {
    if (vc::GameObject* player = scene().find_with_tag(foundation::tags::kPlayer))
        transform().set_rotation(player->transform().rotation());
}

}  // namespace hero

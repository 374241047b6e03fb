#include "hero/follow_child.h"

#include "platform/core/GameObject.h"

namespace hero {

void follow_child::start() {
    if (transform().child_count() > 0) child.reset(&transform().child(0).game_object());
}

// Moving the parent drags the child along, so the child is put back where it was.
void follow_child::late_update() {
    if (!child) return;
    const vc::Vec3 p = child->transform().position();
    transform().set_position(p);
    child->transform().set_position(p);
}

}  // namespace hero

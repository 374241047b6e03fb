/*
 * Makes the object a root on each enable; `true` keeps its world placement.
 */
#include "hero/null_parent.h"

#include "platform/core/Transform.h"

namespace hero {

void null_parent::on_enable() {
    transform().set_parent(nullptr, true);
}

}  // namespace hero

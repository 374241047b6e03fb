/*
 * Waits from the moment it is enabled, then flips the two object lists; an object in both lists
 * ends up on.
 */
#include "content/spider/CutSceneEnd.h"

#include "platform/core/GameObject.h"

namespace content::spider {

CutSceneEnd::CutSceneEnd() {
    bind("finish", &CutSceneEnd::finish);
}

void CutSceneEnd::on_enable() {
    invoke("finish", after);
}

void CutSceneEnd::finish() {
    for (auto& o : off) {
        if (o) o->set_active(false);
    }
    for (auto& o : on) {
        if (o) o->set_active(true);
    }
    game_object().set_active(false);
}

}  // namespace content::spider

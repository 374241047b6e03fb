/*
 * Starts a cut-scene when a collider tagged "Player" enters the trigger, and schedules backTOO to
 * end it.
 */
#include "spider/Level4Manage.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

Level4Manage::Level4Manage() {
    bind("backTOO", &Level4Manage::backTOO);
}

void Level4Manage::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    set_active(arrow, false);
    set_active(startPoint, false);
    switch_on(l4Mom, true);
    switch_on(door, true);
    switch_on(doorSound, true);
    set_active(ui, false);
    set_active(clips, true);
    set_active(cam, false);
    invoke("backTOO", 15.6f);
}

// Undoes only the swap of clips, cam and ui; the arrow and start point stay off, and the door
// parts stay switched on.
void Level4Manage::backTOO() {
    set_active(clips, false);
    set_active(cam, true);
    set_active(ui, true);
}

}  // namespace spider

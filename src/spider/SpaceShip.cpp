/*
 * Shows a message at creation, then brings on the following stage through a delayed call, leaving
 * the message on.
 */
#include "spider/SpaceShip.h"

#include "spider/StoryHelpers.h"

namespace spider {

SpaceShip::SpaceShip() {
    bind("next", &SpaceShip::next);
}

void SpaceShip::awake() {
    set_active(msglevel3, true);
    invoke("next", 4.0f);
}

void SpaceShip::next() {
    set_active(date, true);
    switch_on(level3, true);
}

}  // namespace spider

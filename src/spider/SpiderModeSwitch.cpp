/*
 * Keeps the two spiders and their two cameras opposed: awake settles each pair, then Tab inverts
 * all four components together.
 */
#include "spider/SpiderModeSwitch.h"

#include "platform/input/Input.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/render/Camera.h"
#include "spider/SpiderController.h"

namespace spider {

namespace {

template <class A, class B>
void settle(A* mine, B* other) {
    // With either side missing the pair is left as the scene has it.
    if (!mine || !other) return;
    if (mine->enabled() && other->enabled()) other->set_enabled(false);
    if (!mine->enabled() && !other->enabled()) mine->set_enabled(true);
}

template <class T>
void flip(T* c) {
    // Each component is inverted on its own, so a pair stays opposite only if it already was.
    if (c) c->set_enabled(!c->enabled());
}

}  // namespace

void SpiderModeSwitch::awake() {
    settle(player_camera.get(), wander_camera.get());
    settle(player.get(), wanderer.get());
}

void SpiderModeSwitch::update() {
    if (input().key_pressed("Tab")) toggle();
}

void SpiderModeSwitch::toggle() {
    flip(player.get());
    flip(wanderer.get());
    flip(player_camera.get());
    flip(wander_camera.get());
}

}  // namespace spider

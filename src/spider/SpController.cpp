/*
 * Connects the input source's events to the movement's handlers while enabled, keeping the
 * subscription ids so that on_disable can remove exactly those two.
 */
#include "spider/SpController.h"

#include "platform/core/GameObject.h"
#include "spider/ISplayer.h"
#include "spider/SpMovment.h"

namespace spider {

void SpController::awake() {
    input_source = game_object().get_component<ISplayer>();
    movement = game_object().get_component<SpMovment>();
}

void SpController::on_enable() {
    // Looks the components up again if either is still unset; with one missing, nothing is
    // subscribed.
    if (!input_source || !movement) awake();
    if (!input_source || !movement) return;
    // The handlers capture this pointer, not the controller, so the movement must outlive the
    // subscriptions.
    SpMovment* m = movement;
    direction_id_ = input_source->OnMoveDirection.subscribe([m](const vc::Vec3& d) { m->HandleMovementDirection(d); });
    movement_id_ = input_source->OnMovementInput.subscribe([m](const vc::Vec2& i) { m->HandleMovement(i); });
}

void SpController::on_disable() {
    if (!input_source) return;
    input_source->OnMoveDirection.unsubscribe(direction_id_);
    input_source->OnMovementInput.unsubscribe(movement_id_);
    direction_id_ = movement_id_ = 0;
}

}  // namespace spider

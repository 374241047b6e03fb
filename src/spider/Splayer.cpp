/*
 * Each frame raises the movement axes, then the main camera's heading if anyone listens for it and
 * a camera exists.
 */
#include "spider/Splayer.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace spider {

void Splayer::awake() {
    input().set_cursor_locked(true);
}

void Splayer::update() {
    OnMovementInput.raise(vc::Vec2(input().axis("Horizontal"), input().axis("Vertical")));
    if (OnMoveDirection.empty()) return;
    vc::Camera* cam = vc::Camera::main(scene());
    if (!cam) return;
    vc::Vec3 f = cam->transform().forward();
    // Dropping y shortens a tilted forward, hence the normalizing below.
    f.y = 0.0f;
    OnMoveDirection.raise(vc::normalized(f));
}

}  // namespace spider

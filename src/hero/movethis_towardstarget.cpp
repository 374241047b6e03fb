/*
 * Sets the direction once, at start, so later moves of the crosshair don't bend the flight. With
 * the default values it covers about 72 units (60 * 1.2) before it is removed.
 */
#include "hero/movethis_towardstarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace hero {

void movethis_towardstarget::start() {
    if (vc::GameObject* aim = scene().find("CrossHair")) {
        const vc::Vec3 to = aim->transform().position() - transform().position();
        // A direction of almost zero length can't be normalized; the rotation it was made with
        // stays.
        if (vc::length(to) > 1e-4f) transform().set_rotation(vc::look_rotation(vc::normalized(to)));
    }
}

void movethis_towardstarget::update() {
    transform().translate(vc::kForward * speed * time().delta_time(), vc::Space::Self);
    age_ += time().delta_time();
    if (age_ >= life) scene().destroy(game_object());
}

}  // namespace hero

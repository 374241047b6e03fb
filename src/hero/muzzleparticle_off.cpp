#include "hero/muzzleparticle_off.h"

#include "platform/core/GameObject.h"

namespace hero {

muzzleparticle_off::muzzleparticle_off() {
    bind("off", &muzzleparticle_off::off);
}

void muzzleparticle_off::on_enable() {
    // The first showing is the copy being made for its pool (and hidden at once), not a shot.
    if (!made_) {
        made_ = true;
        return;
    }
    if (sniperbullet.build) scene().instantiate(sniperbullet, transform().position(), transform().rotation());
    cancel_invoke("off");
    invoke("off", time_off);
}

void muzzleparticle_off::off() {
    game_object().set_active(false);
}

}  // namespace hero

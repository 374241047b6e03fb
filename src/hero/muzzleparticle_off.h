#pragma once
// On a muzzle flash: each time it is shown it fires a copy of its projectile (`sniperbullet`, a
// tracer that flies at the aim point) from its own position and rotation, and hides itself after
// `time_off` seconds, which hands the flash back to its pool.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace hero {

class muzzleparticle_off : public vc::Component {
public:
    muzzleparticle_off();
    vc::Prefab sniperbullet;
    float time_off = 0.08f;
    void on_enable() override;
    void off();

private:
    bool made_ = false;
};

}  // namespace hero

#pragma once
// The web line's beam, on the web shooter object: a two-point textured line from the shooter
// straight ahead to the first surface (any layer) within MaxLength, with a hit effect standing
// off that surface. While it sticks, the beam pulls `player` towards the point at `speed` units
// per second, and switches `webs` off once the player is within 0.1 of it. A beam that hits
// nothing keeps its full length and pulls nothing.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class LineRenderer;
class ParticleSystem;
}  // namespace vc

namespace spider {

class Glint_Laser : public vc::Component {
public:
    static constexpr float kArrival = 0.1f;

    Glint_Laser();

    vc::Weak<vc::LineRenderer> Laser;
    std::vector<vc::Weak<vc::ParticleSystem>> Effects;
    vc::Weak<vc::GameObject> HitEffect;
    std::vector<vc::Weak<vc::ParticleSystem>> Hit;
    float HitOffset = 0.0f;
    float MaxLength = 10.0f;
    float MainTextureLength = 1.0f;
    float NoiseTextureLength = 1.0f;
    std::array<float, 4> Length{1.0f, 1.0f, 1.0f, 1.0f};
    vc::Weak<vc::GameObject> player;
    float speed = 10.0f;
    vc::Vec3 loc{0.0f};
    vc::Weak<vc::GameObject> webs;
    bool LaserSaver = false;
    bool UpdateSaver = false;

    // Whether the last update's beam stuck to a surface.
    bool stuck() const { return stuck_; }

    void DisablePrepare();

    void awake() override;
    void update() override;

private:
    bool stuck_ = false;
};

}  // namespace spider

/*
 * Sets the light's intensity each frame from noise sampled at the current game time.
 */
#include "spider/Lightflicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Noise.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace spider {

void Lightflicker::awake() {
    randomintensity = random().range(0, 7);
}

void Lightflicker::update() {
    // Looked up each frame, so a missing light just skips that frame.
    auto* light = game_object().get_component<vc::Light>();
    if (!light) return;
    const float w = vc::perlin_noise(static_cast<float>(randomintensity), static_cast<float>(time().time()));
    // With the default limits, a weight of 0.25 gives 0.5 + 2.0 * 0.25 = 1.0.
    light->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * w;
}

}  // namespace spider

/*
 * Each frame the light's intensity is turned into a brightness for the bulb's colour, as long as
 * both still exist.
 */
#include "content/spider/LampGlow.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content::spider {

void LampGlow::update() {
    if (!light || !bulb) return;
    // An unlit lamp keeps a quarter of its colour: intensity 0 gives 0.25, 1.25 of 2.5 gives
    // 0.625, and above full it stays at 1.
    const float k = std::clamp(0.25f + 0.75f * light->intensity / full, 0.0f, 1.0f);
    bulb->material.color = vc::Color{color.r * k, color.g * k, color.b * k, 1.0f};
}

}  // namespace content::spider

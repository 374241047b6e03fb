/*
 * Turns an Effect into a fresh set of emitter settings. Fields that a case leaves out keep the
 * defaults of ParticleSettings, so changing those defaults also changes the presets that rely on
 * them.
 */
#include "content/EffectPresets.h"

namespace content {

vc::ParticleSettings effect_settings(Effect effect) {
    vc::ParticleSettings s;
    switch (effect) {
        case Effect::Blood:
            s.duration = 0.1f;
            s.burst = 24;
            s.start_speed = 3.0f;
            s.spread_angle = 70.0f;
            s.start_lifetime = 0.6f;
            s.start_size = 0.07f;
            s.gravity = 9.8f;
            s.start_color = {0.6f, 0.02f, 0.02f, 1.0f};
            // The end colour has zero alpha, as in the other presets, so particles fade out
            // instead of vanishing at full strength.
            s.end_color = {0.35f, 0.0f, 0.0f, 0.0f};
            break;
        case Effect::MuzzleFlash:
            s.duration = 0.05f;
            s.burst = 8;
            s.start_speed = 4.0f;
            s.spread_angle = 15.0f;
            s.start_lifetime = 0.06f;
            s.start_size = 0.18f;
            // Shrinks each flash particle from 0.18 to 0.072 over its life.
            s.end_size_factor = 0.4f;
            s.additive = true;
            s.start_color = {1.0f, 0.85f, 0.4f, 1.0f};
            s.end_color = {1.0f, 0.5f, 0.1f, 0.0f};
            break;
        case Effect::Smoke:
            s.duration = 2.0f;
            s.burst = 2;
            s.emission_rate = 12.0f;
            s.start_speed = 0.8f;
            s.spread_angle = 25.0f;
            s.start_lifetime = 2.5f;
            s.start_size = 0.4f;
            s.end_size_factor = 3.0f;
            s.drag = 0.3f;
            // Negative gravity makes the smoke rise, while the size factor lets a puff grow from
            // 0.4 to 1.2.
            s.gravity = -0.4f;
            s.start_color = {0.35f, 0.35f, 0.35f, 0.6f};
            s.end_color = {0.5f, 0.5f, 0.5f, 0.0f};
            break;
        case Effect::Sparks:
            s.duration = 0.1f;
            s.burst = 30;
            s.start_speed = 6.0f;
            s.spread_angle = 80.0f;
            s.start_lifetime = 0.4f;
            s.start_size = 0.04f;
            s.gravity = 9.8f;
            s.additive = true;
            s.start_color = {1.0f, 0.9f, 0.5f, 1.0f};
            s.end_color = {1.0f, 0.4f, 0.0f, 0.0f};
            break;
        case Effect::Explosion:
            s.duration = 0.3f;
            s.burst = 60;
            // Adds about 18 particles over the 0.3 seconds to the burst of 60, roughly 78 in
            // total.
            s.emission_rate = 60.0f;
            s.start_speed = 7.0f;
            s.spread_angle = 180.0f;
            s.start_lifetime = 1.0f;
            s.start_size = 0.8f;
            s.end_size_factor = 2.5f;
            s.drag = 2.0f;
            s.additive = true;
            s.start_color = {1.0f, 0.7f, 0.2f, 1.0f};
            s.end_color = {0.25f, 0.2f, 0.2f, 0.0f};
            break;
        case Effect::Thruster:
            s.loop = true;
            s.duration = 1.0f;
            s.burst = 4;
            s.emission_rate = 45.0f;
            s.start_speed = 4.0f;
            s.spread_angle = 10.0f;
            s.start_lifetime = 0.22f;
            s.start_size = 0.13f;
            s.end_size_factor = 0.3f;
            s.additive = true;
            // At 45 a second and 0.22 seconds of life about 10 particles are alive, 14 with the
            // burst, so the cap of 32 leaves room.
            s.max_particles = 32;
            s.start_color = {0.6f, 0.85f, 1.0f, 1.0f};
            s.end_color = {1.0f, 0.45f, 0.1f, 0.0f};
            break;
    }
    return s;
}

}  // namespace content

/*
 * Emits, moves and expires particles in world space. Enabling may start a play, which emits a
 * burst; simulate then ages and moves what is alive, drops what has expired and adds new particles
 * while playing. Particles outlive the end of a play because ageing does not depend on playing_,
 * but disabling clears them.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

// The state must not be zero, as xorshift would then return zero for ever; set_seed replaces a
// zero seed for this reason.
float ParticleSystem::next01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0.0f;
    emit_debt_ = 0.0f;
    emit(burst);
}

void ParticleSystem::stop(bool clear_now) {
    playing_ = false;
    if (clear_now) particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    // An even spread over z gives an even spread over the sphere's surface. At 180 degrees cos_max
    // is -1 and z covers the whole sphere; at 90 it is 0 and covers the front half.
    const float cos_max = std::cos(glm::radians(std::clamp(spread_angle, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        // A direction uniform over the cone's cap around +Z, turned by the emitter.
        const float z = 1.0f - next01() * (1.0f - cos_max);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float a = next01() * 6.2831853f;
        const Vec3 dir = rot * Vec3(r * std::cos(a), r * std::sin(a), z);
        Particle p;
        p.position = origin;
        p.velocity = dir * (start_speed * (1.0f + speed_spread * (next01() * 2.0f - 1.0f)));
        // The floor keeps lifetime above zero, as color_at and size_at divide by it.
        p.lifetime = std::max(0.01f, start_lifetime * (0.75f + 0.5f * next01()));
        p.size = start_size * (0.8f + 0.4f * next01());
        p.color = start_color;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // The clamp stops a large drag * dt from reversing the velocity.
        p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (emission_rate > 0.0f) {
        emit_debt_ += emission_rate * dt;
        // Whole particles are emitted and the fraction is carried over, so the rate holds at any
        // frame rate. At 10 per second and dt = 0.04 the debt reaches 1.2 on the third step: one
        // is emitted and 0.2 stays.
        const int n = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(n);
        emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0.0f;
            emit(burst);
        } else {
            playing_ = false;
        }
    }
}

Color ParticleSystem::color_at(const Particle& p) const {
    const float t = clamp01(p.age / p.lifetime);
    return Color{lerp(start_color.r, end_color.r, t), lerp(start_color.g, end_color.g, t),
                 lerp(start_color.b, end_color.b, t), lerp(start_color.a, end_color.a, t)};
}

float ParticleSystem::size_at(const Particle& p) const {
    return p.size * lerp(1.0f, end_size_factor, clamp01(p.age / p.lifetime));
}

void ParticleSystem::awake() {
    // Emitters get distinct, repeatable seeds in the order they are made.
    set_seed(scene().system<RenderSystem>().next_particle_seed());
}

void ParticleSystem::on_enable() {
    scene().system<RenderSystem>().add(this);
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
    particles_.clear();
    playing_ = false;
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

}  // namespace vc

#pragma once
// A simple particle emitter simulated on the engine side in game time (so it freezes with the
// time scale and runs the same headless), tuned by its settings. It plays when its object is shown (pooled
// effects play each time they are reused) unless play_on_awake is off. Each emitter has its own
// seeded generator, so effects never disturb the game's shared random sequence.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

// The designer values of an emitter; the game keeps its named effects (blood, smoke, ...) as
// sets of these.
struct ParticleSettings {
    bool play_on_awake = true;
    bool loop = false;
    float duration = 0.5f;       // seconds of emission per play
    float emission_rate = 0.0f;  // particles per second while emitting
    int burst = 10;              // particles at the start of each play
    float start_speed = 2.0f;
    float speed_spread = 0.5f;    // fraction of start_speed varied at random
    float spread_angle = 180.0f;  // cone half-angle around the object's forward, degrees
    float start_lifetime = 0.5f;
    float start_size = 0.1f;
    float end_size_factor = 1.0f;  // size at the end of life relative to the start
    Color start_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;  // metres per second squared, downwards
    float drag = 0.0f;     // fraction of speed lost per second
    int max_particles = 256;
    bool additive = false;  // glowing effects (flashes, sparks) add light
};

struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
};

class ParticleSystem : public Component, public ParticleSettings {
public:
    // The settings are given when it is made, as it may start playing at once.
    explicit ParticleSystem(const ParticleSettings& settings = {}) : ParticleSettings(settings) {}

    void play();
    // Stops emitting; live particles finish unless `clear` is set.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    bool is_playing() const { return playing_; }
    // Playing or still showing particles.
    bool is_alive() const { return playing_ || !particles_.empty(); }
    void set_seed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

    // Advances by `dt` seconds of game time (called by the scene's RenderSystem).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    Color color_at(const Particle& p) const;
    float size_at(const Particle& p) const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    float next01();
    void emit(int count);

    std::vector<Particle> particles_;
    std::uint32_t rng_ = 0x9E3779B9u;
    float elapsed_ = 0.0f;
    float emit_debt_ = 0.0f;
    bool playing_ = false;
};

}  // namespace vc

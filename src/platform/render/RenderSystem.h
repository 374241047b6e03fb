#pragma once
// The scene's list of what to draw and its look: cameras, mesh renderers, the sun, line and
// particle effects and blob shadows register themselves while enabled; the window reads the
// lists each frame and sets the screen size here. Particles are simulated in late_update, in game time, headless too.
// Holds the scene's texture library and environment (sky, fog, ambient light).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/TextureLibrary.h"

namespace vc {

class BlobShadow;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

class RenderSystem : public SceneSystem {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    explicit RenderSystem(Scene& scene) : SceneSystem(scene) {}
    int order() const override { return 1000; }  // after camera rigs and effects have moved
    void late_update(float dt) override;

    // Set by the window (pixels); cameras project with it.
    int screen_width = kDefaultWidth;
    int screen_height = kDefaultHeight;

    // Environment.
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    Color fog_color{0.52f, 0.70f, 0.90f, 1.0f};  // matches the default camera background
    float fog_start = 60.0f;                     // metres; fog ends at the camera's far clip
    bool fog = true;
    // Metres from the camera beyond which nothing is drawn (0: as far as each camera's far clip).
    float draw_distance = 0.0f;
    // Graphics quality, 0 (best) to 3: the sun's shadow map for what is near the camera is
    // sharper the better the quality; the lowest draws blob shadows only.
    int quality = 0;
    // A sky from the horizon (the fog colour) up to the camera's background, bright round the sun.
    bool sky_gradient = true;

    TextureLibrary& textures() { return textures_; }

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<ParticleSystem*>& particle_systems() const { return particles_; }
    const std::vector<BlobShadow*>& shadows() const { return shadows_; }
    Light* sun() const;  // first enabled directional light, or null

    void add(Camera* c) { add_unique(cameras_, c); }
    void add(MeshRenderer* m) { add_unique(meshes_, m); }
    void add(Light* l) { add_unique(lights_, l); }
    void add(LineRenderer* l) { add_unique(lines_, l); }
    void add(ParticleSystem* p) { add_unique(particles_, p); }
    void add(BlobShadow* s) { add_unique(shadows_, s); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void remove(MeshRenderer* m) { std::erase(meshes_, m); }
    void remove(Light* l) { std::erase(lights_, l); }
    void remove(LineRenderer* l) { std::erase(lines_, l); }
    void remove(ParticleSystem* p) { std::erase(particles_, p); }
    void remove(BlobShadow* s) { std::erase(shadows_, s); }

    std::uint32_t next_particle_seed() { return 0x2545F491u * ++particle_seeds_ + 0x9E3779B9u; }

private:
    template <class T>
    static void add_unique(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Light*> lights_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
    std::vector<BlobShadow*> shadows_;
    TextureLibrary textures_;
    std::uint32_t particle_seeds_ = 0;
};

}  // namespace vc

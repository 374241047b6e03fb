#pragma once
// A per-scene engine service (physics world, navigation, animation, audio, UI, ...). A scene
// creates each one the first time it is asked for (Scene::system<T>()) and calls its hooks at
// fixed places of the frame; see docs/ARCHITECTURE.md. Systems die with their scene.
namespace vc {

class Scene;

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    virtual ~SceneSystem() = default;

    Scene& scene() const { return scene_; }

    // Order among systems within each hook; lower runs first.
    virtual int order() const { return 0; }
    // After every component's fixed_update, once per physics step of length `step`.
    virtual void fixed_step(float /*step*/) {}
    // After every component's update.
    virtual void update(float /*dt*/) {}
    // After timed calls and routines: animation sampling and its events, root motion.
    virtual void animate(float /*dt*/) {}
    // After every component's late_update: cameras, audio, UI layout and tweens.
    virtual void late_update(float /*dt*/) {}
    // Before the scene's objects are destroyed on unload.
    virtual void shutdown() {}

private:
    Scene& scene_;
};

}  // namespace vc

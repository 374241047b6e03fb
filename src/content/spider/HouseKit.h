#pragma once
// The parts the house's cast and scene events are put together from: tagged trigger volumes,
// cut-scene cameras, panels that pop up, signs that come and go, effects, and the shared
// screen pieces (the loss panel, the controls, the player's camera) every event refers to.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {
class Camera;
class GameObject;
class Scene;
class UiElement;
}  // namespace vc

namespace spider {
class Spooder;
}

namespace content::spider {

struct HouseKit {
    vc::Scene* scene = nullptr;
    vc::GameObject* spider = nullptr;      // the player spider's root
    vc::GameObject* player_cam = nullptr;  // the player's camera object
    vc::Camera* camera = nullptr;
    vc::GameObject* canvas = nullptr;    // the story's screen
    vc::UiElement* play_ui = nullptr;    // the gameplay screen, slid away in some cut-scenes
    vc::GameObject* controls = nullptr;  // the on-screen controls
    vc::GameObject* lost = nullptr;      // the loss panel: restart or go home
    ::spider::Spooder* spooder = nullptr;
};

// A trigger box with a tag under `parent`; `moving` gives it a kinematic body so that it meets
// other volumes as it goes (a person, a car).
vc::GameObject& trigger_box(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const char* tag,
                            const vc::Vec3& at, const vc::Vec3& size, bool moving = false);
// A kinematic body with a trigger box on `object` itself (a person or robot whose own
// components hear what it meets), its box `size` standing on the object's origin.
void body_volume(vc::GameObject& object, const char* tag, const vc::Vec3& size);
// The screen group of a level: its signs show only while the level root is on.
vc::GameObject& level_screen(vc::GameObject& canvas, vc::GameObject& level_root);
// A cut-scene camera at `eye` looking at `target`; off. By default it draws under the player's
// view, so it shows while the player's camera is off; `over` draws it over the player's view.
vc::GameObject& shot(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& eye,
                     const vc::Vec3& target, bool over = false);
// A panel with a line of text, shown at scale 0 until popped up; `y` is its height on screen
// from the centre.
vc::GameObject& panel(vc::GameObject& canvas, const std::string& name, const std::string& text, float y = 200.0f,
                      vc::Vec2 size = {760.0f, 70.0f}, vc::Color color = {0.05f, 0.05f, 0.1f, 0.8f});
// A line of text that is switched on and off.
vc::GameObject& sign(vc::GameObject& canvas, const std::string& name, const std::string& text, float y, vc::Color color,
                     bool on = false);
// A small glowing burst (a catch, a blast of air), off.
vc::GameObject& effect(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& at,
                       vc::Color color, float size = 0.25f);
// A glowing guide post, on or off.
vc::GameObject& guide_post(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& at,
                           vc::Color color, bool on);
// A solid box with a colour under `parent` (furniture, a car's body).
vc::GameObject& solid(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& at,
                      const vc::Vec3& size, vc::Color color, int layer);
// A mesh to look at only, under `parent`.
vc::GameObject& shape(vc::Scene& scene, vc::GameObject& parent, const std::string& name, vc::MeshKind mesh_kind,
                      const vc::Vec3& local, const vc::Vec3& scale, vc::Color color, bool unlit = false);

}  // namespace content::spider

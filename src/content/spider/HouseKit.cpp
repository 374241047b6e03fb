/*
 * Builders for the pieces of the house: they create objects under the parent they are given, or
 * add a volume to an existing object, attach the components and hand back a reference for the
 * caller to wire up. World pieces are made through the scene, screen pieces through a canvas.
 * Shots and effects come back switched off and panels at zero scale, so the caller reveals each by
 * the matching means.
 */
#include "content/spider/HouseKit.h"

#include "content/spider/LevelScreen.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"

namespace content::spider {

using vc::Vec3;

vc::GameObject& trigger_box(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const char* tag,
                            const Vec3& at, const Vec3& size, bool moving) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.set_tag(tag);
    g.set_layer(foundation::layers::kProps);
    g.transform().set_position(at);
    if (moving) g.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& box = g.add_component<vc::BoxCollider>();
    box.set_size(size);
    box.set_is_trigger(true);
    return g;
}

void body_volume(vc::GameObject& object, const char* tag, const Vec3& size) {
    object.set_tag(tag);
    object.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& box = object.add_component<vc::BoxCollider>();
    // A box is centred on its own middle, so it is raised by half its height: a size.y of 1.8 puts
    // the centre at 0.9 and the box spans 0 to 1.8 above the origin.
    box.set_center({0.0f, size.y * 0.5f, 0.0f});
    box.set_size(size);
    box.set_is_trigger(true);
}

vc::GameObject& level_screen(vc::GameObject& canvas, vc::GameObject& level_root) {
    vc::UiElement& group = vc::UiBuilder::stretched(canvas, level_root.name() + "Screen");
    // The state is read through the whole hierarchy, so a level root that is on under a
    // switched-off parent still starts with its group hidden. This copy is made once; the
    // LevelScreen added below holds the group for later changes.
    group.game_object().set_active(level_root.active_in_hierarchy());
    level_root.add_component<LevelScreen>().screen.reset(&group.game_object());
    return group.game_object();
}

vc::GameObject& shot(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& eye,
                     const Vec3& target, bool over) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.transform().set_position(eye);
    // Aim only after placing: the direction is worked out from the position the object has at this
    // moment.
    g.transform().look_at(target);
    auto& c = g.add_component<vc::Camera>();
    // Cameras with a higher depth draw later, so the two cases hold only while the player's camera
    // has a depth between -1 and 5.
    c.depth = over ? 5.0f : -1.0f;
    c.near_clip_plane = 0.05f;
    c.far_clip_plane = 60.0f;
    c.background = vc::Color{0.10f, 0.09f, 0.08f, 1.0f};
    g.set_active(false);
    return g;
}

vc::GameObject& panel(vc::GameObject& canvas, const std::string& name, const std::string& text, float y, vc::Vec2 size,
                      vc::Color color) {
    namespace anchor = vc::ui_anchor;
    vc::Image& back = vc::UiBuilder::image(canvas, name, anchor::kCenter, size, {0.0f, y}, color);
    vc::Label& l =
        vc::UiBuilder::label(back.game_object(), name + "Text", anchor::kCenter, size, {0.0f, 0.0f}, text, 30.0f);
    l.alignment = vc::TextAlign::MiddleCenter;
    // The panel stays active and is hidden by scale alone, so it is revealed by scaling it up, not
    // by set_active. The label is a child and scales with it.
    back.game_object().transform().set_local_scale(Vec3(0.0f));
    return back.game_object();
}

vc::GameObject& sign(vc::GameObject& canvas, const std::string& name, const std::string& text, float y, vc::Color color,
                     bool on) {
    vc::Label& l = vc::UiBuilder::label(canvas, name, vc::ui_anchor::kTop, {600.0f, 40.0f}, {0.0f, y}, text, 32.0f);
    l.alignment = vc::TextAlign::MiddleCenter;
    l.color = color;
    l.game_object().set_active(on);
    return l.game_object();
}

vc::GameObject& effect(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at,
                       vc::Color color, float size) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.transform().set_position(at);
    g.transform().set_local_scale(Vec3(size));
    g.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, color).material.unlit = true;
    g.set_active(false);
    return g;
}

vc::GameObject& guide_post(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at,
                           vc::Color color, bool on) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.transform().set_position(at);
    vc::GameObject& look = scene.create_object(name + "Look", &g);
    // The thin scale sits on the child, so the returned post keeps its own scale and anything put
    // under it is not squashed.
    look.transform().set_local_scale(Vec3(0.1f, 0.25f, 0.1f));
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, color).material.unlit = true;
    g.set_active(on);
    return g;
}

vc::GameObject& solid(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at,
                      const Vec3& size, vc::Color color, int layer) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.set_layer(layer);
    g.transform().set_position(at);
    g.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look = scene.create_object(name + "Mesh", &g);
    // Only the mesh child is scaled. The collider on the root has already been given the full
    // size, and scaling the root too would enlarge it a second time.
    look.transform().set_local_scale(size);
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color);
    return g;
}

vc::GameObject& shape(vc::Scene& scene, vc::GameObject& parent, const std::string& name, vc::MeshKind mesh_kind,
                      const Vec3& local, const Vec3& scale, vc::Color color, bool unlit) {
    vc::GameObject& g = scene.create_object(name, &parent);
    // The position is relative to the parent here, whereas the other world builders pass theirs to
    // set_position.
    g.transform().set_local_position(local);
    g.transform().set_local_scale(scale);
    g.add_component<vc::MeshRenderer>(mesh_kind, color).material.unlit = unlit;
    return g;
}

}  // namespace content::spider

#pragma once
// The small steps the house's characters and scene events are made of: panels popped up and
// shrunk, UI slid, cameras, paths and animations switched, a person turned to face something.
// Every step skips a missing designer reference.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Camera;
class Component;
class GameObject;
class Scene;
class SplineMover;
class UiElement;
}  // namespace vc

namespace spider {

// Scales a panel to full size. A pop-up already under way, or a panel already at full size, is
// left alone: steps that are scheduled again and again (a catch repeated every frame) would
// otherwise restart it each frame and the panel would never open.
void pop_up(vc::Scene& scene, const vc::Weak<vc::GameObject>& panel, float seconds);
void shrink(vc::Scene& scene, const vc::Weak<vc::GameObject>& panel, float seconds);
// Moves a UI element's anchored position.
void slide(vc::Scene& scene, const vc::Weak<vc::UiElement>& element, vc::Vec2 to, float seconds);
void activate(const vc::Weak<vc::GameObject>& object, bool on);
void enable(vc::Component* component, bool on);
template <class T>
void enable(const vc::Weak<T>& component, bool on) {
    enable(static_cast<vc::Component*>(component.get()), on);
}
// Plays a state unless it is already the one playing, so a step repeated every frame does not
// hold the animation at its first frame.
void play(const vc::Weak<vc::Animator>& animator, std::string_view state);
// Turns `who` about the vertical to face `target`.
void face(const vc::Weak<vc::GameObject>& who, const vc::Vec3& target);
// Distance between two objects; a large number when either is missing.
float distance_between(const vc::Weak<vc::GameObject>& a, const vc::Weak<vc::GameObject>& b);
// Switches a path on so that it starts moving (or goes on if it was under way).
void start_path(const vc::Weak<vc::SplineMover>& path);

}  // namespace spider

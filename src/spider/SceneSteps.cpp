/*
 * Wraps single engine operations as free functions that test their reference before using it.
 * Tweened steps fetch the tween system from the scene passed in, while the others act on the
 * object directly. Nothing is stored here: the steps that must not restart ask the panel, animator
 * or path for its present state.
 */
#include "spider/SceneSteps.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/SplineMover.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/UiElement.h"

namespace spider {

void pop_up(vc::Scene& scene, const vc::Weak<vc::GameObject>& panel, float seconds) {
    if (!panel) return;
    auto& tweens = scene.system<vc::TweenSystem>();
    if (panel->transform().local_scale() == vc::Vec3(1.0f)) return;
    // Only a scale tween heading for full size counts as a pop-up under way; one heading for
    // another size does not block this call.
    if (tweens.is_tweening_to(*panel, vc::TweenProperty::LocalScale, vc::Vec3(1.0f))) return;
    tweens.pop_up(*panel, seconds);
}

void shrink(vc::Scene& scene, const vc::Weak<vc::GameObject>& panel, float seconds) {
    if (panel) scene.system<vc::TweenSystem>().shrink(*panel, seconds);
}

void slide(vc::Scene& scene, const vc::Weak<vc::UiElement>& element, vc::Vec2 to, float seconds) {
    if (element) scene.system<vc::TweenSystem>().move_anchored(*element, to, seconds);
}

void activate(const vc::Weak<vc::GameObject>& object, bool on) {
    if (object) object->set_active(on);
}

void enable(vc::Component* component, bool on) {
    if (component) component->set_enabled(on);
}

void play(const vc::Weak<vc::Animator>& animator, std::string_view state) {
    if (!animator || animator->is_name(state)) return;
    animator->play(state);
}

void face(const vc::Weak<vc::GameObject>& who, const vc::Vec3& target) {
    if (!who) return;
    vc::Vec3 to = target - who->transform().position();
    to.y = 0.0f;
    // A target straight above or below leaves almost no flat direction, and normalizing it would
    // divide by nearly zero, so the old facing stays. The limit is a squared length: 1e-8 means
    // 0.0001 units.
    if (glm::dot(to, to) < 1e-8f) return;
    who->transform().set_forward(glm::normalize(to));
}

float distance_between(const vc::Weak<vc::GameObject>& a, const vc::Weak<vc::GameObject>& b) {
    // Zero would read as touching; a billion units makes a "closer than" test fail instead.
    if (!a || !b) return 1.0e9f;
    return glm::distance(a->transform().position(), b->transform().position());
}

void start_path(const vc::Weak<vc::SplineMover>& path) {
    if (!path) return;
    if (!path->enabled()) {
        path->set_enabled(true);
    } else if (!path->is_moving()) {
        path->start_move();
    }
}

}  // namespace spider

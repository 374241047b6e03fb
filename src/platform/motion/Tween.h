#pragma once
// One running tween: a property of a scene object going from its value when the tween starts
// (after its delay) to `to` over `duration` seconds. Made by TweenSystem, which owns it; the
// reference it hands out is for setting options straight away (chained) and stays valid only
// until the tween ends. Keep the id to cancel it later.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/motion/Ease.h"

namespace vc {

class Component;
class GameObject;

using TweenId = std::uint64_t;

enum class TweenProperty { AnchoredPosition, LocalPosition, Position, LocalScale, Alpha, Value };

class Tween {
public:
    TweenId id() const { return id_; }
    TweenProperty property() const { return property_; }
    GameObject* target() const { return target_.get(); }

    Tween& set_ease(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& set_delay(float seconds) {
        delay_ = seconds > 0.0f ? seconds : 0.0f;
        return *this;
    }
    // Real time runs while the game's time scale is 0, so a paused game's menus still animate.
    Tween& set_use_real_time(bool real = true) {
        real_time_ = real;
        return *this;
    }
    Tween& set_on_complete(std::function<void()> fn) {
        on_complete_ = std::move(fn);
        return *this;
    }
    // Completion by name, for data: calls `operation` on `target` (skipped if it is gone).
    Tween& set_on_complete(Component& target, std::string operation);
    // A value tween's per-step handler (also allowed on the others, after the property is set).
    Tween& set_on_update(std::function<void(float)> fn) {
        on_update_ = std::move(fn);
        return *this;
    }

    float duration() const { return duration_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }

private:
    friend class TweenSystem;

    TweenId id_ = 0;
    TweenProperty property_ = TweenProperty::Value;
    Weak<GameObject> target_;
    Weak<Component> component_;  // the element or graphic the property belongs to
    Vec3 from_{0.0f};
    Vec3 to_{0.0f};
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool real_time_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    std::function<void()> on_complete_;
    std::function<void(float)> on_update_;
};

}  // namespace vc

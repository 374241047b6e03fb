#pragma once
// The scene's tweens, advanced once a frame after every late_update (game time by default, real
// time on request). Tweens follow their target's life: a destroyed target drops its tweens with
// no completion call. When a tween starts (its delay over) it replaces any started tween of the
// same property on the same object, so a shrink that begins while a pop-up is still running
// wins instead of the two fighting. Completion handlers may start or cancel tweens.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/motion/Tween.h"

namespace vc {

class GameObject;
class Graphic;
class UiElement;

class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene) : SceneSystem(scene) {}

    // A UI element's anchored position, in canvas units.
    Tween& move_anchored(UiElement& element, const Vec2& to, float duration);
    Tween& move_local(GameObject& object, const Vec3& to, float duration);
    Tween& move(GameObject& object, const Vec3& world_to, float duration);
    Tween& scale(GameObject& object, const Vec3& to, float duration);
    // A graphic's colour alpha.
    Tween& fade(Graphic& graphic, float alpha, float duration);
    // Any number: `on_update` gets each value; `owner` ties the tween's life and cancelling to it.
    Tween& value(GameObject& owner, float from, float to, float duration, std::function<void(float)> on_update);

    // Panels: scale to full size, or to nothing.
    Tween& pop_up(GameObject& panel, float duration) { return scale(panel, Vec3{1.0f}, duration); }
    Tween& shrink(GameObject& panel, float duration) { return scale(panel, Vec3{0.0f}, duration); }

    void cancel(TweenId id);
    // Every tween on `object` (optionally only of one property); no completion calls.
    void cancel(GameObject& object);
    void cancel(GameObject& object, TweenProperty property);
    bool is_tweening(const GameObject& object) const;
    // A tween of `property` on `object` toward `to` is waiting or running.
    bool is_tweening_to(const GameObject& object, TweenProperty property, const Vec3& to) const;
    bool is_running(TweenId id) const;
    std::size_t count() const;

    int order() const override { return 50; }
    void late_update(float dt) override;
    void shutdown() override { tweens_.clear(); }

private:
    Tween& add(GameObject& object, TweenProperty property, const Vec3& to, float duration);
    Vec3 read(const Tween& t) const;
    void write(Tween& t, const Vec3& v);
    void begin(Tween& t);

    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId next_id_ = 1;
};

}  // namespace vc

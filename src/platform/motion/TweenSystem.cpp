/*
 * Animates properties by keeping each tween as a record in one list and stepping that list once a
 * frame. The calls that make tweens all go through add; late_update then counts off the delay,
 * calls begin to fix the start value, and sends eased values through write. Cancelling only sets a
 * flag, and entries leave the list at the end of late_update, so handlers can cancel or add tweens
 * while the loop runs. The queries skip flagged entries, so a cancelled tween counts as gone at
 * once.
 */
#include "platform/motion/TweenSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiElement.h"

namespace vc {

namespace {
// Float time steps rarely add up to a duration exactly; this much short counts as arrived.
constexpr float kArrived = 1e-5f;
}  // namespace

// Each tween has its own heap allocation, so the returned reference survives the list growing.
Tween& TweenSystem::add(GameObject& object, TweenProperty property, const Vec3& to, float duration) {
    auto t = std::make_unique<Tween>();
    // Ids count up from 1, so 0, the default of an id, matches no tween in the list.
    t->id_ = next_id_++;
    t->property_ = property;
    t->target_.reset(&object);
    t->to_ = to;
    // A zero or negative duration becomes 0, which arrives on the first step and never reaches the
    // division by duration_.
    t->duration_ = duration > 0.0f ? duration : 0.0f;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenSystem::move_anchored(UiElement& element, const Vec2& to, float duration) {
    Tween& t = add(element.game_object(), TweenProperty::AnchoredPosition, Vec3{to, 0.0f}, duration);
    // Held besides the object, so the tween also ends when the element goes but its object stays.
    t.component_.reset(&element);
    return t;
}

Tween& TweenSystem::move_local(GameObject& object, const Vec3& to, float duration) {
    return add(object, TweenProperty::LocalPosition, to, duration);
}

Tween& TweenSystem::move(GameObject& object, const Vec3& world_to, float duration) {
    return add(object, TweenProperty::Position, world_to, duration);
}

Tween& TweenSystem::scale(GameObject& object, const Vec3& to, float duration) {
    return add(object, TweenProperty::LocalScale, to, duration);
}

Tween& TweenSystem::fade(Graphic& graphic, float alpha, float duration) {
    Tween& t = add(graphic.game_object(), TweenProperty::Alpha, Vec3{alpha, 0.0f, 0.0f}, duration);
    t.component_.reset(&graphic);
    return t;
}

Tween& TweenSystem::value(GameObject& owner, float from, float to, float duration,
                          std::function<void(float)> on_update) {
    Tween& t = add(owner, TweenProperty::Value, Vec3{to, 0.0f, 0.0f}, duration);
    // begin leaves the start of a value tween alone, so it has to be set here.
    t.from_ = Vec3{from, 0.0f, 0.0f};
    t.on_update_ = std::move(on_update);
    return t;
}

// Packs the property into a Vec3 whatever its size: alpha sits in x, an anchored position in x and
// y.
Vec3 TweenSystem::read(const Tween& t) const {
    GameObject* o = t.target_.get();
    switch (t.property_) {
        case TweenProperty::AnchoredPosition:
            if (auto* e = dynamic_cast<UiElement*>(t.component_.get())) return Vec3{e->anchored_position, 0.0f};
            break;
        case TweenProperty::LocalPosition:
            return o->transform().local_position();
        case TweenProperty::Position:
            return o->transform().position();
        case TweenProperty::LocalScale:
            return o->transform().local_scale();
        case TweenProperty::Alpha:
            if (auto* g = dynamic_cast<Graphic*>(t.component_.get())) return Vec3{g->color.a, 0.0f, 0.0f};
            break;
        case TweenProperty::Value:
            return t.from_;
    }
    // With the component gone, start and end are the same and nothing would move.
    return t.to_;
}

void TweenSystem::write(Tween& t, const Vec3& v) {
    GameObject* o = t.target_.get();
    switch (t.property_) {
        case TweenProperty::AnchoredPosition:
            if (auto* e = dynamic_cast<UiElement*>(t.component_.get())) e->anchored_position = Vec2{v.x, v.y};
            break;
        case TweenProperty::LocalPosition:
            o->transform().set_local_position(v);
            break;
        case TweenProperty::Position:
            o->transform().set_position(v);
            break;
        case TweenProperty::LocalScale:
            o->transform().set_local_scale(v);
            break;
        case TweenProperty::Alpha:
            if (auto* g = dynamic_cast<Graphic*>(t.component_.get())) g->color.a = v.x;
            break;
        case TweenProperty::Value:
            break;
    }
    // Handlers get the x part only: the number itself for value and alpha tweens, the x coordinate
    // or x scale for the others.
    if (t.on_update_) t.on_update_(v.x);
}

void TweenSystem::begin(Tween& t) {
    t.started_ = true;
    if (t.property_ != TweenProperty::Value) {
        // Read at the start and not in add, so a delayed tween sets off from where the object is
        // by then. A shrink that cuts in on a pop-up at scale 0.6 runs from 0.6 to 0.
        t.from_ = read(t);
        for (const auto& other : tweens_) {
            // Tweens still waiting out a delay are left alone; they replace this one when their
            // own turn comes. Value tweens skip this whole step, so several can run on one owner.
            if (other.get() != &t && other->started_ && !other->finished_ && !other->cancelled_ &&
                other->property_ == t.property_ && other->target_.get() == t.target_.get()) {
                other->cancelled_ = true;
            }
        }
    }
}

void TweenSystem::late_update(float /*dt*/) {
    const Time& time = scene().engine().time();
    const float game_dt = time.delta_time();
    const float real_dt = time.unscaled_delta_time();
    // Tweens made by completion handlers wait for the next frame.
    const std::size_t n = tweens_.size();
    // The count was taken before the loop and nothing is erased inside it, so the indexes stay
    // valid while handlers append.
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.cancelled_ || t.finished_) continue;
        const bool needs_component =
            t.property_ == TweenProperty::AnchoredPosition || t.property_ == TweenProperty::Alpha;
        // Checked before anything is written, because read and write use the target without
        // testing it.
        if (!t.target_ || (needs_component && !t.component_)) {
            t.cancelled_ = true;
            continue;
        }
        float dt = t.real_time_ ? real_dt : game_dt;
        if (t.delay_ > 0.0f) {
            if (dt < t.delay_) {
                t.delay_ -= dt;
                continue;
            }
            // With 0.04 s of delay left and a frame of 0.1 s, the tween starts with 0.06 s already
            // elapsed.
            dt -= t.delay_;  // the rest of this frame counts towards the tween
            t.delay_ = 0.0f;
        }
        if (!t.started_) begin(t);
        t.elapsed_ += dt;
        const bool arrived = t.elapsed_ + kArrived >= t.duration_;
        if (arrived) {
            // Writes the end value itself, not an eased one, so no rounding is left behind.
            write(t, t.to_);
            // Set before the handler runs, so is_tweening and is_running called from it no longer
            // count this tween.
            t.finished_ = true;
            if (t.on_complete_) {
                // Moved out first: the handler may cancel or start tweens (and so grow tweens_).
                auto done = std::move(t.on_complete_);
                done();
            }
        } else {
            const float k = ease(t.ease_, t.elapsed_ / t.duration_);
            // From 2 to 10, k = 0.25 gives 4; an overshooting curve with k = 1.1 gives 10.8,
            // beyond the end.
            write(t, t.from_ + (t.to_ - t.from_) * k);
        }
    }
    // References handed out for these tweens become invalid here.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished_ || t->cancelled_; });
}

// The property keeps the value it had when the tween was cancelled; an unknown id changes nothing.
void TweenSystem::cancel(TweenId id) {
    for (auto& t : tweens_) {
        if (t->id_ == id) t->cancelled_ = true;
    }
}

void TweenSystem::cancel(GameObject& object) {
    for (auto& t : tweens_) {
        if (t->target_.get() == &object) t->cancelled_ = true;
    }
}

void TweenSystem::cancel(GameObject& object, TweenProperty property) {
    for (auto& t : tweens_) {
        if (t->target_.get() == &object && t->property_ == property) t->cancelled_ = true;
    }
}

bool TweenSystem::is_tweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->cancelled_ && !t->finished_ && t->target_.get() == &object; });
}

// Compares the end value exactly, in the packed form that add receives: a fade to 0.5 matches
// (0.5, 0, 0).
bool TweenSystem::is_tweening_to(const GameObject& object, TweenProperty property, const Vec3& to) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->cancelled_ && !t->finished_ && t->target_.get() == &object && t->property_ == property &&
               t->to_ == to;
    });
}

bool TweenSystem::is_running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->id_ == id && !t->cancelled_ && !t->finished_; });
}

// The list's size would be too high, since ended tweens stay in it until the next erase.
std::size_t TweenSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->cancelled_ && !t->finished_; }));
}

}  // namespace vc

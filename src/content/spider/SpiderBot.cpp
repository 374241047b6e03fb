/*
 * Plays the house by writing the movement axes and clicking buttons, once per frame. Each update
 * deals with open panels first, then waits while the play screen is away, then finds the active
 * level and works through its list of steps. A step gives a point to walk to and, optionally, a
 * scene condition that replaces arrival as its end. Steering turns the point into stick values
 * relative to the follow camera, because that is how the player's input is read. The level name,
 * step number and timers carry over between frames.
 */
#include "content/spider/SpiderBot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/legwalk/SmoothFollowCamera.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/ui/Button.h"
#include "spider/SpiderController.h"

namespace content::spider {

namespace {

using vc::Vec3;

// The crossing in the middle of the house, where the doorways of all four rooms meet.
constexpr Vec3 kHub{0.0f, 0.1f, 0.0f};

// Looks at the direct parent only and compares names. A missing object or one without a parent
// gives false, so a step waiting on it goes on waiting.
bool parent_is(vc::Scene& scene, const char* object, const char* parent) {
    const vc::GameObject* o = scene.find(object);
    const vc::Transform* p = o ? o->transform().parent() : nullptr;
    return p && p->game_object().name() == parent;
}

// Relies on the lookup alone: the object counts as active if the scene's find returns it.
bool active(vc::Scene& scene, const char* object) {
    return scene.find(object) != nullptr;
}

// A panel counts as up once it is on and popped up to full size.
bool panel_up(const vc::GameObject* panel) {
    return panel && panel->active_in_hierarchy() && panel->transform().local_scale().x > 0.99f;
}

// The lambda keeps the pointer, not a copy of the text, so pass string literals or something else
// that outlives the steps. The same goes for the box name below.
std::function<bool(vc::Scene&)> carried(const char* egg) {
    return [egg](vc::Scene& s) { return parent_is(s, egg, "PlayerSpider"); };
}

std::function<bool(vc::Scene&)> in_box(const char* egg, const char* box) {
    return [egg, box](vc::Scene& s) { return parent_is(s, egg, box); };
}

// Used as the final condition of a level: the bot walks to that point and stays until the level
// itself changes.
std::function<bool(vc::Scene&)> never() {
    return [](vc::Scene&) { return false; };
}

}  // namespace

SpiderBot::SpiderBot() = default;

// The names must match the level roots exactly, including the mix of "Level" and "level". An empty
// condition means the step ends on arrival. Points with a raised height, such as 0.55, lie on
// furniture, and the floor points around them set the way up and down. An unknown name gives no
// steps, and the bot stands still.
std::vector<SpiderBot::Step> SpiderBot::steps_for(const std::string& level) {
    if (level == "Level1") {
        return {
            {{2.5f, 0.1f, 2.2f}, [](vc::Scene& s) { return !active(s, "FoodArrow"); }},
            // The tutorial asks for a wall: the kitchen's north wall, then back down to wait for the dog.
            {{3.2f, 0.4f, 3.9f}, [](vc::Scene& s) { return active(s, "TutorialPanel") || !active(s, "TutorialHint"); }},
            {{3.6f, 0.1f, 3.0f}, never()},
        };
    }
    if (level == "Level2") {
        return {
            {kHub, {}},
            {{-0.8f, 0.1f, 0.8f}, {}},
            {{-4.0f, 0.1f, 2.5f}, {}},
            {{-4.5f, 0.1f, 3.5f}, carried("Egg1")},
            {{-4.5f, 0.1f, 1.5f}, in_box("Egg1", "Basket")},
            {{-2.5f, 0.1f, 1.2f}, {}},
            {{-2.5f, 0.55f, 0.5f}, carried("Egg2")},
            {{-2.5f, 0.1f, 1.3f}, {}},
            {{-3.8f, 0.1f, 1.4f}, {}},
            {{-4.5f, 0.1f, 1.5f}, in_box("Egg2", "Basket")},
            {{-2.5f, 0.1f, 2.4f}, {}},
            {{-2.5f, 0.55f, 3.4f}, carried("Egg3")},
            {{-2.5f, 0.1f, 2.4f}, {}},  // back down the way up: off the front of the sofa
            {{-3.8f, 0.1f, 2.2f}, {}},
            {{-4.5f, 0.1f, 1.5f}, in_box("Egg3", "Basket")},
            {{-1.5f, 0.1f, 2.0f}, never()},
        };
    }
    if (level == "level3") {
        return {
            {kHub, {}},
            {{-0.6f, 0.1f, -0.8f}, {}},
            {{-3.0f, 0.1f, -1.4f}, {}},
            {{-3.0f, 0.55f, -2.8f}, carried("BedEgg")},
            {{-3.0f, 0.1f, -1.4f}, {}},
            {{0.0f, 0.1f, -0.4f}, {}},
            {{2.5f, 0.1f, -1.5f}, {}},
            {{3.5f, 0.1f, -3.3f}, never()},
        };
    }
    if (level == "level4") {
        return {
            {kHub, {}},
            {{3.0f, 0.1f, -1.0f}, [](vc::Scene& s) { return !active(s, "Level4Start"); }},
            {{3.8f, 0.1f, -2.0f}, {}},
            {{4.6f, 0.85f, -2.0f}, carried("CabinetEgg")},
            {{3.8f, 0.1f, -2.0f}, {}},
            {{3.0f, 0.1f, -1.0f}, {}},
            {{0.0f, 0.1f, -0.4f}, {}},
            {{-2.0f, 0.1f, -0.8f}, {}},
            {{-4.0f, 0.1f, -0.8f}, in_box("CabinetEgg", "BedroomBox")},
            {{-0.6f, 0.1f, -2.5f}, {}},
            {{-0.6f, 2.05f, -3.6f}, never()},
        };
    }
    if (level == "level5") {
        return {
            {{-0.6f, 0.1f, -2.5f}, {}}, {kHub, {}}, {{-2.0f, 0.1f, 1.2f}, {}}, {{-2.0f, 0.55f, 0.5f}, carried("TvEgg")},
            {{-2.0f, 0.1f, 1.2f}, {}},  {kHub, {}}, {{3.5f, 0.1f, 2.0f}, {}},  {{4.6f, 0.95f, 2.0f}, never()},
        };
    }
    return {};
}

// Called on each frame that a panel is up, adding to a shared timer. With the default 0.6 s and 60
// frames a second, the click comes after about 36 calls, and the timer then starts again from
// zero.
bool SpiderBot::press_when_up(vc::Button* button, bool counts) {
    panel_time_ += time().delta_time();
    if (panel_time_ < press_after) return true;
    panel_time_ = 0.0f;
    button->click();
    if (counts) ++levels_finished;
    return true;
}

// Clears both axes that steer writes, so an earlier direction is not left on the stick.
void SpiderBot::stand() {
    input().set_axis("Vertical", 0.0f);
    input().set_axis("Horizontal", 0.0f);
}

void SpiderBot::steer(const vc::Vec3& to_point) {
    const vc::SurfaceWalker& w = *walker;
    // Held against a corner: a second and a half off to one side, then on again.
    const float dt = time().delta_time();
    // The clock restarts whenever the walker gets more than 0.15 from the last noted place. A side
    // step that frees it therefore ends early, and the bot heads for its point again at once.
    if (vc::length(w.transform().position() - stuck_at_) > 0.15f) {
        stuck_at_ = w.transform().position();
        stuck_for_ = 0.0f;
    } else {
        stuck_for_ += dt;
    }
    Vec3 to = to_point;
    if (stuck_for_ > 4.0f) {
        // At right angles to both the surface normal and the way to the point: with up along +y
        // and the point towards +z, this is +x. The replacement target lies one unit that way.
        const Vec3 side = vc::cross(w.up(), vc::normalized(to_point - w.transform().position()));
        to = w.transform().position() + side;
        if (stuck_for_ > 5.5f) stuck_for_ = 0.0f;
    }
    const vc::SmoothFollowCamera* cam = controller ? controller->smoothCam.get() : nullptr;
    if (!cam) return stand();
    const Vec3 up = w.up();
    // Only the part of the way that lies along the current surface counts. On the floor the height
    // of a raised point drops out; once the walker is on an upright side, its up has turned and
    // the height counts again.
    const Vec3 d = vc::project_on_plane(to - w.transform().position(), up);
    // A point straight above or below along the normal leaves nothing to normalise, so the bot
    // stands.
    if (vc::length(d) < 1e-4f) return stand();
    const Vec3 dir = vc::normalized(d);
    const Vec3 f = vc::normalized(vc::project_on_plane(cam->target_forward(), up));
    const Vec3 r = vc::normalized(vc::project_on_plane(cam->target_right(), up));
    // The direction is split along the camera's own axes. A point 45 degrees to the right of its
    // forward gives about 0.71 on both.
    input().set_axis("Vertical", vc::dot(dir, f));
    input().set_axis("Horizontal", vc::dot(dir, r));
}

void SpiderBot::update() {
    if (!walker) return;
    vc::Scene& s = scene();
    // The level-complete panels and the tutorial's closing panel: read for a moment, then pressed.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "complete" + std::to_string(i);
        // A panel still growing is skipped here, so the press timer does not start until it is at
        // full size.
        if (!panel_up(s.find(name))) continue;
        stand();
        vc::GameObject* b = s.find(name + "Continue");
        if (b && b->get_component<vc::Button>()) press_when_up(b->get_component<vc::Button>(), true);
        return;
    }
    if (vc::GameObject* close = s.find("TutorialClose")) {
        stand();
        press_when_up(close->get_component<vc::Button>(), false);
        return;
    }
    // While a cut-scene plays the play screen is away and the spider waits.
    if (!active(s, "SpiderHUD")) return stand();
    std::string now;
    // The first root that is switched on wins, in story order. If none is, the name stays empty,
    // the step list is empty, and the bot stands.
    for (const char* r : {"Level1", "Level2", "level3", "level4", "level5"}) {
        const vc::GameObject* o = s.find(r);
        if (o && o->active_self()) {
            now = r;
            break;
        }
    }
    // Only a change of level resets the steps; doing this every frame would send the bot back to
    // the first waypoint.
    if (now != level) {
        level = now;
        steps_ = steps_for(level);
        step = 0;
    }
    // Loops so that several steps already fulfilled are passed in a single frame; the first
    // unfulfilled one decides the movement.
    while (step < static_cast<int>(steps_.size())) {
        const Step& st = steps_[step];
        const bool last = step + 1 == static_cast<int>(steps_.size());
        // The distance includes height: level5 ends at height 0.95, so standing right below it at
        // 0.1 is 0.85 away and does not count as arrived.
        const bool arrived = vc::length(st.to - walker->transform().position()) < reach;
        // Where a condition is given, arrival alone is not enough. The bot keeps pushing towards
        // the point until, say, the egg hangs on the spider.
        if (st.done ? st.done(s) : arrived) {
            // The index stays on the last step, so the bot falls through to standing.
            if (last) break;
            ++step;
            continue;
        }
        if (arrived && last) return stand();  // waiting there for the level to end
        return steer(st.to);
    }
    stand();
}

// Lets go of the stick, so the spider does not keep walking on the bot's last input.
void SpiderBot::on_disable() {
    stand();
}

}  // namespace content::spider

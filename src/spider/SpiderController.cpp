/*
 * Steers the leg walker from the player's input each physics step and keeps run energy and the
 * money label current. getInput builds a camera-relative direction of length 1 at most, which
 * fixed_update hands to run or walk and then to turn. Energy is held in the mana slider itself;
 * manaa marks a refill in progress, set when running empties the slider and cleared by
 * late_update. Pickups and buy1 pay through Money, and the label is refreshed from its balance.
 */
#include "spider/SpiderController.h"

#include "foundation/Money.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/legwalk/SmoothFollowCamera.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"

namespace spider {

SpiderController::SpiderController() {
    bind("addMana", &SpiderController::addMana);
    bind("cross_stamina", &SpiderController::cross_stamina);
    bind("show_score_or_money", &SpiderController::show_score_or_money);
    bind("buy1", &SpiderController::buy1);
    bind("Poff", &SpiderController::Poff);
    // Needs a lambda because the target is a coroutine, which has to be handed to start_routine.
    bind("money_informer_iterator", [this](const vc::OpArg&) { start_routine(money_informer_iterator()); });
}

float SpiderController::mana_value() const {
    // With no slider the energy reads as 0, so a run step goes straight to the empty branch in
    // fixed_update.
    return mana ? mana->value() : 0.0f;
}

void SpiderController::set_mana(float v) {
    if (mana) mana->set_value(v);
}

void SpiderController::awake() {
    set_mana(100.0f);
    manaa = false;
}

vc::Vec3 SpiderController::getInput() const {
    if (!spider || !smoothCam) return vc::Vec3(0.0f);
    const vc::Vec3 up = spider->up();
    const vc::Vec3 right = spider->right();
    const float v = input().axis("Vertical");
    const float h = input().axis("Horizontal");
    // Flattening the camera's axes onto the body's plane and normalizing them before scaling keeps
    // the camera's pitch from changing the speed.
    const vc::Vec3 forward_part = vc::normalized(vc::project_on_plane(smoothCam->target_forward(), up)) * v;
    const vc::Vec3 side_part = vc::normalized(vc::project_on_plane(smoothCam->target_right(), up)) * h;
    vc::Vec3 in = forward_part + side_part;
    // Tilt into the face the legs stand on while the body has not yet turned onto it.
    const float tilt = vc::signed_angle(up, spider->ground_normal(), right);
    in = vc::angle_axis(tilt, right) * in;
    const float len = vc::length(in);
    // Full forward and side input together have length of about 1.41 and are cut to 1; shorter
    // input keeps its length, so a half-pressed axis stays slow.
    if (len > 1.0f) in /= len;
    return in;
}

void SpiderController::fixed_update() {
    if (!spider) return;
    const vc::Vec3 in = getInput();
    show_score_or_money();
    // The run key; the on-screen "Run" button holds it on a touch screen.
    if (input().key("LeftShift") || input().button("Run")) {
        spider->run(in);
        set_mana(mana_value() - amount_energy * time().delta_time());
        if (mana_value() <= 0.0f) {
            manaa = true;
            spider->walk(in);
            if (stamina_reward_panel) stamina_reward_panel->set_active(true);
        }
    } else {
        spider->walk(in);
    }
    // Turning swings the body, not the view: the camera target keeps its world pose.
    if (smoothCam) {
        // The pose has to be read before turn, which may carry the target along, and written back
        // after it.
        const vc::Quat rot = smoothCam->target_rotation();
        const vc::Vec3 pos = smoothCam->target_position();
        spider->turn(in);
        smoothCam->set_target_rotation(rot);
        smoothCam->set_target_position(pos);
    } else {
        spider->turn(in);
    }
}

void SpiderController::update() {
    // Set from the key's present state every frame, so letting go of Space restores the check
    // without a stored flag.
    if (spider) spider->set_ground_check(!input().key("Space"));
}

void SpiderController::late_update() {
    if (!manaa) return;
    // Refills one unit per second, so 0 to 100 takes about 100 seconds. It waits for manaa: a run
    // that stops at 40 leaves the slider at 40.
    set_mana(mana_value() + time().delta_time());
    if (mana_value() >= 100.0f) manaa = false;
}

void SpiderController::addMana() {
    // manaa is left alone here; late_update clears it once the value is 100 or more.
    set_mana(mana_value() + 100.0f);
    if (stamina_reward_panel) stamina_reward_panel->set_active(false);
}

void SpiderController::cross_stamina() {
    if (stamina_reward_panel) stamina_reward_panel->set_active(false);
}

void SpiderController::show_score_or_money() {
    getting_score = Money::balance();
    if (total_score_gameplay) total_score_gameplay->text = Money::label_of(getting_score);
}

void SpiderController::buy1() {
    // Credits 20 rather than charging it; the label catches up when fixed_update next refreshes
    // it.
    Money::add(20);
    if (pickup) pickup->set_enabled(true);
}

void SpiderController::Poff() {
    if (pickup) pickup->set_enabled(false);
}

void SpiderController::on_trigger_enter(vc::Collider& other) {
    vc::GameObject& point = other.game_object();
    if (!point.compare_tag(kPointTag)) return;
    Money::add(20);
    if (pickup) pickup->set_enabled(true);  // enabling the source plays its clip
    show_score_or_money();
    // Off at once, not only at the end of the frame: a later physics step of this frame must not
    // report the same point again (it would pay twice).
    point.set_active(false);
    scene().destroy(point);
    // The source has to be off again before another pickup can start the clip by enabling it.
    invoke("Poff", 1.5f);
}

vc::Routine SpiderController::money_informer_iterator() {
    // Held weakly because the label may be destroyed during the one-second wait, hence the second
    // test after it.
    vc::Weak<vc::GameObject> slot;
    for (const auto& s : money_informer_text) {
        // An inactive label counts as free. With three labels, three notices can show at once and
        // a fourth is dropped.
        if (s && !s->active_in_hierarchy()) {
            slot = s;
            break;
        }
    }
    if (!slot) co_return;
    if (auto* text = slot->get_component<vc::Label>()) {
        std::string notice = "+";
        notice += std::to_string(how_much_person_can_pay);
        notice += "$";
        text->text = notice;
    }
    slot->set_active(true);
    co_await vc::wait_seconds(1.0f);
    if (slot) slot->set_active(false);
}

}  // namespace spider

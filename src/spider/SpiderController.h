#pragma once
// The player's spider: drives the wall-walking package's walker from the joystick, relative to
// the follow camera and the surface under the spider; walks, or runs on a stamina bar that is
// spent by running and refilled after it ran empty; collects money points (bodies tagged
// "Point") into the shared balance and shows the balance. Goes on the spider's object, next to
// its SurfaceWalker and its trigger volume.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class AudioSource;
class RichLabel;
class Slider;
class SmoothFollowCamera;
class SurfaceWalker;
}  // namespace vc

namespace spider {

class SpiderController : public vc::Component {
public:
    static constexpr const char* kPointTag = "Point";  // money points

    SpiderController();

    // Designer values and references.
    vc::Weak<vc::SurfaceWalker> spider;
    vc::Weak<vc::SmoothFollowCamera> smoothCam;
    vc::Weak<vc::Slider> mana;  // 0 to 100
    bool manaa = false;         // refilling after the bar ran empty
    float amount_energy = 10.0f;
    vc::Weak<vc::GameObject> stamina_reward_panel;
    vc::Weak<vc::AudioSource> pickup;
    std::int32_t how_much_person_can_pay = 20;
    std::int32_t getting_score = 0;
    vc::Weak<vc::RichLabel> total_score_gameplay;
    std::vector<vc::Weak<vc::GameObject>> money_informer_text;

    // The joystick as a direction along the surface, at most 1 long.
    vc::Vec3 getInput() const;

    void addMana();
    void cross_stamina();
    void show_score_or_money();
    void buy1();
    void Poff();
    vc::Routine money_informer_iterator();

    void awake() override;
    void fixed_update() override;
    void update() override;
    void late_update() override;
    void on_trigger_enter(vc::Collider& other) override;

private:
    float mana_value() const;
    void set_mana(float v);
};

}  // namespace spider

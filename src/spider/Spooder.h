#pragma once
// The player spider's story: the briefing triggers of the levels (volumes tagged "Mission1" to
// "Mission4" and the dog's food "DFood") with their timed cut-scene steps, the letterbox bars,
// the safe-zone indicator, and the pause menu with resume, restart and the way home to the
// spider selection.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Camera;
class Collider;
class UiElement;
}  // namespace vc

namespace spider {

class Spooder : public vc::Component {
public:
    static constexpr const char* kHomeScene = "SpiderSelection 1";

    // Panels.
    vc::Weak<vc::GameObject> instruction1, instruction2, instuction3, instuciton3_1, instruction3, waitingDog, pause;
    // Letterbox bars.
    vc::Weak<vc::UiElement> bl1, bl2;
    // Scene objects.
    vc::Weak<vc::GameObject> warning, eggs, dog, arrow, arrow1, arrow3, arrow4, levelpoint, level1point, dadca, foodD,
        momca, pickup, hidepoint, pickUpfirst, controls, first, second, third, fourth, startP;
    vc::Weak<vc::Camera> ccam;

    Spooder();
    void on_trigger_enter(vc::Collider& other) override;
    void on_trigger_stay(vc::Collider& other) override;
    void on_trigger_exit(vc::Collider& other) override;

    // Scheduled steps.
    void dogcome();
    void caDa();
    void level1start();
    void caMo();
    void pointHide();
    void level2Start();
    void Ssecond();
    void Tthird();
    void fFourth();
    void mission4Start();

    // Buttons.
    void pauseGame();
    void resume();
    void Restart();
    void home();

private:
    void bars_in();
    void bars_out();
};

}  // namespace spider

#pragma once
// The spider selection screen: arrows step (wrapping) through the skins, each shown by its own
// display object; an owned skin becomes the stored choice ("SelectedSP"), a locked one can be
// looked at only. A locked skin shows a buy button with its price, usable while the balance is
// strictly above the price; buying pays from the balance the screen read this frame. A button
// grants 200 dollars with a rewarded video; play runs the screen's exit animation, which ends by
// showing the loading object; back shows an interstitial and reloads the screen.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"
#include "spider/SpiderBluePrint.h"

namespace vc {
class Button;
class RichLabel;
class UiElement;
}  // namespace vc

namespace spider {

class SpiderSelection : public vc::Component {
public:
    static constexpr std::int32_t kVideoReward = 200;

    SpiderSelection();

    std::int32_t index = 0;
    std::vector<vc::Weak<vc::GameObject>> spidercam;  // one display object per record
    std::vector<SpiderBluePrint> spBlue;
    std::int32_t getting_score = 0;
    vc::Weak<vc::RichLabel> total_score_market;
    vc::Weak<vc::Button> buyButton;
    vc::Weak<vc::UiElement> left, right, score, addscore, play, black1, black2;
    vc::Weak<vc::GameObject> loading;

    void Left_Click();
    void Right_Click();
    void buyskin();
    void addScore();
    void startGame();
    void back();

    void awake() override;
    void update() override;

private:
    void show(std::int32_t next);
    void move(vc::Weak<vc::UiElement>& e, float x, float y);
    void exit_step2();
    void exit_step3();
    void exit_step4();
    void exit_step5();
};

}  // namespace spider

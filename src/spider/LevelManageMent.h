#pragma once
// The story scene's level manager: five level roots, of which the furthest one reached is
// restored at creation from the completion flags in the store (and the opening cut-scene
// skipped), the continue buttons of the five level-complete panels, and the tutorial hint hidden
// once the player has closed the tutorial. Flags are compared exactly, case included.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class UiElement;
}

namespace spider {

class LevelManageMent : public vc::Component {
public:
    // The texts the completion flags must hold to restore a level.
    static constexpr const char* kLevel2S = "Level2S";
    static constexpr const char* kEndLevel2 = "EndLevel2";
    static constexpr const char* kEndLevel3 = "endLevel3";  // lower-case e
    static constexpr const char* kEndLevel4 = "EndLevel4";
    static constexpr const char* kEndLevel5 = "EndLevel5";
    static constexpr const char* kTutSave = "tutSave";

    LevelManageMent();

    vc::Weak<vc::GameObject> Level1, Level2, level3, level4, level5, freemode;
    vc::Weak<vc::GameObject> complete1, complete2, complete3, complete4, complete5;
    vc::Weak<vc::GameObject> cutscene, player, controls, tuto;
    vc::Weak<vc::UiElement> bl1, bl2;
    std::string tutor;
    std::string _level1, _level2, _level3, _level4, _level5;

    void level1End(const std::string& text);
    void level2End();
    void level3End();
    void level4end();
    void level5end();

    void awake() override;
    void update() override;

private:
    void restore(bool level2_on);
    void bars(float top, float bottom, float seconds);
};

}  // namespace spider

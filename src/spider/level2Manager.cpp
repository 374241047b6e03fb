#include "spider/level2Manager.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "spider/StoryHelpers.h"

namespace spider {

level2Manager::level2Manager() {
    bind("_start", &level2Manager::_start);
}

void level2Manager::awake() {
    set_active(level2start, true);
    Save_Playerpref::Save_string(foundation::keys::kThirdScene, third);
    invoke("_start", 4.0f);
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss): a timed step, not the start of the component
void level2Manager::_start() {
    set_active(_Instruction, true);
    set_active(_cam1, false);
    set_active(_controls, true);
}

}  // namespace spider

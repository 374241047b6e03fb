/*
 * Runs two timed steps from awake: showPanel at 10 seconds and _text at 14, which ends by
 * reloading the scene.
 */
#include "spider/Last.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/engine/Engine.h"
#include "spider/StoryHelpers.h"

namespace spider {

Last::Last() {
    bind("showPanel", &Last::showPanel);
    bind("_text", &Last::_text);
}

void Last::awake() {
    invoke("showPanel", 10.0f);
}

void Last::showPanel() {
    set_active(panel, true);
    invoke("_text", 4.0f);
}

void Last::_text() {
    // Stored before the reload, so the restarted scene can already read it.
    Save_Playerpref::Save_string(foundation::keys::kFifthScene, fifth);
    set_active(text, true);
    engine().scenes().reload();
}

}  // namespace spider

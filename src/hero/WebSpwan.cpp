/*
 * Makes `webb` callable by name; with no patch set, a call leaves only the log line.
 */
#include "hero/WebSpwan.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace hero {

WebSpwan::WebSpwan() {
    bind("webb", &WebSpwan::webb);
}

void WebSpwan::webb() {
    engine().log().write("web patch on " + game_object().name());
    if (web) web->set_active(true);
}

}  // namespace hero

/*
 * Writes a log line and plays "Flying Back Death" on `lucieAn` when a collider tagged "EP" enters
 * the trigger.
 */
#include "spider/LucieDie.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

void LucieDie::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("EP")) return;
    engine().log().write("WHOOOPS");
    play(lucieAn, "Flying Back Death");
}

}  // namespace spider

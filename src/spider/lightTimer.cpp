/*
 * The constructor binds the step under its name, because awake asks for it by that name.
 */
#include "spider/lightTimer.h"

#include "platform/core/GameObject.h"
#include "spider/SceneSteps.h"

namespace spider {

lightTimer::lightTimer() {
    bind("clight", &lightTimer::clight);
}

void lightTimer::awake() {
    invoke("clight", 2.0f);
}

void lightTimer::clight() {
    activate(_light, true);
}

}  // namespace spider

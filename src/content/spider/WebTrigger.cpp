/*
 * Forwards Fire to `web` each update, press before release; while `web` is empty, input is
 * ignored.
 */
#include "content/spider/WebTrigger.h"

#include "platform/input/Input.h"
#include "spider/WebShooting.h"

namespace content::spider {

void WebTrigger::update() {
    if (!web) return;
    if (input().button_pressed("Fire")) web->spWebshooting();
    if (input().button_released("Fire")) web->shootoff();
}

}  // namespace content::spider

/*
 * Registers its close method by name, so that a button can call it, and leaves the shrinking to
 * the tween system.
 */
#include "content/spider/PanelCloser.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"

namespace content::spider {

PanelCloser::PanelCloser() {
    bind("close", &PanelCloser::close);
}

void PanelCloser::close() {
    scene().system<vc::TweenSystem>().shrink(game_object(), 0.3f);
}

}  // namespace content::spider

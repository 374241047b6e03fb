/*
 * Looks the Animator up at start; an object without one is left alone.
 */
#include "content/spider/StartState.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace content::spider {

void StartState::start() {
    if (auto* a = game_object().get_component<vc::Animator>()) a->play(state);
}

}  // namespace content::spider

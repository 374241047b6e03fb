/*
 * Enabling adds this listener to the scene's AudioSystem; disabling removes it, if the scene has
 * that system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

namespace vc {

void AudioListener::on_enable() {
    scene().system<AudioSystem>().add_listener(*this);
}

void AudioListener::on_disable() {
    if (AudioSystem* a = scene().find_system<AudioSystem>()) a->remove_listener(*this);
}

}  // namespace vc

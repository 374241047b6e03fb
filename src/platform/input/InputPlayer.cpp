/*
 * Walks a recording's events with one index, next_, which feed() and check() share. feed() makes a
 * frame's input writes and stops at the digest that closes the frame; check() compares that digest
 * and steps past it. Each frame needs feed(), the run of the frame, then check(), in that order:
 * without the check the next feed() would stand at the old digest and write nothing.
 */
#include "platform/input/InputPlayer.h"

#include "platform/input/Input.h"

namespace vc {

void InputPlayer::feed(Input& input) {
    const auto& events = recording_.events;
    for (; next_ < events.size() && events[next_].kind != InputEvent::Kind::Digest; ++next_) {
        const InputEvent& e = events[next_];
        switch (e.kind) {
            case InputEvent::Kind::Button:
                input.set_button(e.name, e.on);
                break;
            case InputEvent::Kind::Key:
                input.set_key(e.name, e.on);
                break;
            case InputEvent::Kind::Axis:
                input.set_axis(e.name, e.x);
                break;
            case InputEvent::Kind::Pointer:
                input.set_pointer(Vec2(e.x, e.y), e.on);
                break;
            case InputEvent::Kind::CursorLock:
                input.set_cursor_locked(e.on);
                break;
            case InputEvent::Kind::Clear:
                input.clear();
                break;
            // The size and the minimised state last until the next such event, since the recorder
            // writes them only when they change.
            case InputEvent::Kind::Screen:
                screen_.width = static_cast<int>(e.x);
                screen_.height = static_cast<int>(e.y);
                break;
            case InputEvent::Kind::Minimised:
                screen_.minimised = e.on;
                break;
            case InputEvent::Kind::Digest:
                break;
        }
    }
}

std::string InputPlayer::check(const std::string& digest, const std::string& scene) {
    const auto& events = recording_.events;
    // feed() stopped at this frame's digest; a check without a feed first skips the frame's input.
    while (next_ < events.size() && events[next_].kind != InputEvent::Kind::Digest) ++next_;
    if (next_ >= events.size()) return "the recording has no frame " + std::to_string(frame_);
    // Both counters move on before the comparison, so a frame that differs is used up as well. One
    // that differs in scene and digest is reported by its scene.
    const InputEvent& want = events[next_++];
    const int at = frame_++;
    if (want.text != scene)
        return "frame " + std::to_string(at) + ": the game is in scene \"" + scene + "\" but the recording was in \"" +
               want.text + "\"";
    if (want.name != digest)
        return "frame " + std::to_string(at) + " (scene \"" + scene +
               "\"): the state differs from the recording (digest " + digest + ", recorded " + want.name + ")";
    return {};
}

}  // namespace vc

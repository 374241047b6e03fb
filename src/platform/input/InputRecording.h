#pragma once
// A recording of a play: what it started from (game version, scene, seed, scripted player,
// quality, frame time, and the progress it began with: every store entry and save file) and,
// frame by frame, every change the devices made to the input, the screen it was seen on, and the
// state digest after the frame. The recorder writes it as text while the game runs (a crash
// keeps everything up to its last frame); the player reads it back.
//
// The text is one item a line, words separated by one space; names and texts are written with
// %XX for bytes outside printable ASCII, spaces and '%'. Numbers are exact (floats round-trip
// bit for bit). Reading is strict: the first fault ends it with the file name, the line and what
// is wrong, and nothing of the file is used.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

struct InputEvent {
    enum class Kind {
        Button,      // name, on
        Key,         // name, on
        Axis,        // name, x
        Pointer,     // x, y, on (down)
        CursorLock,  // on
        Clear,       // everything released
        Screen,      // x, y: width and height in pixels
        Minimised,   // on
        Digest,      // name: the state digest after the frame; text: the scene's name
    };
    int frame = 0;
    Kind kind = Kind::Clear;
    std::string name;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    bool on = false;
};

struct RecordedEntry {
    std::string key;
    bool is_text = false;
    std::int32_t int_value = 0;
    std::string text_value;
};

struct RecordedFile {
    std::string name;  // a file name in the data folder
    std::vector<std::uint8_t> bytes;
};

class InputRecording {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024 * 1024;
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr std::size_t kMaxTextBytes = std::size_t{64} * 1024;

    std::string game_version;
    std::string scene;
    std::uint32_t seed = 1;
    std::string play;      // the scripted player's name; empty for none
    bool scripts = false;  // the headless runs' scripted players were on
    int quality = 2;
    float frame_time = 1.0f / 60.0f;
    std::vector<RecordedEntry> store;
    std::vector<RecordedFile> files;
    std::vector<InputEvent> events;  // in order; frames never go back

    // Frames recorded (digest lines).
    int frames() const;

    // Empty on success, else "<file>: line N: <fault>" (or "<file>: <fault>").
    static std::string parse(std::string_view text, const std::string& file_name, InputRecording& out);
    static std::string load(const std::filesystem::path& file, InputRecording& out);

    // The text before the first event, ending with the line "input".
    std::string header_text() const;
    static std::string event_line(const InputEvent& e);
    static std::string end_line(int frames);

    static std::string escape(std::string_view s);
};

}  // namespace vc

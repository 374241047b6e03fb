#pragma once
// The player's settings file: `key = value` lines, '#' starts a comment. Display (resolution,
// fullscreen, vsync, draw distance), volume, the on-screen controls, mouse sensitivity and the
// input bindings:
//   button.Run = left shift            an Input button fed by any of the listed sources
//   key.Space = space                  an Input key name fed by any of the listed sources
//   axis.Horizontal = a, left / d, right   negative sources / positive sources
//   link.privacy_policy = https://...      an outside link the menus open (http, https or mailto only)
// Sources are key names (lower case: "w", "space", "left shift", "f1"), "mouse left|right|middle"
// or "pad a|b|x|y|back|start|leftshoulder|rightshoulder|dpup|...". Every entry that is broken or
// unknown gives one warning naming the file and line, and that entry keeps its default; the rest
// of the file still applies. Parsing needs no window.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vc {

struct AxisBinding {
    std::vector<std::string> negative;
    std::vector<std::string> positive;
};

class Settings {
public:
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    float volume = 1.0f;             // 0..1
    bool touch_controls = true;      // draw and use the on-screen controls
    float mouse_sensitivity = 0.1f;  // "Mouse X"/"Mouse Y" per pixel moved
    float draw_distance = 0.0f;      // metres drawn around the camera at most; 0: as far as the scene draws
    int quality = 2;                 // graphics quality level, 0 (best) to 3
    std::map<std::string, std::vector<std::string>> buttons;
    std::map<std::string, std::vector<std::string>> keys;
    std::map<std::string, AxisBinding> axes;
    std::map<std::string, std::string> links;  // outside links by name: store_page, privacy_policy, ...

    static Settings defaults();

    // Whether a binding source names a real key or button; the window supplies a stricter one.
    using SourceCheck = std::function<bool(const std::string&)>;
    // Applies `text` over the defaults. `label` names the file in warnings.
    static Settings parse(std::string_view text, const std::string& label, std::vector<std::string>& warnings,
                          const SourceCheck& check = {});
    std::string to_text() const;

    // Reads the file, or writes one with the defaults when there is none (a failure to write is a warning).
    static Settings load_or_create(const std::filesystem::path& file, std::vector<std::string>& warnings,
                                   const SourceCheck& check = {});
};

// Whether `url` may be handed to the system's opener: http, https or mailto, with no spaces or
// control characters.
bool is_openable_link(const std::string& url);

// Writes `key = value` into the settings file in place of that key's line (or adds it at the end),
// leaving every other line, comments included, as the player wrote it. The new file replaces the
// old one whole, so a failed write leaves the old file. False with `error` on failure.
bool save_setting(const std::filesystem::path& file, const std::string& key, const std::string& value,
                  std::string& error);

// $XDG_CONFIG_HOME/vigilcity/settings, or ~/.config/vigilcity/settings.
std::filesystem::path default_settings_path();

}  // namespace vc

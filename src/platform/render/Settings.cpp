/*
 * Turns `key = value` text into Settings and back, and changes single entries of a settings file.
 * load_or_create passes an existing file's text to parse, which starts from defaults() and
 * overwrites just the values it accepts, so a bad line costs a warning and leaves its setting as
 * it was. A missing file is written from the defaults through to_text. save_setting edits the raw
 * text instead of going through Settings, which keeps the player's comments and unknown lines.
 */
#include "platform/render/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vc {

namespace {

// Carriage returns count as blanks, so lines from files with Windows line ends match too. Text of
// blanks alone gives an empty string.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Warnings quote what they are about; a very long line is quoted by its start only.
std::string clip(const std::string& s) {
    constexpr std::size_t kMax = 60;
    return s.size() <= kMax ? s : s.substr(0, kMax) + "...";
}

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Comma-separated sources; empty when any is blank or fails the check (the reason in `bad`).
bool parse_sources(const std::string& value, const Settings::SourceCheck& check, std::vector<std::string>& out,
                   std::string& bad) {
    // On failure `out` may hold the sources accepted so far, so callers fill a temporary and store
    // it only on success.
    out.clear();
    std::stringstream ss(value);
    std::string item;
    while (std::getline(ss, item, ',')) {
        std::string s = lower(trim(item));
        // Inner runs of spaces collapse, so "left  shift" is "left shift".
        std::string collapsed;
        for (char c : s) {
            if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
            collapsed += c;
        }
        // Without a check, any name that is not blank is accepted.
        if (collapsed.empty() || (check && !check(collapsed))) {
            bad = collapsed.empty() ? "an empty source" : "unknown source \"" + clip(collapsed) + "\"";
            return false;
        }
        out.push_back(collapsed);
    }
    // An empty value never enters the loop, so it is caught here.
    if (out.empty()) {
        bad = "no sources";
        return false;
    }
    return true;
}

bool parse_bool(const std::string& v, bool& out) {
    const std::string l = lower(v);
    if (l == "true" || l == "on" || l == "yes" || l == "1") {
        out = true;
        return true;
    }
    if (l == "false" || l == "off" || l == "no" || l == "0") {
        out = false;
        return true;
    }
    return false;
}

// The whole text must be a number: for "0.5x" strtof stops before the x and the end test fails.
// The finite test refuses "inf", "nan" and values too large for a float. `out` is written on
// success only, as in parse_bool.
bool parse_float(const std::string& v, float& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    if (end != v.c_str() + v.size() || !std::isfinite(f)) return false;
    out = f;
    return true;
}

// Accepts "1920x1080", "1920X1080" and "1920 x 1080". Both numbers are checked before either is
// stored, so a failure leaves w and h as they were.
bool parse_size(const std::string& v, int& w, int& h) {
    const auto x = lower(v).find('x');
    if (x == std::string::npos) return false;
    const std::string a = trim(v.substr(0, x)), b = trim(v.substr(x + 1));
    // Five digits are enough for 16384 and keep std::stoi below from overflowing, which would
    // throw. The digit test that follows rules out signs and its other exception, for text that is
    // not a number.
    if (a.empty() || b.empty() || a.size() > 5 || b.size() > 5) return false;
    for (char c : a + b) {
        if (c < '0' || c > '9') return false;
    }
    const int pw = std::stoi(a), ph = std::stoi(b);
    if (pw < 160 || ph < 120 || pw > 16384 || ph > 16384) return false;
    w = pw;
    h = ph;
    return true;
}

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

Settings Settings::defaults() {
    Settings s;
    // A source may serve several names, as space does for Jump and Space; parse does not look for
    // clashes either.
    s.buttons = {
        {"Run", {"left shift", "right shift", "pad leftshoulder"}},
        {"Jump", {"space", "pad a"}},
        {"Space", {"space"}},
        {"Tab", {"tab"}},
        {"Fire", {"mouse left", "left ctrl", "pad rightshoulder"}},
        {"Reload", {"r", "pad b"}},
        {"Laser", {"q", "mouse right", "pad dpleft"}},
        {"Punch", {"x", "mouse middle", "pad leftstick"}},
        {"Kick", {"k", "pad dpright"}},
        {"Guns", {"g", "pad dpup"}},
        {"Gun1", {"1", "pad dpdown"}},
        {"Gun2", {"2"}},
        {"Gun3", {"3"}},
        {"Fly", {"f", "pad y"}},
        {"Football", {"b"}},
        {"Car", {"e", "pad x"}},
        {"Race", {"w", "up", "pad righttrigger"}},
        {"Brake", {"s", "down", "pad b", "pad lefttrigger"}},
        {"Left", {"a", "left", "pad leftx-"}},
        {"Right", {"d", "right", "pad leftx+"}},
    };
    s.keys = {
        {"Space", {"space", "pad a"}},
        {"LeftShift", {"left shift", "pad leftshoulder"}},
        {"c", {"c"}},
        {"Tab", {"tab"}},
        {"Escape", {"escape", "pad back"}},
    };
    s.axes = {
        {"Horizontal", {{"a", "left"}, {"d", "right"}}},
        {"Vertical", {{"s", "down"}, {"w", "up"}}},
    };
    s.links = {
        {"store_page", "https://vigilcity.example/store"},
        {"privacy_policy", "https://vigilcity.example/privacy"},
        {"video_channel", "https://video.vigilcity.example/channel"},
        {"other_apps", "https://vigilcity.example/apps"},
    };
    return s;
}

Settings Settings::parse(std::string_view text, const std::string& label, std::vector<std::string>& warnings,
                         const SourceCheck& check) {
    Settings s = defaults();
    std::istringstream in{std::string(text)};
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted as well, so the number in a warning matches what a
        // text editor shows.
        ++line_no;
        std::string line = raw;
        // A # starts a comment anywhere on the line, so a value cannot contain one. This is what
        // lets the notes to_text puts after draw_distance and quality be read back.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        const std::string where = label + " line " + std::to_string(line_no) + " (\"" + clip(trim(raw)) + "\"): ";
        // Splits at the first equals sign, so later ones stay in the value, as in a link with a
        // query string.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            warnings.push_back(where + "expected `key = value`; line ignored");
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        std::string bad;
        if (key == "resolution") {
            if (!parse_size(value, s.width, s.height)) {
                warnings.push_back(where + "resolution must be WxH between 160x120 and 16384x16384; using 1280x720");
            }
        } else if (key == "fullscreen" || key == "vsync" || key == "touch_controls") {
            // The conditional further down yields the chosen member itself, so a single assignment
            // serves all three keys. The parsed value goes through b so that a failed parse
            // touches none of them.
            bool b = false;
            if (!parse_bool(value, b)) {
                warnings.push_back(where + key + " must be true or false; using the default");
            } else {
                (key == "fullscreen" ? s.fullscreen : key == "vsync" ? s.vsync : s.touch_controls) = b;
            }
        } else if (key == "volume") {
            float f = 0.0f;
            if (!parse_float(value, f) || f < 0.0f || f > 1.0f)
                warnings.push_back(where + "volume must be a number from 0 to 1; using 1");
            else
                s.volume = f;
        } else if (key == "mouse_sensitivity") {
            float f = 0.0f;
            if (!parse_float(value, f) || f <= 0.0f || f > 100.0f)
                warnings.push_back(where + "mouse_sensitivity must be a number above 0; using 0.1");
            else
                s.mouse_sensitivity = f;
        } else if (key == "draw_distance") {
            float f = 0.0f;
            if (!parse_float(value, f) || f < 0.0f || f > 100000.0f)
                warnings.push_back(where + "draw_distance must be metres from 0 (the scene's own) up; using 0");
            else
                s.draw_distance = f;
        } else if (key == "quality") {
            // Exactly one character is allowed, so "02" and "2.0" are refused and subtracting '0'
            // gives 0 to 3 directly.
            if (value.size() != 1 || value[0] < '0' || value[0] > '3')
                warnings.push_back(where + "quality must be 0 (best) to 3; using 2");
            else
                s.quality = value[0] - '0';
        } else if (key.rfind("button.", 0) == 0 || key.rfind("key.", 0) == 0) {
            // Only the two prefixes get here, so the first letter tells them apart; 7 and 4 are
            // the lengths of "button." and "key.".
            const bool is_button = key[0] == 'b';
            const std::string name = key.substr(is_button ? 7 : 4);
            // An accepted list replaces the old one rather than adding to it: "button.Jump = j"
            // drops both space and pad a. A name that is not among the defaults gets a new entry.
            std::vector<std::string> sources;
            if (name.empty())
                warnings.push_back(where + "the binding has no name; ignored");
            else if (!parse_sources(value, check, sources, bad))
                warnings.push_back(where + bad + "; the default binding stays");
            else
                (is_button ? s.buttons : s.keys)[name] = sources;
        } else if (key.rfind("axis.", 0) == 0) {
            const std::string name = key.substr(5);
            const auto slash = value.find('/');
            // Both halves are parsed into this temporary, so a bad positive side cannot leave the
            // axis with a new negative side and an old positive one.
            AxisBinding a;
            if (name.empty())
                warnings.push_back(where + "the axis has no name; ignored");
            else if (slash == std::string::npos)
                warnings.push_back(where + "expected `negative sources / positive sources`; the default binding stays");
            else if (!parse_sources(value.substr(0, slash), check, a.negative, bad) ||
                     !parse_sources(value.substr(slash + 1), check, a.positive, bad)) {
                warnings.push_back(where + bad + "; the default binding stays");
            } else {
                s.axes[name] = a;
            }
        } else if (key.rfind("link.", 0) == 0) {
            const std::string name = key.substr(5);
            if (name.empty())
                warnings.push_back(where + "the link has no name; ignored");
            else if (!is_openable_link(value))
                warnings.push_back(where +
                                   "a link must be one http://, https:// or mailto: address; the default stays");
            else
                s.links[name] = value;
        } else {
            warnings.push_back(where + "unknown setting \"" + clip(key) + "\"; ignored");
        }
    }
    return s;
}

// Writes text that parse reads back. Floats use the stream's default of six significant digits, so
// 0.1f appears as 0.1.
std::string Settings::to_text() const {
    std::ostringstream o;
    o << "# Vigil City settings: `key = value`; delete a line to get its default back.\n"
      << "resolution = " << width << "x" << height << "\n"
      << "fullscreen = " << (fullscreen ? "true" : "false") << "\n"
      << "vsync = " << (vsync ? "true" : "false") << "\n"
      << "volume = " << volume << "\n"
      << "touch_controls = " << (touch_controls ? "true" : "false") << "\n"
      << "mouse_sensitivity = " << mouse_sensitivity << "\n"
      << "draw_distance = " << draw_distance << "   # metres; 0: as far as the scene draws\n"
      << "quality = " << quality << "   # graphics quality, 0 (best) to 3; the game's settings panel sets it\n"
      << "# Bindings: key names (w, space, left shift, f1, ...), mouse left|right|middle, pad a|b|x|y|...\n";
    for (const auto& [name, src] : buttons) o << "button." << name << " = " << join(src) << "\n";
    for (const auto& [name, src] : keys) o << "key." << name << " = " << join(src) << "\n";
    for (const auto& [name, a] : axes)
        o << "axis." << name << " = " << join(a.negative) << " / " << join(a.positive) << "\n";
    o << "# Outside links the menus open (http, https or mailto only).\n";
    for (const auto& [name, url] : links) o << "link." << name << " = " << url << "\n";
    return o.str();
}

// Decides which links parse accepts: a web or mail scheme, something after it, and no blanks or
// control characters. Whether the address exists is not checked.
bool is_openable_link(const std::string& url) {
    // Schemes are case-insensitive.
    std::string head = url.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto starts = [&](const char* p) { return head.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    if (url.size() <= (starts("mailto:") ? 7u : starts("https://") ? 8u : 7u)) return false;  // a scheme alone
    // As unsigned values, the bytes of UTF-8 letters are above 0x7F and pass; as signed ones they
    // would be negative and fail the first test.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F) return false;  // no spaces or control characters smuggled into the opener
    }
    return true;
}

// Returns usable settings on each path and reports trouble through `warnings`, so a caller can go
// on without a file.
Settings Settings::load_or_create(const std::filesystem::path& file, std::vector<std::string>& warnings,
                                  const SourceCheck& check) {
    std::error_code ec;
    // The overload with an error code does not throw. The one status answers both whether the path
    // exists and whether it is a regular file.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status)) {
        // A file that is there but cannot be read is the player's: never write over it.
        std::ifstream in;
        // Cleared first so that an older error is not blamed on this open, and copied right after
        // it because later calls may change it.
        errno = 0;
        // Other kinds of path are not opened at all: a directory can open without an error on
        // Linux, and a named pipe could block.
        if (std::filesystem::is_regular_file(status)) in.open(file);
        const int open_errno = errno;
        std::stringstream buf;
        bool read = in.is_open();  // a stream never opened reports no failure of its own
        if (read) {
            // An empty file sets the fail state on buf, not on `in`, so it counts as read and
            // parses to the defaults.
            buf << in.rdbuf();
            read = !in.bad();
        }
        if (!read) {
            const std::string why = !std::filesystem::is_regular_file(status) ? "it is not a file"
                                    : open_errno != 0                         ? std::strerror(open_errno)
                                                                              : "read error";
            warnings.push_back("settings: cannot read " + file.string() + " (" + why +
                               "); using the defaults and leaving the file as it is");
            return defaults();
        }
        return parse(buf.str(), file.string(), warnings, check);
    }
    Settings s = defaults();
    // The error is not looked at here: if the folder could not be made, opening the file fails and
    // the warning below covers it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    if (out) out << s.to_text();
    // Tested again after writing, so a failed open and a failed insertion give the same warning.
    if (!out) warnings.push_back("settings: cannot write " + file.string() + "; using the defaults");
    return s;
}

// Sets one key in the file and returns false with `error` filled when the result cannot be written
// or put in place. The key is compared with trimmed text, so it must come without blanks around
// it.
bool save_setting(const std::filesystem::path& file, const std::string& key, const std::string& value,
                  std::string& error) {
    std::string text;
    {
        // A missing file leaves the text empty, and the new file then holds just this setting;
        // parse supplies defaults for the others.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream buf;
            buf << in.rdbuf();
            text = buf.str();
        }
    }
    std::istringstream lines(text);
    std::ostringstream out;
    bool written = false;
    for (std::string raw; std::getline(lines, raw);) {
        std::string line = raw;
        // Matching uses a copy without its comment, so a commented-out "# volume = 1" is not taken
        // for the setting. Lines that do not match are written from raw, comment included.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto eq = line.find('=');
        if (!written && eq != std::string::npos && trim(line.substr(0, eq)) == key) {
            out << key << " = " << value << "\n";
            written = true;
        } else {
            out << raw << "\n";
        }
    }
    // Each line above was given a newline, so the appended setting cannot run on from a last line
    // that had none.
    if (!written) out << key << " = " << value << "\n";

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The new text goes to a sibling, "settings.new" for "settings". Being in the same folder, it
    // can be renamed over the old file without crossing file systems.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o << out.str();
        // Flushed before the test so that buffered write errors, such as a full disk, show up
        // while the old file is still untouched. The enclosing block then closes the stream before
        // the rename.
        o.flush();
        if (!o) {
            error = "settings: cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // On POSIX systems a rename replaces the target in one step, so a reader finds either the old
    // text or the new, never half of one.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before the clean-up, which reuses ec and would overwrite the
        // reason.
        error = "settings: cannot replace " + file.string() + " (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// An empty variable is treated like an unset one. Without XDG_CONFIG_HOME, a HOME of /home/me
// gives /home/me/.config/vigilcity/settings; without either, the path is relative to the working
// directory.
std::filesystem::path default_settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "vigilcity" / "settings";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "vigilcity" / "settings";
}

}  // namespace vc

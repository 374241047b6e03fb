/*
 * Writes and reads the text form of a recording: a magic line with the format number, header
 * lines, the word "input", event lines and an end line. Writing is split into separate calls so
 * that a recorder can send lines as they happen; load() reads a file and hands it to parse(),
 * which checks each line through Line's word readers. A single space parts the words, so text goes
 * through escape() on the way out and Line::text on the way in. Parsing stops at the first fault
 * and returns its message.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <system_error>

namespace vc {

namespace {

constexpr std::string_view kMagic = "vigilcity-input";
constexpr int kMaxScreen = 16384;
constexpr std::size_t kMaxSaveBytes = std::size_t{64} * 1024;  // the save folder's own bound
// An escaped byte takes three characters (%XX), so four times the text bound holds a fully escaped
// text value and leaves some room for the words before it.
constexpr std::size_t kMaxLine = 4 * InputRecording::kMaxTextBytes + 1024;

struct Kind {
    InputEvent::Kind kind;
    std::string_view word;
};
// Used in both directions, by word_of when writing and by parse when reading. A kind without a row
// here would be written as "?", which parse refuses.
constexpr Kind kKinds[] = {
    {InputEvent::Kind::Button, "button"},   {InputEvent::Kind::Key, "key"},
    {InputEvent::Kind::Axis, "axis"},       {InputEvent::Kind::Pointer, "pointer"},
    {InputEvent::Kind::CursorLock, "lock"}, {InputEvent::Kind::Clear, "clear"},
    {InputEvent::Kind::Screen, "screen"},   {InputEvent::Kind::Minimised, "minimised"},
    {InputEvent::Kind::Digest, "digest"},
};

std::string_view word_of(InputEvent::Kind k) {
    for (const Kind& e : kKinds) {
        if (e.kind == k) return e.word;
    }
    return "?";
}

// Without a precision, to_chars gives the shortest text that reads back as the same float, so a
// replay gets the exact bits: 1/60 becomes 0.016666668 and -0 stays "-0". That form of a float
// fits well within the buffer.
std::string number(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one line's words; every reader returns false with `fault` set.
class Line {
public:
    // Splits at each single space, so two in a row give an empty word, and even an empty text
    // gives one word: word(0) is there in every case. The words are views into `text` and the
    // fault is kept by reference, so both must outlive the Line.
    Line(std::string_view text, std::string& fault) : fault_(fault) {
        std::size_t start = 0;
        while (true) {
            const std::size_t sp = text.find(' ', start);
            words_.push_back(text.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start));
            if (sp == std::string_view::npos) break;
            start = sp + 1;
        }
    }
    std::size_t size() const { return words_.size(); }
    // There is no range check here or in the readers below: count() or size() has to pass before
    // an index above 0 is used.
    std::string_view word(std::size_t i) const { return words_[i]; }

    // `n` words in all, of which the first `lead` say what the line is.
    bool count(std::size_t n, std::string_view what, std::size_t lead = 1) {
        // For "12 axis 0.5" with n = 4 and lead = 2 the fault is "axis takes 2 values, not 1". The
        // line must have at least `lead` words or the unsigned subtraction wraps, which is why
        // parse asks for two words before it uses a lead of 2.
        if (words_.size() == n) return true;
        return fail(std::string(what) + " takes " + std::to_string(n - lead) + " value" + (n - lead == 1 ? "" : "s") +
                    ", not " + std::to_string(words_.size() - lead));
    }
    bool fail(std::string why) {
        fault_ = std::move(why);
        return false;
    }
    template <class T>
    bool whole(std::size_t i, T low, T high, T& out, std::string_view what) {
        const std::string_view w = words_[i];
        T v{};
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars stops at the first character it cannot use, so r.ptr must have reached the
        // end: "12x" is refused, not read as 12. A number too large for T comes back as an error
        // in r.ec. `out` is written only on success.
        if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || v < low || v > high)
            return fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + escape_for_message(w) + "\"");
        out = v;
        return true;
    }
    bool real(std::size_t i, float& out, std::string_view what) {
        const std::string_view w = words_[i];
        float v = 0.0f;
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars also reads "inf" and "nan", which the isfinite test keeps out of axis values,
        // pointer positions and the frame time.
        if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(v))
            return fail(std::string(what) + " must be a finite number, not \"" + escape_for_message(w) + "\"");
        out = v;
        return true;
    }
    bool flag(std::size_t i, bool& out, std::string_view what) {
        const std::string_view w = words_[i];
        if (w != "0" && w != "1")
            return fail(std::string(what) + " must be 0 or 1, not \"" + escape_for_message(w) + "\"");
        out = w == "1";
        return true;
    }
    bool text(std::size_t i, std::string& out, std::string_view what, std::size_t max) {
        const std::string_view w = words_[i];
        if (w.empty()) return fail(std::string(what) + " is missing (two spaces in a row?)");
        out.clear();
        // A lone "~" is how escape() writes empty text. A real "~" arrives as %7E, so the two
        // cannot be confused.
        if (w == "~") return true;
        for (std::size_t k = 0; k < w.size(); ++k) {
            const char c = w[k];
            if (c == '%') {
                // For "%41", hi is 4 and lo is 1, giving 4 * 16 + 1 = 65, the letter A. The length
                // tests turn a "%" too near the end of the word into a fault instead of a read
                // past it.
                const int hi = k + 1 < w.size() ? hex_digit(w[k + 1]) : -1;
                const int lo = k + 2 < w.size() ? hex_digit(w[k + 2]) : -1;
                if (hi < 0 || lo < 0) return fail(std::string(what) + " has a '%' not followed by two hex digits");
                out.push_back(static_cast<char>(hi * 16 + lo));
                k += 2;
            } else if (c <= ' ' || c > '~' || c == '~') {
                // These are the characters escape() never leaves bare. Bytes above 127 are caught
                // whether char is signed (negative, so below the space) or unsigned (above "~").
                return fail(std::string(what) + " has a character that should have been written as %XX");
            } else {
                out.push_back(c);
            }
            // Counts decoded bytes, not characters of the line, and is tested as the text grows,
            // so `out` gets at most one byte past the bound.
            if (out.size() > max) return fail(std::string(what) + " is longer than " + std::to_string(max) + " bytes");
        }
        return true;
    }
    bool name(std::size_t i, std::string& out, std::string_view what) {
        if (!text(i, out, what, InputRecording::kMaxNameBytes)) return false;
        // text() accepts "~" as empty; a name may not be.
        if (out.empty()) return fail(std::string(what) + " is empty");
        return true;
    }

    static std::string escape_for_message(std::string_view w) {
        // Quotes at most 40 bytes of the faulty word, escaped so that control characters in the
        // file do not end up in the message.
        std::string s = InputRecording::escape(w.substr(0, 40));
        if (w.size() > 40) s += "...";
        return s;
    }

private:
    std::vector<std::string_view> words_;
    std::string& fault_;
};

bool file_name_ok(const std::string& n) {
    // Accepts one path component only: no separator of either style, no NUL, and no leading dot,
    // which also rules out "." and "..". restore_progress applies SaveFolder::check_name on top of
    // this before it writes.
    return !n.empty() && n.size() <= 200 && n[0] != '.' && n.find('/') == std::string::npos &&
           n.find('\\') == std::string::npos && n.find('\0') == std::string::npos;
}

bool parse_hex(std::string_view w, std::vector<std::uint8_t>& out) {
    // An even length keeps w[i + 1] in range below. An empty word succeeds with no bytes; after a
    // bad digit `out` still holds the pairs read so far, so the result must be tested first.
    if (w.size() % 2 != 0) return false;
    out.clear();
    out.reserve(w.size() / 2);
    for (std::size_t i = 0; i < w.size(); i += 2) {
        const int hi = hex_digit(w[i]), lo = hex_digit(w[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

}  // namespace

std::string InputRecording::escape(std::string_view s) {
    if (s.empty()) return "~";
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // Unsigned, so that c >> 4 lies between 0 and 15; a negative char would index before the
        // start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        // Escapes the space that parts words, control characters, "%" itself, and all from "~" up,
        // so "a b~" becomes "a%20b%7E" and a bare "~" is left to mean empty.
        if (c <= ' ' || c > '}' || c == '%') {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

int InputRecording::frames() const {
    int n = 0;
    // One digest closes each frame, so input after the last digest belongs to a frame that never
    // finished and is not counted.
    for (const InputEvent& e : events) n += e.kind == InputEvent::Kind::Digest ? 1 : 0;
    return n;
}

// parse needs the magic line first and "input" last, and takes the lines between in any order.
// Text fields are escaped, so an empty one is written as "~" and the line keeps its number of
// words.
std::string InputRecording::header_text() const {
    std::ostringstream o;
    o << kMagic << " " << kFormatVersion << "\n";
    o << "game " << escape(game_version) << "\n";
    o << "scene " << escape(scene) << "\n";
    o << "seed " << seed << "\n";
    o << "play " << escape(play) << "\n";
    o << "scripts " << (scripts ? 1 : 0) << "\n";
    o << "quality " << quality << "\n";
    o << "frame_time " << number(frame_time) << "\n";
    for (const RecordedEntry& e : store) {
        if (e.is_text)
            o << "store text " << escape(e.key) << " " << escape(e.text_value) << "\n";
        else
            o << "store int " << escape(e.key) << " " << e.int_value << "\n";
    }
    static const char* kHex = "0123456789abcdef";
    for (const RecordedFile& f : files) {
        o << "save " << escape(f.name) << " ";
        // An empty file still needs a third word on its line. "~" is no hex digit, so it cannot be
        // taken for content.
        if (f.bytes.empty()) o << "~";
        for (std::uint8_t b : f.bytes) o << kHex[b >> 4] << kHex[b & 15];
        o << "\n";
    }
    o << "input\n";
    return o.str();
}

std::string InputRecording::event_line(const InputEvent& e) {
    // The word order below is the one parse reads by index, so a change here needs the same change
    // there. Holding "Run" down before frame 12 gives "12 button 1 Run".
    std::string s = std::to_string(e.frame) + " " + std::string(word_of(e.kind));
    switch (e.kind) {
        case InputEvent::Kind::Button:
        case InputEvent::Kind::Key:
            s += std::string(" ") + (e.on ? "1" : "0") + " " + escape(e.name);
            break;
        case InputEvent::Kind::Axis:
            s += " " + number(e.x) + " " + escape(e.name);
            break;
        case InputEvent::Kind::Pointer:
            s += " " + number(e.x) + " " + number(e.y) + " " + (e.on ? "1" : "0");
            break;
        case InputEvent::Kind::CursorLock:
        case InputEvent::Kind::Minimised:
            s += e.on ? " 1" : " 0";
            break;
        case InputEvent::Kind::Clear:
            break;
        case InputEvent::Kind::Screen:
            s += " " + std::to_string(static_cast<int>(e.x)) + " " + std::to_string(static_cast<int>(e.y));
            break;
        case InputEvent::Kind::Digest:
            s += " " + escape(e.name) + " " + escape(e.text);
            break;
    }
    return s + "\n";
}

std::string InputRecording::end_line(int frames) {
    return "end " + std::to_string(frames) + "\n";
}

std::string InputRecording::parse(std::string_view all, const std::string& file_name, InputRecording& out) {
    // Starts from the defaults, so nothing of an earlier recording remains. After a fault `out`
    // holds what was read up to it; only an empty return value means it is complete.
    out = InputRecording{};
    std::string fault;
    std::size_t line_no = 0;
    // line_no is captured by reference, so a message carries the line being read when the fault is
    // found.
    auto at = [&](const std::string& why) { return file_name + ": line " + std::to_string(line_no) + ": " + why; };
    if (all.empty()) return file_name + ": the file is empty, not a recording";
    if (all.back() != '\n') {
        const std::size_t lines = static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1;
        return file_name + ": line " + std::to_string(lines) +
               " is cut short (no end of line): the recording was interrupted while it was written";
    }
    // Moves only forward, from one part to the next, and decides how a line is read.
    enum class Part { Magic, Header, Events, Ended } part = Part::Magic;
    std::set<std::string> seen, keys, names;
    // Doubles as the number of the frame being read, since frames count from 0 and each ends with
    // one digest.
    int digests = 0;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t nl = all.find('\n', start);
        const std::string_view text = all.substr(start, nl - start);
        start = nl + 1;
        ++line_no;
        if (text.empty()) return at("empty line");
        if (text.size() > kMaxLine) return at("the line is too long");
        Line l(text, fault);
        const std::string_view w0 = l.word(0);
        if (part == Part::Ended) return at("nothing may follow the end line");
        if (part == Part::Magic) {
            if (w0 != kMagic)
                return file_name + ": not a Vigil City input recording (it does not start with \"" +
                       std::string(kMagic) + "\")";
            int version = 0;
            if (!l.count(2, kMagic) || !l.whole(1, 1, 1000000, version, "the format version")) return at(fault);
            // The number must match exactly; both lower and higher formats are refused.
            if (version != kFormatVersion)
                return file_name + ": recorded in format " + std::to_string(version) + "; this game reads format " +
                       std::to_string(kFormatVersion);
            part = Part::Header;
            continue;
        }
        if (part == Part::Header) {
            const std::string key(w0);
            if (key == "input") {
                if (!l.count(1, "input")) return at(fault);
                // Only these four lines are required. Without "play", "scripts" or "quality" the
                // defaults set at the top stay, and store and save lines may be absent.
                for (const char* need : {"game", "scene", "seed", "frame_time"}) {
                    if (!seen.count(need)) return at(std::string("the header has no \"") + need + "\" line");
                }
                part = Part::Events;
                continue;
            }
            const bool once = key != "store" && key != "save";
            // The insert both tests and marks the word. "store" and "save" may repeat, and are
            // checked for repeats by key and by file name instead.
            if (once && !seen.insert(key).second) return at("a second \"" + key + "\" line");
            bool ok = true;
            if (key == "game") {
                ok = l.count(2, key) && l.name(1, out.game_version, "the game version");
            } else if (key == "scene") {
                ok = l.count(2, key) && l.name(1, out.scene, "the scene");
            } else if (key == "seed") {
                ok = l.count(2, key) &&
                     l.whole<std::uint32_t>(1, 0, std::numeric_limits<std::uint32_t>::max(), out.seed, "the seed");
            } else if (key == "play") {
                ok = l.count(2, key) && l.text(1, out.play, "the scripted player", kMaxNameBytes);
            } else if (key == "scripts") {
                ok = l.count(2, key) && l.flag(1, out.scripts, "scripts");
            } else if (key == "quality") {
                ok = l.count(2, key) && l.whole(1, 0, 100, out.quality, "the quality");
            } else if (key == "frame_time") {
                ok = l.count(2, key) && l.real(1, out.frame_time, "the frame time");
                if (ok && (out.frame_time <= 0.0f || out.frame_time > 1.0f))
                    ok = l.fail("the frame time must be above 0 and at most 1 second");
            } else if (key == "store") {
                RecordedEntry e;
                // In "store int coins 5" word 1 is the type, word 2 the key and word 3 the value,
                // so the key is read the same way for both types.
                ok = l.count(4, key) && l.name(2, e.key, "the store key");
                if (ok && l.word(1) == "int") {
                    ok = l.whole(3, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                 e.int_value, "the value");
                } else if (ok && l.word(1) == "text") {
                    e.is_text = true;
                    ok = l.text(3, e.text_value, "the value", kMaxTextBytes);
                } else if (ok) {
                    ok = l.fail("a store entry is \"int\" or \"text\", not \"" + Line::escape_for_message(l.word(1)) +
                                "\"");
                }
                // One set serves both types, so a key recorded as a number cannot come again as
                // text and overwrite it during a restore.
                if (ok && !keys.insert(e.key).second)
                    ok = l.fail("the store key \"" + escape(e.key) + "\" comes twice");
                if (ok) out.store.push_back(std::move(e));
            } else if (key == "save") {
                RecordedFile f;
                ok = l.count(3, key) && l.name(1, f.name, "the save file's name");
                if (ok && !file_name_ok(f.name)) ok = l.fail("\"" + escape(f.name) + "\" is not a plain file name");
                if (ok && !names.insert(f.name).second)
                    ok = l.fail("the save file \"" + escape(f.name) + "\" comes twice");
                // For "~" the hex reader is skipped and the bytes stay empty.
                if (ok && l.word(2) != "~" && !parse_hex(l.word(2), f.bytes))
                    ok = l.fail("the save file's bytes must be pairs of hex digits");
                if (ok && f.bytes.size() > kMaxSaveBytes)
                    ok = l.fail("the save file is larger than " + std::to_string(kMaxSaveBytes) + " bytes");
                if (ok) out.files.push_back(std::move(f));
            } else {
                ok = l.fail("unknown header line \"" + Line::escape_for_message(w0) + "\"");
            }
            if (!ok) return at(fault);
            continue;
        }
        // Events.
        if (w0 == "end") {
            int n = 0;
            if (!l.count(2, "end") || !l.whole(1, 0, std::numeric_limits<int>::max(), n, "the frame count"))
                return at(fault);
            // Compares the recorder's own frame count with the digests read, so whole frames lost
            // from the middle or the end of the file are noticed.
            if (n != digests)
                return at("the end line counts " + std::to_string(n) + " frames but " + std::to_string(digests) +
                          " were recorded");
            part = Part::Ended;
            continue;
        }
        InputEvent e;
        // Also makes word(1) and the lead of 2 in the counts below valid.
        if (l.size() < 2) return at("an input line is a frame number and what happened");
        if (!l.whole(0, 0, std::numeric_limits<int>::max(), e.frame, "the frame")) return at(fault);
        // A line bears the number of the frame it leads into, so after two digests "2 key 1 space"
        // is in order, while 1 or 3 in front is a fault. The player counts on this, as it feeds
        // events in file order without looking at their numbers.
        if (e.frame != digests)
            return at("frame " + std::to_string(e.frame) + " out of order: the next frame is " +
                      std::to_string(digests));
        const std::string_view what = l.word(1);
        bool known = false;
        for (const Kind& k : kKinds) {
            if (k.word == what) {
                e.kind = k.kind;
                known = true;
            }
        }
        if (!known) return at("unknown input \"" + Line::escape_for_message(what) + "\"");
        bool ok = true;
        // Words 0 and 1 are the frame and the kind, so values start at index 2. The checks stop at
        // the first that fails, with count() first so that the later indices exist.
        switch (e.kind) {
            case InputEvent::Kind::Button:
            case InputEvent::Kind::Key:
                ok = l.count(4, what, 2) && l.flag(2, e.on, "held") && l.name(3, e.name, "the name");
                break;
            case InputEvent::Kind::Axis:
                ok = l.count(4, what, 2) && l.real(2, e.x, "the value") && l.name(3, e.name, "the name");
                break;
            case InputEvent::Kind::Pointer:
                ok = l.count(5, what, 2) && l.real(2, e.x, "x") && l.real(3, e.y, "y") && l.flag(4, e.on, "down");
                break;
            case InputEvent::Kind::CursorLock:
            case InputEvent::Kind::Minimised:
                ok = l.count(3, what, 2) && l.flag(2, e.on, what);
                break;
            case InputEvent::Kind::Clear:
                ok = l.count(2, what, 2);
                break;
            case InputEvent::Kind::Screen: {
                int w = 0, h = 0;
                ok = l.count(4, what, 2) && l.whole(2, 1, kMaxScreen, w, "the width") &&
                     l.whole(3, 1, kMaxScreen, h, "the height");
                // Whole numbers up to 16384 are exact in a float, so the player's cast back to int
                // gives the same size.
                e.x = static_cast<float>(w);
                e.y = static_cast<float>(h);
                break;
            }
            case InputEvent::Kind::Digest:
                // The hash goes into `name` and the scene into `text`, the fields
                // InputPlayer::check compares.
                ok = l.count(4, what, 2) && l.name(2, e.name, "the digest") && l.name(3, e.text, "the scene");
                // Raised after the order test above, so a digest bears the number of the frame it
                // closes and the next line must bear the next one.
                if (ok) ++digests;
                break;
        }
        if (!ok) return at(fault);
        out.events.push_back(std::move(e));
    }
    // Ending among the events is accepted: a game that stopped abruptly leaves no end line, and
    // its finished frames can still be replayed.
    if (part == Part::Magic || part == Part::Header) return file_name + ": the recording ends inside its header";
    return {};
}

std::string InputRecording::load(const std::filesystem::path& file, InputRecording& out) {
    const std::string name = file.string();
    std::error_code ec;
    // The calls with `ec` report failure without throwing, so a path that cannot be examined comes
    // back as a message like the other faults.
    if (!std::filesystem::exists(file, ec)) return name + ": no such file";
    if (!std::filesystem::is_regular_file(file, ec)) return name + ": not a regular file";
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return name + ": cannot read it (" + ec.message() + ")";
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) return name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
    // Binary mode keeps the bytes as they are; translated line ends would make the count read
    // differ from the file's size.
    std::ifstream in(file, std::ios::binary);
    if (!in) return name + ": cannot open it";
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Fewer bytes than the size promised would leave zero bytes at the end of the text, so a short
    // read is refused before parsing.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return name + ": cannot read it whole";
    return parse(text, name, out);
}

}  // namespace vc

/*
 * Wraps each engine frame in the work of recording or replaying it. Before the frame, the screen
 * size and minimised state come from the window or, in a replay, from the recording; after it, the
 * state digest is written or compared. A recording starts with a snapshot of the store and save
 * files, which restore_progress puts into another engine before the replay begins. The session
 * holds plain pointers to recorder and player, so both must live as long as it uses them.
 */
#include "platform/engine/PlaySession.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StateDigest.h"
#include "platform/render/RenderSystem.h"
#include "platform/serial/SaveFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"

namespace vc {

PlaySession::~PlaySession() {
    // Without this the input would keep pointing at a recorder that may be gone. The end line is
    // left to finish().
    if (recorder_) engine_.input().set_recorder(nullptr);
}

void PlaySession::fix_wall_clock(Engine& engine, std::uint32_t seed) {
    // Each frame's real time moves the clock, so the milliseconds still change from frame to frame.
    const std::uint64_t start_ms = (static_cast<std::uint64_t>(seed) * 2654435761u) % 1000;
    Time& time = engine.time();
    // Seed 1 starts the clock at 2654435761 % 1000 = 761 ms; after 0.25 s of real time it gives
    // (761 + 250) % 1000 = 11. The lambda refers to the engine's own Time, so it must not run
    // after the engine is gone.
    engine.wall_clock().set_source([start_ms, &time] {
        const auto ms = static_cast<std::uint64_t>(std::llround(time.real_time() * 1000.0));
        return static_cast<int>((start_ms + ms) % 1000);
    });
}

// Quality, store and files in the passed header are replaced; its other fields go out as the
// caller set them.
void PlaySession::record(InputRecorder& recorder, InputRecording header) {
    header.quality = engine_.quality_level;
    header.store.clear();
    for (const StoreEntry& e : engine_.store().entries()) {
        RecordedEntry r;
        r.key = e.key;
        r.is_text = e.type == StoreEntry::Type::Text;
        r.int_value = e.int_value;
        r.text_value = e.text_value;
        header.store.push_back(std::move(r));
    }
    header.files.clear();
    if (!engine_.data_dir().empty()) {
        // The save files (gun and mission records): what the store does not hold of the progress.
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(engine_.data_dir(), ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && name.size() > 4 && name.ends_with(".dat") &&
                SaveFolder::check_name(name).empty())
                names.push_back(name);
        }
        // A directory is listed in no fixed order; sorting gives the same folder the same header
        // each time.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            RecordedFile f;
            f.name = name;
            if (real_file_system().read_file((engine_.data_dir() / name).string(), SaveFolder::kMaxFileBytes,
                                             f.bytes) == 0)
                header.files.push_back(std::move(f));
        }
    }
    recorder_ = &recorder;
    // The recorder drops events told to it before begin(), so it is started before the input gets
    // hold of it.
    recorder.begin(header);
    engine_.input().set_recorder(&recorder);
}

void PlaySession::replay(InputPlayer& player) {
    player_ = &player;
}

// The first failure ends the restore, and what was written before it stays.
std::string PlaySession::restore_progress(Engine& engine, const InputRecording& recording) {
    KeyValueStore& store = engine.store();
    if (!store.open_error().empty()) return store.open_error();
    for (const RecordedEntry& e : recording.store) {
        const bool ok = e.is_text ? store.set_text(e.key, e.text_value) : store.set_int(e.key, e.int_value);
        if (!ok) return "cannot write the recorded store entry \"" + e.key + "\": " + store.last_error();
    }
    if (recording.files.empty()) return {};
    if (engine.data_dir().empty()) return "the recording has save files but the replay has no data folder";
    SaveFolder folder(engine.data_dir());
    for (const RecordedFile& f : recording.files) {
        // The name comes from the recording, so it has to pass the save folder's own rule before
        // its bytes are written.
        if (std::string bad = SaveFolder::check_name(f.name); !bad.empty()) return bad;
        if (std::string why = folder.write_bytes(f.name, f.bytes); !why.empty()) return why;
    }
    return {};
}

void PlaySession::set_screen(int width, int height) {
    width_ = width;
    height_ = height;
}

void PlaySession::set_minimised(bool minimised) {
    minimised_ = minimised;
}

void PlaySession::apply_screen(int width, int height) {
    Scene* scene = engine_.scene();
    // A size of 0 means none was set or recorded; the renderer and UI then keep the size they
    // have.
    if (!scene || width <= 0 || height <= 0) return;
    auto& rs = scene->system<RenderSystem>();
    rs.screen_width = width;
    rs.screen_height = height;
    scene->system<UiSystem>().set_screen_size(Vec2(static_cast<float>(width), static_cast<float>(height)));
}

bool PlaySession::frame(float dt) {
    if (player_) {
        if (player_->done()) {
            // Keeps the message of an earlier mismatch instead of replacing it.
            if (error_.empty()) error_ = "the recording has no more frames";
            return false;
        }
        // feed() comes before screen(), because feeding is what reads this frame's screen and
        // minimised events.
        player_->feed(engine_.input());
        const InputPlayer::Screen& s = player_->screen();
        apply_screen(s.width, s.height);
        engine_.paused_by_platform = s.minimised;
    } else {
        if (recorder_) {
            // Told before the frame runs, so a change carries this frame's number and a replay
            // applies it ahead of the same frame.
            recorder_->screen(width_, height_);
            recorder_->minimised(minimised_);
        }
        apply_screen(width_, height_);
        engine_.paused_by_platform = minimised_;
    }
    engine_.frame(dt);
    if (!recorder_ && !player_) return true;
    digest_ = state_digest(engine_);
    const std::string scene = engine_.scene() ? engine_.scene()->name() : std::string("none");
    if (recorder_) recorder_->frame_done(digest_, scene);
    if (player_) {
        error_ = player_->check(digest_, scene);
        if (!error_.empty()) return false;
    }
    return true;
}

// A second call does nothing, as recorder_ is null by then.
void PlaySession::finish() {
    if (recorder_) {
        recorder_->finish();
        engine_.input().set_recorder(nullptr);
        recorder_ = nullptr;
    }
}

}  // namespace vc

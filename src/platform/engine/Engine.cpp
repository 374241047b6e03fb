/*
 * Runs one frame in a fixed order: clocks, queued input, the scene's loop, scene switches, then
 * the clearing of input edges. The progress store is made on the first call to store().
 */
#include "platform/engine/Engine.h"

#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace vc {

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed), scenes_(*this) {
    log_.set_echo(config_.echo_log);
}

Engine::~Engine() = default;

void Engine::frame(float real_dt) {
    const float scale = time_.time_scale();
    // The scale is zeroed only around begin_frame and then put back, so a paused frame passes no
    // game time and leaves the game's own scale as it was.
    if (paused_by_platform) time_.set_time_scale(0.0f);
    time_.begin_frame(real_dt);
    if (paused_by_platform) time_.set_time_scale(scale);
    input_.begin_frame();
    if (Scene* s = scenes_.current()) s->run_frame();
    scenes_.end_of_frame();
    input_.end_frame();
}

void Engine::run_frames(int frames, float real_dt) {
    for (int i = 0; i < frames && !quit_requested_; ++i) frame(real_dt);
}

void Engine::open_url(const std::string& url) {
    opened_urls_.push_back(url);
    if (url_opener) url_opener(url);
}

std::filesystem::path Engine::store_path() const {
    return config_.data_dir.empty() ? std::filesystem::path(":memory:") : config_.data_dir / "progress.db";
}

KeyValueStore& Engine::store() {
    if (!store_) {
        store_ = std::make_unique<KeyValueStore>();
        // The handler is set before the path is given, so a failure to open is logged too.
        store_->on_error = [this](const std::string& error) { log_.warn(error); };
        store_->open_on_first_use(store_path());
    }
    return *store_;
}

const std::string& Engine::store_error() {
    return store().open_error();
}

}  // namespace vc

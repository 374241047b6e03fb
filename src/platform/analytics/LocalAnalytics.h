#pragma once
// The local stand-in for the analytics SDK, one per scene. The dependency check completes on the
// next frame (its continuation then runs, as an SDK's would on its own completion). Collection is
// off until the game enables it; while off, events are dropped. Enabled, each event is appended as
// one line ("<game seconds> <name>") to `analytics.log` in the data folder. Nothing is sent anywhere.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace vc {

class LocalAnalytics : public SceneSystem {
public:
    static constexpr const char* kFileName = "analytics.log";

    explicit LocalAnalytics(Scene& scene) : SceneSystem(scene) {}

    // Runs `done` with true on the next frame (the stand-in has nothing to fix).
    void check_and_fix_dependencies(std::function<void(bool available)> done);
    void set_collection_enabled(bool enabled) { collection_enabled_ = enabled; }
    bool collection_enabled() const { return collection_enabled_; }
    // Records `name` when collection is on; returns whether it was recorded.
    bool log_event(const std::string& name);

    // The file events go to; empty when the engine has no data folder (then they stay in memory).
    std::filesystem::path file() const;
    const std::vector<std::string>& recorded() const { return recorded_; }

    void update(float dt) override;

private:
    bool collection_enabled_ = false;
    std::vector<std::function<void(bool)>> checks_;
    std::vector<std::string> recorded_;
};

}  // namespace vc

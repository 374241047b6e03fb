/*
 * Keeps a list of named scene builders and owns the one running scene. load(), reload() and
 * load_async() merely record a request, and end_of_frame() carries out at most one of them, so a
 * scene is not destroyed while its own code is running. load_now() skips that wait. Either way
 * switch_to() does the replacing.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vc {

namespace {
// A background load shows its bar moving over a few frames before it is ready.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kReadyProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    // Destroys the scene while the manager's other members are still alive.
    current_.reset();
}

// Registering a known name swaps its builder and keeps its index, so indices already handed out
// stay valid. A running scene is unaffected until it is next loaded.
int SceneManager::register_scene(const std::string& name, SceneBuilder builder) {
    const int existing = index_of(name);
    if (existing >= 0) {
        entries_[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    entries_.push_back({name, std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> SceneManager::scene_names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool SceneManager::load(const std::string& name) {
    // An unknown name becomes -1, which the index overload rejects.
    return load(index_of(name));
}

bool SceneManager::load(int index) {
    if (index < 0 || index >= scene_count()) return false;
    // A later request in the same frame replaces an earlier one.
    pending_ = index;
    return true;
}

bool SceneManager::reload() {
    return current_ ? load(current_->build_index()) : false;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::load_async(const std::string& name) {
    const int index = index_of(name);
    if (index < 0) return nullptr;
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene_index_ = index;
    async_.push_back(op);
    return op;
}

// Destroys the current scene before returning, so the caller must not be running inside it or use
// its objects afterwards. A request already pending still takes effect at the end of the frame.
bool SceneManager::load_now(const std::string& name) {
    const int index = index_of(name);
    if (index < 0) return false;
    switch_to(index);
    return true;
}

// The index must be valid; callers check it. current_ is null while the engine is told of the
// unloading, and this also happens on the very first load. A scene with an empty builder starts
// out empty.
void SceneManager::switch_to(int index) {
    // The old scene goes first, so its single instances are gone before the new scene's wake.
    current_.reset();
    engine_.on_scene_unloaded();
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    current_ = std::make_unique<Scene>(SceneContext{engine_, engine_.time(), engine_.input(), engine_.random()},
                                       entry.name, index);
    {
        Scene::BuildScope scope(*current_);
        if (entry.builder) entry.builder(*current_);
    }
}

void SceneManager::end_of_frame() {
    std::optional<int> target = pending_;
    // Cleared before the switch, so a load() made by the new scene's builder survives until the
    // next frame's end.
    pending_.reset();
    for (auto& op : async_) {
        if (op->done_) continue;
        op->progress_ = std::min(kReadyProgress, op->progress_ + kAsyncProgressPerFrame);
        // A plain load() wins over background loads, and one background load activates per frame;
        // the others wait at 0.9, as do those not yet allowed to activate. From 0 the steps are
        // 0.3, 0.6 and 0.9, so the third call is the earliest.
        if (op->progress_ >= kReadyProgress && op->allow_scene_activation && !target) {
            target = op->scene_index_;
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(async_, [](const auto& op) { return op->done_; });
    // Comes after the loop because a builder may call load_async(), which adds to async_.
    if (target) switch_to(*target);
}

}  // namespace vc

/*
 * Keeps dependency checks until the next update and turns accepted events into text lines, held in
 * memory and, given a data folder, appended to a file.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace vc {

void LocalAnalytics::check_and_fix_dependencies(std::function<void(bool)> done) {
    checks_.push_back(std::move(done));
}

void LocalAnalytics::update(float) {
    std::vector<std::function<void(bool)>> due;
    // The list is taken first, so a check requested by a continuation waits for the following
    // update.
    due.swap(checks_);
    for (auto& done : due) {
        if (done) done(true);
    }
}

std::filesystem::path LocalAnalytics::file() const {
    const std::filesystem::path& dir = scene().engine().data_dir();
    return dir.empty() ? std::filesystem::path() : dir / kFileName;
}

bool LocalAnalytics::log_event(const std::string& name) {
    if (!collection_enabled_) return false;
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << scene().time().time() << " " << name;
    // Stored before the file is tried: a failed write is logged, yet the event still counts as
    // recorded.
    recorded_.push_back(line.str());
    if (const std::filesystem::path f = file(); !f.empty()) {
        std::ofstream out(f, std::ios::app);
        out << line.str() << "\n";
        if (!out) scene().engine().log().write("analytics: cannot write " + f.string());
    }
    return true;
}

}  // namespace vc

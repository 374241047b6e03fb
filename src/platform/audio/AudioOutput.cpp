#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace vc {

std::size_t NullAudioOutput::frames_wanted(float real_dt) {
    // At most a quarter second at once: a long stall is not caught up.
    carry_ += std::clamp(static_cast<double>(real_dt), 0.0, 0.25) * rate_;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    return static_cast<std::size_t>(whole);
}

void NullAudioOutput::played(const PlayRecord& record) {
    if (max_plays == 0) return;
    if (plays.size() >= max_plays) {
        // Drop the older half at once rather than shifting the list on every sound.
        plays.erase(plays.begin(), plays.begin() + static_cast<std::ptrdiff_t>(plays.size() - max_plays / 2));
    }
    plays.push_back(record);
}

void NullAudioOutput::write(const float* stereo, std::size_t frames) {
    frames_written += frames;
    for (std::size_t i = 0; i < frames * 2; ++i) peak = std::max(peak, std::abs(stereo[i]));
    if (keep_samples) samples.insert(samples.end(), stereo, stereo + frames * 2);
}

}  // namespace vc

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace vc {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(std::max(1, sample_rate)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
    // A partial last frame would make sample() read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace vc

#pragma once
// A sound: PCM samples in -1..1, interleaved when stereo, at their own sample rate. Clips are
// immutable once made and shared (AudioClipRef) between every source that plays them, so a clip
// named in designer data is made once and outlives the scenes that use it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vc {

class AudioClip {
public:
    AudioClip(std::string name, int sample_rate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    float length() const {
        return sample_rate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sample_rate_) : 0.0f;
    }
    // One channel of one frame; channel 1 of a mono clip reads channel 0.
    float sample(std::size_t frame, int channel) const {
        const int c = channel < channels_ ? channel : 0;
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
    }

private:
    std::string name_;
    int sample_rate_;
    int channels_;
    std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace vc

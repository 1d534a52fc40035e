#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tandem::platform {

AudioLimiter::AudioLimiter(int sampleRate, int channels, Settings settings)
    : channels_(static_cast<std::size_t>(channels)),
      ceiling_(static_cast<float>(std::pow(10.0, settings.ceilingDbfs / 20.0))),
      window_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(settings.lookAheadSeconds * sampleRate)))),
      release_(1.0 - std::exp(-1.0 / (std::max(1e-6, settings.releaseSeconds) * sampleRate))),
      candidateFrames_(window_),
      candidateGains_(window_),
      held_(window_, 1.0),
      heldSum_(static_cast<double>(window_)),
      delay_(window_ * channels_, 0.0f) {
  assert(channels > 0 && sampleRate > 0 && settings.ceilingDbfs <= 0.0);
}

void AudioLimiter::Process(std::span<float> samples) {
  const std::size_t frames = samples.size() / channels_;
  for (std::size_t f = 0; f < frames; ++f, ++frame_) {
    float* frame = samples.data() + f * channels_;
    float peak = 0.0f;
    for (std::size_t c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    const double needed = peak > ceiling_ ? static_cast<double>(ceiling_) / peak : 1.0;
    // Down at once to what this frame needs, back up gently.
    envelope_ = std::min(needed, envelope_ + (1.0 - envelope_) * release_);

    // The smallest envelope of the window: the first candidate leaves as the window
    // passes it, and a frame with a smaller one retires the candidates before it.
    if (candidateCount_ > 0 && candidateFrames_[candidateFirst_] + window_ <= frame_) {
      candidateFirst_ = (candidateFirst_ + 1) % window_;
      --candidateCount_;
    }
    while (candidateCount_ > 0 &&
           candidateGains_[(candidateFirst_ + candidateCount_ - 1) % window_] >= envelope_)
      --candidateCount_;
    candidateFrames_[(candidateFirst_ + candidateCount_) % window_] = frame_;
    candidateGains_[(candidateFirst_ + candidateCount_) % window_] = envelope_;
    ++candidateCount_;
    const double smallest = candidateGains_[candidateFirst_];

    // The mean of the held gains reaches a peak's gain by the time the peak comes out.
    const std::size_t slot = frame_ % window_;
    heldSum_ += smallest - held_[slot];
    held_[slot] = smallest;
    const double gain = std::min(1.0, heldSum_ / static_cast<double>(window_));

    // Out goes the frame that came in window_ - 1 frames ago.
    float* in = delay_.data() + slot * channels_;
    std::copy(frame, frame + channels_, in);
    const float* out = delay_.data() + ((frame_ + 1) % window_) * channels_;
    for (std::size_t c = 0; c < channels_; ++c)
      frame[c] = std::clamp(static_cast<float>(out[c] * gain), -ceiling_, ceiling_);
  }
}

}  // namespace tandem::platform

/*
 * Renders requested sounds into a stereo recording, driven by a clock. Each request that changes
 * what sounds first calls CatchUp, which mixes the frames due under the old state, so the change
 * takes effect at the frame of its request. MixFrames adds the voices to output_ and to their
 * source's part, then limits the new stretch of output_ in place.
 */
#include "platform/headless/MixdownAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioClip.h"

namespace tandem::platform {

MixdownAudioDevice::MixdownAudioDevice(std::function<Seconds()> clock) : clock_(std::move(clock)) {}

bool MixdownAudioDevice::Finished(const Voice& voice) { return !voice.loop && voice.frame >= voice.buffer->FrameCount(); }

// The larger of the frames already mixed and the clock's, which at 0.5 s are 22050. Not going
// below the mixed count keeps the unsigned subtractions in CatchUp and IsPlaying from wrapping.
std::size_t MixdownAudioDevice::DueFrames() const {
  return std::max(output_.size() / 2, static_cast<std::size_t>(std::llround(clock_().Value() * kSampleRate)));
}

void MixdownAudioDevice::CatchUp() {
  const std::size_t due = DueFrames();
  if (due > output_.size() / 2) MixFrames(due - output_.size() / 2);
}

void MixdownAudioDevice::MixFrames(std::size_t frames) {
  const std::size_t from = output_.size();
  output_.resize(from + 2 * frames, 0.0f);
  for (auto& [id, part] : parts_) part.resize(output_.size(), 0.0f);
  for (Voice& voice : voices_) {
    if (voice.paused) continue;
    std::vector<float>& part = parts_[voice.source];
    part.resize(output_.size(), 0.0f);
    const AudioBuffer& b = *voice.buffer;
    const auto stride = static_cast<std::size_t>(b.channels);
    for (std::size_t f = 0; f < frames && !Finished(voice); ++f) {
      // A loop wraps just before the read; Start admits no buffer without frames, so frame 0
      // exists.
      if (voice.loop && voice.frame >= b.FrameCount()) voice.frame = 0;
      const float left = b.samples[voice.frame * stride] / 32768.0f * voice.volume;
      // With stride 1 this reads the left sample again, which puts mono on both sides; with stride
      // 2 it reads the next one.
      const float right = b.samples[voice.frame * stride + stride - 1] / 32768.0f * voice.volume;
      ++voice.frame;
      output_[from + 2 * f] += left;
      output_[from + 2 * f + 1] += right;
      part[from + 2 * f] += left;
      part[from + 2 * f + 1] += right;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.main && Finished(v); });
  // Only the new frames, since the earlier ones were limited already.
  limiter_.Process(std::span<float>(output_.data() + from, 2 * frames));
}

// Parts are taken before the limiter, so they run 65 frames ahead of Output(): its window is
// 0.0015 s x 44100, rounded to 66, less one.
std::vector<float> MixdownAudioDevice::Part(std::string_view sourceName) const {
  std::vector<float> sum(output_.size(), 0.0f);
  for (const auto& [id, part] : parts_) {
    const auto name = names_.find(id);
    if (name == names_.end() || name->second != sourceName) continue;
    for (std::size_t i = 0; i < part.size() && i < sum.size(); ++i) sum[i] += part[i];
  }
  return sum;
}

void MixdownAudioDevice::Start(const Source& source, const AudioClip& clip, bool main, bool loop, float volume) {
  CatchUp();
  names_.try_emplace(source.id, std::string(source.name));
  // Done before the buffer check, so even a clip without samples ends the previous main clip.
  if (main) std::erase_if(voices_, [&source](const Voice& v) { return v.main && v.source == source.id; });
  const auto& buffer = clip.Buffer();
  if (!buffer || buffer->sampleRate != kSampleRate || buffer->channels < 1 || buffer->channels > 2 ||
      buffer->FrameCount() == 0)
    return;
  voices_.push_back({source.id, buffer, 0, main, loop, false, std::clamp(volume, 0.0f, 1.0f)});
}

void MixdownAudioDevice::Play(const Source& source, const AudioClip& clip, bool loop, float volume) {
  Start(source, clip, true, loop, volume);
}

void MixdownAudioDevice::PlayOneShot(const Source& source, const AudioClip& clip, float volume) {
  Start(source, clip, false, false, volume);
}

void MixdownAudioDevice::Stop(const Source& source) {
  CatchUp();
  std::erase_if(voices_, [&source](const Voice& v) { return v.source == source.id; });
}

void MixdownAudioDevice::Pause(const Source& source) {
  CatchUp();
  for (Voice& v : voices_)
    if (v.source == source.id) v.paused = true;
}

void MixdownAudioDevice::Resume(const Source& source) {
  CatchUp();
  for (Voice& v : voices_)
    if (v.source == source.id) v.paused = false;
}

void MixdownAudioDevice::SetVolume(const Source& source, float volume) {
  CatchUp();
  for (Voice& v : voices_)
    if (v.source == source.id && v.main) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool MixdownAudioDevice::IsPlaying(const Source& source) const {
  // As of the clock's time, which the mix may not have reached yet.
  const std::size_t ahead = DueFrames() - output_.size() / 2;
  // Counts the unmixed frames as played: a 1000-frame clip at frame 900 with 100 ahead has ended.
  return std::any_of(voices_.begin(), voices_.end(), [&source, ahead](const Voice& v) {
    return v.source == source.id && v.main && !v.paused && (v.loop || v.frame + ahead < v.buffer->FrameCount());
  });
}

// The name and part stay, so Part still reports a source that is gone.
void MixdownAudioDevice::Release(const Source& source) { Stop(source); }

}  // namespace tandem::platform

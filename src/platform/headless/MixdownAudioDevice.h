#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/Seconds.h"

namespace tandem::platform {

struct AudioBuffer;

/// A sound device that mixes what it is asked to play, as the desktop's does (44100 Hz
/// stereo, summed as floats at each sound's volume, mono on both sides, through the same
/// limiter last), into a recording instead of a speaker. It mixes up to the clock's time
/// before every request, so each sound starts when it was asked for. Tests measure with
/// it what a player would hear; only sounds at 44100 Hz are mixed.
class MixdownAudioDevice final : public AudioDevice {
 public:
  /// Output rate, Hz; 44100.
  static constexpr int kSampleRate = 44100;

  /// `clock` tells the time the mix has reached; it must never go back.
  explicit MixdownAudioDevice(std::function<Seconds()> clock);

  void Play(const Source& source, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(const Source& source, const AudioClip& clip, float volume) override;
  void Stop(const Source& source) override;
  void Pause(const Source& source) override;
  void Resume(const Source& source) override;
  void SetVolume(const Source& source, float volume) override;
  [[nodiscard]] bool IsPlaying(const Source& source) const override;
  void Release(const Source& source) override;

  /// Mixes up to the clock's time.
  void CatchUp();
  /// What came out of the limiter so far, interleaved stereo.
  [[nodiscard]] const std::vector<float>& Output() const { return output_; }
  /// What the sources of this object name added to the mix before the limiter, as long
  /// as Output(); silence for a name that never played.
  [[nodiscard]] std::vector<float> Part(std::string_view sourceName) const;

 private:
  struct Voice {
    std::uint64_t source = 0;
    std::shared_ptr<const AudioBuffer> buffer;
    std::size_t frame = 0;
    bool main = false;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
  };
  void Start(const Source& source, const AudioClip& clip, bool main, bool loop, float volume);
  void MixFrames(std::size_t frames);
  [[nodiscard]] static bool Finished(const Voice& voice);
  /// Frames of mix the clock's time calls for.
  [[nodiscard]] std::size_t DueFrames() const;

  std::function<Seconds()> clock_;
  AudioLimiter limiter_{kSampleRate, 2};
  std::vector<Voice> voices_;
  /// Each source's name, from its first request.
  std::map<std::uint64_t, std::string> names_;
  /// Each source's share of the mix before the limiter, interleaved stereo from frame 0.
  std::map<std::uint64_t, std::vector<float>> parts_;
  std::vector<float> output_;
};

}  // namespace tandem::platform

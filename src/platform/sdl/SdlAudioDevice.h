#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tandem::platform {

struct AudioBuffer;

/// Plays sources through SDL_mixer: 44100 Hz, stereo, mixed as floats and through an
/// AudioLimiter last, so that many sounds at once never clip. Each source that calls Play
/// gets a mixer channel of its own for its main clip, kept until the source is released;
/// one-shots take any free channel, so they overlap each other and the main clip. When
/// channels run out more are made. Without an audio device it stays silent: every
/// request is accepted and nothing plays. Only one may exist at a time (the mixer is
/// process-wide).
class SdlAudioDevice final : public AudioDevice {
 public:
  /// Output rate, Hz; 44100.
  static constexpr int kSampleRate = 44100;
  /// Mixer channels made at start; 32.
  static constexpr int kInitialChannels = 32;
  /// Channels added each time none is free; 16.
  static constexpr int kChannelGrowth = 16;
  /// Most channels ever made; past this the oldest one-shot is cut off; 256.
  static constexpr int kMaxChannels = 256;
  /// Mixer volume of a full-volume channel.
  static constexpr int kFullVolume = 128;

  /// Opens the default output device; see Silent() and Warning().
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// True when no output could be opened.
  [[nodiscard]] bool Silent() const;
  /// For a person when silent: "warning: no audio device (SDL: ...); playing without
  /// sound"; empty otherwise.
  [[nodiscard]] const std::string& Warning() const;

  void Play(const Source& source, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(const Source& source, const AudioClip& clip, float volume) override;
  void Stop(const Source& source) override;
  void Pause(const Source& source) override;
  void Resume(const Source& source) override;
  void SetVolume(const Source& source, float volume) override;
  [[nodiscard]] bool IsPlaying(const Source& source) const override;
  void Release(const Source& source) override;

  /// Mixer channels allocated now.
  [[nodiscard]] int ChannelCount() const;
  /// The channel of a source's main clip; -1 when it has none.
  [[nodiscard]] int MainChannelOf(std::uint64_t sourceId) const;
  /// Channels sounding one-shots of a source right now.
  [[nodiscard]] std::vector<int> OneShotChannelsOf(std::uint64_t sourceId) const;
  /// Mixer volume (0..128) of a channel.
  [[nodiscard]] int ChannelVolume(int channel) const;

  /// `buffer` at 44100 Hz in interleaved stereo, as the mixer gets it (there as floats):
  /// mono samples are copied to both sides, other rates resampled.
  [[nodiscard]] static std::vector<std::int16_t> ToOutputFormat(const AudioBuffer& buffer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform

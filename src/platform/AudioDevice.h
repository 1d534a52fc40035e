#pragma once

namespace tandem::platform {

/// Plays what audio sources ask for (placeholder; the audio facility replaces this file).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

/// Records requests instead of playing them: the headless default.
class RecordingAudioDevice final : public AudioDevice {};

}  // namespace tandem::platform

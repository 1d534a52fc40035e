#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace tandem::platform {

/// A playback channel on a scene object: a current clip with a loop flag and a volume,
/// plus overlapping one-shots. Every operation forwards to the runtime's AudioDevice at
/// once; destroying the source stops what it plays.
class AudioSource final : public Component {
 public:
  explicit AudioSource(GameObject& owner);
  ~AudioSource() override;

  [[nodiscard]] const AudioClip& Clip() const { return clip_; }
  /// Takes effect at the next Play; what plays now keeps playing. A different clip also
  /// ends a pause, so the next Play starts it from the beginning.
  void SetClip(AudioClip clip);
  [[nodiscard]] bool Loop() const { return loop_; }
  /// Read at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  [[nodiscard]] float Volume() const { return volume_; }
  /// Clamped to 0..1 and applied to what plays now.
  void SetVolume(float volume);

  /// Plays the current clip from its beginning; a paused source continues instead. An
  /// empty clip plays nothing.
  void Play();
  /// Plays `clip` once at Volume() x `volumeScale`, over whatever this source plays.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  /// Continues after Pause; nothing otherwise.
  void UnPause();
  /// True while the current clip plays (one-shots do not count).
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool IsPaused() const { return paused_; }

  /// Id of this source in device requests, unique for the run.
  [[nodiscard]] std::uint64_t SourceId() const { return id_; }

 private:
  [[nodiscard]] AudioDevice::Source Key() const;

  std::uint64_t id_;
  AudioClip clip_;
  /// Whether the current clip starts again at its end; false.
  bool loop_ = false;
  /// Volume of this source, 0 to 1; 1.
  float volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace tandem::platform

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace tandem::platform {

class AudioClip;

/// The sound output that AudioSource components forward to. A desktop backend mixes and
/// plays; the headless default (RecordingAudioDevice) records each request.
///
/// Each source plays at most one main clip (Play) and any number of overlapping one-shots
/// (PlayOneShot). Stop, Pause and Resume act on everything the source is playing.
/// Requests for a source the device has never seen are valid: the first one opens it.
class AudioDevice {
 public:
  /// Which source a request comes from. `id` is unique for the run; `name` is the name of
  /// the source's object at the time of the call, for logs and recorders.
  struct Source {
    std::uint64_t id = 0;
    std::string_view name;
  };

  virtual ~AudioDevice() = default;

  /// Starts `clip` from its beginning as the source's main clip, replacing the main clip
  /// it played before (one-shots keep sounding). Volume 0 to 1.
  virtual void Play(const Source& source, const AudioClip& clip, bool loop, float volume) = 0;
  /// Plays `clip` once over whatever the source plays. Volume 0 to 1.
  virtual void PlayOneShot(const Source& source, const AudioClip& clip, float volume) = 0;
  virtual void Stop(const Source& source) = 0;
  virtual void Pause(const Source& source) = 0;
  /// Continues after Pause; does nothing to a source that is not paused.
  virtual void Resume(const Source& source) = 0;
  /// Volume of the main clip from now on, 0 to 1.
  virtual void SetVolume(const Source& source, float volume) = 0;
  /// True while the main clip plays (not paused, not stopped, not run to its end).
  [[nodiscard]] virtual bool IsPlaying(const Source& source) const = 0;
  /// The source is gone: stop what it plays and forget it.
  virtual void Release(const Source& source) = 0;
};

/// The device a new Runtime starts with, until SetAudioDevice replaces it. The headless
/// backend defines it (its recorder, which tests read), so the runtime names no backend.
[[nodiscard]] std::unique_ptr<AudioDevice> MakeDefaultAudioDevice();

}  // namespace tandem::platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tandem::platform {

/// Records every request instead of playing it: the default device of a runtime, and what
/// tests read to see which sounds the game asked for. It has no clock, so a clip plays
/// until it is stopped, or until a test ends it with FinishClip.
class RecordingAudioDevice final : public AudioDevice {
 public:
  enum class Kind { Play, PlayOneShot, Stop, Pause, Resume, SetVolume, Release, Finish };
  enum class Playback { Stopped, Playing, Paused };

  /// One request as it arrived. For requests without a clip of their own (Stop, Pause,
  /// ...) `clip`, `loop` and `volume` are the source's state at that moment.
  struct Event {
    Kind kind = Kind::Play;
    std::uint64_t sourceId = 0;
    std::string sourceName;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
  };

  /// What a source plays, as far as the requests so far tell.
  struct SourceState {
    std::string sourceName;
    /// Name of the main clip last started; one-shots do not change it.
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    Playback playback = Playback::Stopped;
    /// One-shots started on this source since it was opened.
    int oneShots = 0;
  };

  void Play(const Source& source, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(const Source& source, const AudioClip& clip, float volume) override;
  void Stop(const Source& source) override;
  void Pause(const Source& source) override;
  void Resume(const Source& source) override;
  void SetVolume(const Source& source, float volume) override;
  [[nodiscard]] bool IsPlaying(const Source& source) const override;
  void Release(const Source& source) override;

  /// Lets the main clip of the named source reach its end, as a real device would when a
  /// clip that does not loop has played through. Looping clips are not affected.
  void FinishClip(std::string_view sourceName);

  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  /// The events of sources with this object name, in order.
  [[nodiscard]] std::vector<Event> EventsOf(std::string_view sourceName) const;
  /// State of the first open source with this object name, or null.
  [[nodiscard]] const SourceState* StateOf(std::string_view sourceName) const;
  [[nodiscard]] std::size_t OpenSourceCount() const { return sources_.size(); }
  /// Forgets the events; source states stay.
  void ClearEvents() { events_.clear(); }

  [[nodiscard]] static std::string_view KindName(Kind kind);

 private:
  SourceState& Open(const Source& source);
  void Record(Kind kind, const Source& source, const SourceState& state);

  std::vector<Event> events_;
  /// Keyed by source id; ids grow with creation, so iteration is in creation order.
  std::map<std::uint64_t, SourceState> sources_;
};

}  // namespace tandem::platform

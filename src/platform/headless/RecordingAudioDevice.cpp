/*
 * Logs sound requests as events and keeps a small playback state per source id, without producing
 * sound. A request typically opens its source's state, changes it, and then records an event that
 * copies the result. No clock runs here, so a clip that was started counts as playing until a
 * pause, a stop, a release or FinishClip changes that.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace tandem::platform {

// The lookup creates a default state for an id not seen before. The name is refreshed each time,
// so searches by name go by the latest request.
RecordingAudioDevice::SourceState& RecordingAudioDevice::Open(const Source& source) {
  SourceState& state = sources_[source.id];
  state.sourceName = std::string(source.name);
  return state;
}

// Call it after the state has changed: a Stop event, for example, carries the clip and volume the
// source still holds.
void RecordingAudioDevice::Record(Kind kind, const Source& source, const SourceState& state) {
  events_.push_back({kind, source.id, std::string(source.name), state.clip, state.loop, state.volume});
}

void RecordingAudioDevice::Play(const Source& source, const AudioClip& clip, bool loop, float volume) {
  SourceState& state = Open(source);
  state.clip = clip.Name();
  state.loop = loop;
  state.volume = volume;
  state.playback = Playback::Playing;
  Record(Kind::Play, source, state);
}

void RecordingAudioDevice::PlayOneShot(const Source& source, const AudioClip& clip, float volume) {
  SourceState& state = Open(source);
  ++state.oneShots;
  // Built by hand because Record would log the main clip from the state, which a one-shot leaves
  // alone.
  events_.push_back({Kind::PlayOneShot, source.id, std::string(source.name), clip.Name(), false, volume});
}

void RecordingAudioDevice::Stop(const Source& source) {
  SourceState& state = Open(source);
  state.playback = Playback::Stopped;
  Record(Kind::Stop, source, state);
}

void RecordingAudioDevice::Pause(const Source& source) {
  SourceState& state = Open(source);
  // A stopped source stays stopped here, so a later Resume cannot start it; the request is logged
  // either way.
  if (state.playback == Playback::Playing) state.playback = Playback::Paused;
  Record(Kind::Pause, source, state);
}

void RecordingAudioDevice::Resume(const Source& source) {
  SourceState& state = Open(source);
  if (state.playback == Playback::Paused) state.playback = Playback::Playing;
  Record(Kind::Resume, source, state);
}

void RecordingAudioDevice::SetVolume(const Source& source, float volume) {
  SourceState& state = Open(source);
  state.volume = volume;
  Record(Kind::SetVolume, source, state);
}

bool RecordingAudioDevice::IsPlaying(const Source& source) const {
  const auto it = sources_.find(source.id);
  return it != sources_.end() && it->second.playback == Playback::Playing;
}

void RecordingAudioDevice::Release(const Source& source) {
  const auto it = sources_.find(source.id);
  // Looked up without Open, so releasing an unknown source neither creates a state nor logs an
  // event.
  if (it == sources_.end()) return;
  it->second.playback = Playback::Stopped;
  // Must come before the erase, which destroys the state being copied.
  Record(Kind::Release, source, it->second);
  sources_.erase(it);
}

// Stands in for a clip reaching its end: it stops each playing, non-looping source of that name,
// and leaves paused ones as they are.
void RecordingAudioDevice::FinishClip(std::string_view sourceName) {
  for (auto& [id, state] : sources_) {
    if (state.sourceName != sourceName || state.loop || state.playback != Playback::Playing) continue;
    state.playback = Playback::Stopped;
    Record(Kind::Finish, Source{id, state.sourceName}, state);
  }
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::EventsOf(std::string_view sourceName) const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.sourceName == sourceName) out.push_back(e);
  return out;
}

// With several sources of one name the first found wins. The pointer leads into sources_, so it
// dies when Release erases that source.
const RecordingAudioDevice::SourceState* RecordingAudioDevice::StateOf(std::string_view sourceName) const {
  for (const auto& [id, state] : sources_)
    if (state.sourceName == sourceName) return &state;
  return nullptr;
}

std::string_view RecordingAudioDevice::KindName(Kind kind) {
  switch (kind) {
    case Kind::Play: return "Play";
    case Kind::PlayOneShot: return "PlayOneShot";
    case Kind::Stop: return "Stop";
    case Kind::Pause: return "Pause";
    case Kind::Resume: return "Resume";
    case Kind::SetVolume: return "SetVolume";
    case Kind::Release: return "Release";
    case Kind::Finish: return "Finish";
  }
  return "?";
}

}  // namespace tandem::platform

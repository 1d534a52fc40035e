#include "audio/SongRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "audio/NoteRenderer.h"

namespace tandem {
namespace {
/// Echo repeats kept after a one-shot song: by then they are below -40 dB.
constexpr int kEchoTailRepeats = 6;

struct PanGains {
  float left;
  float right;
};

/// Constant-power pan: a voice keeps its loudness wherever it sits.
PanGains PanFor(float pan) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

/// A seed per voice: every hit of one drum is the same sound, as from a drum machine.
std::uint64_t SeedFor(std::size_t voice) { return 0x5EED0000ull + voice; }

/// Notes of one voice that sound alike; songs repeat them a lot, so each is made once.
using NoteKey = std::tuple<int, double, float>;

/// Adds `sound` times `level` into `buffer` from frame `start`, wrapping at `period`
/// frames when it is non-zero, otherwise growing the buffer to fit.
void AddSound(std::vector<float>& buffer, std::size_t start, std::size_t period,
              const std::vector<float>& sound, float level) {
  if (period == 0 && start + sound.size() > buffer.size()) buffer.resize(start + sound.size(), 0.0f);
  std::size_t at = period == 0 ? start : start % period;
  for (const float s : sound) {
    buffer[at] += s * level;
    if (++at == period) at = 0;
  }
}
}  // namespace

std::size_t SongRenderer::LoopFrames(const Song& song) const {
  return static_cast<std::size_t>(std::lround(song.LengthBeats() * song.SecondsPerBeat() * sampleRate_));
}

void SongRenderer::Mix(const Song& song, std::size_t period, std::vector<float>& left,
                       std::vector<float>& right, std::vector<float>& send) const {
  const NoteRenderer notes(sampleRate_);
  const double framesPerBeat = song.SecondsPerBeat() * sampleRate_;
  for (std::size_t v = 0; v < song.voices.size(); ++v) {
    const SongVoice& voice = song.voices[v];
    const PanGains pan = PanFor(voice.instrument.pan);
    const float sendLevel = voice.instrument.echoSend;
    std::map<NoteKey, std::vector<float>> rendered;
    for (const ScoreNote& note : voice.notes) {
      const auto start = static_cast<std::size_t>(std::lround(note.startBeat * framesPerBeat));
      const NoteKey key{note.key, note.beats, note.velocity};
      auto found = rendered.find(key);
      if (found == rendered.end()) {
        found = rendered.emplace(key, notes.Render(voice.instrument, note, note.beats * song.SecondsPerBeat(),
                                                   SeedFor(v))).first;
      }
      const std::vector<float>& sound = found->second;
      assert(period == 0 || sound.size() <= period);
      AddSound(left, start, period, sound, pan.left);
      AddSound(right, start, period, sound, pan.right);
      if (sendLevel > 0.0f) AddSound(send, start, period, sound, sendLevel);
    }
  }
  const std::size_t frames = std::max({left.size(), right.size(), send.size()});
  left.resize(frames, 0.0f);
  right.resize(frames, 0.0f);
  send.resize(frames, 0.0f);
}

void SongRenderer::AddEcho(const Song& song, bool wrap, const std::vector<float>& send,
                           std::vector<float>& left, std::vector<float>& right) const {
  const auto delay = static_cast<std::size_t>(std::lround(song.echo.delayBeats * song.SecondsPerBeat() * sampleRate_));
  const std::size_t frames = left.size();
  if (delay == 0 || frames == 0 || std::none_of(send.begin(), send.end(), [](float s) { return s != 0.0f; })) {
    return;
  }
  assert(!wrap || delay < frames);
  // Ping-pong: the first repeat comes from the left, each further one from the other side.
  std::vector<float> echoLeft(frames, 0.0f);
  std::vector<float> echoRight(frames, 0.0f);
  const float wet = song.echo.wet;
  const float feedback = song.echo.feedback;
  // A loop is run twice so that its start hears the echoes of its own end.
  const int passes = wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < frames; ++i) {
      std::size_t from = 0;
      if (i >= delay) {
        from = i - delay;
      } else if (wrap) {
        from = i + frames - delay;
      } else {
        continue;
      }
      echoLeft[i] = wet * send[from] + feedback * echoRight[from];
      echoRight[i] = feedback * echoLeft[from];
    }
  }
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] += echoLeft[i];
    right[i] += echoRight[i];
  }
}

std::vector<float> SongRenderer::RenderLoop(const Song& song) const {
  const std::size_t period = LoopFrames(song);
  assert(period > 0);
  std::vector<float> left(period, 0.0f);
  std::vector<float> right(period, 0.0f);
  std::vector<float> send(period, 0.0f);
  Mix(song, period, left, right, send);
  AddEcho(song, true, send, left, right);
  std::vector<float> out(2 * period);
  for (std::size_t i = 0; i < period; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

std::vector<float> SongRenderer::RenderOnce(const Song& song) const {
  std::vector<float> left;
  std::vector<float> right;
  std::vector<float> send;
  Mix(song, 0, left, right, send);
  if (std::any_of(send.begin(), send.end(), [](float s) { return s != 0.0f; })) {
    const auto delay = std::lround(song.echo.delayBeats * song.SecondsPerBeat() * sampleRate_);
    const std::size_t frames = left.size() + static_cast<std::size_t>(delay * kEchoTailRepeats);
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
    send.resize(frames, 0.0f);
  }
  AddEcho(song, false, send, left, right);
  std::vector<float> out(2 * left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

}  // namespace tandem

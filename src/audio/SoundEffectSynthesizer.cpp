#include "audio/SoundEffectSynthesizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "audio/BiquadFilter.h"
#include "audio/ClipNames.h"
#include "audio/Envelope.h"
#include "audio/Mastering.h"
#include "audio/NoiseSource.h"
#include "audio/NotePattern.h"
#include "audio/NoteRenderer.h"
#include "audio/Oscillator.h"
#include "audio/SongRenderer.h"

namespace tandem {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
/// Filter quality of a flat (Butterworth) response.
constexpr double kButterworthQ = 0.7071067811865476;

/// Exponential fall with time constant `tau` seconds behind a rise of `rise` seconds.
double Strike(double t, double tau, double rise = 0.001) {
  if (t < 0.0) return 0.0;
  return std::min(1.0, t / rise) * std::exp(-t / tau);
}

/// Glide from `from` to `to` Hz, even in pitch, as `progress` goes from 0 to 1.
double Glide(double from, double to, double progress) {
  return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

ParsedPattern Line(std::string_view text, int beatsPerBar) {
  ParsedPattern line = NotePattern::Parse(text, beatsPerBar);
  assert(line.error.empty());
  return line;
}

/// The win jingle, composed like the music: a rising arpeggio onto a held high C.
Song WinJingle() {
  /// Beats per bar of the jingle.
  constexpr int kBeats = 3;
  Song song;
  song.name = std::string(clip_names::kWinGame);
  song.bpm = 180.0;
  song.beatsPerBar = kBeats;
  song.bars = 2;

  Instrument lead;
  lead.waveform = Waveform::Square;
  lead.pulseWidth = 0.25;
  lead.envelope = {0.005, 0.15, 0.6, 0.25};
  lead.lowPassHz = 6000.0;
  lead.vibratoHz = 5.5;
  lead.vibratoCents = 12.0;
  lead.gain = 0.45f;
  song.voices.push_back({lead, Line("G4:0.5 C5 E5 G5:1 B5:0.5 | C6:2 r:1", kBeats).notes});

  Instrument harmony;
  harmony.waveform = Waveform::Triangle;
  harmony.envelope = {0.005, 0.15, 0.6, 0.25};
  harmony.gain = 0.35f;
  song.voices.push_back({harmony, Line("E4:0.5 G4 C5 E5:1 D5:0.5 | E5+G5:2 r:1", kBeats).notes});

  Instrument bass;
  bass.waveform = Waveform::Triangle;
  bass.envelope = {0.005, 0.2, 0.7, 0.2};
  bass.gain = 0.5f;
  song.voices.push_back({bass, Line("C3:1.5 G2 | C3:2 r:1", kBeats).notes});

  Instrument snare;
  snare.kind = InstrumentKind::Snare;
  snare.envelope.decay = 0.18;
  snare.gain = 0.35f;
  song.voices.push_back({snare, Line("r:2 x:0.25@0.4 x@0.55 x@0.7 x@0.85 | x:3", kBeats).notes});

  Instrument kick;
  kick.kind = InstrumentKind::Kick;
  kick.envelope.decay = 0.25;
  kick.gain = 0.6f;
  song.voices.push_back({kick, Line("x:3 | x:3", kBeats).notes});
  return song;
}
}  // namespace

SoundEffectSynthesizer::SoundEffectSynthesizer(int sampleRate) : sampleRate_(sampleRate) {
  assert(sampleRate > 0);
}

std::size_t SoundEffectSynthesizer::SamplesFor(double seconds) const {
  return static_cast<std::size_t>(std::lround(seconds * sampleRate_));
}

std::optional<PcmClip> SoundEffectSynthesizer::Synthesize(std::string_view name) const {
  std::vector<float> mix;
  if (name == clip_names::kJump) {
    mix = Jump();
  } else if (name == clip_names::kLand) {
    mix = Land();
  } else if (name == clip_names::kDie) {
    mix = Die();
  } else if (name == clip_names::kPushDoor) {
    mix = PushDoor();
  } else if (name == clip_names::kOpenDoor) {
    mix = OpenDoor();
  } else if (name == clip_names::kWinGame) {
    mix = WinGame();
  } else if (name == clip_names::kBtnClick) {
    mix = BtnClick();
  } else {
    return std::nullopt;
  }
  RemoveDcOffset(mix, 1);
  ApplyEdgeFades(mix, 1, static_cast<int>(SamplesFor(kFadeInMs / 1000.0)),
                 static_cast<int>(SamplesFor(kFadeOutMs / 1000.0)));
  NormalizeLoudness(mix, 1, sampleRate_, kClipLoudness, kClipPeakDbfs);
  PcmClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate_;
  clip.channels = 1;
  clip.samples = ToPcm16(mix);
  return clip;
}

// A quick rising blip: square and triangle together, sweeping up an octave and a half.
std::vector<float> SoundEffectSynthesizer::Jump() const {
  /// Length in seconds; default 0.18.
  constexpr double kSeconds = 0.18;
  /// Pitch in Hz at the start and at the end of the sweep.
  constexpr double kFromHz = 260.0;
  constexpr double kToHz = 780.0;
  const std::size_t count = SamplesFor(kSeconds);
  const EnvelopeShape shape{0.004, 0.08, 0.55, 0.07};
  Envelope envelope(shape, sampleRate_);
  Oscillator square(Waveform::Square, sampleRate_);
  Oscillator triangle(Waveform::Triangle, sampleRate_);
  square.SetPulseWidth(0.25);
  BiquadFilter soften = BiquadFilter::LowPass(5000.0, kButterworthQ, sampleRate_);
  const std::size_t releaseAt = count - SamplesFor(shape.release);
  std::vector<float> out(count);
  envelope.NoteOn();
  for (std::size_t i = 0; i < count; ++i) {
    if (i == releaseAt) envelope.NoteOff();
    const double hz = Glide(kFromHz, kToHz, static_cast<double>(i) / static_cast<double>(count));
    square.SetFrequency(hz);
    triangle.SetFrequency(hz);
    const float tone = 0.35f * square.Next() + 0.65f * triangle.Next();
    out[i] = soften.Process(tone) * envelope.Next();
  }
  return out;
}

// A soft thud: a sine dropping in pitch, with a puff of muffled noise at the impact.
std::vector<float> SoundEffectSynthesizer::Land() const {
  /// Length in seconds; default 0.1.
  constexpr double kSeconds = 0.1;
  /// Pitch in Hz of the thud as it hits and as it settles.
  constexpr double kFromHz = 140.0;
  constexpr double kToHz = 50.0;
  const std::size_t count = SamplesFor(kSeconds);
  Oscillator body(Waveform::Sine, sampleRate_);
  NoiseSource noise(0x1A4Dull);
  BiquadFilter muffle = BiquadFilter::LowPass(500.0, kButterworthQ, sampleRate_);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    body.SetFrequency(Glide(kFromHz, kToHz, t / kSeconds));
    const double thump = body.Next() * Strike(t, 0.03, 0.002);
    const double puff = muffle.Process(noise.Next()) * Strike(t, 0.012);
    out[i] = static_cast<float>(thump + 0.35 * puff);
  }
  return out;
}

// A sad falling wobble: the pitch slides down more than two octaves while it trembles.
std::vector<float> SoundEffectSynthesizer::Die() const {
  /// Length in seconds; default 0.5.
  constexpr double kSeconds = 0.5;
  /// Pitch in Hz at the start and at the end of the fall.
  constexpr double kFromHz = 520.0;
  constexpr double kToHz = 110.0;
  /// Wobbles per second, and their depth as a share of the pitch.
  constexpr double kWobbleHz = 11.0;
  constexpr double kWobbleDepth = 0.07;
  const std::size_t count = SamplesFor(kSeconds);
  const EnvelopeShape shape{0.005, 0.1, 0.8, 0.15};
  Envelope envelope(shape, sampleRate_);
  Oscillator triangle(Waveform::Triangle, sampleRate_);
  Oscillator square(Waveform::Square, sampleRate_);
  BiquadFilter soften = BiquadFilter::LowPass(3000.0, kButterworthQ, sampleRate_);
  const std::size_t releaseAt = count - SamplesFor(shape.release);
  std::vector<float> out(count);
  envelope.NoteOn();
  for (std::size_t i = 0; i < count; ++i) {
    if (i == releaseAt) envelope.NoteOff();
    const double t = static_cast<double>(i) / sampleRate_;
    const double hz = Glide(kFromHz, kToHz, t / kSeconds) * (1.0 + kWobbleDepth * std::sin(kTwoPi * kWobbleHz * t));
    triangle.SetFrequency(hz);
    square.SetFrequency(hz);
    const float tone = 0.7f * triangle.Next() + 0.3f * square.Next();
    out[i] = soften.Process(tone) * envelope.Next();
  }
  return out;
}

// One knock on wood: a few low, quickly damped resonances and a short tap of noise.
void SoundEffectSynthesizer::AddKnock(std::vector<float>& out, double atSeconds, float level,
                                      std::uint64_t seed) const {
  struct Mode {
    double hz;
    double tau;
    double gain;
  };
  static constexpr Mode kModes[] = {{180.0, 0.035, 1.0}, {395.0, 0.022, 0.55}, {730.0, 0.012, 0.3}};
  NoiseSource noise(seed);
  BiquadFilter tap = BiquadFilter::BandPass(320.0, 1.5, sampleRate_);
  // Rings on to the end of the clip: stopping a resonance early would tick.
  const std::size_t start = SamplesFor(atSeconds);
  for (std::size_t i = 0; start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    double value = 0.8 * tap.Process(noise.Next()) * Strike(t, 0.006);
    for (const Mode& mode : kModes) value += mode.gain * std::sin(kTwoPi * mode.hz * t) * Strike(t, mode.tau);
    out[start + i] += static_cast<float>(level * value);
  }
}

// The door is shut: two dull knocks, the second softer.
std::vector<float> SoundEffectSynthesizer::PushDoor() const {
  /// Length in seconds, and the time of the second knock; defaults 0.34 and 0.14.
  constexpr double kSeconds = 0.34;
  constexpr double kSecondKnockSeconds = 0.14;
  std::vector<float> out(SamplesFor(kSeconds));
  AddKnock(out, 0.0, 1.0f, 0xD008ull);
  AddKnock(out, kSecondKnockSeconds, 0.75f, 0xD009ull);
  BiquadFilter dull = BiquadFilter::LowPass(2000.0, kButterworthQ, sampleRate_);
  for (float& s : out) s = dull.Process(s);
  return out;
}

// One struck metal bar: a fundamental and the bright, inharmonic overtones of a bar.
void SoundEffectSynthesizer::AddChime(std::vector<float>& out, double atSeconds, double hz,
                                      float level) const {
  struct Overtone {
    double ratio;
    double tau;
    double gain;
  };
  static constexpr Overtone kOvertones[] = {
      {1.0, 0.35, 1.0}, {2.0, 0.25, 0.2}, {2.76, 0.12, 0.35}, {5.40, 0.05, 0.12}};
  const std::size_t start = SamplesFor(atSeconds);
  for (std::size_t i = start; i < out.size(); ++i) {
    const double t = static_cast<double>(i - start) / sampleRate_;
    double value = 0.0;
    for (const Overtone& p : kOvertones) {
      value += p.gain * std::sin(kTwoPi * hz * p.ratio * t) * Strike(t, p.tau, 0.002);
    }
    out[i] += static_cast<float>(level * value);
  }
}

// The door opens: a bright rising chime, C E G high up.
std::vector<float> SoundEffectSynthesizer::OpenDoor() const {
  /// Length in seconds; default 0.95.
  constexpr double kSeconds = 0.95;
  /// Seconds at the end over which the ringing is faded out; default 0.25.
  constexpr double kTailSeconds = 0.25;
  std::vector<float> out(SamplesFor(kSeconds));
  AddChime(out, 0.0, NoteRenderer::FrequencyOf(84), 0.8f);   // C6
  AddChime(out, 0.08, NoteRenderer::FrequencyOf(88), 0.85f);  // E6
  AddChime(out, 0.16, NoteRenderer::FrequencyOf(91), 1.0f);   // G6
  // Let the ringing die out by the end rather than stop.
  const std::size_t tail = SamplesFor(kTailSeconds);
  for (std::size_t k = 0; k < tail; ++k) {
    const double left = static_cast<double>(k) / static_cast<double>(tail);
    out[out.size() - 1 - k] *= static_cast<float>(left * left);
  }
  return out;
}

std::vector<float> SoundEffectSynthesizer::WinGame() const {
  const std::vector<float> stereo = SongRenderer(sampleRate_).RenderOnce(WinJingle());
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

// A tiny tick: a high ping, a little body under it and a breath of hiss.
std::vector<float> SoundEffectSynthesizer::BtnClick() const {
  /// Length in seconds; default 0.03.
  constexpr double kSeconds = 0.03;
  const std::size_t count = SamplesFor(kSeconds);
  NoiseSource noise(0xC11Cull);
  BiquadFilter hiss = BiquadFilter::HighPass(3000.0, kButterworthQ, sampleRate_);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    const double ping = std::sin(kTwoPi * 2000.0 * t) * Strike(t, 0.004, 0.0005);
    const double body = 0.5 * std::sin(kTwoPi * 700.0 * t) * Strike(t, 0.007, 0.0005);
    const double breath = 0.4 * hiss.Process(noise.Next()) * Strike(t, 0.0015, 0.0003);
    out[i] = static_cast<float>(ping + body + breath);
  }
  return out;
}

}  // namespace tandem

#include "audio/NoteRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "audio/BiquadFilter.h"
#include "audio/Envelope.h"
#include "audio/NoiseSource.h"
#include "audio/Oscillator.h"

namespace tandem {
namespace {
/// Pitch a drum hit starts from and falls to, in Hz.
constexpr double kKickStartHz = 150.0;
constexpr double kKickEndHz = 45.0;
/// Seconds over which the kick's pitch falls.
constexpr double kKickSweepSeconds = 0.06;
/// Hz of the snare's drum-skin tone and of the centre of its rattle.
constexpr double kSnareToneHz = 190.0;
constexpr double kSnareRattleHz = 1800.0;
/// Hz above which the hi-hat's hiss is kept.
constexpr double kHiHatCutHz = 7000.0;
/// Seconds of the linear rise that starts every drum hit, against clicks.
constexpr double kHitAttackSeconds = 0.001;
/// A drum rings for its decay time, by when it is down to -40 dB; the last quarter of that
/// is faded to silence so the hit ends without a tick.
constexpr double kHitLengthInDecays = 1.0;
/// Share of a hit's length over which it fades out; default 0.25.
constexpr double kHitTailShare = 0.25;
/// Filter quality of a flat (Butterworth) response.
constexpr double kButterworthQ = 0.7071067811865476;
/// Samples between updates of a vibrato's pitch; at 44.1 kHz a 5 Hz wobble still moves smoothly.
constexpr std::size_t kVibratoUpdateSamples = 16;

/// Exponential fall reaching 1 % after `decay` seconds, behind a short rise, faded out
/// over the last quarter of a hit `length` samples long.
float HitLevel(std::size_t i, std::size_t length, double sampleRate, double decay) {
  const double t = static_cast<double>(i) / sampleRate;
  const double rise = std::min(1.0, t / kHitAttackSeconds);
  const double left = static_cast<double>(length - i) / (kHitTailShare * static_cast<double>(length));
  const double tail = std::min(1.0, left);
  return static_cast<float>(rise * tail * tail * std::exp(-4.605170185988091 * t / decay));
}
}  // namespace

double NoteRenderer::FrequencyOf(double key) { return 440.0 * std::exp2((key - 69.0) / 12.0); }

std::size_t NoteRenderer::SamplesFor(double seconds) const {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate_));
}

std::vector<float> NoteRenderer::Render(const Instrument& instrument, const ScoreNote& note,
                                        double heldSeconds, std::uint64_t noiseSeed) const {
  std::vector<float> samples;
  switch (instrument.kind) {
    case InstrumentKind::Tone:
      samples = Tone(instrument, note, heldSeconds);
      break;
    case InstrumentKind::Kick:
      samples = Kick(instrument);
      break;
    case InstrumentKind::Snare:
      samples = Snare(instrument, noiseSeed);
      break;
    case InstrumentKind::HiHat:
      samples = HiHat(instrument, noiseSeed);
      break;
  }
  const float level = instrument.gain * note.velocity;
  for (float& s : samples) s *= level;
  return samples;
}

std::vector<float> NoteRenderer::Tone(const Instrument& instrument, const ScoreNote& note,
                                      double heldSeconds) const {
  assert(note.key != ScoreNote::kUnpitched);
  const std::size_t held = SamplesFor(heldSeconds);
  std::vector<float> out(held + SamplesFor(instrument.envelope.release) + 1);
  Oscillator oscillator(instrument.waveform, sampleRate_);
  oscillator.SetPulseWidth(instrument.pulseWidth);
  Envelope envelope(instrument.envelope, sampleRate_);
  BiquadFilter filter = instrument.lowPassHz > 0.0
                            ? BiquadFilter::LowPass(instrument.lowPassHz, kButterworthQ, sampleRate_)
                            : BiquadFilter();
  const double baseKey = note.key + instrument.detuneCents / 100.0;
  const double baseHz = FrequencyOf(baseKey);
  const bool vibrato = instrument.vibratoHz > 0.0 && instrument.vibratoCents != 0.0;
  Oscillator wobble(Waveform::Sine, sampleRate_);
  // Advanced once per update, so it runs that many times faster per call.
  wobble.SetFrequency(instrument.vibratoHz * kVibratoUpdateSamples);
  const double wobbleOctaves = instrument.vibratoCents / 1200.0;
  oscillator.SetFrequency(baseHz);
  envelope.NoteOn();
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i == held) envelope.NoteOff();
    // The pitch wobble changes slowly, so it is updated every few samples only.
    if (vibrato && i % kVibratoUpdateSamples == 0) {
      oscillator.SetFrequency(baseHz * std::exp2(wobbleOctaves * wobble.Next()));
    }
    out[i] = filter.Process(oscillator.Next()) * envelope.Next();
  }
  return out;
}

std::vector<float> NoteRenderer::Kick(const Instrument& instrument) const {
  const double decay = instrument.envelope.decay;
  std::vector<float> out(SamplesFor(decay * kHitLengthInDecays));
  Oscillator body(Waveform::Sine, sampleRate_);
  const double fall = std::log(kKickEndHz / kKickStartHz);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = std::min(1.0, static_cast<double>(i) / sampleRate_ / kKickSweepSeconds);
    body.SetFrequency(kKickStartHz * std::exp(fall * t));
    out[i] = body.Next() * HitLevel(i, out.size(), sampleRate_, decay);
  }
  return out;
}

std::vector<float> NoteRenderer::Snare(const Instrument& instrument, std::uint64_t seed) const {
  const double decay = instrument.envelope.decay;
  std::vector<float> out(SamplesFor(decay * kHitLengthInDecays));
  Oscillator skin(Waveform::Triangle, sampleRate_);
  skin.SetFrequency(kSnareToneHz);
  NoiseSource noise(seed);
  BiquadFilter rattle = BiquadFilter::BandPass(kSnareRattleHz, 0.8, sampleRate_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float tone = skin.Next() * HitLevel(i, out.size(), sampleRate_, decay * 0.4);
    out[i] = 0.5f * tone + rattle.Process(noise.Next()) * HitLevel(i, out.size(), sampleRate_, decay);
  }
  return out;
}

std::vector<float> NoteRenderer::HiHat(const Instrument& instrument, std::uint64_t seed) const {
  const double decay = instrument.envelope.decay;
  std::vector<float> out(SamplesFor(decay * kHitLengthInDecays));
  NoiseSource noise(seed);
  BiquadFilter hiss = BiquadFilter::HighPass(kHiHatCutHz, kButterworthQ, sampleRate_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = hiss.Process(noise.Next()) * HitLevel(i, out.size(), sampleRate_, decay);
  }
  return out;
}

}  // namespace tandem

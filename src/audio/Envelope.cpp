/*
 * Computes a note's loudness one sample at a time as a small state machine. NoteOn starts a linear
 * attack, which hands over to an exponential decay that closes in on the sustain level and stays
 * there until NoteOff begins the release, which ends in Idle. Every stage writes level_, and
 * NoteOff reads it to know where to fade from.
 */
#include "audio/Envelope.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tandem {
namespace {
/// ln(100): after the decay time the excess over the sustain level is down to 1 %.
constexpr double kDecayTimeConstants = 4.605170185988091;

// At least one sample, since Next() divides by both counts.
int ToSamples(double seconds, double sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}
}  // namespace

Envelope::Envelope(const EnvelopeShape& shape, double sampleRate)
    : shape_(shape),
      attackSamples_(ToSamples(shape.attack, sampleRate)),
      releaseSamples_(ToSamples(shape.release, sampleRate)),
      decayFactor_(std::exp(-kDecayTimeConstants / (std::max(shape.decay, 1e-6) * sampleRate))) {
  assert(shape.sustain >= 0.0 && shape.sustain <= 1.0);
}

void Envelope::NoteOn() {
  stage_ = Stage::Attack;
  position_ = 0;
  level_ = 0.0;
}

void Envelope::NoteOff() {
  if (stage_ == Stage::Idle) return;
  stage_ = Stage::Release;
  position_ = 0;
  releaseStart_ = level_;
}

float Envelope::Next() {
  switch (stage_) {
    case Stage::Idle:
      level_ = 0.0;
      break;
    case Stage::Attack:
      // Counting before dividing makes the last attack sample exactly 1, where the decay takes
      // over.
      ++position_;
      level_ = static_cast<double>(position_) / attackSamples_;
      if (position_ >= attackSamples_) {
        stage_ = Stage::Decay;
        decayExcess_ = 1.0 - shape_.sustain;
      }
      break;
    case Stage::Decay:
      // With a sustain of 0.7 the excess starts at 0.3 and is down to 0.003 after the decay time.
      decayExcess_ *= decayFactor_;
      level_ = shape_.sustain + decayExcess_;
      break;
    case Stage::Release: {
      ++position_;
      // Quadratic fall: it reaches silence with zero slope, so the tail ends without a tick.
      const double left = 1.0 - static_cast<double>(position_) / releaseSamples_;
      level_ = releaseStart_ * left * left;
      if (position_ >= releaseSamples_) {
        stage_ = Stage::Idle;
        level_ = 0.0;
      }
      break;
    }
  }
  return static_cast<float>(level_);
}

}  // namespace tandem

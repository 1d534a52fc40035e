#pragma once

#include "audio/Envelope.h"
#include "audio/Oscillator.h"

namespace tandem {

/// Pitched tones follow their notes; the drums make one fixed sound per hit.
enum class InstrumentKind { Tone, Kick, Snare, HiHat };

/// How the notes of one voice sound and where they sit in the stereo mix.
struct Instrument {
  InstrumentKind kind = InstrumentKind::Tone;
  Waveform waveform = Waveform::Sine;
  /// Share of each square cycle spent high, in (0, 1); default 0.5.
  double pulseWidth = 0.5;
  /// Amplitude shape of a tone; for drums only the decay (seconds) is used.
  EnvelopeShape envelope;
  /// Hz above which a tone is softened; 0 (default) leaves it bright.
  double lowPassHz = 0.0;
  /// Hz of the pitch wobble; default 0 (none).
  double vibratoHz = 0.0;
  /// Depth of the pitch wobble in cents; default 0.
  double vibratoCents = 0.0;
  /// Cents the whole voice is tuned off pitch, for chorus-like doubling; default 0.
  double detuneCents = 0.0;
  /// Linear level of the voice in the mix; default 1.
  float gain = 1.0f;
  /// Stereo position from -1 (left) to 1 (right); default 0 (centre).
  float pan = 0.0f;
  /// Share of the voice fed into the song's echo, in [0, 1]; default 0.
  float echoSend = 0.0f;
};

}  // namespace tandem

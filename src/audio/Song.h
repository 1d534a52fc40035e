#pragma once

#include <string>
#include <vector>

#include "audio/Instrument.h"
#include "audio/ScoreNote.h"

namespace tandem {

/// One line of a song: an instrument and the notes it plays.
struct SongVoice {
  Instrument instrument;
  std::vector<ScoreNote> notes;
};

/// A ping-pong echo shared by the voices that send to it.
struct EchoSettings {
  /// Beats between repeats; default 0.75.
  double delayBeats = 0.75;
  /// Level of each repeat relative to the one before, in [0, 1); default 0.35.
  float feedback = 0.35f;
  /// Level of the first repeat relative to the sent signal; default 0.5.
  float wet = 0.5f;
};

/// A composed piece: its tempo, its length in bars and its voices.
struct Song {
  std::string name;
  /// Tempo in beats per minute.
  double bpm = 100.0;
  int beatsPerBar = 4;
  int bars = 1;
  std::vector<SongVoice> voices;
  EchoSettings echo;

  [[nodiscard]] double SecondsPerBeat() const { return 60.0 / bpm; }
  [[nodiscard]] double LengthBeats() const { return static_cast<double>(bars) * beatsPerBar; }
};

}  // namespace tandem

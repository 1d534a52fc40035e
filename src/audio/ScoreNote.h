#pragma once

namespace tandem {

/// One note of a composed line, placed in beats from the start of the song.
struct ScoreNote {
  /// Key of an unpitched hit (a drum), whose sound the instrument decides.
  static constexpr int kUnpitched = -1;

  /// Beat at which the note starts.
  double startBeat = 0.0;
  /// Length in beats for which the note is held.
  double beats = 1.0;
  /// MIDI key number (60 is middle C), or kUnpitched.
  int key = kUnpitched;
  /// Loudness factor in (0, 1]; 1 unless the note is marked.
  float velocity = 1.0f;
};

}  // namespace tandem

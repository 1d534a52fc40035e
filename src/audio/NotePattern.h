#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/ScoreNote.h"

namespace tandem {

/// What NotePattern::Parse made of a line of text.
struct ParsedPattern {
  std::vector<ScoreNote> notes;
  /// Beats the whole line covers, rests included.
  double beats = 0.0;
  /// Empty when the text was well formed; otherwise what is wrong and where.
  std::string error;
};

/// Reads a line of music written as text, so that songs stay short to write and read:
///
///   "C4:0.5 E4 G4:1 r:2 | C4+E4+G4:4 | x:1@0.5 x x x"
///
/// A token is a pitch (letter, optional # or b, octave), `r` for a rest or `x` for an
/// unpitched hit, `+` joining pitches sounded together, then optionally `:beats` (kept
/// for the following tokens until changed; 1 at the start) and `@velocity` (this token
/// only). `|` closes a bar, which must hold exactly beatsPerBar beats; so must the text
/// after the last `|`, if any.
class NotePattern {
 public:
  static ParsedPattern Parse(std::string_view text, int beatsPerBar);
  /// MIDI key of a pitch name such as "C4", "F#3" or "Bb2"; -1 when it is not one.
  static int KeyOf(std::string_view pitch);
};

}  // namespace tandem

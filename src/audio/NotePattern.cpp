/*
 * Turns a line of text into timed notes in one pass from left to right. Parse splits the text at
 * white space and keeps a running beat count that serves as each note's start and, measured from
 * the last bar line, as the check on bar length. KeyOf translates the pitch names. The first error
 * stops the pass, and the notes read before it stay in the result, so callers must look at the
 * error before using them.
 */
#include "audio/NotePattern.h"

#include <cmath>

#include "platform/DecimalText.h"

namespace tandem {
namespace {
/// Beats by which a bar may be off its length through rounding of fractional lengths.
constexpr double kBeatTolerance = 1e-9;

bool ParseNumber(std::string_view text, double& out) {
  return platform::ParseDecimal(text, out);
}

// Keeps empty pieces, so "C4+" yields "C4" and "", and the empty one is then rejected as a pitch.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::string Where(int bar, std::string_view token) {
  return " in bar " + std::to_string(bar) + " at \"" + std::string(token) + "\"";
}
}  // namespace

int NotePattern::KeyOf(std::string_view pitch) {
  // Octaves start at C, which is why A and B stand at 9 and 11 rather than below it.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') return -1;
  int semitone = kSemitones[pitch[0] - 'A'];
  std::size_t at = 1;
  if (pitch[at] == '#') {
    ++semitone;
    ++at;
  } else if (pitch[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one octave digit must remain; the size test comes first, so "C#" fails without a read
  // past its end.
  if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '9') return -1;
  // C4 gives 12 * 5 + 0 = 60 and Bb2 gives 12 * 3 + 10 = 46. The lowest result, Cb0, is 11, so -1
  // is free to mean failure.
  return 12 * (pitch[at] - '0' + 1) + semitone;
}

ParsedPattern NotePattern::Parse(std::string_view text, int beatsPerBar) {
  ParsedPattern result;
  double beats = 1.0;
  double barStart = 0.0;
  int bar = 1;
  auto closeBar = [&](std::string_view token) {
    const double inBar = result.beats - barStart;
    if (std::abs(inBar - beatsPerBar) > kBeatTolerance) {
      result.error = "bar holds " + std::to_string(inBar) + " beats, not " +
                     std::to_string(beatsPerBar) + Where(bar, token);
      return false;
    }
    // Starting from the actual sum keeps rounding in one bar out of the next bar's check.
    barStart = result.beats;
    ++bar;
    return true;
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    // Bar lines need white space around them too: "C4|" is read as one token and fails as a pitch.
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t') ++end;
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    if (token == "|") {
      if (!closeBar(token)) return result;
      continue;
    }

    std::string_view pitches = token;
    float velocity = 1.0f;
    if (const std::size_t at = pitches.find('@'); at != std::string_view::npos) {
      double value = 0.0;
      if (!ParseNumber(pitches.substr(at + 1), value) || value <= 0.0 || value > 1.0) {
        result.error = "velocity must be in (0, 1]" + Where(bar, token);
        return result;
      }
      velocity = static_cast<float>(value);
      pitches = pitches.substr(0, at);
    }
    if (const std::size_t colon = pitches.find(':'); colon != std::string_view::npos) {
      if (!ParseNumber(pitches.substr(colon + 1), beats) || beats <= 0.0) {
        result.error = "length must be a positive number of beats" + Where(bar, token);
        return result;
      }
      pitches = pitches.substr(0, colon);
    }

    if (pitches != "r") {
      for (const std::string_view pitch : SplitOn(pitches, '+')) {
        // "x" is told apart by its text, so the failure test below does not depend on the value of
        // kUnpitched.
        const int key = pitch == "x" ? ScoreNote::kUnpitched : KeyOf(pitch);
        if (pitch != "x" && key < 0) {
          result.error = "not a pitch: \"" + std::string(pitch) + "\"" + Where(bar, token);
          return result;
        }
        result.notes.push_back({result.beats, beats, key, velocity});
      }
    }
    // Advances once per token, after the chord's notes: "C4+E4:2 G4" starts C4 and E4 at 0 and G4
    // at 2.
    result.beats += beats;
  }
  // Text ending in "|" leaves nothing open here, and empty text is a valid line of 0 beats.
  if (result.beats - barStart > kBeatTolerance) closeBar("end");
  return result;
}

}  // namespace tandem

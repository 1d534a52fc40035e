#include "audio/NotePattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace tandem {
namespace {

struct ParseCase {
  const char* text;
  std::vector<ScoreNote> notes;
  double beats;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParsesLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsesLine, IntoNotesAtTheirBeats) {
  const ParsedPattern parsed = NotePattern::Parse(GetParam().text, 4);
  ASSERT_EQ(parsed.error, "");
  EXPECT_DOUBLE_EQ(parsed.beats, GetParam().beats);
  const std::vector<ScoreNote>& want = GetParam().notes;
  ASSERT_EQ(parsed.notes.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(parsed.notes[i].startBeat, want[i].startBeat) << "note " << i;
    EXPECT_DOUBLE_EQ(parsed.notes[i].beats, want[i].beats) << "note " << i;
    EXPECT_EQ(parsed.notes[i].key, want[i].key) << "note " << i;
    EXPECT_FLOAT_EQ(parsed.notes[i].velocity, want[i].velocity) << "note " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NotePattern, ParsesLine,
    ::testing::Values(
        // Middle C and A440 anchor the key numbers.
        ParseCase{"C4:2 A4", {{0, 2, 60, 1}, {2, 2, 69, 1}}, 4},
        // Sharps and flats, also across the octave boundary (Cb4 is B3, B#3 is C4).
        ParseCase{"F#3 Gb3 Cb4 B#3", {{0, 1, 54, 1}, {1, 1, 54, 1}, {2, 1, 59, 1}, {3, 1, 60, 1}}, 4},
        // A length carries on, also through a rest; a velocity is for its token only.
        ParseCase{"E5:0.5 r x@0.5 x:2.5", {{0.5 - 0.5, 0.5, 76, 1}, {1, 0.5, -1, 0.5f}, {1.5, 2.5, -1, 1}}, 4},
        // A chord starts all its notes together and takes its time once.
        ParseCase{"B3+D4+G4:3 C4:1 |", {{0, 3, 59, 1}, {0, 3, 62, 1}, {0, 3, 67, 1}, {3, 1, 60, 1}}, 4},
        ParseCase{"r:4 | C0:4 |", {{4, 4, 12, 1}}, 8}));

class RejectsLine : public ::testing::TestWithParam<const char*> {};

TEST_P(RejectsLine, WithAMessage) { EXPECT_NE(NotePattern::Parse(GetParam(), 4).error, ""); }

INSTANTIATE_TEST_SUITE_P(NotePattern, RejectsLine,
                         ::testing::Values("C4:3 |",           // short bar
                                         "C4:4 | D4:1 E4",   // short last bar without a bar line
                                         "C4:5",             // a note across the bar line
                                         "H4:4", "C44:4", "C:4", "c4:4",  // not pitches
                                         "C4:0 D4:4", "C4:-1 D4:5", "C4:x", "C4:4@0", "C4:4@1.5",
                                         "C4+r:4", ":4"));

}  // namespace
}  // namespace tandem

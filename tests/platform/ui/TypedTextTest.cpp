/*
 * Checks how TypedText cuts a string after a number of visible characters and how it counts them.
 * Both operations must agree on what a character is: a whole UTF-8 sequence counts as one, and
 * rich text tags count as none. The cut must also return balanced markup, so that a partly typed
 * text can be shown at any step.
 */
#include "platform/ui/TypedText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tandem::platform {
namespace {

struct CutCase {
  const char* text;
  bool rich;
  // Counts visible characters, not bytes; a count past the end gives the whole text.
  std::size_t count;
  const char* expected;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << '"' << c.text << "\" cut after " << c.count; }

class TypedTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TypedTextCut, ShowsWholeCharactersAndTags) {
  const CutCase c = GetParam();
  EXPECT_EQ(TypedText(c.text, c.rich).Prefix(c.count), c.expected);
}

// A tag that starts right at the cut is not opened, so "ab<b>cd</b>" after 2 is plain "ab" without
// an empty pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextCut,
    ::testing::Values(
        CutCase{"abcdef", true, 0, ""}, CutCase{"abcdef", true, 4, "abcd"}, CutCase{"abcdef", true, 99, "abcdef"},
        // Tags are kept whole, and tags still open at the cut are closed.
        CutCase{"<color=#ff0000>abc</color>def", true, 2, "<color=#ff0000>ab</color>"},
        CutCase{"<color=#ff0000>abc</color>def", true, 3, "<color=#ff0000>abc</color>"},
        CutCase{"<color=#ff0000>abc</color>def", true, 4, "<color=#ff0000>abc</color>d"},
        CutCase{"<b>abc</b>", true, 0, ""},
        CutCase{"<b><i>abc</i></b>d", true, 2, "<b><i>ab</i></b>"},
        CutCase{"ab<b>cd</b>", true, 2, "ab"},
        // Multi-byte characters are never split.
        CutCase{"Grüße, 世界!", true, 3, "Grü"}, CutCase{"Grüße, 世界!", true, 8, "Grüße, 世"},
        CutCase{"<b>ü</b>ß", true, 1, "<b>ü</b>"},
        // Without rich text, or where '<' opens no tag, the markup is ordinary text.
        CutCase{"<b>abc", false, 2, "<b"}, CutCase{"a<3 b", true, 3, "a<3"},
        CutCase{"a <b c", true, 4, "a <b"}));

struct CountCase {
  const char* text;
  bool rich;
  std::size_t visible;
};

// The mode is printed because the same text appears both as rich and as plain.
void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.text << (c.rich ? "\" rich" : "\" plain"); }

class TypedTextCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TypedTextCount, CountsWhatAReaderSees) {
  const CountCase c = GetParam();
  EXPECT_EQ(TypedText(c.text, c.rich).VisibleCount(), c.visible);
}

// Read as plain text, the colour example counts its markup too: 15 for the opening tag, 3, 8 for
// the closing tag and 3 make 29. A '<' that never becomes a tag still counts, as in "x<".
INSTANTIATE_TEST_SUITE_P(Cases, TypedTextCount,
                         ::testing::Values(CountCase{"", true, 0}, CountCase{"<color=#ff0000>abc</color>def", true, 6},
                                           CountCase{"<color=#ff0000>abc</color>def", false, 29},
                                           CountCase{"Grüße, 世界!", true, 10}, CountCase{"🙂x", true, 2},
                                           CountCase{"a<3 b", true, 5}, CountCase{"x<", true, 2}));

}  // namespace
}  // namespace tandem::platform

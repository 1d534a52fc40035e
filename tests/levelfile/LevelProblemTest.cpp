/*
 * Pins the one-line text of a problem: file first, then the object's id and quoted name where it
 * has them, then the message. The field is carried along but not printed separately.
 */
#include <gtest/gtest.h>

#include "levelfile/LevelProblem.h"

namespace tandem {
namespace {

TEST(LevelProblem, OneLineNamesFileObjectAndWhatIsWrong) {
  EXPECT_EQ((LevelProblem{"level-07.tmj", 12, "cage", "isPlayer1", "property isPlayer1 missing"})
                .ToString(),
            "error level-07.tmj: object 12 \"cage\": property isPlayer1 missing");
  EXPECT_EQ(
      (LevelProblem{"level-07.tmj", 12, "", "isPlayer1", "property isPlayer1 missing"}).ToString(),
      "error level-07.tmj: object 12: property isPlayer1 missing");
  EXPECT_EQ(
      (LevelProblem{"level-07.tmj", 0, "", "", "malformed JSON at line 3, column 5: x"}).ToString(),
      "error level-07.tmj: malformed JSON at line 3, column 5: x");
}

TEST(LevelProblem, ControlCharactersInNamesCannotBreakTheLine) {
  // The newline, byte 0x0a, comes out as the four characters \x0a, so one problem stays one line.
  EXPECT_EQ((LevelProblem{"level-01.tmj", 3, "two\nlines", "", "polygon is not convex"}).ToString(),
            "error level-01.tmj: object 3 \"two\\x0alines\": polygon is not convex");
}

}  // namespace
}  // namespace tandem

/*
 * Checks how the text of an input script becomes a list of timed button events, and which message
 * a malformed line gives. Good input is covered by one script that mixes comments, blank lines and
 * times out of order; bad input by a table with one faulty line per case.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace tandem {
namespace {

// The times stand in the file as 0.5, 1.2, 1.0, 1.2 and come out as 0.5, 1.0, 1.2, 1.2.
TEST(InputScript, ParsesEventsCommentsAndBlankLinesInTimeOrder) {
  std::string error;
  const auto script = InputScript::Parse(
      "# walk right, then jump\n"
      "0.50 right press\n"
      "\n"
      "1.2 jump press   # hold\n"
      "1.00 right release\n"
      "1.2 jump release\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& e = script->Events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].button, InputScript::Button::Right);
  EXPECT_DOUBLE_EQ(e[0].time.Value(), 0.5);
  EXPECT_EQ(e[1].line, 5);  // 1.00 comes before 1.2
  EXPECT_EQ(e[2].action, InputScript::Action::Press);
  EXPECT_EQ(e[3].action, InputScript::Action::Release);  // ties keep file order
}

struct BadLine {
  const char* text;
  const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The whole message is compared, so a change of wording in the parser has to be made in the table
// too.
TEST_P(InputScriptErrors, NameTheFileAndLine) {
  std::string error;
  EXPECT_FALSE(InputScript::Parse(GetParam().text, "level-01.txt", error));
  EXPECT_EQ(error, GetParam().error);
}

// "nan" needs a case of its own: common number parsers accept it, and a test for "less than 0" is
// false for it.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadLine{"0.5 up press\n", "level-01.txt:1: unknown button 'up' (expected left, right, jump or push)"},
        BadLine{"# ok\n0.5 jump hold\n", "level-01.txt:2: unknown action 'hold' (expected press or release)"},
        BadLine{"x jump press\n", "level-01.txt:1: time 'x' is not a number of seconds of 0 or more"},
        BadLine{"-1 jump press\n", "level-01.txt:1: time '-1' is not a number of seconds of 0 or more"},
        BadLine{"nan jump press\n", "level-01.txt:1: time 'nan' is not a number of seconds of 0 or more"},
        BadLine{"1 jump\n", "level-01.txt:1: expected \"TIME BUTTON ACTION\", e.g. \"0.50 right press\""}));

}  // namespace
}  // namespace tandem

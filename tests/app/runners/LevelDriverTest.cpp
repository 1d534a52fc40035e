#include "app/runners/LevelDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class LevelDriverTest : public test::GameFixture {
 protected:
  static InputScript Script(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "run.txt", error);
    EXPECT_TRUE(script) << error;
    return std::move(*script);
  }
};

// Fault pinned: a designer's reload built the level again but handed its first frame none
// of the script's events, so after every reload the script's opening press came a frame late.
TEST_F(LevelDriverTest, EveryBuildHandsItsFirstFrameTheScriptsOpeningPress) {
  Start({test::LevelSketch().Floor().Build()});
  std::ostringstream log;
  LevelDriver level(runtime_, &log);
  // The second build turns the characters back, so that each press shows.
  for (const auto& [press, facingRight] : {std::pair{"0.00 left press\n", false}, std::pair{"0.00 right press\n", true}}) {
    for (int frame = 0; frame < 12 && !level.ReadyToBuild(true); ++frame) runtime_.Frame(kFrame);
    level.Build(1, Script(press));
    ASSERT_NE(P1().FacingRight(), facingRight) << press;
    runtime_.Frame(kFrame);
    EXPECT_EQ(P1().FacingRight(), facingRight) << press << "was not in the build's first frame";
    level.AfterFrame();
  }
  EXPECT_EQ(log.str(), "0.00 s: level 1 built\n0.00 s: level 1 built\n");
}

}  // namespace
}  // namespace tandem

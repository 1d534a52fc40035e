#include "app/scripts/ScriptJitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tandem {
namespace {

InputScript Script(const char* text) {
  std::string error;
  auto script = InputScript::Parse(text, "s.txt", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(InputScript{});
}

TEST(ScriptJitter, MovesEveryEventWithinTheSpreadAndRepeatsForASeed) {
  const auto script = Script("1.0 right press\n2.0 jump press\n2.5 jump release\n4.0 right release\n5.0 push press\n");
  const auto a = ScriptJitter::Apply(script, platform::Seconds{0.05}, 42);
  const auto b = ScriptJitter::Apply(script, platform::Seconds{0.05}, 42);
  const auto c = ScriptJitter::Apply(script, platform::Seconds{0.05}, 43);
  ASSERT_EQ(a.Events().size(), script.Events().size());
  bool moved = false, differs = false;
  for (std::size_t i = 0; i < a.Events().size(); ++i) {
    // Each event keeps its place here: the events are further apart than twice the spread.
    const double d = a.Events()[i].time.Value() - script.Events()[i].time.Value();
    EXPECT_LE(std::abs(d), 0.05 + 1e-9) << "event " << i;
    EXPECT_EQ(a.Events()[i].button, script.Events()[i].button);
    EXPECT_DOUBLE_EQ(a.Events()[i].time.Value(), b.Events()[i].time.Value());
    moved = moved || std::abs(d) > 1e-6;
    differs = differs || a.Events()[i].time.Value() != c.Events()[i].time.Value();
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(differs);
}

// A release drawn earlier than its own press would leave the button held for the rest
// of the run; and a time before the level start means nothing.
TEST(ScriptJitter, KeepsEachControlInOrderAndNoTimeBeforeZero) {
  const auto script = Script("0.0 right press\n0.01 right release\n0.01 left press\n0.02 left release\n"
                             "0.02 jump press\n0.02 jump release\n");
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const auto moved = ScriptJitter::Apply(script, platform::Seconds{0.5}, seed);
    double arrows = 0, jump = 0;
    int arrowsPressed = 0;
    for (const auto& e : moved.Events()) {
      ASSERT_GE(e.time.Value(), 0.0);
      if (e.button == InputScript::Button::Jump) {
        ASSERT_GE(e.time.Value(), jump);
        jump = e.time.Value();
      } else {
        ASSERT_GE(e.time.Value(), arrows);
        arrows = e.time.Value();
        // Sorted by time, the arrows still alternate press, release, press, release.
        ASSERT_EQ(e.action == InputScript::Action::Press, arrowsPressed % 2 == 0) << "seed " << seed;
        ++arrowsPressed;
      }
    }
  }
}

TEST(ScriptJitter, ZeroSpreadChangesNothing) {
  const auto script = Script("0.5 right press\n1.5 right release\n");
  const auto same = ScriptJitter::Apply(script, platform::Seconds{0.0}, 9);
  ASSERT_EQ(same.Events().size(), 2u);
  EXPECT_DOUBLE_EQ(same.Events()[0].time.Value(), 0.5);
  EXPECT_DOUBLE_EQ(same.Events()[1].time.Value(), 1.5);
}

}  // namespace
}  // namespace tandem

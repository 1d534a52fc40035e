#include "app/OptionsApplier.h"

#include <gtest/gtest.h>

#include "characters/PlayerController.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayerOptions.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

class OptionsApplierTest : public test::ScreenFixture {
 protected:
  static bool MarkShown(PlayerController& character) {
    platform::GameObject& object = character.gameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      if (object.Child(i).Name() == OptionsApplier::kMarkName) return object.Child(i).ActiveInHierarchy();
    ADD_FAILURE() << "a character without a mark";
    return false;
  }
  void Choose(void (*change)(PlayerOptions&)) {
    PlayerOptions options = Progress().Options();
    change(options);
    Progress().SetOptions(options);
  }
};

// The stored options reach the game from the next frame, and at their defaults leave it as
// it was; the marks follow the switch on every level built after it, not only the one
// that was built when it was flipped.
TEST_F(OptionsApplierTest, TheChoicesReachTheGameAndTheMarksEveryLevelBuilt) {
  StartGame();
  Build(1);
  Frames(2);
  platform::Runtime& r = runtime_;
  EXPECT_EQ(r.Time().TimeScale(), 1.0);
  EXPECT_EQ(r.App().TextScale(), 1.0f);
  EXPECT_FALSE(r.App().ReducedMotion());
  EXPECT_FALSE(MarkShown(P1()));
  EXPECT_FALSE(MarkShown(P2()));

  Choose([](PlayerOptions& o) {
    o.assistSpeed = 60;
    o.textSize = 150;
    o.reducedMotion = true;
    o.characterMarks = true;
  });
  Frames(1);
  EXPECT_DOUBLE_EQ(r.Time().TimeScale(), 0.6);
  EXPECT_FLOAT_EQ(r.App().TextScale(), 1.5f);
  EXPECT_TRUE(r.App().ReducedMotion());
  EXPECT_TRUE(MarkShown(P1()));
  EXPECT_TRUE(MarkShown(P2()));
  // Sixty frames of 1/60 s at 60 %: 0.6 s of game time.
  const double before = r.Time().Now().Value();
  Frames(60);
  EXPECT_NEAR(r.Time().Now().Value() - before, 0.6, 1e-9);

  for (const int level : {2, 1}) {
    Build(level);
    Frames(30);
    EXPECT_TRUE(MarkShown(P1())) << "level " << level;
    EXPECT_TRUE(MarkShown(P2())) << "level " << level;
  }
  Choose([](PlayerOptions& o) { o.characterMarks = false; });
  Frames(1);
  EXPECT_FALSE(MarkShown(P1()));
  EXPECT_FALSE(MarkShown(P2()));
}

}  // namespace
}  // namespace tandem

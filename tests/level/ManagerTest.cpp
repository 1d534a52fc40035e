#include "level/Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "characters/CharacterAnimation.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "platform/scene/Application.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "presentation/ScrollTexture.h"
#include "progress/GameplayVariables.h"
#include "screens/EndgameUI.h"
#include "screens/IngameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/TransitionUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::GameFixture;
using test::LevelSketch;

// The levels are all alike, so whatever differs between two builds comes from the level number
// alone. The count must reach the highest number a test builds.
std::vector<LevelDescription> PlainLevels(int count) {
  std::vector<LevelDescription> levels;
  for (int i = 0; i < count; ++i) levels.push_back(LevelSketch().Floor().Build());
  return levels;
}

class ManagerTest : public GameFixture {
 protected:
  platform::GameObject& Tutorial() { return IngameUI::Instance()->tutorial->gameObject(); }
  // One flag per child, in child order, so the tables below can say by position which hint is on.
  std::vector<bool> TutorialChildren() {
    std::vector<bool> shown;
    for (std::size_t i = 0; i < Tutorial().ChildCount(); ++i) shown.push_back(Tutorial().Child(i).ActiveSelf());
    return shown;
  }
  float ScrollY() { return TheManager().ingameBG->gameObject().GetComponent<ScrollTexture>()->scrollY; }
  std::string BackgroundTexture() { return TheManager().ingameBG->material().texture.name; }
};

// The level is the number given to Build, and children holds the expected active flags in child
// order.
struct TutorialCase {
  int level;
  platform::Vector2 position;
  std::vector<bool> children;
};

// The fixture already has a base of its own, so the parameter comes in through the interface class
// instead of TestWithParam.
class ManagerTutorial : public ManagerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(ManagerTutorial, FirstLevelsPlaceTheOverlayByTheTable) {
  Start(PlainLevels(6));
  Build(GetParam().level);
  EXPECT_TRUE(Tutorial().ActiveSelf());
  EXPECT_EQ(IngameUI::Instance()->tutorial->AnchoredPosition(), GetParam().position);
  EXPECT_EQ(TutorialChildren(), GetParam().children);
}

INSTANTIATE_TEST_SUITE_P(Levels, ManagerTutorial,
                         ::testing::Values(TutorialCase{1, {0.0f, -29.0f}, {false, true, false, false}},
                                           TutorialCase{2, {-72.0f, 40.0f}, {true, false, false, false}},
                                           TutorialCase{3, {-72.0f, 0.0f}, {false, false, false, true}},
                                           TutorialCase{6, {-370.0f, 99.0f}, {false, false, true, false}}));

TEST_F(ManagerTest, OtherLevelsHideTheOverlayAndLeaveItsChildren) {
  Start(PlainLevels(5));
  Build(1);
  Build(4);
  EXPECT_FALSE(Tutorial().ActiveSelf());
  EXPECT_EQ(TutorialChildren(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(IngameUI::Instance()->tutorial->AnchoredPosition(), (platform::Vector2{0.0f, -29.0f}));
}

TEST_F(ManagerTest, HeldCharacterHintShowsOncePerInstallation) {
  Start(PlainLevels(7));
  Build(7);
  EXPECT_EQ(runtime_.Prefs().GetInt(GameplayVariables::passTutHeld), 1);
  EXPECT_TRUE(IngameUI::Instance()->tutHeldObj->ActiveSelf());
  EXPECT_FALSE(Tutorial().ActiveSelf());
  // The steps add up to 6.15 s, so 6.2 s ends just after the last one.
  RunFor(6.2);  // 2.8 + 1.1 + 1.25 + 1 s
  EXPECT_FALSE(IngameUI::Instance()->tutHeldObj->ActiveSelf());
  EXPECT_EQ(IngameUI::Instance()->tutHeld3Txt->Text(), "to free your love");
  // The preference is now 1, so the same level built again must not bring the hint back.
  Build(7);
  EXPECT_FALSE(IngameUI::Instance()->tutHeldObj->ActiveSelf());
}

// The groups are ten levels long, which the checks probe at their borders: (10 - 1) / 10 gives 0,
// (11 - 1) / 10 gives 1 and (40 - 1) / 10 gives 3. Group 0 scrolls with a negative sign, the
// others with a positive one.
TEST_F(ManagerTest, BackgroundGroupsAndScrollSign) {
  Start(PlainLevels(41));
  Build(10);
  EXPECT_EQ(BackgroundTexture(), "background-0");
  EXPECT_FLOAT_EQ(ScrollY(), -0.05f);
  Build(11);
  EXPECT_EQ(BackgroundTexture(), "background-1");
  EXPECT_FLOAT_EQ(ScrollY(), 0.05f);
  Build(40);
  EXPECT_EQ(BackgroundTexture(), "background-3");
  // Level 41 has no group of its own (four are shipped): a random one at every build,
  // and the sign follows the group drawn.
  std::set<std::string> seen;
  // Enough builds to see all four groups: with even, independent draws, the chance of missing one
  // is about 4 * 0.75^40, or 0.00004.
  for (int build = 0; build < 40; ++build) {
    Build(41);
    seen.insert(BackgroundTexture());
    EXPECT_FLOAT_EQ(ScrollY(), BackgroundTexture() == "background-0" ? -0.05f : 0.05f);
  }
  EXPECT_EQ(seen.size(), 4u);
}

// Each build has the window make the next level's art ahead (a new page's look costs a
// frame of 100 to 200 ms when first drawn): that level as its template builds it, and
// the background in the look of its own page. Past the last level, and past the shipped
// looks, whose draw is by lot, there is nothing certain to make.
TEST_F(ManagerTest, EachBuildAsksForTheNextLevelsArtWithItsPagesBackground) {
  std::vector<LevelDescription> levels = PlainLevels(41);
  levels[10] = LevelSketch().Floor().Barrier({0.0f, -9.0f}, {1.0f, 1.0f}).Build();
  Start(std::move(levels));
  std::vector<std::string> asked;  // per request: the root's name, what it shows
  runtime_.App().SetArtPreparer([&asked](const platform::Prefab& scene) {
    platform::Runtime preview{platform::Runtime::Scratch{}};
    const std::string root = scene.Instantiate(preview).Name();
    std::string shown;
    const platform::DrawList drawn = platform::DrawList::Build(preview);
    for (const platform::DrawList::Item& item : drawn.Items())
      if (item.picture.name == "barrier" || item.picture.name.starts_with("background-"))
        shown += (shown.empty() ? "" : " ") + item.picture.name;
    asked.push_back(root + ": " + shown);
  });
  Build(9);
  Build(10);
  Build(40);
  Build(41);
  runtime_.App().SetArtPreparer({});
  EXPECT_EQ(asked, (std::vector<std::string>{"Level 10: background-0", "Level 11: background-1 barrier",
                                             "Level 41: "}));
}

TEST_F(ManagerTest, LevelLabelUsesTheStoredLevel) {
  Start(PlainLevels(12));
  Build(12);
  EXPECT_EQ(IngameUI::Instance()->levelTxt->Text(), "LEVEL 12");
}

// Tear-down must bear being called before the first build and twice in a row. The characters and
// the door outlive it and are only made inactive, while the built level object can no longer be
// found.
TEST_F(ManagerTest, TearDownTwiceOnlyHides) {
  Start(PlainLevels(1));
  TheManager().RecycleEndGame();  // nothing built yet
  Build(1);
  Frames(2);
  TheManager().RecycleEndGame();
  TheManager().RecycleEndGame();
  Frames(1);
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_FALSE(P2().gameObject().ActiveSelf());
  EXPECT_FALSE(TheManager().door->gameObject().ActiveSelf());
  EXPECT_EQ(runtime_.Find("Level 1"), nullptr);
}

TEST_F(ManagerTest, TwoDeathsInOneFrameStartOneLoseSequence) {
  // Both characters stand on a barrier strip from the first step.
  Start({LevelSketch().Floor().Barrier({0.0f, -9.5f}, {20.0f, 1.0f}).Build()});
  Build(1);
  int lostPanels = 0;
  // A value of -1 means not seen yet, so each time is taken only once, at the first frame that
  // shows the event.
  double firstDeath = -1.0, lostAt = -1.0;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    if (firstDeath < 0 && !P1().gameObject().ActiveSelf()) firstDeath = session_.Elapsed().Value();
    if (lostAt < 0 && LoseGameUI::Instance()->gameObject().ActiveSelf()) {
      lostAt = session_.Elapsed().Value();
      ++lostPanels;
    }
  }
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_FALSE(P2().gameObject().ActiveSelf());
  EXPECT_TRUE(TheManager().endGame);
  ASSERT_GE(firstDeath, 0.0);
  // Both times are read after whole frames, so the half second may be off by one frame.
  EXPECT_NEAR(lostAt - firstDeath, 0.5, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "lost panel opened"), 1);
}

TEST_F(ManagerTest, LevelAfterALossStartsInControl) {
  Start({LevelSketch().Floor().Barrier({0.0f, -9.5f}, {20.0f, 1.0f}).Build(), LevelSketch().Floor().Build()});
  Build(1);
  // Longer than the half second of the lose sequence, so the loss is complete before the next
  // level is built.
  RunFor(1.0);
  ASSERT_TRUE(TheManager().endGame);
  Build(2);
  EXPECT_FALSE(TheManager().endGame);
  EXPECT_TRUE(P1().HasControl());
  EXPECT_TRUE(P2().HasControl());
  EXPECT_TRUE(P1().gameObject().ActiveSelf());
}

// A rebuild does not cancel a lose sequence that has begun: the panel still opens over the
// restarted level.
TEST_F(ManagerTest, LoseSequenceRunsToTheEndThroughARebuild) {
  Start({LevelSketch().Floor().Barrier({-2.0f, -9.5f}, {1.0f, 1.0f}).Build()});
  Build(1);
  Frames(3);  // first physics steps: the first character dies
  ASSERT_TRUE(TheManager().endGame);
  Build(1);  // restart within the half second
  RunFor(0.6);
  EXPECT_TRUE(LoseGameUI::Instance()->gameObject().ActiveSelf());
}

TEST_F(ManagerTest, EveryBuildSendsPlay) {
  Start(PlainLevels(2));
  // Cleared after Start, so that only the calls made by the builds are counted. Building level 1
  // again counts as a play of its own, which makes three.
  analytics_.Clear();
  Build(1);
  Build(1);
  Build(2);
  EXPECT_EQ(std::count(analytics_.Calls().begin(), analytics_.Calls().end(), "event Play"), 3);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

class SkinSwitch : public test::GameFixture {};

TEST_F(SkinSwitch, BothCharactersShowTheSkinAndATrialLeavesTheHomeDisplayAlone) {
  Start({test::LevelSketch().Floor().Build()});
  Build();
  auto shown = [](PlayerController& p) {
    std::vector<bool> v;
    for (const auto& skin : p.Skins()) v.push_back(skin.graphic->ActiveSelf());
    return v;
  };
  TheManager().SetStateCharacter(2, true);
  EXPECT_TRUE(TheManager().isTry);
  EXPECT_EQ(shown(P1()), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shown(P2()), (std::vector<bool>{false, false, true}));
  // Fault pinned: parameters and flipping went to the chosen skin's entries during a
  // trial, so the skin drawn never ran, jumped or turned. They go to what is drawn.
  EXPECT_EQ(P1().CurrentAnimation(), P1().Skins()[2].animation);
  EXPECT_EQ(P2().CurrentSprite(), P2().Skins()[2].sprite);
  TheManager().SetStateCharacter(7, false);  // no such skin: every graphic hidden
  EXPECT_FALSE(TheManager().isTry);
  EXPECT_EQ(shown(P1()), (std::vector<bool>{false, false, false}));
}

// Fault pinned: a skin worn on trial stood still and never turned (its animation and
// sprite were not the ones driven), and at the win the scene behind the result panel
// popped back to the chosen skin. The trial skin runs and turns, and stays drawn until
// the level is left.
TEST_F(SkinSwitch, ATrialSkinRunsTurnsAndStaysBehindTheResultPanelUntilTheLevelIsLeft) {
  Start({test::LevelSketch().Floor().Build(), test::LevelSketch().Floor().Build()});
  Build();
  Frames(2);
  TheManager().SetStateCharacter(2, true);
  Press(InputScript::Button::Left);
  RunFor(0.5);
  for (PlayerController* p : {&P1(), &P2()}) {
    const auto& trial = p->Skins()[2];
    EXPECT_TRUE(trial.sprite->FlipX()) << "facing left";
    EXPECT_EQ(CharacterAnimation::Shown(*trial.animation), CharacterMotion::Running);
  }
  Release(InputScript::Button::Left);
  Frames(1);

  EndgameUI::Instance()->OnStart();
  EXPECT_FALSE(TheManager().isTry) << "the trial is over";
  RunFor(1.0);
  EXPECT_TRUE(P1().Skins()[2].graphic->ActiveSelf());
  EXPECT_FALSE(P1().Skins()[0].graphic->ActiveSelf());
  ASSERT_TRUE(TransitionUI::Instance()->Request(true, eTypeTransition::EndGameToIngame));
  RunFor(1.0);
  EXPECT_EQ(TheManager().BuiltLevel(), 2);
  for (PlayerController* p : {&P1(), &P2()}) {
    EXPECT_TRUE(p->Skins()[0].graphic->ActiveSelf());
    EXPECT_FALSE(p->Skins()[2].graphic->ActiveSelf());
    EXPECT_EQ(p->CurrentSprite(), p->Skins()[0].sprite);
  }
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

// Fault pinned: the portal edges were the screen's edges, so on a screen wider than
// 16:9 (or a window widened later) portals stood out over the void beside the level.
class PortalEdges : public test::GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PortalEdges, AreTheLevelsEdgesWhateverTheScreen) {
  // Set before Start, so the manager already meets this screen when it works out its width.
  runtime_.Display().SetSize(GetParam().first, GetParam().second);
  Start({test::LevelSketch().Floor().Build()});
  // About 23.11 for every screen size, since the expected value takes nothing from the display.
  EXPECT_NEAR(TheManager().width, 13.0f * 16.0f / 9.0f, 1e-3f);
}

// One screen of exactly 16:9, one wider (about 2.37) and one narrower (about 1.33).
INSTANTIATE_TEST_SUITE_P(Screens, PortalEdges,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{1024, 768}));

class LevelBoundsTest : public test::GameFixture {};

// Fault pinned: a character that walked off the end of the floor fell forever, still under
// control, and no lost panel ever came.
TEST_F(LevelBoundsTest, ACharacterFallingOutOfTheLevelDiesByTheLoseSequence) {
  // The ground reaches from x = -4 to 4 with its top at y = -10, so walking left from a spawn at 0
  // leads over the edge with nothing below.
  Start({LevelSketch().Ground({0.0f, -11.0f}, {8.0f, 2.0f}).Spawns({0.0f, -9.1f}, {1.0f, -9.1f}, {3.0f, -8.0f}).Build()});
  Build(1);
  Frames(3);
  Press(InputScript::Button::Left);
  RunFor(4.0);
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_TRUE(LoseGameUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "lost panel opened"), 1);
}

// The platform has to decide the bounds here: its right edge is 10 + 4 / 2 = 12 and its top 5 +
// 0.5 / 2 = 5.25, both beyond the ground's 4 and -10. Downwards the sink height counts, not the
// height where the platform was placed; otherwise a character riding it down could leave the
// bounds and die.
TEST_F(LevelBoundsTest, BoundsReachAllTheWayASinkingPlatformGoes) {
  LevelSketch sketch;
  sketch.Ground({0.0f, -11.0f}, {8.0f, 2.0f});
  sketch.Add(LevelObjectKind::PlatformSpawn, {10.0f, 5.0f}, {4.0f, 0.5f});
  LevelDescription level = sketch.Build();
  platform::Vector2 min, max;
  level.Bounds(min, max);
  EXPECT_LE(min.y, LevelDescription::kSpawnedPlatformSinkHeight - LevelDescription::kBottomMargin);
  EXPECT_GE(max.x, 12.0f + LevelDescription::kSideMargin);
  EXPECT_GE(max.y, 5.25f + LevelDescription::kTopMargin);
}

}  // namespace
}  // namespace tandem

#include "app/scripts/ScriptTargets.h"

#include <gtest/gtest.h>

#include <string>

#include "app/panels/GameScreens.h"
#include "app/panels/ScreenBuild.h"
#include "app/panels/ScreenList.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class ScriptTargetsTest : public test::GameFixture {};

/// Every button name scripts have been written with; each must keep working.
constexpr const char* kNamesInUse[] = {
    "home.play",       "home.levels",    "home.settings",    "home.shop",      "ingame.left",    "ingame.right",
    "ingame.jump",     "ingame.push",    "ingame.home",      "ingame.restart", "ingame.skip",    "ingame.pause",
    "result.home",     "result.replay",  "result.next",      "result.banner",  "lost.menu",      "lost.restart",
    "shop.next",       "shop.prev",      "shop.select",      "shop.try",       "shop.close",     "offer.watch",
    "offer.close",     "reward.wear",    "reward.nothanks",  "video.close",    "levels.next",    "levels.prev",
    "levels.back",     "levels.1",       "levels.40",        "settings.music", "settings.sound", "settings.credits",
    "settings.close",  "credits.close",  "rate.1",           "rate.5",         "rate.star1",     "rate.star5",
    "rate.ok",         "rate.rate",      "rate.later",       "notice.ok",      "notice.close",   "notice.store",
    "pause.resume",    "pause.restart",  "pause.home",       "left",           "right",          "jump",
    "push"};

// Fault pinned: a renamed panel or button left its script name pointing at nothing, and
// only a play-through that used it would find out.
TEST_F(ScriptTargetsTest, EveryNameInUseFindsItsButtonUnderItsOwnScreen) {
  Start({test::LevelSketch().Floor().Build()});
  for (const char* name : kNamesInUse) {
    EXPECT_TRUE(ScriptTargets::IsButton(name)) << name;
    platform::Button* found = ScriptTargets::FindButton(runtime_, name);
    ASSERT_NE(found, nullptr) << name;
    const std::string full = ScriptTargets::FullButtonName(name);
    const ScreenRecord* screen = ScriptTargets::FindScreen(runtime_, full.substr(0, full.find('.')));
    ASSERT_NE(screen, nullptr) << name;
    const platform::Transform* up = &found->gameObject().transform();
    while (up != nullptr && up != &screen->gameObject().transform()) up = up->Parent();
    EXPECT_NE(up, nullptr) << name << " is not under its screen's panel";
  }
  for (const std::string_view screen : ScriptTargets::Screens())
    EXPECT_TRUE(screen == "loading" || ScriptTargets::FindScreen(runtime_, screen) != nullptr) << screen;
}

TEST(ScriptTargets, NamesOutsideTheScreensAreRefusedAtParse) {
  for (const char* name : {"levels.0", "levels.41", "levels.07", "levels.x", "rate.6", "rate.star0", "home.nope",
                           "attic.play", "home", ".play", "home.", "levels.#"})
    EXPECT_FALSE(ScriptTargets::IsButton(name)) << name;
  EXPECT_TRUE(ScriptTargets::IsScreen("rate"));
  EXPECT_FALSE(ScriptTargets::IsScreen(""));  // the overlay has no name
}

// A builder that forgets a button must not start a game whose keys and scripts point at
// nothing: the start stops and names what is missing.
TEST(ScriptTargetsDeathTest, AScreenBuiltWithoutAButtonStopsTheStartNamingIt) {
  EXPECT_DEATH(
      {
        platform::Runtime runtime;
        platform::GameObject& panel = runtime.CreateGameObject("HomePanel");
        platform::Button& play = runtime.CreateGameObject("PlayButton", &panel).AddComponent<platform::Button>();
        HomeScreen home;
        home.panel = &panel;
        home.play = &play;
        AttachScreen(std::move(home));
        RequireWholeScreens(runtime);
      },
      "without these buttons: home.levels home.shop home.settings");
}

}  // namespace
}  // namespace tandem

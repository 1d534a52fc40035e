/*
 * Checks what the screen registry reports to analytics at start-up and on quitting, and that a
 * second registry does not displace the first. The recorded calls are compared as plain text, so
 * both their wording and their order matter.
 */
#include "screens/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/storage/PreferenceStore.h"
#include "progress/GameplayVariables.h"
#include "screens/HomeUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class UIManagerTest : public test::GameFixture {
 protected:
  long Count(const std::string& call) {
    // Matches whole recorded strings, not parts of them.
    return std::count(analytics_.Calls().begin(), analytics_.Calls().end(), call);
  }
};

TEST_F(UIManagerTest, AFirstRunReportsANewUserAtLevelOneOnce) {
  Start({test::LevelSketch().Floor().Build()});
  const auto& calls = analytics_.Calls();
  const auto property = std::find(calls.begin(), calls.end(), "property lv_user=1");
  const auto newUser = std::find(calls.begin(), calls.end(), "event NewUser");
  ASSERT_NE(property, calls.end());
  ASSERT_NE(newUser, calls.end());
  // Both iterators point into the same list, so this checks that the level property is sent before
  // the event.
  EXPECT_LT(property, newUser);
  EXPECT_EQ(Count("event NewUser"), 1);
}

TEST_F(UIManagerTest, ALaterRunReportsNoNewUser) {
  // Must be stored before Start, since the first-run report is made during start-up.
  runtime_.Prefs().SetInt(GameplayVariables::isFirstPlay, 1);
  Start({test::LevelSketch().Floor().Build()});
  EXPECT_EQ(Count("event NewUser"), 0);
  EXPECT_EQ(Count("property lv_user=1"), 0);
}

TEST_F(UIManagerTest, QuittingReportsALoss) {
  Start({test::LevelSketch().Floor().Build()});
  // Drops the start-up calls, so the whole list can be compared below.
  analytics_.Clear();
  runtime_.NotifyQuit();
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Lose"}));
}

TEST_F(UIManagerTest, ASecondRegistryIsIgnoredAndThePanelsAreStillFoundThroughTheFirst) {
  Start({test::LevelSketch().Floor().Build()});
  UIManager* first = UIManager::instance;
  // Clearing the cached pointer makes HomeUI::Instance() search again while two registries have
  // been created.
  HomeUI::instance = nullptr;  // not yet looked up
  auto& second = runtime_.CreateGameObject("SecondRegistry").AddComponent<UIManager>();
  Frames(1);
  EXPECT_EQ(UIManager::instance, first);
  EXPECT_NE(&second, first);
  ASSERT_NE(HomeUI::Instance(), nullptr);
  EXPECT_EQ(&HomeUI::Instance()->gameObject(), first->homePanel);
}

}  // namespace
}  // namespace tandem

#include "app/ScriptTargets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class ScriptTargetsTest : public test::GameFixture {};

// Fault pinned: a renamed panel or button left its script name pointing at nothing, and
// only a play-through that used it would find out.
TEST_F(ScriptTargetsTest, EveryNameFindsItsPanelAndButtonInTheGame) {
  Start({test::LevelSketch().Floor().Build()});
  for (const auto& screen : ScriptTargets::Screens()) {
    if (std::string(screen.name) == "loading") continue;  // gone once the game scene is up
    EXPECT_NE(runtime_.Find(screen.panel), nullptr) << screen.name;
  }
  for (const auto& button : ScriptTargets::Buttons()) {
    std::string name = button.name;
    if (name.back() == '#') {
      const int last = name.rfind("levels.", 0) == 0 ? 40 : 5;
      for (int n : {1, last}) {
        const std::string numbered = name.substr(0, name.size() - 1) + std::to_string(n);
        EXPECT_NE(ScriptTargets::FindButton(runtime_, numbered), nullptr) << numbered;
      }
      EXPECT_EQ(ScriptTargets::FindButton(runtime_, name.substr(0, name.size() - 1) + std::to_string(last + 1)),
                nullptr)
          << name;
      continue;
    }
    platform::Button* found = ScriptTargets::FindButton(runtime_, name);
    ASSERT_NE(found, nullptr) << name;
    // Found under its own panel, not a same-named button of another one.
    const platform::GameObject* panel = runtime_.Find(button.panel);
    const platform::Transform* up = &found->gameObject().transform();
    while (up != nullptr && up != &panel->transform()) up = up->Parent();
    EXPECT_NE(up, nullptr) << name;
  }
}

}  // namespace
}  // namespace tandem

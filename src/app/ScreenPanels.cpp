/*
 * Tells which screens are open from a list of cached panel handles that matches
 * ScriptTargets::Screens() index for index. Panel() fills the handles when needed, OpenScreen()
 * adds the test for being shown, and OpenScreens() joins the names that pass.
 */
#include "app/ScreenPanels.h"

#include "app/ScriptTargets.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tandem {

ScreenPanels::ScreenPanels(const platform::Runtime& runtime)
    : runtime_(runtime), panels_(ScriptTargets::Screens().size()) {}

platform::GameObject* ScreenPanels::Panel(std::size_t screen) {
  if (platform::GameObject* panel = panels_[screen].Get()) return panel;
  if (runtime_.CreatedCount() == searchedAt_) return nullptr;
  searchedAt_ = runtime_.CreatedCount();
  // One search looks for every panel still missing, not just the one asked for, so asking after
  // the other screens costs no further search until the created count changes.
  const auto& screens = ScriptTargets::Screens();
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (!panels_[i]) panels_[i].Reset(runtime_.Find(screens[i].panel));
  return panels_[screen].Get();
}

platform::GameObject* ScreenPanels::OpenScreen(std::string_view name) {
  const auto& screens = ScriptTargets::Screens();
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i].name != name) continue;
    platform::GameObject* panel = Panel(i);
    return panel != nullptr && panel->ActiveInHierarchy() ? panel : nullptr;
  }
  return nullptr;
}

std::string ScreenPanels::OpenScreens() {
  std::string open;
  for (const auto& screen : ScriptTargets::Screens())
    if (OpenScreen(screen.name) != nullptr) open += (open.empty() ? "" : ", ") + std::string(screen.name);
  return open.empty() ? "nothing" : open;
}

}  // namespace tandem

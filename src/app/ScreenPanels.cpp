/*
 * Answers which screens are open from one cached handle per screen. OpenScreen turns a name into
 * an index, Record supplies the handle at that index, searching the scene if it must, and the
 * panel's active state is read afresh on each call.
 */
#include "app/ScreenPanels.h"

#include "app/scripts/ScriptTargets.h"
#include "app/panels/ScreenRecord.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem {

ScreenPanels::ScreenPanels(const platform::Runtime& runtime)
    : runtime_(runtime), records_(ScriptTargets::Screens().size()) {}

const ScreenRecord* ScreenPanels::Record(std::size_t screen) {
  if (const ScreenRecord* record = records_[screen].Get()) return record;
  if (runtime_.CreatedCount() == searchedAt_) return nullptr;
  searchedAt_ = runtime_.CreatedCount();
  const auto& screens = ScriptTargets::Screens();
  // Fills every empty slot, not just the one asked for: searchedAt_ is shared, so a slot skipped
  // here would stay null until another object is created.
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (!records_[i]) records_[i].Reset(ScriptTargets::FindScreen(runtime_, screens[i]));
  return records_[screen].Get();
}

platform::GameObject* ScreenPanels::OpenScreen(std::string_view name) {
  const auto& screens = ScriptTargets::Screens();
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i] != name) continue;
    const ScreenRecord* record = Record(i);
    // A screen not found and one found but hidden look the same to the caller.
    if (record == nullptr || !record->gameObject().ActiveInHierarchy()) return nullptr;
    return &record->gameObject();
  }
  return nullptr;
}

std::string ScreenPanels::OpenScreens() {
  std::string open;
  for (const std::string_view screen : ScriptTargets::Screens())
    if (OpenScreen(screen) != nullptr) open += (open.empty() ? "" : ", ") + std::string(screen);
  return open.empty() ? "nothing" : open;
}

}  // namespace tandem

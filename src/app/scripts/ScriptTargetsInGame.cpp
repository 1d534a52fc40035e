// The lookups of ScriptTargets in a running game; apart from its table of names, which
// the script parser (and its fuzz target, built without the engine) reads alone.
#include "app/scripts/ScriptTargets.h"

#include "app/panels/ScreenRecord.h"
#include "platform/scene/Runtime.h"

namespace tandem {

const ScreenRecord* ScriptTargets::FindScreen(const platform::Runtime& runtime, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const platform::Component* component : runtime.AllComponents())
    if (const auto* record = dynamic_cast<const ScreenRecord*>(component))
      if (!record->IsDestroyed() && record->Name() == name) return record;
  return nullptr;
}

platform::Button* ScriptTargets::FindButton(const platform::Runtime& runtime, std::string_view name) {
  const std::string full = FullButtonName(name);
  const std::size_t dot = full.find('.');
  if (dot == std::string::npos) return nullptr;
  const ScreenRecord* record = FindScreen(runtime, std::string_view(full).substr(0, dot));
  return record != nullptr ? record->Find(std::string_view(full).substr(dot + 1)) : nullptr;
}

std::string ScriptTargets::NameOf(const platform::Runtime& runtime, const platform::Button& button) {
  for (const platform::Component* component : runtime.AllComponents()) {
    const auto* record = dynamic_cast<const ScreenRecord*>(component);
    if (record == nullptr || record->IsDestroyed() || record->Name().empty()) continue;
    if (const std::string name = record->NameOf(button); !name.empty()) return std::string(record->Name()) + "." + name;
  }
  return "";
}

}  // namespace tandem

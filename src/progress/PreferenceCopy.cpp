/*
 * Copies each listed preference into a fresh in-memory store.
 */
#include "progress/PreferenceCopy.h"

#include "platform/storage/MemoryPreferenceStore.h"
#include "progress/GameplayVariables.h"

namespace tandem {

std::unique_ptr<platform::PreferenceStore> CopyToMemory(const platform::PreferenceStore& from) {
  auto copy = std::make_unique<platform::MemoryPreferenceStore>();
  for (const std::string_view key : GameplayVariables::all) {
    // Tried as a number first, then as text; a key with neither stays absent from the copy too.
    if (const auto number = from.GetInt(key)) {
      copy->SetInt(key, *number);
    } else if (const auto text = from.GetString(key)) {
      copy->SetString(key, *text);
    }
  }
  return copy;
}

}  // namespace tandem

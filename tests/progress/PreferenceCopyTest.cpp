#include "progress/PreferenceCopy.h"

#include <gtest/gtest.h>

#include "platform/storage/SqlitePreferenceStore.h"
#include "progress/GameplayVariables.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

// Fault pinned: `--level N` played on the player's real preference file, so a designer's
// win raised the player's BestLevel and sent "Win".
TEST(PreferenceCopy, StartsFromEveryStoredValueAndWritesNothingBack) {
  testing::TempFolder folder;
  const auto path = folder.Path() / "prefs.sqlite";
  {
    auto opened = platform::SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(opened.store);
    for (const std::string_view key : GameplayVariables::all) opened.store->SetInt(key, 3);
    opened.store->SetString(GameplayVariables::levelUnlock, "AQEAAAA=");
    auto copy = CopyToMemory(*opened.store);
    for (const std::string_view key : GameplayVariables::all) {
      if (key != GameplayVariables::levelUnlock) {
        EXPECT_EQ(copy->GetInt(key), 3) << key;
      }
    }
    EXPECT_EQ(copy->GetString(GameplayVariables::levelUnlock), "AQEAAAA=");
    copy->SetInt(GameplayVariables::bestLevel, 9);
    copy->DeleteKey(GameplayVariables::music);
  }
  auto reopened = platform::SqlitePreferenceStore::Open(path);
  EXPECT_EQ(reopened.store->GetInt(GameplayVariables::bestLevel), 3);
  EXPECT_EQ(reopened.store->GetInt(GameplayVariables::music), 3);
}

}  // namespace
}  // namespace tandem

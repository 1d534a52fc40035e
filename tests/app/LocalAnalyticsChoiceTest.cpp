#include "app/LocalAnalyticsChoice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/GameplayVariables.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

TEST(LocalAnalyticsChoice, TheLogGoesBesideThePreferenceFileOrIntoMemoryOrNowhere) {
  testing::TempFolder folder;
  const auto prefsFile = folder.Path() / "p.sqlite";
  platform::MemoryPreferenceStore prefs;

  auto beside = LocalAnalyticsChoice::Make(true, prefs, prefsFile);
  beside->LogEvent("Play");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "analytics.jsonl"));

  auto memory = LocalAnalyticsChoice::Make(true, prefs, std::nullopt);
  memory->LogEvent("Play");
  EXPECT_EQ(memory->MemoryLines().size(), 1u);

  std::filesystem::remove(folder.Path() / "analytics.jsonl");
  auto byCommandLine = LocalAnalyticsChoice::Make(false, prefs, prefsFile);
  byCommandLine->LogEvent("Play");
  prefs.SetInt(GameplayVariables::analytics, 0);
  auto bySetting = LocalAnalyticsChoice::Make(true, prefs, prefsFile);
  bySetting->LogEvent("Play");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "analytics.jsonl"));
  EXPECT_TRUE(byCommandLine->MemoryLines().empty());
  EXPECT_TRUE(bySetting->MemoryLines().empty());
}

TEST(LocalAnalyticsChoice, NoAnalyticsIsACommandLineSwitch) {
  std::string error;
  const auto off = CommandLine::Parse({"--no-analytics"}, error);
  ASSERT_TRUE(off) << error;
  EXPECT_FALSE(off->analytics);
  const auto on = CommandLine::Parse({}, error);
  ASSERT_TRUE(on) << error;
  EXPECT_TRUE(on->analytics);
}

}  // namespace
}  // namespace tandem

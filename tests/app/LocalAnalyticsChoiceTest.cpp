/*
 * Checks where the local analytics log ends up and how the command line sets analytics and sponsor
 * breaks. The log needs both the command-line flag and the stored setting to be on; the preference
 * file's path then decides between a file beside it and lines held in memory.
 */
#include "app/LocalAnalyticsChoice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "platform/storage/MemoryPreferenceStore.h"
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

  // Without a preference file there is no folder to write beside, so the line is kept in memory.
  auto memory = LocalAnalyticsChoice::Make(true, prefs, std::nullopt);
  memory->LogEvent("Play");
  EXPECT_EQ(memory->MemoryLines().size(), 1u);

  // The file from the first part has to go, or the check that neither switched-off log creates one
  // would fail.
  std::filesystem::remove(folder.Path() / "analytics.jsonl");
  auto byCommandLine = LocalAnalyticsChoice::Make(false, prefs, prefsFile);
  byCommandLine->LogEvent("Play");
  // Set only after `byCommandLine` was made and used, so each of the two logs is off for one
  // reason alone.
  prefs.SetInt(GameplayVariables::analytics, 0);
  auto bySetting = LocalAnalyticsChoice::Make(true, prefs, prefsFile);
  bySetting->LogEvent("Play");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "analytics.jsonl"));
  EXPECT_TRUE(byCommandLine->MemoryLines().empty());
  EXPECT_TRUE(bySetting->MemoryLines().empty());
}

TEST(LocalAnalyticsChoice, AnalyticsAndSponsorBreaksHaveCommandLineSwitches) {
  std::string error;
  const auto off = CommandLine::Parse({"--no-analytics"}, error);
  ASSERT_TRUE(off) << error;
  EXPECT_FALSE(off->analytics);
  const auto on = CommandLine::Parse({}, error);
  ASSERT_TRUE(on) << error;
  EXPECT_TRUE(on->analytics);
  EXPECT_FALSE(on->breakSeconds) << "the provider's own default applies";
  const auto quick = CommandLine::Parse({"--break-seconds", "1.5", "--break-load", "0"}, error);
  ASSERT_TRUE(quick) << error;
  EXPECT_EQ(quick->breakSeconds, 1.5);
  // A given 0 is a value of its own, distinct from the empty optional of a switch left out.
  EXPECT_EQ(quick->breakLoadSeconds, 0.0);
  EXPECT_FALSE(CommandLine::Parse({"--break-seconds", "-1"}, error));
  EXPECT_EQ(error, "--break-seconds needs a number of seconds from 0 to 3600, not '-1'");
}

}  // namespace
}  // namespace tandem

/*
 * Checks how a level gets its number from its file name, how a set of numbers is put into words,
 * and how a folder of levels is loaded by those numbers. The last test builds small folders and
 * runs both the loader and the level check over them, to hold the two to the same verdict and the
 * same lines. Two helpers bring their different interfaces into one shape for that comparison.
 */
#include "app/LevelNumbers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "levelfile/LevelCheck.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

TEST(LevelNumbers, ComeFromTheFileName) {
  // An empty optional means the name gives no number. Leading zeros don't matter, the range is 1
  // to 9999, and a sign, a space, a trailing letter, another extension or a capital L rules the
  // name out.
  const std::vector<std::pair<const char*, std::optional<int>>> cases = {
      {"level-05.tmj", 5},   {"level-5.tmj", 5},      {"level-0040.tmj", 40}, {"level-9999.tmj", 9999},
      {"level-0.tmj", {}},   {"level-10000.tmj", {}}, {"level-.tmj", {}},     {"level-5a.tmj", {}},
      {"level--5.tmj", {}},  {"level-+5.tmj", {}},    {"level-5.tmx", {}},    {"Level-5.tmj", {}},
      {"level-5.tmj~", {}},  {"level- 5.tmj", {}},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(LevelNumbers::FromFileName(name), number) << name;
}

// Three or more numbers in a row shrink to "A to B", while two stay separate. So 1, 2, 3, 7, 9,
// 10, 11 falls into the runs 1 to 3, 7 and 9 to 11, with "and" before the last.
TEST(LevelNumbers, AreDescribedForAPerson) {
  EXPECT_EQ(LevelNumbers::Describe({}), "no levels");
  EXPECT_EQ(LevelNumbers::Describe({3}), "level 3");
  EXPECT_EQ(LevelNumbers::Describe({1, 2}), "levels 1 and 2");
  EXPECT_EQ(LevelNumbers::Describe({1, 2, 3, 4}), "levels 1 to 4");
  EXPECT_EQ(LevelNumbers::Describe({1, 5, 7, 10}), "levels 1, 5, 7 and 10");
  EXPECT_EQ(LevelNumbers::Describe({1, 2, 3, 7, 9, 10, 11}), "levels 1 to 3, 7 and 9 to 11");
}

// Fault pinned: levels were numbered by their place in the folder, so a folder of
// levels 1, 5, 7 and 10 played level-05.tmj as level 2 and had no level 5.
TEST(LevelNumbers, AFolderWithGapsKeepsEachLevelAtItsNumber) {
  GameContent content;
  std::vector<std::string> problems;
  ASSERT_TRUE(ContentLoader::LoadLevels(tandem::testing::TestData() + "/levels/gaps", content, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(LevelNumbers::Of(content), (std::vector<int>{1, 5, 7, 10}));
  EXPECT_TRUE(LevelNumbers::Has(content, 5));
  // 6 lies in a gap, 11 past the last level and 0 below the range: being under the highest number
  // is not enough.
  EXPECT_FALSE(LevelNumbers::Has(content, 6));
  EXPECT_FALSE(LevelNumbers::Has(content, 11));
  EXPECT_FALSE(LevelNumbers::Has(content, 0));
}

TEST(LevelNumbers, TwoFilesOfOneNumberAreAnErrorAndOtherNamesANote) {
  GameContent content;
  std::vector<std::string> problems;
  EXPECT_FALSE(ContentLoader::LoadLevels(tandem::testing::TestData() + "/levels/same-number", content, problems));
  // The load fails, yet the content is filled, and the doubled level 3 is in it only once.
  EXPECT_EQ(LevelNumbers::Of(content), (std::vector<int>{1, 3}));
  const auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  // The text stops at "level-", so the check doesn't depend on which of the two files is named as
  // the other one.
  EXPECT_TRUE(has(": level 3 is also level-")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(has("note level-two.tmj: not played")) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

/// The lines the loader gives about a folder, and whether the game would start with it.
struct Loaded {
  // For the loader this is its return value; for the check, whether its status was `kAllGood`.
  bool starts;
  std::vector<std::string> lines;
};
Loaded Load(const std::filesystem::path& folder) {
  GameContent content;
  Loaded loaded;
  loaded.starts = ContentLoader::LoadLevels(folder, content, loaded.lines);
  return loaded;
}
/// The check's lines less those that say a level is fine.
Loaded Check(const std::filesystem::path& folder) {
  std::ostringstream out;
  Loaded checked;
  // The check writes to a stream and returns a status, so its text is split into lines afterwards
  // to match what the loader gives.
  checked.starts = LevelCheck::RunDirectory(folder, out) == LevelCheck::kAllGood;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("ok ") && !line.starts_with("warning ")) checked.lines.push_back(line);
  return checked;
}

TEST(LevelFolderCheck, SaysExactlyWhatTheLoaderDoesWithAFolder) {
  // Fault pinned: --check-levels --levels DIR said ok to level-1, level-01 and level-0001
  // side by side, which the game refuses, and to level-0 or level--5, which it skips.
  const std::filesystem::path good = std::filesystem::path(tandem::testing::SourceAssets()) / "levels" / "level-01.tmj";
  // A file name with the prefix "fifo:" asks for a named pipe instead of a copy of a good level.
  // `lines` holds what both sides must say, in that order.
  struct Case {
    const char* what;
    std::vector<const char*> files;
    bool starts;
    std::vector<std::string> lines;
  };
  // The expected lines follow the order of the names, not the order in `files`: level-0001 sorts
  // before level-01 and level-1, so it holds the number and the other two are reported against it.
  // Likewise level--5 comes before level-0, as '-' sorts before '0'.
  const Case cases[] = {
      {"one number three times", {"level-1.tmj", "level-01.tmj", "level-0001.tmj"}, false,
       {"error level-01.tmj: level 1 is also level-0001.tmj", "error level-1.tmj: level 1 is also level-0001.tmj"}},
      {"numbers outside the range", {"level-0.tmj", "level--5.tmj", "level-2.tmj"}, true,
       {"note level--5.tmj: not played; a level's file is named level-N.tmj, N from 1 to 9999",
        "note level-0.tmj: not played; a level's file is named level-N.tmj, N from 1 to 9999"}},
      {"a FIFO of a level's name", {"level-1.tmj", "fifo:level-2.tmj"}, true,
       {"note level-2.tmj: not played; it is a FIFO, not a regular file"}},
      {"nothing to play", {"level-0.tmj"}, false,
       {"note level-0.tmj: not played; a level's file is named level-N.tmj, N from 1 to 9999"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that files of one case can't clash with the numbers of the
    // next.
    const testing::TempFolder folder;
    for (const std::string name : c.files) {
      if (name.starts_with("fifo:"))
        ASSERT_EQ(::mkfifo((folder.Path() / name.substr(5)).c_str(), 0600), 0);
      else
        std::filesystem::copy_file(good, folder.Path() / name);
    }
    const Loaded loaded = Load(folder.Path());
    const Loaded checked = Check(folder.Path());
    EXPECT_EQ(loaded.starts, c.starts) << c.what;
    EXPECT_EQ(checked.starts, c.starts) << c.what;
    // Each side may add a line about the folder as a whole, in its own words. Those are dropped
    // here and below, so only the lines about single files are compared.
    std::vector<std::string> loaderLines;
    for (const auto& line : loaded.lines)
      if (!line.starts_with("error: no level files")) loaderLines.push_back(line);
    EXPECT_EQ(loaderLines, c.lines) << c.what;
    std::vector<std::string> checkLines;
    for (const auto& line : checked.lines)
      if (!line.starts_with("error " + folder.Path().string())) checkLines.push_back(line);
    EXPECT_EQ(checkLines, c.lines) << c.what;
  }
}

}  // namespace
}  // namespace tandem

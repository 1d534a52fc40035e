// Fault pinned: a folder holding only levels 1, 5, 7 and 10 numbered them 1 to 4, so
// `--level 5` was refused and --verify-solutions played level-05.tmj with level-02.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameCommands.h"
#include "level/LevelCheck.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

class GappedFolder : public ::testing::Test {
 protected:
  GappedFolder() {
    const std::filesystem::path shipped = std::filesystem::path(TANDEM_SOURCE_ASSETS) / "levels";
    for (const char* n : {"01", "05", "07", "10"})
      std::filesystem::copy_file(shipped / ("level-" + std::string(n) + ".tmj"),
                                 folder_.Path() / ("level-" + std::string(n) + ".tmj"));
  }

  int Run(std::vector<std::string> args) {
    args.push_back("--levels");
    args.push_back(folder_.Path().string());
    std::string error;
    const auto cl = CommandLine::Parse(args, error);
    EXPECT_TRUE(cl) << error;
    std::ostringstream out, err;
    const int status = cl ? GameCommands::Run(*cl, out, err) : -1;
    said_ = out.str() + err.str();
    return status;
  }

  testing::TempFolder folder_;
  std::string said_;
};

TEST_F(GappedFolder, ALevelIsFoundByTheNumberInItsFileName) {
  const std::string script = std::string(TANDEM_SOURCE_ASSETS) + "/solutions/level-05.txt";
  EXPECT_EQ(Run({"--headless", "--level", "5", "--script", script}), 0);
  EXPECT_NE(said_.find("0.00 s: level 5 built"), std::string::npos) << said_;
  EXPECT_NE(said_.find("result: won level 5"), std::string::npos) << said_;
}

TEST_F(GappedFolder, AMissingNumberIsRefusedWithTheNumbersThereAre) {
  EXPECT_EQ(Run({"--headless", "--level", "3"}), 2);
  EXPECT_NE(said_.find("there is no level 3 (levels 1, 5, 7 and 10)"), std::string::npos) << said_;
}

TEST_F(GappedFolder, EachLevelIsVerifiedWithItsOwnSolution) {
  EXPECT_EQ(Run({"--verify-solutions"}), 0) << said_;
  for (const char* line : {"level 1: won", "level 5: won", "level 7: won", "level 10: won", "4 passed, 0 failed"})
    EXPECT_NE(said_.find(line), std::string::npos) << line << "\n" << said_;
}

TEST_F(GappedFolder, TwoFilesForOneNumberAreAProblem) {
  std::filesystem::copy_file(folder_.Path() / "level-05.tmj", folder_.Path() / "level-5.tmj");
  EXPECT_EQ(Run({"--headless", "--level", "1"}), 1);
  EXPECT_NE(said_.find(": a second file for level 5; the first is level-0"), std::string::npos) << said_;
}

TEST(LevelNumber, ComesFromTheDigitsOfTheName) {
  EXPECT_EQ(LevelCheck::LevelNumber("a/level-05.tmj"), 5);
  EXPECT_EQ(LevelCheck::LevelNumber("level-40.tmj"), 40);
  EXPECT_EQ(LevelCheck::LevelNumber("level-5b.tmj"), std::nullopt);
  EXPECT_EQ(LevelCheck::LevelNumber("level-.tmj"), std::nullopt);
  EXPECT_EQ(LevelCheck::LevelNumber("level-9999999.tmj"), std::nullopt);
}

}  // namespace
}  // namespace tandem

/*
 * Runs the level checker over fixture maps, over maps written into temporary folders and over the
 * shipped levels, and compares its exit code and printed lines with the expected ones. The report
 * goes to a string stream, so a test can split it into lines and look at the part it is about. Run
 * takes explicit paths and RunDirectory a folder. Errors give kProblems, while warnings alone
 * leave the code at kAllGood.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levelfile/LevelCheck.h"
#include "levelfile/TestMaps.h"
#include "levelfile/TiledLevelReader.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

using test::LevelData;

// An empty folder for the running test, deleted with the object. The path is made from just the
// seed and the test's name, so a second object alive in the same test would empty the first one's
// folder.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("tandem-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left files under the same path, and they would be found as
    // extra levels.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code, remove_all reports a file system failure there instead of throwing out
    // of the destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  void Touch(const std::string& name) const { std::ofstream(path_ / name) << "{}"; }

 private:
  std::filesystem::path path_;
};

TEST(LevelCheck, PrintsOkForGoodMapsAndEveryProblemOfBadOnes) {
  std::ostringstream out;
  const int code =
      LevelCheck::Run({LevelData("good/obstacles.tmj"), LevelData("broken/many-problems.tmj"),
                       LevelData("good/geometry.tmj")},
                      out);
  EXPECT_EQ(code, LevelCheck::kProblems);
  // These fixtures are open at their edges; the warnings about it are another test's.
  std::string text;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("warning ")) text += line + '\n';
  EXPECT_THAT(text, ::testing::StartsWith("ok obstacles.tmj\nerror many-problems.tmj: object 12"));
  EXPECT_THAT(text, ::testing::EndsWith("error many-problems.tmj: no SpawnCharacter2 object\n"
                                        "ok geometry.tmj\n"));
  // One ok line for each good map and four errors for the broken one: 1 + 4 + 1 = 6.
  EXPECT_EQ(std::ranges::count(text, '\n'), 6);
}

TEST(LevelCheck, AllGoodIsExitCodeZeroEvenWithAWarning) {
  std::ostringstream out;
  EXPECT_EQ(LevelCheck::Run({LevelData("good/geometry.tmj")}, out), LevelCheck::kAllGood);
  EXPECT_THAT(out.str(), ::testing::StartsWith("ok geometry.tmj\nwarning geometry.tmj: a character can get out"));
}

// Fault pinned: a portal left out of the map's obstacles list is never moved beyond the
// screen edge, and the check said nothing of it.
TEST(LevelCheck, WarnsOfEachPortalTheObstaclesListLeavesOut) {
  struct Case {
    const char* name;
    const char* obstacles;  // the map's property; null for none (every obstacle, in file order)
    std::vector<std::string> warnings;
  };
  const std::string leftOut =
      ": a portal left out of the map's obstacles list stays where it is drawn instead of standing beyond the "
      "screen edge; add its id to the list";
  for (const auto& [name, obstacles, warnings] : {
           Case{"no list", nullptr, {}},
           Case{"both listed", "6, 5", {}},
           Case{"one left out", "5", {"warning level-01.tmj: object 6" + leftOut}},
           Case{"an empty list", "",
                {"warning level-01.tmj: object 5 \"left portal\"" + leftOut, "warning level-01.tmj: object 6" + leftOut}},
       }) {
    using test::MapObject;
    auto left = MapObject(5, "Portal", test::PixelX(-23.5), test::PixelY(-4), 32, 128);
    left["name"] = "left portal";
    left["properties"] = nlohmann::json::array({test::Property("isLeft", "bool", true)});
    auto right = MapObject(6, "Portal", test::PixelX(23.5), test::PixelY(-4), 32, 128);
    right["properties"] = nlohmann::json::array({test::Property("isLeft", "bool", false)});
    auto map = test::MapWith(nlohmann::json::array({left, right}));
    if (obstacles != nullptr) map["properties"] = nlohmann::json::array({test::Property("obstacles", "string", obstacles)});
    // Made anew for each case: the path is the same every time, so one case's folder must be gone
    // before the next writes its map.
    const TempFolder folder;
    std::ofstream(folder.Path() / "level-01.tmj") << map.dump();
    std::ostringstream out;
    EXPECT_EQ(LevelCheck::Run({folder.Path() / "level-01.tmj"}, out), LevelCheck::kAllGood) << name << '\n' << out.str();
    std::vector<std::string> said;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.find("portal") != std::string::npos) said.push_back(line);
    EXPECT_EQ(said, warnings) << name;
  }
}

TEST(LevelCheck, NothingToCheckIsAProblem) {
  std::ostringstream out;
  EXPECT_EQ(LevelCheck::Run({}, out), LevelCheck::kProblems);
  EXPECT_EQ(out.str(), "error: no level files to check\n");

  const TempFolder empty;
  std::ostringstream folderOut;
  EXPECT_EQ(LevelCheck::RunDirectory(empty.Path(), folderOut), LevelCheck::kProblems);
  EXPECT_EQ(folderOut.str(), "error " + empty.Path().string() + ": no level-*.tmj files\n");
}

TEST(LevelCheck, FindsLevelMapsInLevelOrder) {
  const TempFolder folder;
  // Sorted as text, level-10 and level-100 would come before level-9; the number decides instead.
  // A name without digits, another extension or a suffix after .tmj keeps a file out.
  for (const char* name : {"level-10.tmj", "level-9.tmj", "level-02.tmj", "level-100.tmj",
                           "other.tmj", "level-03.txt", "level-.tmj", "level-01.tmj.bak"}) {
    folder.Touch(name);
  }
  // A matching name is not enough: a folder called level-04.tmj must not be listed.
  std::filesystem::create_directory(folder.Path() / "level-04.tmj");
  std::vector<std::string> names;
  for (const auto& path : LevelCheck::FindLevelFiles(folder.Path())) {
    names.push_back(path.filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("level-02.tmj", "level-9.tmj", "level-10.tmj",
                                            "level-100.tmj"));
}

TEST(LevelCheck, ShippedLevelsAreAllGood) {
  std::ostringstream out;
  const std::filesystem::path levels = std::filesystem::path(tandem::testing::SourceAssets()) / "levels";
  EXPECT_EQ(LevelCheck::RunDirectory(levels, out), LevelCheck::kAllGood) << out.str();
  // The ok lines stand directly one after the other, so a warning about level 1, which would be
  // printed between them, fails this too.
  EXPECT_THAT(out.str(),
              ::testing::StartsWith("ok level-01.tmj: played as level 1\nok level-02.tmj: played as level 2\n"));
}

}  // namespace
}  // namespace tandem

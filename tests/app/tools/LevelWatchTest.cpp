/*
 * Checks that a level file edited on disk is picked up once per settled save, and that a bad one
 * yields problem lines instead of a level. The fixture changes a real file and polls
 * LevelFileWatch with a time it moves by hand, so no test has to sleep. The last test covers the
 * other end, where LevelFileNotice turns such problem lines into a short text for display.
 */
#include "app/tools/LevelWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetPaths.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using Clock = LevelFileWatch::Clock;

// Works on a copy of a real level in a temporary folder, so saves and removals leave the original
// alone.
class LevelFileWatchTest : public ::testing::Test {
 protected:
  LevelFileWatchTest() { std::filesystem::copy_file(AssetPaths::Levels() / "level-01.tmj", file_); }

  /// Polls as the frames do, `polls` times one interval apart; the changes taken.
  std::vector<LevelFileWatch::Change> Poll(LevelFileWatch& watch, int polls) {
    std::vector<LevelFileWatch::Change> changes;
    for (int i = 0; i < polls; ++i) {
      // Time moves before the poll, so that each poll falls a full interval after the last and is
      // not turned away as too early.
      now_ += LevelFileWatch::kPollInterval;
      if (auto change = watch.Poll(now_)) changes.push_back(std::move(*change));
    }
    return changes;
  }
  /// Writes the map again as an editor's save does: a new file put in place.
  void Save(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is
    // written out before the rename puts it in place.
    std::ofstream(folder_.Path() / "saving.tmj") << text;
    std::filesystem::rename(folder_.Path() / "saving.tmj", file_);
  }
  [[nodiscard]] std::string Map() const {
    std::ifstream in(AssetPaths::Levels() / "level-01.tmj");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay declared before file_, whose initialiser asks it for the path; members are
  // initialised in order of declaration.
  testing::TempFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "level-01.tmj";
  Clock::time_point now_{};
};

TEST_F(LevelFileWatchTest, ASaveIsTakenOnceItHoldsStillAndOnlyOnce) {
  LevelFileWatch watch(file_, 1);
  EXPECT_TRUE(Poll(watch, 5).empty());  // nothing changed
  // Trailing spaces change the file but leave it valid JSON, so the level must still load.
  Save(Map() + " ");
  EXPECT_TRUE(watch.Poll(now_ += LevelFileWatch::kPollInterval) == std::nullopt);  // seen changing
  Save(Map() + "  ");  // written again before it settled
  EXPECT_TRUE(watch.Poll(now_ += LevelFileWatch::kPollInterval) == std::nullopt);
  // Polls come no faster than the interval, whatever the frame rate.
  EXPECT_TRUE(watch.Poll(now_ + LevelFileWatch::kPollInterval / 2) == std::nullopt);
  // This starts from the last full interval, as the half-interval poll left now_ alone. Five polls
  // leave room to settle and would also show a second report of the same save.
  const auto changes = Poll(watch, 5);
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_TRUE(changes[0].level) << changes[0].checked.at(0);
  EXPECT_TRUE(changes[0].level->Valid());
  EXPECT_EQ(changes[0].checked, std::vector<std::string>{"ok level-01.tmj"});
  EXPECT_GT(changes[0].savedAt, 0);
}

TEST_F(LevelFileWatchTest, ABadSaveOrAMissingFileGivesTheCheckersLinesAndNoLevel) {
  // One watch lives through the three bad states and the final good save, so each is a change from
  // the one before, and a failure must not stop the watching.
  LevelFileWatch watch(file_, 1);
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* problem;
  };
  for (const Case& c : {Case{"half a file", [this] { Save(Map().substr(0, 300)); }, "error level-01.tmj"},
                        Case{"gone", [this] { std::filesystem::remove(file_); }, "cannot open the file"},
                        Case{"not a map", [this] { Save("[]"); }, "error level-01.tmj"}}) {
    c.change();
    const auto changes = Poll(watch, 4);
    ASSERT_EQ(changes.size(), 1u) << c.what;
    EXPECT_FALSE(changes[0].level) << c.what;
    ASSERT_FALSE(changes[0].checked.empty()) << c.what;
    EXPECT_NE(changes[0].checked[0].find(c.problem), std::string::npos) << c.what << ": " << changes[0].checked[0];
  }
  Save(Map());  // and a good save after them is taken again
  const auto changes = Poll(watch, 4);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].level);
}

TEST(LevelFileNotice, ShowsTheFirstProblemsAndCountsTheRest) {
  platform::Runtime runtime;
  auto& notice = runtime.CreateGameObject("Notice").AddComponent<LevelFileNotice>();
  EXPECT_TRUE(notice.Text().empty());
  // Six problems against room for four give "... and 2 more". The control byte in the second must
  // come out as the visible characters \x1b, not act on a terminal.
  notice.Show({"error a", "error b\x1b[2J", "error c", "error d", "error e", "error f"});
  const std::vector<std::string> want = {"Not reloaded, so the last good version plays on:", "error a",
                                         "error b\\x1b[2J", "error c", "error d", "... and 2 more"};
  EXPECT_EQ(notice.Text(), want);
  notice.Show({});
  EXPECT_TRUE(notice.Text().empty());
}

}  // namespace
}  // namespace tandem

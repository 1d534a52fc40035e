/*
 * Plays the progress component and its saving notice together and reads the labels drawn on a
 * recording GUI. Most tests use a real SQLite file, and a second connection holds its write lock
 * to make saves fail; one uses a memory store that reports a problem itself. Time advances in
 * fixed frames through Play, so the delay before the notice and the retry of writes are exact.
 */
#include "progress/SavingNotice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/headless/RecordingGui.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

constexpr platform::Seconds kFrame{1.0 / 60.0};

class SavingNoticeTest : public ::testing::Test {
 protected:
  // Both components sit on one object. The single frame at the end lets the load and its first-run
  // writes finish before a test takes the lock.
  void Start(std::unique_ptr<platform::PreferenceStore> prefs) {
    runtime_ = std::make_unique<platform::Runtime>();
    runtime_->SetPreferenceStore(std::move(prefs));
    runtime_->SetGui(&gui_);
    auto& object = runtime_->CreateGameObject("GameController");
    controller_ = &object.AddComponent<GameController>();
    notice_ = &object.AddComponent<SavingNotice>();
    Play(kFrame);
  }

  void Play(platform::Seconds duration) {
    // Runs whole frames, rounding a part of one up. Labels are cleared before each frame, so
    // Shown() gives those of the last frame alone.
    for (platform::Seconds t{}; t < duration; t += kFrame) {
      gui_.Clear();
      runtime_->Frame(kFrame);
    }
  }

  [[nodiscard]] std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& label : gui_.Labels()) texts.push_back(label.text);
    return texts;
  }

  // Declared before path_, whose initializer calls it.
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_.Path() / "prefs.sqlite";
  platform::RecordingGui gui_;
  std::unique_ptr<platform::Runtime> runtime_;
  GameController* controller_ = nullptr;
  SavingNotice* notice_ = nullptr;
};

// Fault pinned: a win written while another process held the write lock was lost without
// a word (BestLevel stayed 2 after level 3 was won).
TEST_F(SavingNoticeTest, WinWrittenUnderAHeldLockLandsLaterAndTheNoticeComesAndGoes) {
  Start(platform::SqlitePreferenceStore::Open(path_).store);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without writing anything, and keeps it until the
  // ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  controller_->SetLevelPlay(3);
  Play(SavingNotice::kShowAfter * 0.5);
  EXPECT_THAT(Shown(), ::testing::IsEmpty()) << "a short lock shows nothing";
  // Now one and a half times kShowAfter has passed since the failed write, so the notice is due.
  Play(SavingNotice::kShowAfter);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Progress is not being saved: another program is holding the "
                                              "preferences file " + path_.string() + " locked"));

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Two intervals leave room for a retry after the lock is released; the win is not set again by
  // the test.
  Play(SavingNotice::kRetryInterval * 2.0);
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
  // Destroys the store with its runtime, so the values below are read from the file through a new
  // connection.
  runtime_.reset();

  const auto reopened = platform::SqlitePreferenceStore::Open(path_);
  EXPECT_EQ(reopened.store->GetInt(GameplayVariables::bestLevel), 3);
  EXPECT_EQ(reopened.store->GetInt(GameplayVariables::levelPlay), 3);
}

TEST_F(SavingNoticeTest, AStoreThatStandsInForARefusedFileSaysWhy) {
  auto prefs = std::make_unique<platform::MemoryPreferenceStore>();
  prefs->SetSavingProblem("preferences file x is not a Tandem preferences file");
  Start(std::move(prefs));
  // No write has to fail here: the problem reported by the store is enough, once the usual delay
  // is over.
  Play(SavingNotice::kShowAfter + kFrame);
  EXPECT_THAT(Shown(), ::testing::ElementsAre(
                           "Progress is not being saved: preferences file x is not a Tandem preferences file"));
}

TEST_F(SavingNoticeTest, AtQuitAWriteThatFailedThisVeryFrameShowsAtOnce) {
  // The window shows this over its last frame when the game quits with writes unsaved:
  // the notice must not wait out its usual second.
  Start(platform::SqlitePreferenceStore::Open(path_).store);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  controller_->SetLevelPlay(3);
  notice_->ShowAtOnce();
  gui_.Clear();
  // Called directly, with no frame since the failed write, so the notice cannot owe its appearance
  // to elapsed time.
  notice_->OnGui(gui_);
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Progress is not being saved: another program is holding the "
                                              "preferences file " + path_.string() + " locked"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(SavingNoticeTest, NothingIsShownWhileWritesLand) {
  Start(platform::SqlitePreferenceStore::Open(path_).store);
  controller_->SetLevelPlay(2);
  Play(SavingNotice::kShowAfter * 2.0);
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tandem

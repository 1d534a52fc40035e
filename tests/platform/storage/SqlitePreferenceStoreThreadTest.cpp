#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/storage/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

namespace fs = std::filesystem;

/// The value under `key` in the main file alone, as a copy without its log holds it.
std::optional<int> InMainFile(const fs::path& path, const fs::path& scratch, const std::string& key) {
  fs::copy_file(path, scratch, fs::copy_options::overwrite_existing);
  fs::remove(fs::path(scratch.string() + "-wal"));
  sqlite3* db = nullptr;
  sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<int> value;
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// A window's level load checkpoints on a worker with a connection of its own, while the
// frame thread goes on writing: what was written before reaches the main file, nothing
// written meanwhile is lost, and a second start while one runs is harmless. Also run
// under ThreadSanitizer.
TEST(SqlitePreferenceStoreCheckpoint, OnAWorkerPutsWritesIntoTheMainFileWhileWritesGoOn) {
  const testing::TempFolder folder;
  const fs::path path = folder.Path() / "prefs.sqlite";
  constexpr int kWrites = 200;
  {
    auto opened = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(opened.persistent);
    PreferenceStore& store = *opened.store;
    ASSERT_TRUE(store.SetInt("BestLevel", 7));
    store.StartCheckpoint();
    store.StartCheckpoint();
    for (int i = 0; i < kWrites; ++i) {
      store.SetInt("k" + std::to_string(i), i);
      if (i % 50 == 0) store.StartCheckpoint();
    }
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i)), i);
    // The worker's copy shows in the main file while the store is still open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (InMainFile(path, folder.Path() / "copy.sqlite", "BestLevel") != 7 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(InMainFile(path, folder.Path() / "copy.sqlite", "BestLevel"), 7);
  }
  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(reopened.persistent);
  EXPECT_EQ(reopened.store->GetInt("BestLevel"), 7);
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(reopened.store->GetInt("k" + std::to_string(i)), i) << i;
}

}  // namespace
}  // namespace tandem::platform

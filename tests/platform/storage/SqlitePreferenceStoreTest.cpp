#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <random>

#include "platform/storage/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

/// Compares file contents without printing them: they are binary and often large.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "contents differ (" << actual.size() << " bytes, expected " << expected.size() << ")";
}

/// Runs `body` in a forked child and returns the raw wait status. The child never
/// returns into the test framework: it ends with `_exit(body())` or by a signal.
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

/// A raw SQLite connection, for the test to play another program on the same file.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
  }

  /// Frames in the current write-ahead log, as a passive checkpoint counts them.
  int LogFrames() {
    // The connection learns that the file is in WAL mode on its first read.
    Exec("SELECT count(*) FROM sqlite_schema");
    int frames = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr), SQLITE_OK);
    return frames;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  /// Opens `path_` and insists that it went without a hitch.
  std::unique_ptr<PreferenceStore> OpenCleanly() {
    auto opened = SqlitePreferenceStore::Open(path_);
    EXPECT_TRUE(opened.persistent);
    EXPECT_FALSE(opened.message.has_value()) << *opened.message;
    return std::move(opened.store);
  }

  /// A child that writes and is then killed, so that nothing is closed or checkpointed.
  void WriteInKilledChild(int level) {
    const int status = RunInChild([&] {
      auto opened = SqlitePreferenceStore::Open(path_);
      if (!opened.persistent) return 2;
      if (!opened.store->SetInt("LevelPlay", level) || !opened.store->SetString("Skin", "blue")) return 3;
      ::raise(SIGKILL);
      return 4;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  }

  testing::TempFolder folder_;
  fs::path path_ = folder_.Path() / "prefs.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFoldersAndKeepsValuesAcrossReopen) {
  path_ = folder_.Path() / "a" / "b" / "prefs.sqlite";
  {
    auto store = OpenCleanly();
    EXPECT_TRUE(store->SetInt("BestLevel", 9));
    EXPECT_TRUE(store->SetString("LevelUnlock", "AQ=="));
  }
  EXPECT_TRUE(fs::is_regular_file(path_));
  const auto store = OpenCleanly();
  EXPECT_EQ(store->GetInt("BestLevel"), 9);
  EXPECT_EQ(store->GetString("LevelUnlock"), "AQ==");
}

TEST_F(SqlitePreferenceStoreTest, WriteSurvivesTheProcessBeingKilled) {
  { auto store = OpenCleanly(); }
  WriteInKilledChild(12);
  // The writes are only in the write-ahead log: this is recovery, not a clean close.
  ASSERT_TRUE(fs::exists(WithSuffix(path_, "-wal")));
  EXPECT_GT(fs::file_size(WithSuffix(path_, "-wal")), 0U);

  const auto store = OpenCleanly();
  EXPECT_EQ(store->GetInt("LevelPlay"), 12);
  EXPECT_EQ(store->GetString("Skin"), "blue");
}

TEST_F(SqlitePreferenceStoreTest, CheckpointPutsWritesIntoTheMainFile) {
  const auto store = OpenCleanly();
  ASSERT_TRUE(store->SetInt("WatchAds", 3));
  store->Checkpoint();

  // A copy of the main file alone, without its log, must already hold the value.
  const fs::path copy = folder_.Path() / "copy.sqlite";
  fs::copy_file(path_, copy);
  auto opened = SqlitePreferenceStore::Open(copy);
  ASSERT_TRUE(opened.persistent);
  EXPECT_EQ(opened.store->GetInt("WatchAds"), 3);
}

/// Rows in the file as another program sees them, log included.
int RowCount(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
  const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Regression: the first write after a checkpoint restarted the write-ahead log and
// waited for a disk sync of its header, mid-frame (a millisecond, tens under load). The
// checkpoint now takes that commit itself; a first version rewrote a value unchanged,
// which SQLite skips, so the log stayed empty and the next write still waited.
TEST_F(SqlitePreferenceStoreTest, CheckpointLeavesTheLogStartedAndTheRowsAsTheyWere) {
  for (const int values : {0, 10}) {
    SCOPED_TRACE(std::to_string(values) + " values stored");
    fs::remove_all(folder_.Path());
    fs::create_directories(folder_.Path());
    const auto store = OpenCleanly();
    for (int i = 0; i < values; ++i) ASSERT_TRUE(store->SetInt("k" + std::to_string(i), i));
    store->Checkpoint();
    // Started again: a commit or two in it, not the writes already copied.
    const int frames = OtherConnection(path_).LogFrames();
    EXPECT_GT(frames, 0);
    if (values > 0) {
      EXPECT_LT(frames, values);
    }
    EXPECT_EQ(RowCount(path_), values);
    for (int i = 0; i < values; ++i) EXPECT_EQ(store->GetInt("k" + std::to_string(i)), i);
    EXPECT_FALSE(store->HasKey(""));
  }
}

// Another program holding the write lock must not stall a checkpoint at a level load.
TEST_F(SqlitePreferenceStoreTest, CheckpointWithTheWriteLockHeldElsewhereLosesNothing) {
  const auto store = OpenCleanly();
  ASSERT_TRUE(store->SetInt("BestLevel", 4));
  {
    OtherConnection other(path_);
    other.Exec("BEGIN IMMEDIATE");
    store->Checkpoint();
    other.Exec("ROLLBACK");
  }
  EXPECT_TRUE(store->SetInt("BestLevel", 5));
  store->Checkpoint();
  EXPECT_EQ(RowCount(path_), 1);
  EXPECT_EQ(store->GetInt("BestLevel"), 5);
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsTakenOverInPlace) {
  testing::WriteBytes(path_, "");
  const auto store = OpenCleanly();
  EXPECT_TRUE(store->SetInt("k", 1));
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
}

/// A file of ours with values, then damaged from byte 100 on: the header and its
/// marks stay readable.
void MakeOursDamaged(const fs::path& path, unsigned seed) {
  {
    auto opened = SqlitePreferenceStore::Open(path);
    opened.store->SetInt("BestLevel", 3);
    opened.store->Checkpoint();
  }
  const std::string header = testing::ReadBytes(path).substr(0, 100);
  testing::WriteBytes(path, header + RandomBytes(8092, seed));
}

// Each of these files of ours must be moved aside byte for byte, never reused or overwritten.
struct UnusableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

const UnusableFile kDamagedFilesOfOurs[] = {
    {"GarbageAfterOurHeader", [](const fs::path& path) { MakeOursDamaged(path, 2); }},
    {"TruncatedDatabase",
     [](const fs::path& path) {
       {
         auto opened = SqlitePreferenceStore::Open(path);
         for (int i = 0; i < 300; ++i) {
           opened.store->SetString("key" + std::to_string(i),
                                   std::string(200, static_cast<char>('a' + i % 26)));
         }
       }
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    // Fault pinned: a file with our marks but another table layout was neither repaired
    // nor moved aside, and saving stayed off on every start.
    {"OurMarksWrongLayout",
     [](const fs::path& path) {
       { auto opened = SqlitePreferenceStore::Open(path); }
       OtherConnection other(path);
       other.Exec("DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);");
     }},
    // Fault pinned: our column names without the primary key passed the layout check, so
    // the file was neither used (every write failed to compile) nor moved aside.
    {"OurMarksNoPrimaryKey",
     [](const fs::path& path) {
       { auto opened = SqlitePreferenceStore::Open(path); }
       OtherConnection other(path);
       other.Exec("DROP TABLE prefs; CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);");
     }},
};

void PrintTo(const UnusableFile& file, std::ostream* out) { *out << file.name; }

class SqlitePreferenceStoreDamagedFile : public SqlitePreferenceStoreTest,
                                         public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqlitePreferenceStoreDamagedFile, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(path_);
  const std::string original = testing::ReadBytes(path_);
  ASSERT_FALSE(original.empty());
  const fs::path aside = WithSuffix(path_, ".corrupt-1");

  {
    auto opened = SqlitePreferenceStore::Open(path_);
    ASSERT_TRUE(opened.persistent);
    ASSERT_TRUE(opened.message.has_value());
    EXPECT_THAT(*opened.message, HasSubstr(path_.string() + " "));
    EXPECT_THAT(*opened.message, HasSubstr(aside.string()));
    EXPECT_TRUE(SameBytes(testing::ReadBytes(aside), original));
    EXPECT_FALSE(opened.store->HasKey("a"));
    EXPECT_TRUE(opened.store->SetInt("a", 7));
  }
  // The fresh file is ours now: it opens quietly and keeps what was written.
  const auto store = OpenCleanly();
  EXPECT_EQ(store->GetInt("a"), 7);
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-2")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePreferenceStoreDamagedFile, ::testing::ValuesIn(kDamagedFilesOfOurs),
                         [](const auto& test) { return std::string(test.param.name); });

// Fault pinned: --prefs at a text file or another program's database renamed it.
const UnusableFile kFilesNotOurs[] = {
    {"RandomBytes", [](const fs::path& path) { testing::WriteBytes(path, RandomBytes(5000, 1)); }},
    {"TextFile", [](const fs::path& path) { testing::WriteBytes(path, "music=on\nlevel=4\n"); }},
    {"GarbageAfterSqliteHeader",
     [](const fs::path& path) {
       testing::WriteBytes(path, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2));
     }},
    {"ForeignDatabase",
     [](const fs::path& path) {
       OtherConnection other(path);
       other.Exec("CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('first');");
     }},
    {"ForeignDatabaseWithPrefsTable",
     [](const fs::path& path) {
       OtherConnection other(path);
       other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);");
     }},
    // Fault pinned: looking at a database in WAL mode left -wal and -shm files beside it.
    {"ForeignDatabaseInWalMode",
     [](const fs::path& path) {
       OtherConnection other(path);
       other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('first');");
     }},
};

class SqlitePreferenceStoreForeignFile : public SqlitePreferenceStoreTest,
                                         public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqlitePreferenceStoreForeignFile, IsRefusedAndLeftUntouched) {
  GetParam().make(path_);
  const std::string original = testing::ReadBytes(path_);
  ASSERT_FALSE(original.empty());

  const auto opened = SqlitePreferenceStore::Open(path_);
  EXPECT_FALSE(opened.persistent);
  ASSERT_TRUE(opened.message.has_value());
  EXPECT_THAT(*opened.message, HasSubstr(path_.string() + " is not a Tandem preferences file"));
  EXPECT_THAT(*opened.message, HasSubstr("left it untouched"));
  // The game plays on in memory and says why nothing is kept.
  EXPECT_TRUE(opened.store->SetInt("a", 7));
  EXPECT_EQ(opened.store->GetInt("a"), 7);
  EXPECT_EQ(opened.store->SavingProblem(), opened.message);

  EXPECT_TRUE(SameBytes(testing::ReadBytes(path_), original));
  for (const char* suffix : {".corrupt-1", "-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(fs::exists(WithSuffix(path_, suffix))) << suffix;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePreferenceStoreForeignFile, ::testing::ValuesIn(kFilesNotOurs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqlitePreferenceStoreTest, SecondDamagedFileGetsANewNameAndKeepsTheFirst) {
  MakeOursDamaged(path_, 3);
  const std::string first = testing::ReadBytes(path_);
  { auto opened = SqlitePreferenceStore::Open(path_); }
  MakeOursDamaged(path_, 4);
  const std::string second = testing::ReadBytes(path_);
  const auto opened = SqlitePreferenceStore::Open(path_);

  ASSERT_TRUE(opened.message.has_value());
  EXPECT_THAT(*opened.message, HasSubstr(WithSuffix(path_, ".corrupt-2").string()));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-1")), first));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-2")), second));
}

// Regression: examining a damaged file that still had its write-ahead log copied the
// log into it on close and deleted the log, so what was moved aside was neither the
// damaged bytes nor the log.
TEST_F(SqlitePreferenceStoreTest, LogOfADamagedFileMovesWithItUntouched) {
  { auto store = OpenCleanly(); }
  WriteInKilledChild(5);
  const std::string log = testing::ReadBytes(WithSuffix(path_, "-wal"));
  ASSERT_FALSE(log.empty());
  const std::string damaged = testing::ReadBytes(path_).substr(0, 100) + RandomBytes(8092, 5);
  testing::WriteBytes(path_, damaged);

  auto opened = SqlitePreferenceStore::Open(path_);
  ASSERT_TRUE(opened.persistent);
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-1")), damaged));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-1-wal")), log));
  EXPECT_FALSE(opened.store->HasKey("LevelPlay"));
  EXPECT_TRUE(opened.store->SetInt("LevelPlay", 1));
  opened.store.reset();
  EXPECT_EQ(OpenCleanly()->GetInt("LevelPlay"), 1);
}

TEST_F(SqlitePreferenceStoreTest, FileFromANewerVersionIsLeftUntouched) {
  { auto store = OpenCleanly(); }
  OtherConnection(path_).Exec("PRAGMA user_version = 99");
  const std::string original = testing::ReadBytes(path_);

  const auto opened = SqlitePreferenceStore::Open(path_);
  EXPECT_FALSE(opened.persistent);
  ASSERT_TRUE(opened.message.has_value());
  EXPECT_THAT(*opened.message, HasSubstr(path_.string()));
  EXPECT_THAT(*opened.message, HasSubstr("newer"));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(path_), original));
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
}

// A lock held by another instance says nothing about the file's contents.
TEST_F(SqlitePreferenceStoreTest, LockedFileIsNotMistakenForADamagedOne) {
  { OpenCleanly()->SetInt("BestLevel", 4); }
  {
    OtherConnection other(path_);
    other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;");
    const auto opened = SqlitePreferenceStore::Open(path_);
    EXPECT_FALSE(opened.persistent);
    EXPECT_TRUE(opened.message.has_value());
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
  }
  EXPECT_EQ(OpenCleanly()->GetInt("BestLevel"), 4);
}

// Fault pinned: with another process holding the write lock the write failed once and
// was gone: the player won level 3 and BestLevel stayed 2.
TEST_F(SqlitePreferenceStoreTest, FailedWriteIsKeptAndLandsOnceTheLockIsFree) {
  auto store = OpenCleanly();
  ASSERT_TRUE(store->SetInt("k", 1));
  ASSERT_TRUE(store->SetInt("gone", 1));
  OtherConnection other(path_);
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a second instance could

  EXPECT_FALSE(store->SetInt("k", 2));
  EXPECT_FALSE(store->SetString("t", "x"));
  EXPECT_FALSE(store->DeleteKey("gone"));
  // Reads see what was written, not what the file still holds.
  EXPECT_EQ(store->GetInt("k"), 2);
  EXPECT_EQ(store->GetString("t"), "x");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_FALSE(store->RetryPendingWrites());
  ASSERT_TRUE(store->SavingProblem().has_value());
  EXPECT_EQ(*store->SavingProblem(), "another program is holding the preferences file " + path_.string() + " locked");

  other.Exec("ROLLBACK");
  EXPECT_TRUE(store->RetryPendingWrites());
  EXPECT_FALSE(store->SavingProblem().has_value());
  store.reset();
  const auto reopened = OpenCleanly();
  EXPECT_EQ(reopened->GetInt("k"), 2);
  EXPECT_EQ(reopened->GetString("t"), "x");
  EXPECT_FALSE(reopened->HasKey("gone"));
}

TEST_F(SqlitePreferenceStoreTest, AWriteStillLockedOutAtQuitIsToldAfterTheStatedWait) {
  // Fault pinned: with the lock held through quit the win was printed, the file kept the
  // old BestLevel and nothing was said.
  auto store = OpenCleanly();
  OtherConnection other(path_);
  other.Exec("BEGIN IMMEDIATE");
  EXPECT_FALSE(store->SetInt("BestLevel", 3));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(store->SaveBeforeQuit(), "another program is holding the preferences file " + path_.string() + " locked");
  EXPECT_GE(std::chrono::steady_clock::now() - before,
            std::chrono::milliseconds(SqlitePreferenceStore::kQuitWaitMs * 9 / 10));
  other.Exec("ROLLBACK");
  EXPECT_EQ(store->SaveBeforeQuit(), std::nullopt);
  EXPECT_EQ(store->SaveBeforeQuit(), std::nullopt) << "nothing left to save";
}

TEST_F(SqlitePreferenceStoreTest, AnythingButARegularFileIsRefusedAndNothingIsMadeBesideIt) {
  // Fault pinned: --prefs a FIFO hung before any output; a character device got a
  // -journal file written beside it.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  const fs::path folder = folder_.Path() / "folder.sqlite";
  fs::create_directory(folder);
  const fs::path withFifoLog = folder_.Path() / "other.sqlite";
  { auto opened = SqlitePreferenceStore::Open(withFifoLog); }
  ASSERT_EQ(::mkfifo(WithSuffix(withFifoLog, "-journal").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    std::string refused;
  };
  for (const Case& c :
       {Case{path_, path_.string() + ": it is a FIFO, not a regular file"},
        Case{folder, folder.string() + ": it is a folder, not a regular file"},
        Case{"/dev/null", "/dev/null: it is a character device, not a regular file"},
        Case{withFifoLog, WithSuffix(withFifoLog, "-journal").string() + ": it is a FIFO, not a regular file"}}) {
    const auto opened = SqlitePreferenceStore::Open(c.path);
    EXPECT_FALSE(opened.persistent) << c.path;
    ASSERT_TRUE(opened.message) << c.path;
    EXPECT_EQ(*opened.message, "cannot open the preferences file " + c.refused +
                                   "; left it untouched; settings will not be kept after the game closes");
    EXPECT_TRUE(opened.store->SetInt("a", 1));
  }
  for (const char* suffix : {"-wal", "-shm", "-journal", ".corrupt-1"}) {
    EXPECT_FALSE(fs::exists(WithSuffix(path_, suffix))) << suffix;
    EXPECT_FALSE(fs::exists(WithSuffix("/dev/null", suffix))) << suffix;
  }
}

TEST_F(SqlitePreferenceStoreTest, KeptWriteLandsWhenTheStoreCloses) {
  auto store = OpenCleanly();
  {
    OtherConnection other(path_);
    other.Exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(store->SetInt("BestLevel", 3));
    other.Exec("ROLLBACK");
  }
  store.reset();
  EXPECT_EQ(OpenCleanly()->GetInt("BestLevel"), 3);
}

/// Leaves a hot rollback journal beside `path`, as a process killed in the middle of a
/// write does: a child writes more than its page cache holds, so pages reach the file
/// before the commit, and dies.
void DieMidTransaction(const fs::path& path, const std::string& setup) {
  const int status = RunInChild([&] {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 2;
    const std::string sql = setup +
                            "PRAGMA cache_size = 2; BEGIN; CREATE TABLE filler(x);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                            "INSERT INTO filler SELECT randomblob(200) FROM n;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
    ::_exit(0);  // no commit, no rollback, no close
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  ASSERT_TRUE(fs::exists(WithSuffix(path, "-journal")));
}

int IntegrityErrors(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  int errors = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (text == nullptr || std::string(text) != "ok") ++errors;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return errors;
}

// Fault pinned: a kill during the first launch left a hot journal that the read-only
// examination could not roll back, and every later start said "left it untouched" and
// kept nothing.
TEST_F(SqlitePreferenceStoreTest, HotJournalOfAFirstSetUpIsRolledBackAndSavingGoesOn) {
  testing::WriteBytes(path_, "");
  DieMidTransaction(path_, "");
  {
    auto store = OpenCleanly();
    EXPECT_TRUE(store->SetInt("BestLevel", 2));
  }
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
  EXPECT_EQ(OpenCleanly()->GetInt("BestLevel"), 2);
  EXPECT_EQ(IntegrityErrors(path_), 0);
}

TEST_F(SqlitePreferenceStoreTest, HotJournalOfOurFileIsRolledBackKeepingWhatWasCommitted) {
  {
    auto store = OpenCleanly();
    ASSERT_TRUE(store->SetInt("BestLevel", 5));
    store->Checkpoint();
  }
  DieMidTransaction(path_, "PRAGMA journal_mode = DELETE;");
  {
    const auto store = OpenCleanly();
    EXPECT_EQ(store->GetInt("BestLevel"), 5);
  }
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
  EXPECT_EQ(IntegrityErrors(path_), 0);
}

TEST_F(SqlitePreferenceStoreTest, HotJournalOfAForeignFileIsLeftAlone) {
  OtherConnection(path_).Exec("CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('first');");
  DieMidTransaction(path_, "");
  const std::string file = testing::ReadBytes(path_);
  const std::string journal = testing::ReadBytes(WithSuffix(path_, "-journal"));

  const auto opened = SqlitePreferenceStore::Open(path_);
  EXPECT_FALSE(opened.persistent);
  EXPECT_TRUE(opened.message.has_value());
  EXPECT_TRUE(SameBytes(testing::ReadBytes(path_), file));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, "-journal")), journal));
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeCreatedFallsBackToMemory) {
  testing::WriteBytes(folder_.Path() / "file", "not a folder");
  path_ = folder_.Path() / "file" / "prefs.sqlite";

  const auto opened = SqlitePreferenceStore::Open(path_);
  EXPECT_FALSE(opened.persistent);
  ASSERT_TRUE(opened.message.has_value());
  EXPECT_THAT(*opened.message, HasSubstr((folder_.Path() / "file").string()));
  EXPECT_THAT(*opened.message, HasSubstr("will not be kept"));
  EXPECT_TRUE(opened.store->SetInt("k", 2));
  EXPECT_EQ(opened.store->GetInt("k"), 2);
}

// Runs as an unprivileged user in a child, since root may write to a read-only folder.
TEST_F(SqlitePreferenceStoreTest, ReadOnlyFolderFallsBackToMemoryAndTouchesNothing) {
  const fs::path locked = folder_.Path() / "locked";
  fs::create_directory(locked);
  { auto opened = SqlitePreferenceStore::Open(locked / "healthy.sqlite"); }
  testing::WriteBytes(locked / "damaged.sqlite", RandomBytes(4096, 6));
  const std::string healthy = testing::ReadBytes(locked / "healthy.sqlite");
  const std::string damaged = testing::ReadBytes(locked / "damaged.sqlite");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  constexpr int kCannotDropPrivileges = 90;
  constexpr int kFolderStillWritable = 91;
  const int status = RunInChild([&] {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return kCannotDropPrivileges;
    if (::access(locked.c_str(), W_OK) == 0) return kFolderStillWritable;
    int code = 10;
    for (const char* name : {"missing.sqlite", "healthy.sqlite", "damaged.sqlite"}) {
      const auto opened = SqlitePreferenceStore::Open(locked / name);
      if (opened.persistent) return code + 1;
      if (!opened.message || opened.message->find((locked / name).string()) == std::string::npos ||
          opened.message->find("will not be kept") == std::string::npos) {
        return code + 2;
      }
      if (!opened.store->SetInt("k", 1) || opened.store->GetInt("k") != 1) return code + 3;
      code += 10;
    }
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  if (WEXITSTATUS(status) == kCannotDropPrivileges || WEXITSTATUS(status) == kFolderStillWritable) {
    GTEST_SKIP() << "cannot make a folder read-only for this user";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "tens: which file (1 missing, 2 healthy, 3 damaged); ones: which check";
  EXPECT_TRUE(SameBytes(testing::ReadBytes(locked / "healthy.sqlite"), healthy));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(locked / "damaged.sqlite"), damaged));
  EXPECT_FALSE(fs::exists(locked / "missing.sqlite"));
  EXPECT_FALSE(fs::exists(locked / "damaged.sqlite.corrupt-1"));
}

}  // namespace
}  // namespace tandem::platform

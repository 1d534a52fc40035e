/*
 * Checks what a preference store kept in a SQLite file does when that file is missing, damaged,
 * foreign, locked, too new or in a folder it can't write. Tests go through
 * SqlitePreferenceStore::Open, which yields a store, a flag telling whether values persist, and an
 * optional message. Crashes are real: a forked child writes and kills itself, leaving its
 * write-ahead log behind. Inner blocks matter, since the end of one closes a store or connection
 * before the file is reopened or overwritten.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <random>

#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Appends with += because / would add a separator: "prefs.sqlite" and "-wal" must give
// "prefs.sqlite-wal".
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// The generator's sequence is fixed by the standard, so a seed gives the same bytes on every run
// and different seeds give different files.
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
  // _exit skips exit handlers and the flushing of output buffers copied from the parent, which
  // would otherwise print twice. Test failures recorded in the child are lost with it, so `body`
  // must report through its return value.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Callers decode this with WIFEXITED or WIFSIGNALED before reading a code or signal from it.
  return status;
}

/// A raw SQLite connection, for the test to play another program on the same file.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    // SQLite allocates the error text, so it must be freed by SQLite; on success the pointer is
    // null, which sqlite3_free accepts.
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

// Gives each test its own temporary folder and a database path inside it that doesn't exist yet.
// Tests may point path_ elsewhere before the first open.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  /// Opens `path_` and insists that it went without a hitch.
  std::unique_ptr<PreferenceStore> OpenCleanly() {
    auto opened = SqlitePreferenceStore::Open(path_);
    EXPECT_TRUE(opened.persistent);
    // The message is dereferenced only when the check fails, which is just when it has a value.
    EXPECT_FALSE(opened.message.has_value()) << *opened.message;
    return std::move(opened.store);
  }

  /// A child that writes and is then killed, so that nothing is closed or checkpointed.
  void WriteInKilledChild(int level) {
    // The codes tell what went wrong before the kill: 2 for the open, 3 for a write, 4 for a
    // signal that didn't end the process.
    const int status = RunInChild([&] {
      auto opened = SqlitePreferenceStore::Open(path_);
      if (!opened.persistent) return 2;
      if (!opened.store->SetInt("LevelPlay", level) || !opened.store->SetString("Skin", "blue")) return 3;
      ::raise(SIGKILL);
      return 4;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  }

  // Must stay declared before path_, whose initializer uses it.
  testing::TempFolder folder_;
  fs::path path_ = folder_.Path() / "prefs.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFoldersAndKeepsValuesAcrossReopen) {
  // Neither "a" nor "b" exists, so Open has to create both levels.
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
  // The store opened above is closed again, and SQLite removes the log when the last connection
  // closes, so a log found afterwards comes from the killed child.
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
  // The store is still open here, so the value can't have reached the main file through the
  // checkpoint SQLite makes on the last close.
  fs::copy_file(path_, copy);
  auto opened = SqlitePreferenceStore::Open(copy);
  ASSERT_TRUE(opened.persistent);
  EXPECT_EQ(opened.store->GetInt("WatchAds"), 3);
}

// SQLite takes a file of zero length as an empty database, so there is nothing to rescue and no
// copy is set aside.
TEST_F(SqlitePreferenceStoreTest, EmptyFileIsTakenOverInPlace) {
  testing::WriteBytes(path_, "");
  const auto store = OpenCleanly();
  EXPECT_TRUE(store->SetInt("k", 1));
  EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
}

// Each of these files must be moved aside byte for byte, never reused or overwritten.
struct UnusableFile {
  const char* name;
  // Builds the file at the given path. It runs inside the test, because the temporary folder
  // exists only then.
  std::function<void(const fs::path&)> make;
};

const UnusableFile kUnusableFiles[] = {
    {"RandomBytes", [](const fs::path& path) { testing::WriteBytes(path, RandomBytes(5000, 1)); }},
    {"GarbageAfterSqliteHeader",
     [](const fs::path& path) {
       // The explicit length keeps the terminating zero, which belongs to the 16-byte header. With
       // 4080 random bytes the file comes to 4096.
       testing::WriteBytes(path, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2));
     }},
    {"TruncatedDatabase",
     [](const fs::path& path) {
       {
         // The block closes the store before the cut, so the rows are in the main file. 300 values
         // of 200 bytes make some 60,000 bytes, enough that halving the file loses whole pages.
         auto opened = SqlitePreferenceStore::Open(path);
         for (int i = 0; i < 300; ++i) {
           opened.store->SetString("key" + std::to_string(i),
                                   std::string(200, static_cast<char>('a' + i % 26)));
         }
       }
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"ForeignDatabase",
     [](const fs::path& path) {
       // An intact database can be unusable too: this one holds somebody else's table, and its
       // data must survive.
       OtherConnection other(path);
       other.Exec("CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('first');");
     }},
    {"ForeignDatabaseWithPrefsTable",
     [](const fs::path& path) {
       OtherConnection other(path);
       // The table name alone must not pass for ours. The row 'a' lets the test see that nothing
       // was adopted, since HasKey("a") must be false afterwards.
       other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);");
     }},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnusableFile. Without it a failure would print the struct as raw bytes.
void PrintTo(const UnusableFile& file, std::ostream* out) { *out << file.name; }

class SqlitePreferenceStoreUnusableFile : public SqlitePreferenceStoreTest,
                                          public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SqlitePreferenceStoreUnusableFile, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(path_);
  // Read before Open, which moves the file away.
  const std::string original = testing::ReadBytes(path_);
  ASSERT_FALSE(original.empty());
  const fs::path aside = WithSuffix(path_, ".corrupt-1");

  {
    auto opened = SqlitePreferenceStore::Open(path_);
    ASSERT_TRUE(opened.persistent);
    ASSERT_TRUE(opened.message.has_value());
    // The trailing space matters: the path is also the start of the ".corrupt-1" name, so without
    // it the second name alone would satisfy this check.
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

// The name becomes part of the test's name, so each entry's must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePreferenceStoreUnusableFile, ::testing::ValuesIn(kUnusableFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqlitePreferenceStoreTest, SecondDamagedFileGetsANewNameAndKeepsTheFirst) {
  const std::string first = RandomBytes(3000, 3);
  const std::string second = RandomBytes(3000, 4);
  testing::WriteBytes(path_, first);
  { auto opened = SqlitePreferenceStore::Open(path_); }
  // The first Open left a fresh store at path_; this overwrites it with different garbage, while
  // ".corrupt-1" is already taken.
  testing::WriteBytes(path_, second);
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
  // Saved before Open, which is expected to move the log along with the damaged file.
  const std::string log = testing::ReadBytes(WithSuffix(path_, "-wal"));
  ASSERT_FALSE(log.empty());
  const std::string damaged = RandomBytes(8192, 5);
  // Replaces the main file only; the child's log stays beside it.
  testing::WriteBytes(path_, damaged);

  auto opened = SqlitePreferenceStore::Open(path_);
  ASSERT_TRUE(opened.persistent);
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-1")), damaged));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(WithSuffix(path_, ".corrupt-1-wal")), log));
  // The log holds LevelPlay = 5, so finding the key here would mean the old log had been replayed
  // into the fresh file.
  EXPECT_FALSE(opened.store->HasKey("LevelPlay"));
  EXPECT_TRUE(opened.store->SetInt("LevelPlay", 1));
  // Closes the store first, so the next line reads the value back from the file.
  opened.store.reset();
  EXPECT_EQ(OpenCleanly()->GetInt("LevelPlay"), 1);
}

TEST_F(SqlitePreferenceStoreTest, FileFromANewerVersionIsLeftUntouched) {
  { auto store = OpenCleanly(); }
  // user_version is a number in the database header that SQLite leaves to the application. The
  // temporary connection closes at the end of the statement, so the change is in the main file
  // before its bytes are read.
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
    // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
    // mode shuts them out as well. The SELECT makes sure the file is really accessed.
    other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;");
    const auto opened = SqlitePreferenceStore::Open(path_);
    EXPECT_FALSE(opened.persistent);
    EXPECT_TRUE(opened.message.has_value());
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
  }
  // The other connection closed with its block, so the lock is gone and the value written before
  // it must still be there.
  EXPECT_EQ(OpenCleanly()->GetInt("BestLevel"), 4);
}

TEST_F(SqlitePreferenceStoreTest, FailedWriteReturnsFalseAndTheNextOneWorks) {
  const auto store = OpenCleanly();
  ASSERT_TRUE(store->SetInt("k", 1));
  OtherConnection other(path_);
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a second instance could

  EXPECT_FALSE(store->SetInt("k", 2));
  EXPECT_FALSE(store->SetString("t", "x"));
  EXPECT_FALSE(store->DeleteKey("k"));
  // A refused write or delete must leave the old value readable, not 2 and not missing.
  EXPECT_EQ(store->GetInt("k"), 1);

  other.Exec("ROLLBACK");
  // The same store object has to recover once the lock is released, without being reopened.
  EXPECT_TRUE(store->SetInt("k", 3));
  EXPECT_EQ(store->GetInt("k"), 3);
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeCreatedFallsBackToMemory) {
  testing::WriteBytes(folder_.Path() / "file", "not a folder");
  // A plain file stands where a folder is needed, so creating the folder fails whatever the user's
  // rights.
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
  // Read and search rights stay, so the files can still be opened; what goes is the right to
  // create, rename or delete entries in the folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Both codes lie outside the 11 to 33 that the checks below can return, so a skip can't be
  // confused with a failure.
  constexpr int kCannotDropPrivileges = 90;
  constexpr int kFolderStillWritable = 91;
  const int status = RunInChild([&] {
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return kCannotDropPrivileges;
    // Catches systems where the permission bits don't stop this user, on which the checks would
    // prove nothing.
    if (::access(locked.c_str(), W_OK) == 0) return kFolderStillWritable;
    // Grows by 10 per file, so a damaged file opened without a fitting message returns 30 + 2 =
    // 32.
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
  // A child ended by a signal has no exit code, so this must hold before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  if (WEXITSTATUS(status) == kCannotDropPrivileges || WEXITSTATUS(status) == kFolderStillWritable) {
    GTEST_SKIP() << "cannot make a folder read-only for this user";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "tens: which file (1 missing, 2 healthy, 3 damaged); ones: which check";
  // Compared in the parent, where a mismatch can be reported by the framework.
  EXPECT_TRUE(SameBytes(testing::ReadBytes(locked / "healthy.sqlite"), healthy));
  EXPECT_TRUE(SameBytes(testing::ReadBytes(locked / "damaged.sqlite"), damaged));
  EXPECT_FALSE(fs::exists(locked / "missing.sqlite"));
  EXPECT_FALSE(fs::exists(locked / "damaged.sqlite.corrupt-1"));
}

}  // namespace
}  // namespace tandem::platform

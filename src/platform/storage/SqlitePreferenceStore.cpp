#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/PrintableText.h"
#include "platform/storage/FileRule.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceRecovery.h"
#include "platform/storage/SqliteParts.h"
#include "platform/Worker.h"

namespace tandem::platform {

namespace {

namespace fs = std::filesystem;
using namespace sqlite_parts;

/// Write-ahead log size in pages (4 KiB each) at which SQLite checkpoints on its own;
/// default 4000. A safety net only: the game checkpoints at level load and quit.
constexpr int kAutoCheckpointPages = 4000;

/// Sets up an empty file: the table, then the marks that tell it apart from other files.
std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  int_value INTEGER,"
         "  text_value TEXT,"
         "  CHECK ((int_value IS NULL) <> (text_value IS NULL)));"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
         ";COMMIT;";
}

/// Leaves a reused statement ready for its next use, however the current one ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt& statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(&statement_);
    sqlite3_clear_bindings(&statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  [[nodiscard]] bool BindText(int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would store as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(&statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
  }
  [[nodiscard]] bool BindInt(int index, int value) {
    return sqlite3_bind_int(&statement_, index, value) == SQLITE_OK;
  }
  [[nodiscard]] int Step() { return sqlite3_step(&statement_); }

 private:
  sqlite3_stmt& statement_;
};

SqlitePreferenceStore::OpenResult InMemory(std::string message) {
  auto store = std::make_unique<MemoryPreferenceStore>();
  store->SetSavingProblem(message);
  return {std::move(store), false, std::move(message)};
}

constexpr std::string_view kNotKept = "; settings will not be kept after the game closes";

}  // namespace

struct SqlitePreferenceStore::Connection {
  fs::path path;
  // Declared before the statements so that it is closed after they are finalized.
  Database db;
  Statement setInt;
  Statement setText;
  Statement select;
  Statement remove;

  /// Opens `path` for use, creating it and its table when needed.
  static std::unique_ptr<Connection> Make(const fs::path& path, std::string& error);
};

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::Connection::Make(
    const fs::path& path, std::string& error) {
  auto connection = std::make_unique<Connection>();
  connection->path = path;
  connection->db = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  sqlite3* const db = connection->db.get();
  if (db == nullptr) return nullptr;
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file cannot be written";
    return nullptr;
  }

  // In WAL mode with synchronous=NORMAL a commit has been written to the log file when
  // sqlite3_step returns; it waits for no disk sync. The data then sits in the
  // operating system's cache, so it survives the process being killed or crashing
  // (only a power cut or OS crash can drop the last commits). That is the durability
  // a write-through store needs, at a fraction of the cost of syncing every write.
  const auto mode = [&] {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK) {
      return std::string();
    }
    const Statement statement(raw);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::string();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return std::string(text != nullptr ? text : "");
  }();
  if (mode.empty()) {
    error = ErrorText(db);
    return nullptr;
  }
  // A file system without shared memory keeps the rollback journal; with
  // synchronous=NORMAL that is just as safe against a killed process, only slower.
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = ErrorText(db);
    return nullptr;
  }
  sqlite3_wal_autocheckpoint(db, kAutoCheckpointPages);

  const auto version = QueryInt(db, "PRAGMA user_version");
  if (!version) {
    error = ErrorText(db);
    return nullptr;
  }
  if (*version == 0 && sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = ErrorText(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return nullptr;
  }

  const auto prepare = [&](const char* sql, Statement& into) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    return rc == SQLITE_OK;
  };
  if (!prepare(kSetIntSql, connection->setInt) || !prepare(kSetTextSql, connection->setText) ||
      !prepare(kSelectSql, connection->select) || !prepare(kRemoveSql, connection->remove)) {
    error = ErrorText(db);
    return nullptr;
  }
  return connection;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {
  PrimeLog();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { (void)SaveBeforeQuit(); }

std::optional<std::string> SqlitePreferenceStore::SaveBeforeQuit() {
  // A running checkpoint holds the log; quitting waits for it, as the last flush would.
  WaitForCheckpoint();
  if (pending_.empty()) return std::nullopt;
  sqlite3_busy_timeout(connection_->db.get(), kQuitWaitMs);
  Flush();
  sqlite3_busy_timeout(connection_->db.get(), kBusyTimeoutMs);
  return SavingProblem();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& path) {
  try {
    // The path comes from the command line: messages quote it printably.
    const std::string where = "preferences file " + Printable(path.string());
    std::error_code ec;
    if (const fs::path folder = path.parent_path(); !folder.empty()) {
      fs::create_directories(folder, ec);
      if (ec) {
        return InMemory("cannot create folder " + Printable(folder.string()) + " for the " + where + " (" +
                        ec.message() + ")" + std::string(kNotKept));
      }
    }

    // SQLite opens the file and its companions itself, blocking: none may be a FIFO, a
    // device or a folder (a character device would even get a journal beside it).
    for (const std::string_view suffix : {std::string_view(), std::string_view("-wal"), std::string_view("-shm"),
                                          std::string_view("-journal")}) {
      if (const auto problem = FileRule::CheckAbsentOrRegular(WithSuffix(path, suffix), FileKind::Preferences))
        return InMemory(problem->message + "; left it untouched" + std::string(kNotKept));
    }

    PreferenceFileCheck check = PreferenceFileCheck::Before(path, where);
    if (check.result == PreferenceFileCheck::Result::LeaveAlone) return InMemory(check.message + std::string(kNotKept));
    std::string& note = check.message;

    std::string error;
    auto connection = Connection::Make(path, error);
    if (!connection) {
      const std::string prefix = note.empty() ? "" : note + ", but ";
      return InMemory(prefix + "cannot use " + where + " (" + error + ")" + std::string(kNotKept));
    }
    OpenResult result{std::make_unique<SqlitePreferenceStore>(std::move(connection)), true, std::nullopt};
    if (!note.empty()) result.message = std::move(note);
    return result;
  } catch (const std::exception& e) {
    return InMemory("cannot use preferences file " + Printable(path.string()) + " (" + Printable(e.what()) + ")" +
                    std::string(kNotKept));
  }
}

const SqlitePreferenceStore::Pending* SqlitePreferenceStore::Kept(std::string_view key) const {
  const auto found = pending_.find(key);
  return found == pending_.end() ? nullptr : &found->second;
}

std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) const {
  if (const Pending* kept = Kept(key)) {
    if (const int* value = std::get_if<int>(kept)) return *value;
    return std::nullopt;
  }
  StatementUse use(*connection_->select);
  if (!use.BindText(1, key) || use.Step() != SQLITE_ROW) return std::nullopt;
  sqlite3_stmt* const row = connection_->select.get();
  if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return std::nullopt;
  const std::int64_t value = sqlite3_column_int64(row, 0);
  // Only a file edited by hand could hold a wider number; it is not an int we wrote.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
  if (const Pending* kept = Kept(key)) {
    if (const std::string* value = std::get_if<std::string>(kept)) return *value;
    return std::nullopt;
  }
  StatementUse use(*connection_->select);
  if (!use.BindText(1, key) || use.Step() != SQLITE_ROW) return std::nullopt;
  sqlite3_stmt* const row = connection_->select.get();
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  const int size = sqlite3_column_bytes(row, 1);
  if (text == nullptr) return std::string();
  return std::string(text, static_cast<std::size_t>(size));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  if (const Pending* kept = Kept(key)) return !std::holds_alternative<Deleted>(*kept);
  StatementUse use(*connection_->select);
  return use.BindText(1, key) && use.Step() == SQLITE_ROW;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) { return Write(key, Deleted{}); }

bool SqlitePreferenceStore::Write(std::string_view key, Pending value) {
  pending_.insert_or_assign(std::string(key), std::move(value));
  return Flush();
}

bool SqlitePreferenceStore::Flush() {
  while (!pending_.empty()) {
    const auto next = pending_.begin();
    if (!Apply(next->first, next->second)) return false;
    pending_.erase(next);
  }
  return true;
}

bool SqlitePreferenceStore::Apply(const std::string& key, const Pending& value) {
  int rc = SQLITE_OK;
  if (const int* number = std::get_if<int>(&value)) {
    StatementUse use(*connection_->setInt);
    rc = use.BindText(1, key) && use.BindInt(2, *number) ? use.Step() : SQLITE_MISUSE;
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    StatementUse use(*connection_->setText);
    rc = use.BindText(1, key) && use.BindText(2, *text) ? use.Step() : SQLITE_MISUSE;
  } else {
    StatementUse use(*connection_->remove);
    rc = use.BindText(1, key) ? use.Step() : SQLITE_MISUSE;
  }
  if (rc == SQLITE_DONE) {
    writesSincePrimed_ = true;
    return true;
  }
  lastError_ = rc;
  lastErrorText_ = sqlite3_errstr(rc);
  return false;
}

bool SqlitePreferenceStore::RetryPendingWrites() {
  if (pending_.empty()) return true;
  // A retry runs inside a frame: it must not wait for the lock.
  sqlite3_busy_timeout(connection_->db.get(), 0);
  const bool landed = Flush();
  sqlite3_busy_timeout(connection_->db.get(), kBusyTimeoutMs);
  return landed;
}

std::optional<std::string> SqlitePreferenceStore::SavingProblem() const {
  if (pending_.empty()) return std::nullopt;
  const std::string file = Printable(connection_->path.string());
  const int primary = lastError_ & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return "another program is holding the preferences file " + file + " locked";
  }
  return "writing the preferences file " + file + " failed (" + lastErrorText_ + ")";
}

namespace {

/// Copies what it can of the log into the main file without waiting on other connections.
/// True when the whole log was copied: it starts again from its beginning with the next
/// commit.
bool CopyLog(sqlite3* db) {
  int logFrames = 0, copiedFrames = 0;
  sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  return logFrames == copiedFrames;
}

void PrimeLogOf(sqlite3* db) {
  // The first commit into an empty or fully copied log rewrites the log's header and
  // waits for the disk to sync it (SQLite orders the header before the frames that way,
  // so a power cut cannot mix old frames with new ones). Taking that commit here, at
  // open and at a checkpoint, keeps the sync out of the game's own writes mid-frame.
  // The commit adds a row and takes it out again, so the contents stay as they were.
  // (Rewriting a value as it is would not do: SQLite leaves an unchanged row unwritten.)
  // Its key is random, and a row already there under it is left alone.
  const auto run = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  // Never wait: another process holding the write lock also holds the log open, and a
  // log in use is not started again.
  sqlite3_busy_timeout(db, 0);
  if (run("BEGIN IMMEDIATE")) {
    const bool done =
        run("INSERT OR IGNORE INTO prefs(key, int_value, text_value) VALUES(hex(randomblob(16)), 0, NULL)") &&
        (sqlite3_changes(db) == 0 || run("DELETE FROM prefs WHERE rowid = last_insert_rowid()"));
    if (!done || !run("COMMIT")) run("ROLLBACK");
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

}  // namespace

void SqlitePreferenceStore::Checkpoint() {
  WaitForCheckpoint();
  if (CopyLog(connection_->db.get()) && writesSincePrimed_) PrimeLog();
}

void SqlitePreferenceStore::StartCheckpoint() {
  // A build without threads (the web page) cannot start one: it checkpoints in place.
  if constexpr (!kHasWorkerThreads) {
    Checkpoint();
    return;
  }
  // One at a time: a level load soon after another finds little new to copy anyway.
  if (checkpointing_.valid() && checkpointing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  WaitForCheckpoint();
  const bool prime = writesSincePrimed_;
  writesSincePrimed_ = false;
  // A connection of its own: the frame thread's goes on writing meanwhile (SQLite lets a
  // writer append to the log while a checkpoint copies it), and only a write that meets
  // the priming commit waits, at most the busy timeout.
  checkpointing_ = std::async(std::launch::async, [this, prime] {
    if (checkpointConnection_ == nullptr) {
      auto side = std::make_unique<Connection>();
      std::string error;
      side->path = connection_->path;
      side->db = OpenDatabase(side->path, SQLITE_OPEN_READWRITE, error);
      if (side->db == nullptr) return;
      sqlite3_exec(side->db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      checkpointConnection_ = std::move(side);
    }
    sqlite3* const db = checkpointConnection_->db.get();
    if (CopyLog(db) && prime) PrimeLogOf(db);
  });
}

void SqlitePreferenceStore::WaitForCheckpoint() {
  if (checkpointing_.valid()) checkpointing_.get();
}

void SqlitePreferenceStore::PrimeLog() {
  writesSincePrimed_ = false;
  PrimeLogOf(connection_->db.get());
}

}  // namespace tandem::platform

#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/storage/FileRule.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/PrintableText.h"

namespace tandem::platform {

namespace {

namespace fs = std::filesystem;

/// Marks a SQLite file as ours (`PRAGMA application_id`); the bytes spell "TAND".
constexpr int kApplicationId = 0x54414E44;
/// Layout version of the file (`PRAGMA user_version`); 0 means not yet set up.
constexpr int kSchemaVersion = 1;
/// How long a write waits for another process holding the file's write lock, in
/// milliseconds; default 100. Writes happen mid-frame, so this stays short.
constexpr int kBusyTimeoutMs = 100;
/// Write-ahead log size in pages (4 KiB each) at which SQLite checkpoints on its own;
/// default 4000. A safety net only: the game checkpoints at level load and quit.
constexpr int kAutoCheckpointPages = 4000;
/// How many `.corrupt-N` names are tried before giving up on moving a file aside.
constexpr int kMaxAsideNames = 1000;
/// Files SQLite keeps beside the main one; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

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

constexpr const char* kSetIntSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
constexpr const char* kSetTextSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
constexpr const char* kSelectSql = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";
constexpr std::array<const char*, 4> kStoreStatements = {kSetIntSql, kSetTextSql, kSelectSql, kRemoveSql};

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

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

std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

/// Opens a connection with extended error codes; on failure, `error` says why.
Database OpenDatabase(const fs::path& path, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    error = ErrorText(raw);
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

/// Runs a statement that yields at most one integer; nullopt on any error.
std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  const Statement statement(raw);
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(statement.get(), 0);
  if (rc == SQLITE_DONE) return 0;
  return std::nullopt;
}

/// What an existing file turned out to be.
struct Verdict {
  enum class Kind {
    Ours,        ///< our preferences file, usable as it is
    Empty,       ///< a database with nothing in it (for example a zero-length file)
    Damaged,     ///< not a database, or one that fails its integrity check
    Foreign,     ///< a sound database that some other program wrote
    Newer,       ///< ours, but from a later layout this build cannot read
    Unreadable,  ///< could not be examined (locked, no permission): leave it alone
  };
  Kind kind;
  std::string reason;
  /// SQLite's extended result code when examining failed; 0 otherwise.
  int code = 0;
};

/// Damage codes mean the bytes are bad; every other failure (busy, no permission, I/O)
/// says nothing about the file's contents, so it must not get the file moved aside.
Verdict FailureVerdict(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  const int primary = code & 0xff;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {damaged ? Verdict::Kind::Damaged : Verdict::Kind::Unreadable, ErrorText(db), code};
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool AnyExists(const fs::path& path) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::symlink_status(WithSuffix(path, suffix), ec).type() != fs::file_type::not_found) return true;
  }
  return false;
}

/// `path` as an SQLite URI that opens it as a file nobody changes: no locks, no log, and
/// nothing made beside it.
std::string ImmutableUri(const fs::path& path) {
  std::error_code ec;
  const std::string absolute = fs::absolute(path, ec).string();
  std::string uri = "file://";
  for (const char c : absolute) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

Verdict Examine(const fs::path& path) {
  std::string error;
  // Read-only and without the checkpoint on close: looking must change nothing. A
  // read-write connection would copy a leftover log into a damaged file when it closes.
  // Without a log or journal beside it the file is all there is, so it is opened as one
  // that cannot change: even a read-only look at a database in WAL mode would otherwise
  // leave a -wal and -shm file beside someone else's database.
  const bool alone = !AnyExists(WithSuffix(path, "-wal")) && !AnyExists(WithSuffix(path, "-journal"));
  const Database db = alone ? OpenDatabase(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error)
                            : OpenDatabase(path, SQLITE_OPEN_READONLY, error);
  if (!db) return {Verdict::Kind::Unreadable, error};
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The first read of the header is where "file is not a database" shows up.
  const auto applicationId = QueryInt(db.get(), "PRAGMA application_id");
  if (!applicationId) return FailureVerdict(db.get());
  const auto tableCount = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema");
  if (!tableCount) return FailureVerdict(db.get());

  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr) != SQLITE_OK) {
    return FailureVerdict(db.get());
  }
  const Statement check(raw);
  if (sqlite3_step(check.get()) != SQLITE_ROW) return FailureVerdict(db.get());
  const auto* checkText = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string checkResult = checkText != nullptr ? checkText : "";
  if (checkResult != "ok") return {Verdict::Kind::Damaged, "integrity check: " + checkResult};

  if (*applicationId == 0 && *tableCount == 0) return {Verdict::Kind::Empty, {}};
  if (*applicationId != kApplicationId) {
    return {Verdict::Kind::Foreign, "it is a database of some other program"};
  }
  const auto version = QueryInt(db.get(), "PRAGMA user_version");
  if (!version) return FailureVerdict(db.get());
  if (*version > kSchemaVersion) {
    return {Verdict::Kind::Newer, "layout " + std::to_string(*version) + "; this version reads up to " +
                                      std::to_string(kSchemaVersion)};
  }
  const auto hasTable =
      QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (!hasTable) return FailureVerdict(db.get());
  if (*version == kSchemaVersion && *hasTable == 0) {
    return {Verdict::Kind::Damaged, "its settings table is missing"};
  }
  if (*hasTable != 0) {
    // Every statement of the store names these columns; any other layout fails them all.
    const auto rightColumns = QueryInt(
        db.get(),
        "SELECT count(*) = 3 AND sum(name IN ('key', 'int_value', 'text_value')) = 3 "
        "FROM pragma_table_info('prefs')");
    if (!rightColumns) return FailureVerdict(db.get());
    if (*rightColumns == 0) return {Verdict::Kind::Damaged, "its settings table has the wrong layout"};
    // Right names are not enough: the store's own statements must compile against the
    // table (a table without its primary key fails every write).
    for (const char* sql : kStoreStatements) {
      sqlite3_stmt* rawStatement = nullptr;
      const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &rawStatement, nullptr);
      const Statement statement(rawStatement);
      if (rc != SQLITE_OK) {
        if ((sqlite3_extended_errcode(db.get()) & 0xff) != SQLITE_ERROR) return FailureVerdict(db.get());
        return {Verdict::Kind::Damaged, "its settings table has the wrong layout: " + ErrorText(db.get())};
      }
    }
  }
  return {Verdict::Kind::Ours, {}};
}

/// The first `count` bytes of a file, fewer when it is shorter or unreadable.
std::string Head(const fs::path& path, std::size_t count) {
  auto read = FileRule::ReadHead(path, FileKind::Preferences, count);
  return read.bytes ? std::move(*read.bytes) : std::string();
}

/// True when the file's header says SQLite and carries our application id. Read from
/// the raw bytes, because a damaged file cannot be asked through SQLite.
bool CarriesOurMarks(const fs::path& path) {
  // The SQLite header starts with this text; the application id is at offset 68, big-endian.
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  constexpr std::size_t kApplicationIdOffset = 68;
  const std::string head = Head(path, kApplicationIdOffset + 4);
  if (head.size() < kApplicationIdOffset + 4 || !head.starts_with(kMagic)) return false;
  std::uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) id = id << 8 | static_cast<unsigned char>(head[kApplicationIdOffset + i]);
  return id == static_cast<std::uint32_t>(kApplicationId);
}

/// True when a rollback journal says the file had no pages when its transaction began:
/// the transaction was a first set-up, and undoing it leaves an empty file.
bool JournalOfAnEmptyFile(const fs::path& journal) {
  // Journal header: 8 magic bytes, record count, nonce, then the page count before the
  // transaction (all big-endian 32-bit).
  constexpr std::string_view kMagic{"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8};
  constexpr std::size_t kInitialPagesOffset = 16;
  const std::string head = Head(journal, kInitialPagesOffset + 4);
  if (head.size() < kInitialPagesOffset + 4 || !head.starts_with(kMagic)) return false;
  return std::all_of(head.begin() + kInitialPagesOffset, head.end(), [](char c) { return c == 0; });
}

/// Rolls back a hot journal the way any read-write open would, without checkpointing
/// anything into the file. False with `error` set when it could not.
bool RollBackJournal(const fs::path& path, std::string& error) {
  const Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE, error);
  if (!db) return false;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The first read of a read-write connection plays a hot journal back.
  if (!QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema")) {
    error = ErrorText(db.get());
    return false;
  }
  return true;
}

/// Renames the file and the log files SQLite keeps beside it to the first free
/// `<name>.corrupt-N`. The logs must go too: a stale log left behind would be replayed
/// into the fresh file. Returns the new name, or nullopt with `error` set.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const fs::path aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
    if (AnyExists(aside)) continue;
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
      const fs::path companion = WithSuffix(path, suffix);
      if (fs::symlink_status(companion, ec).type() == fs::file_type::not_found) continue;
      fs::rename(companion, WithSuffix(aside, suffix), ec);
      if (ec) {
        error = "could not move " + Printable(companion.string()) + ": " + ec.message();
        return std::nullopt;
      }
    }
    return aside;
  }
  error = "no free name beside it";
  return std::nullopt;
}

/// The sentence for a person about what is wrong with the file.
std::string Describe(const std::string& where, const Verdict& verdict) {
  switch (verdict.kind) {
    case Verdict::Kind::Damaged:
      return where + " is damaged (" + verdict.reason + ")";
    case Verdict::Kind::Foreign:
      return where + " is not a Tandem preferences file (" + verdict.reason + ")";
    case Verdict::Kind::Newer:
      return where + " was written by a newer version of the game (" + verdict.reason + ")";
    case Verdict::Kind::Unreadable:
      return "cannot read " + where + " (" + verdict.reason + ")";
    case Verdict::Kind::Ours:
    case Verdict::Kind::Empty:
      break;
  }
  return {};
}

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

    std::string note;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
      Verdict verdict = Examine(path);
      // A process killed mid-write leaves a journal that only a writer can play back.
      // On a file of ours, or one that was being set up, that is what a normal open does.
      if (verdict.code == SQLITE_READONLY_ROLLBACK &&
          (CarriesOurMarks(path) || JournalOfAnEmptyFile(WithSuffix(path, "-journal")))) {
        std::string error;
        verdict = RollBackJournal(path, error) ? Examine(path) : Verdict{Verdict::Kind::Unreadable, error};
      }
      // Only a file that carries our marks is ever moved; anything else is someone's.
      if (verdict.kind == Verdict::Kind::Damaged && !CarriesOurMarks(path)) verdict.kind = Verdict::Kind::Foreign;
      const std::string problem = Describe(where, verdict);
      switch (verdict.kind) {
        case Verdict::Kind::Ours:
        case Verdict::Kind::Empty:
          break;
        case Verdict::Kind::Newer:
        case Verdict::Kind::Unreadable:
        case Verdict::Kind::Foreign:
          return InMemory(problem + "; left it untouched" + std::string(kNotKept));
        case Verdict::Kind::Damaged: {
          std::string error;
          const auto aside = MoveAside(path, error);
          if (!aside) {
            return InMemory(problem + " and could not be moved aside (" + error + ")" +
                            std::string(kNotKept));
          }
          note = problem + "; moved it to " + Printable(aside->string()) + " and started with fresh settings";
          break;
        }
      }
    }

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

void SqlitePreferenceStore::Checkpoint() {
  // Passive: copies what it can without waiting on other connections.
  int logFrames = 0, copiedFrames = 0;
  sqlite3_wal_checkpoint_v2(connection_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  // A log copied whole starts again from its beginning with the next commit.
  if (writesSincePrimed_ && logFrames == copiedFrames) PrimeLog();
}

void SqlitePreferenceStore::PrimeLog() {
  // The first commit into an empty or fully copied log rewrites the log's header and
  // waits for the disk to sync it (SQLite orders the header before the frames that way,
  // so a power cut cannot mix old frames with new ones). Taking that commit here, at
  // open and at a checkpoint, keeps the sync out of the game's own writes mid-frame.
  // The commit adds a row and takes it out again, so the contents stay as they were.
  // (Rewriting a value as it is would not do: SQLite leaves an unchanged row unwritten.)
  // Its key is random, and a row already there under it is left alone.
  writesSincePrimed_ = false;
  sqlite3* const db = connection_->db.get();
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

}  // namespace tandem::platform

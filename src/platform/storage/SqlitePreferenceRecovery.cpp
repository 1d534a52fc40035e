#include "platform/storage/SqlitePreferenceRecovery.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/PrintableText.h"
#include "platform/storage/FileRule.h"
#include "platform/storage/SqliteParts.h"

namespace tandem::platform {

namespace {

using namespace sqlite_parts;

/// How many `.corrupt-N` names are tried before giving up on moving a file aside.
constexpr int kMaxAsideNames = 1000;
/// Files SQLite keeps beside the main one; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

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
}  // namespace

PreferenceFileCheck PreferenceFileCheck::Before(const fs::path& path, const std::string& where) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return {};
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
      return {};
    case Verdict::Kind::Newer:
    case Verdict::Kind::Unreadable:
    case Verdict::Kind::Foreign:
      return {Result::LeaveAlone, problem + "; left it untouched"};
    case Verdict::Kind::Damaged:
      break;
  }
  std::string error;
  const auto aside = MoveAside(path, error);
  if (!aside) return {Result::LeaveAlone, problem + " and could not be moved aside (" + error + ")"};
  return {Result::Use, problem + "; moved it to " + Printable(aside->string()) + " and started with fresh settings"};
}

}  // namespace tandem::platform

#pragma once

// What the preferences store and its recovery of damaged files share of SQLite: the file's
// marks, the store's statements, owning handles and a few small queries. Only the store's
// own files include it.

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tandem::platform::sqlite_parts {

namespace fs = std::filesystem;

/// Marks a SQLite file as ours (`PRAGMA application_id`); the bytes spell "TAND".
constexpr int kApplicationId = 0x54414E44;
/// Layout version of the file (`PRAGMA user_version`); 0 means not yet set up.
constexpr int kSchemaVersion = 1;
/// How long a write waits for another process holding the file's write lock, in
/// milliseconds; default 100. Writes happen mid-frame, so this stays short.
constexpr int kBusyTimeoutMs = 100;
inline constexpr const char* kSetIntSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
inline constexpr const char* kSetTextSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
inline constexpr const char* kSelectSql = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
inline constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";
inline constexpr std::array<const char*, 4> kStoreStatements = {kSetIntSql, kSetTextSql, kSelectSql, kRemoveSql};

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

inline std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

/// Opens a connection with extended error codes; on failure, `error` says why.
inline Database OpenDatabase(const fs::path& path, int flags, std::string& error) {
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
inline std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  const Statement statement(raw);
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(statement.get(), 0);
  if (rc == SQLITE_DONE) return 0;
  return std::nullopt;
}

inline fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

}  // namespace tandem::platform::sqlite_parts

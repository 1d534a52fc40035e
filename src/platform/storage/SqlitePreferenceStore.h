#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/storage/PreferenceStore.h"

namespace tandem::platform {

/// Preference store kept in one SQLite file, written through on every Set/Delete.
/// A write that returned true survives the process being killed right after it. A write
/// that failed (another process holds the write lock, the disk is full) is kept, read
/// back from memory, and tried again with every later write, every RetryPendingWrites
/// and a last time, waiting up to kQuitWaitMs, at SaveBeforeQuit and when the store closes.
class SqlitePreferenceStore final : public PreferenceStore {
  struct Connection;

 public:
  struct OpenResult {
    /// Never null: the file's store, or an in-memory store when the file cannot be used.
    std::unique_ptr<PreferenceStore> store;
    /// False when `store` is the in-memory fallback and nothing will outlive this run.
    bool persistent = false;
    /// For the player when something went wrong (file damaged, moved aside, not writable).
    std::optional<std::string> message;
  };

  /// Opens or creates the file (and its folders). A damaged or foreign file is moved
  /// aside next to itself, never overwritten. Never throws.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path);

  /// Made only by Open: nothing outside can build a Connection.
  explicit SqlitePreferenceStore(std::unique_ptr<Connection> connection);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  [[nodiscard]] std::optional<int> GetInt(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  /// Copies the write-ahead log into the main file and readies the log for the next
  /// writes. Blocks on disk sync, so the game calls it at level load and at quit only.
  void Checkpoint() override;
  bool RetryPendingWrites() override;
  [[nodiscard]] std::optional<std::string> SavingProblem() const override;
  /// Waits up to kQuitWaitMs for the write lock.
  [[nodiscard]] std::optional<std::string> SaveBeforeQuit() override;

  /// How long the last try of kept writes waits for another program's write lock, when
  /// the game quits or the store closes, milliseconds; 1000.
  static constexpr int kQuitWaitMs = 1000;

  using PreferenceStore::GetInt;

 private:
  struct Deleted {};
  using Pending = std::variant<int, std::string, Deleted>;

  bool Write(std::string_view key, Pending value);
  /// Writes every kept value; stops at the first that fails and keeps it and the rest.
  bool Flush();
  /// Writes one value to the file; on failure records why.
  bool Apply(const std::string& key, const Pending& value);
  [[nodiscard]] const Pending* Kept(std::string_view key) const;
  /// Takes the disk sync that the first commit into a fresh log costs, so that the
  /// game's next writes do not wait for it.
  void PrimeLog();

  std::unique_ptr<Connection> connection_;
  /// Writes that have not reached the file yet, latest value per key.
  std::map<std::string, Pending, std::less<>> pending_;
  /// SQLite's result code and message of the last failed write.
  int lastError_ = 0;
  std::string lastErrorText_;
  /// A write landed since the log was last primed: a checkpoint may restart the log.
  bool writesSincePrimed_ = false;
};

}  // namespace tandem::platform

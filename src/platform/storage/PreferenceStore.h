#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandem::platform {

/// Integers and texts kept under string keys across runs. Writes report failure
/// instead of throwing: callers inside the game decide whether a failure matters. A
/// store may keep a failed write and land it later; reads see it meanwhile.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  [[nodiscard]] virtual std::optional<int> GetInt(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  /// Makes written values durable in the main file; cheap to call at calm moments
  /// (level load, quit), never needed for correctness of a later read.
  virtual void Checkpoint() {}
  /// Tries writes that failed earlier again, without waiting for a lock. True when none
  /// is left. Stores whose writes cannot fail for a while have nothing to retry.
  virtual bool RetryPendingWrites() { return true; }
  /// Why written values are not reaching the file, for the player; nullopt while they are.
  [[nodiscard]] virtual std::optional<std::string> SavingProblem() const { return std::nullopt; }
  /// At quit: tries the kept writes a last time, waiting for another program's lock for
  /// as long as the store states. Why some are still not saved, or nullopt when all are.
  [[nodiscard]] virtual std::optional<std::string> SaveBeforeQuit() { return std::nullopt; }

  [[nodiscard]] int GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }
};

}  // namespace tandem::platform

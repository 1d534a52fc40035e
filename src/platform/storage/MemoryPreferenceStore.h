#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/storage/PreferenceStore.h"

namespace tandem::platform {

/// Preference store in memory: for tests and headless runs without --prefs.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  [[nodiscard]] std::optional<int> GetInt(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;

  [[nodiscard]] std::optional<std::string> SavingProblem() const override { return savingProblem_; }
  /// Why this store stands in for a file that could not be used; shown to the player.
  void SetSavingProblem(std::string why) { savingProblem_ = std::move(why); }

  /// Makes every later write fail, to exercise callers' failure paths.
  void SetFailWrites(bool fail) { failWrites_ = fail; }
  [[nodiscard]] int WriteCount() const { return writeCount_; }

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
  std::optional<std::string> savingProblem_;
  bool failWrites_ = false;
  int writeCount_ = 0;
};

}  // namespace tandem::platform

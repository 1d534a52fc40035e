#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/LocalAnalyticsClient.h"

namespace tandem {

namespace platform {
class PreferenceStore;
}

/// Where a run's analytics go: nowhere when `--no-analytics` or the "Analytics" setting
/// (0) turns them off; else into analytics.jsonl beside the preference file; else, for a
/// run without a preference file, into memory.
class LocalAnalyticsChoice {
 public:
  [[nodiscard]] static std::unique_ptr<platform::LocalAnalyticsClient> Make(
      bool allowedByCommandLine, const platform::PreferenceStore& prefs,
      const std::optional<std::filesystem::path>& prefsFile);
};

}  // namespace tandem

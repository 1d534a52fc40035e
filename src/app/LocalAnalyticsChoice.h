#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/services/LocalAnalyticsClient.h"

namespace tandem {

namespace platform {
class PreferenceStore;
}

/// Where a run's analytics go: nowhere when `--no-analytics` or the "Analytics" setting
/// (0) turns them off; else into analytics.jsonl beside the preference file; else, for a
/// run without a preference file, into memory.
class LocalAnalyticsChoice {
 public:
  /// `prefsFile` only when the store is that file's own (not the stand-in in memory for a
  /// file that is not ours): nothing is made beside another program's file. `writer` and
  /// `warn` go to the file's client.
  [[nodiscard]] static std::unique_ptr<platform::LocalAnalyticsClient> Make(
      bool allowedByCommandLine, const platform::PreferenceStore& prefs,
      const std::optional<std::filesystem::path>& prefsFile,
      platform::LocalAnalyticsClient::Writer writer = platform::LocalAnalyticsClient::Writer::Caller,
      platform::LocalAnalyticsClient::Warn warn = {});
};

}  // namespace tandem

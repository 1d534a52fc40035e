/*
 * Picks the analytics client of a run by testing the off switches before the preference file, so a
 * run that is switched off is never given a path to write to. The caller owns the client.
 */
#include "app/LocalAnalyticsChoice.h"

#include "platform/storage/PreferenceStore.h"
#include "progress/GameplayVariables.h"

namespace tandem {

std::unique_ptr<platform::LocalAnalyticsClient> LocalAnalyticsChoice::Make(
    bool allowedByCommandLine, const platform::PreferenceStore& prefs,
    const std::optional<std::filesystem::path>& prefsFile, platform::LocalAnalyticsClient::Writer writer,
    platform::LocalAnalyticsClient::Warn warn) {
  using platform::LocalAnalyticsClient;
  // Either switch is enough, and a preference that was never stored counts as 1, which is on.
  if (!allowedByCommandLine || prefs.GetInt(GameplayVariables::analytics, 1) == 0)
    return std::make_unique<LocalAnalyticsClient>(LocalAnalyticsClient::Off());
  if (prefsFile)
    return std::make_unique<LocalAnalyticsClient>(
        LocalAnalyticsClient::ToFile(prefsFile->parent_path() / LocalAnalyticsClient::kFileName,
                                     LocalAnalyticsClient::kRotateBytes, writer, std::move(warn)));
  return std::make_unique<LocalAnalyticsClient>(LocalAnalyticsClient::InMemory());
}

}  // namespace tandem

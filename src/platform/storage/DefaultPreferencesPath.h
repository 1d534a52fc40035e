#pragma once

#include <filesystem>

namespace tandem::platform {

/// Where the preferences file lives unless `--prefs PATH` says otherwise:
/// `$XDG_DATA_HOME/tandem/prefs.sqlite`, else `$HOME/.local/share/tandem/prefs.sqlite`,
/// else `./tandem-prefs.sqlite`.
[[nodiscard]] std::filesystem::path DefaultPreferencesPath();

/// The same choice from given variable values; null means unset. Empty or relative
/// values are ignored, as the XDG base directory rules ask.
[[nodiscard]] std::filesystem::path DefaultPreferencesPath(const char* xdgDataHome, const char* home);

}  // namespace tandem::platform

/*
 * Builds the preferences path from two environment variables by joining names alone; it neither
 * checks that a folder exists nor makes one.
 */
#include "platform/storage/DefaultPreferencesPath.h"

#include <cstdlib>

namespace tandem::platform {

namespace {

bool IsUsableFolder(const char* value) {
  // The null test must come first: a path cannot be built from a null pointer.
  return value != nullptr && std::filesystem::path(value).is_absolute();
}

}  // namespace

std::filesystem::path DefaultPreferencesPath() {
  return DefaultPreferencesPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DefaultPreferencesPath(const char* xdgDataHome, const char* home) {
  if (IsUsableFolder(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "tandem" / "prefs.sqlite";
  if (IsUsableFolder(home))
    return std::filesystem::path(home) / ".local" / "share" / "tandem" / "prefs.sqlite";
  return std::filesystem::path(".") / "tandem-prefs.sqlite";
}

}  // namespace tandem::platform

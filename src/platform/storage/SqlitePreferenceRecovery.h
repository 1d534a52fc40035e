#pragma once

#include <filesystem>
#include <string>

namespace tandem::platform {

/// What an existing preferences file is before the store opens it, and what was done about
/// it: a journal a killed writer left is rolled back on a file of ours, and a damaged file
/// of ours is moved aside (with its logs) to the first free `NAME.corrupt-N`. Anything that
/// is not ours, or cannot be read, is left untouched.
struct PreferenceFileCheck {
  enum class Result {
    Use,         ///< open it (or make it): `message` is empty, or says what was moved aside
    LeaveAlone,  ///< do not touch it: `message` says why, for the player
  };
  Result result = Result::Use;
  std::string message;

  /// Looks at `path`, named `where` in messages ("preferences file PATH").
  static PreferenceFileCheck Before(const std::filesystem::path& path, const std::string& where);
};

}  // namespace tandem::platform

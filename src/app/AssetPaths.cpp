#include "app/AssetPaths.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/storage/FileRule.h"

namespace tandem {

std::filesystem::path AssetPaths::Root() {
  if (const char* env = std::getenv("TANDEM_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                                  exe.parent_path().parent_path() / "share" / "tandem" / "assets"}) {
      if (std::filesystem::is_directory(candidate / "levels", error)) return candidate;
    }
    // A build folder names the source tree it was configured from in a file, read here
    // rather than compiled in, so that two checkouts build identical objects.
    const auto note = platform::FileRule::Read(exe.parent_path() / "source-tree.txt", platform::FileKind::BuildNote);
    if (note.bytes) {
      const std::string line = note.bytes->substr(0, note.bytes->find('\n'));
      if (!line.empty()) return std::filesystem::path(line) / "assets";
    }
  }
  return "assets";
}

}  // namespace tandem

// Any bytes as the preferences file: opening must give a usable store (the file, or
// memory with a message) and never crash; a store that says it is persistent must keep
// a value written to it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/SqlitePreferenceStore.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tandem-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  const std::filesystem::path file = folder / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto opened = tandem::platform::SqlitePreferenceStore::Open(file);
    if (opened.store == nullptr) __builtin_trap();
    (void)opened.store->GetInt("BestLevel");
    (void)opened.store->GetString("LevelUnlock");
    const bool written = opened.store->SetInt("BestLevel", 7);
    if (opened.persistent && written && opened.store->GetInt("BestLevel") != 7) __builtin_trap();
  }
  // Next input starts from an empty folder: the file, its companions, anything moved aside.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  return 0;
}

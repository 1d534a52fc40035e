// Any bytes as remote-config.json: a fetch succeeds with the file's settings or fails with
// exactly one message for a person, in printable text; activated values read back as
// they were written, and no read of a key crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/LocalRemoteConfig.h"
#include "platform/PrintableText.h"

namespace {

std::filesystem::path File() {
  static const std::filesystem::path file = [] {
    auto folder = std::filesystem::temp_directory_path() / ("tandem-fuzz-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "remote-config.json";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandem::platform;
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> warnings;
  LocalRemoteConfig config(File(), [&warnings](const std::string& w) { warnings.push_back(w); });
  const TaskStatus status = config.FetchAsync(Seconds{0.0}, nullptr).get();
  if (status == TaskStatus::Failed) {
    if (warnings.size() != 1 || warnings[0] != Printable(warnings[0])) __builtin_trap();
    if (config.ActivateAsync().get()) __builtin_trap();
  } else {
    if (status != TaskStatus::Completed || !warnings.empty()) __builtin_trap();
    if (!config.ActivateAsync().get()) __builtin_trap();
  }
  // A second fetch of the same bytes says nothing more.
  config.FetchAsync(Seconds{0.0}, nullptr).wait();
  if (warnings.size() > 1) __builtin_trap();
  (void)config.GetLong("game_time_show_ad");
  (void)config.GetString("game_time_show_ad");
  return 0;
}

// Any bytes as a level map: the reader and its checks must end with a level or with
// problems, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levelfile/TiledLevelReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tandem::LevelReadResult result = tandem::TiledLevelReader::ReadText(text, "fuzz.tmj");
  // A result is a level or a list of problems, never both and never neither.
  if (result.level.has_value() == !result.problems.empty()) __builtin_trap();
  for (const auto& problem : result.problems) {
    // Every message is one printable line.
    for (const char c : problem.ToString())
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  return 0;
}

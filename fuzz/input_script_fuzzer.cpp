// Any bytes as an input script: parsing yields events in time order or an error line
// without raw control bytes in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/scripts/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = tandem::InputScript::Parse(text, "fuzz.txt", error);
  if (script.has_value() != error.empty()) __builtin_trap();
  for (const char c : error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
  if (script) {
    const auto& events = script->Events();
    for (std::size_t i = 1; i < events.size(); ++i)
      if (events[i].time < events[i - 1].time) __builtin_trap();
  }
  return 0;
}

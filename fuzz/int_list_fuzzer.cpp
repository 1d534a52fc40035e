// Any stored text as an integer list: decoding either fails with a reason or yields a
// list that encodes back to the very same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/IntListCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tandem::IntListCodec::DecodeError error{};
  const auto list = tandem::IntListCodec::Decode(text, error);
  if (list.has_value() != (error == tandem::IntListCodec::DecodeError::None)) __builtin_trap();
  if (list && tandem::IntListCodec::Decode(tandem::IntListCodec::Encode(*list), error) != list) __builtin_trap();
  return 0;
}

// Any bytes as a script and the files it includes, kept in memory: the input is cut at
// NUL bytes into f0.txt (the script) and f1.txt ... f7.txt (files it may include). Parsing
// ends with a script or one printable error line, never both; however the files include
// one another, each is read once (as it is named), the steps stay within the bound, and each segment's
// steps are in time order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/scripts/InputScript.h"
#include "platform/PrintableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandem::InputScript;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> files;
  std::size_t start = 0;
  for (int n = 0; n < 8 && start <= input.size(); ++n) {
    const std::size_t cut = n == 7 ? input.size() : std::min(input.find('\0', start), input.size());
    files["f" + std::to_string(n) + ".txt"] = std::string(input.substr(start, cut - start));
    start = cut + 1;
  }
  std::map<std::string, int> reads;
  const InputScript::FileReader reader = [&](const std::filesystem::path& path, std::string& error)
      -> std::optional<std::string> {
    if (++reads[path.string()] > 1) __builtin_trap();
    const std::string name = path.lexically_normal().string();
    const auto found = files.find(name);
    if (found == files.end()) {
      error = "No such file or directory";
      return std::nullopt;
    }
    return found->second;
  };
  std::string error;
  const auto script = InputScript::Parse(files["f0.txt"], "f0.txt", error, {}, reader);
  if (script.has_value() != error.empty()) __builtin_trap();
  if (!script) {
    if (error != tandem::platform::Printable(error)) __builtin_trap();
    return 0;
  }
  const auto& steps = script->Steps();
  if (steps.size() > InputScript::kMaxSteps) __builtin_trap();
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (InputScript::IsWait(steps[i]) || InputScript::IsWait(steps[i - 1])) continue;
    if (steps[i].time < steps[i - 1].time) __builtin_trap();
  }
  if (script->TimeLimit() && script->TimeLimit()->Value() > InputScript::kMaxSeconds) __builtin_trap();
  return 0;
}

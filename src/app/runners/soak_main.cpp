// tandem_soak [FRAMES] [SEED]: plays every level with random input for FRAMES frames
// (default 20000) and exits 1 if a character's numbers went bad or one left the level alive.
#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "app/runners/SoakRunner.h"

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  tandem::SoakRunner::Options options;
  if (argc > 3 || (argc > 1 && (!ParseNumber(argv[1], options.frames) || options.frames < 0)) ||
      (argc > 2 && !ParseNumber(argv[2], options.seed))) {
    std::cerr << "usage: tandem_soak [FRAMES] [SEED]\n";
    return 2;
  }
  tandem::GameContent content;
  std::vector<std::string> problems;
  const bool loaded = tandem::ContentLoader::Load(tandem::AssetPaths::Levels(), content, problems);
  for (const auto& line : problems) std::cerr << line << '\n';
  if (!loaded) return 1;

  const auto result = tandem::SoakRunner::Run(content, options);
  std::cout << tandem::SoakRunner::Describe(result, options) << '\n';
  for (const auto& line : result.examples) std::cout << "  " << line << '\n';
  return result.nonFinite == 0 && result.outside == 0 ? 0 : 1;
}

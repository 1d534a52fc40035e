#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tandem::testing {

/// The source tree this test binary was configured from, read at run time from the file
/// CMake writes beside the binary: compiling the path in would make every test object
/// differ between two checkouts and defeat the compiler cache.
inline const std::string& SourceTree() {
  static const std::string tree = [] {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    std::ifstream in(exe.parent_path() / "source-tree.txt");
    std::string line;
    if (!std::getline(in, line) || line.empty()) {
      throw std::runtime_error("source-tree.txt missing beside " + exe.string() + ": run cmake again");
    }
    return line;
  }();
  return tree;
}

/// The shipped assets of the source tree (levels, solutions, art).
inline std::string SourceAssets() { return SourceTree() + "/assets"; }

/// The test fixtures (broken and odd level folders, scripts).
inline std::string TestData() { return SourceTree() + "/tests/data"; }

}  // namespace tandem::testing

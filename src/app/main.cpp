#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::cout << "tandem " << TANDEM_VERSION_STRING << '\n';
      return 0;
    }
  }
  std::cerr << "tandem: nothing to run yet\n";
  return 2;
}

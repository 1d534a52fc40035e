// Renders an SVG picture into PNG files of square sizes with the game's own rasterizer, so
// that the installed icons look as the game draws its art: svg_png IN.svg OUT_FOLDER NAME SIZE...
// writes OUT_FOLDER/SIZExSIZE/apps/NAME.png for each size, the icon theme's layout.
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/sdl/SvgRasterizer.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: svg_png IN.svg OUT_FOLDER NAME SIZE...\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in || svg.empty()) {
    std::cerr << "svg_png: cannot read " << argv[1] << '\n';
    return 1;
  }
  tandem::platform::SvgRasterizer rasterizer;
  const auto hash = tandem::platform::SvgRasterizer::HashOf(svg);
  for (int i = 4; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
      std::cerr << "svg_png: '" << text << "' is not a size in pixels\n";
      return 2;
    }
    const auto surface = rasterizer.Rasterize(svg, hash, size, size);
    if (surface == nullptr || surface->w != size || surface->h != size) {
      std::cerr << "svg_png: cannot draw " << argv[1] << " at " << size << " pixels\n";
      return 1;
    }
    const std::string side = std::to_string(size);
    const auto folder = std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(folder);
    const auto out = folder / (std::string(argv[3]) + ".png");
    if (IMG_SavePNG(surface.get(), out.c_str()) != 0) {
      std::cerr << "svg_png: cannot write " << out.string() << ": " << IMG_GetError() << '\n';
      return 1;
    }
  }
  return 0;
}

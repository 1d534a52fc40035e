#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace tandem::platform {

/// An RGB picture in memory that can be saved as a PNG file without any image library:
/// the pixels go into uncompressed deflate blocks, which every PNG reader accepts.
class PngFile {
 public:
  PngFile(int width, int height, std::uint32_t rgb);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  /// Sets one pixel, 0xRRGGBB; pixels outside the picture are ignored.
  void Set(int x, int y, std::uint32_t rgb);
  [[nodiscard]] std::uint32_t Get(int x, int y) const;
  /// Fills the rectangle from (x, y), clipped to the picture.
  void Fill(int x, int y, int w, int h, std::uint32_t rgb);
  /// Writes the PNG; the stream reports any failure.
  void Write(std::ostream& out) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace tandem::platform

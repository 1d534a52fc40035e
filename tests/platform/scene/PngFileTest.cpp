/*
 * Writes a small picture into a string and takes the PNG apart by hand, so the writer is checked
 * against the format without an image library. Read32 reads chunk fields, Inflate joins the stored
 * blocks back into rows, and single pixels are then compared.
 */
#include "platform/scene/PngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace tandem::platform {
namespace {

// PNG stores its integers with the highest byte first; the cast keeps bytes above 127 from being
// sign extended.
std::uint32_t Read32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

// Undoes the writer's stored deflate blocks: the raw rows, each led by its filter byte.
std::vector<std::uint8_t> Inflate(const std::string& z) {
  std::vector<std::uint8_t> raw;
  // Skips the two byte zlib header. The checksum after the last block is not read.
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = (static_cast<std::uint8_t>(z[at]) & 1) != 0;
    EXPECT_EQ(static_cast<std::uint8_t>(z[at]) >> 1, 0) << "only stored blocks are written";
    const std::size_t n = static_cast<std::uint8_t>(z[at + 1]) | (static_cast<std::uint8_t>(z[at + 2]) << 8);
    const std::size_t nn = static_cast<std::uint8_t>(z[at + 3]) | (static_cast<std::uint8_t>(z[at + 4]) << 8);
    // A stored block gives its length low byte first, then the same length with all bits inverted.
    EXPECT_EQ(n ^ 0xffffu, nn);
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
               z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
    at += 5 + n;
  }
  return raw;
}

TEST(PngFile, AFileLargerThanOneBlockReadsBackPixelForPixel) {
  // 200 x 120 RGB is 72 120 bytes of rows: two stored blocks.
  PngFile png(200, 120, 0x102030);
  // Covers x 10 to 14 and y 100 to 119, which is why pixel 12 is orange in the last row and pixel
  // 15 is not.
  png.Fill(10, 100, 5, 50, 0xff8000);  // runs off the bottom: clipped
  png.Set(-1, 0, 0xffffff);            // outside: ignored
  std::ostringstream out;
  png.Write(out);
  const std::string s = out.str();

  ASSERT_EQ(s.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(s.substr(12, 4), "IHDR");
  // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16 and
  // the height at 20.
  EXPECT_EQ(Read32(s, 16), 200u);
  EXPECT_EQ(Read32(s, 20), 120u);
  const std::size_t idat = s.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const std::uint32_t length = Read32(s, idat - 4);
  const auto raw = Inflate(s.substr(idat + 4, length));
  ASSERT_EQ(raw.size(), 120u * (1 + 200 * 3));
  const auto pixel = [&raw](int x, int y) {
    // A row is one filter byte plus 600 colour bytes. Pixel (12, 119) starts at 119 * 601 + 1 + 36
    // = 71556, beyond the 65535 bytes one stored block can hold.
    const std::size_t i = static_cast<std::size_t>(y) * (1 + 600) + 1 + static_cast<std::size_t>(x) * 3;
    return (std::uint32_t{raw[i]} << 16) | (std::uint32_t{raw[i + 1]} << 8) | raw[i + 2];
  };
  EXPECT_EQ(pixel(0, 0), 0x102030u);
  EXPECT_EQ(pixel(12, 119), 0xff8000u);
  EXPECT_EQ(pixel(15, 119), 0x102030u);
  EXPECT_EQ(png.Get(12, 119), 0xff8000u);
  EXPECT_EQ(s.substr(s.size() - 8, 4), "IEND");
}

}  // namespace
}  // namespace tandem::platform

/*
 * Checks that pictures read back from a disk cache equal freshly rasterized ones. Each test lets
 * one rasterizer fill a temporary folder and then asks another for the same picture; the counts of
 * rasterizations and cache hits tell which way the pixels came. Entries that are damaged or claim
 * a wrong shape must lead to a new rasterization, never to wrong pixels.
 */
#include "platform/sdl/SvgRasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/ContentCache.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

using testing::TempFolder;

const std::string kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<circle cx="10" cy="10" r="9" fill="#ff8800"/><rect x="22" y="2" width="16" height="16" fill="#2266cc"/></svg>)";

/// Every pixel, row by row, whatever the surface's pitch.
std::vector<std::uint8_t> Pixels(const SDL_Surface& s) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    // Copying w * 4 bytes leaves out row padding, whose contents could make two equal pictures
    // compare unequal.
    out.insert(out.end(), row, row + s.w * 4);
  }
  return out;
}

// Rasterizes without a cache to give the reference pixels; a failure gives an empty list, which no
// drawn picture equals.
std::vector<std::uint8_t> Uncached(int w, int h) {
  SvgRasterizer plain;
  const SurfacePtr surface = plain.Rasterize(kPicture, SvgRasterizer::HashOf(kPicture), w, h);
  return surface ? Pixels(*surface) : std::vector<std::uint8_t>{};
}

class SvgRasterCache : public ::testing::Test {
 protected:
  TempFolder folder_;
  const std::uint64_t hash_ = SvgRasterizer::HashOf(kPicture);
};

TEST_F(SvgRasterCache, ASecondRunReadsTheSamePixelsInsteadOfRasterizing) {
  {
    // The inner scope ends the first cache and rasterizer, so the second pair has only the folder
    // in common with them.
    ContentCache cache(folder_.Path());
    SvgRasterizer first(&cache);
    ASSERT_TRUE(first.NaturalSize(kPicture, hash_));
    ASSERT_NE(first.Rasterize(kPicture, hash_, 80, 40), nullptr);
    EXPECT_EQ(first.CacheHits(), 0);
  }
  ContentCache cache(folder_.Path());
  SvgRasterizer second(&cache);
  const auto natural = second.NaturalSize(kPicture, hash_);
  const SurfacePtr surface = second.Rasterize(kPicture, hash_, 80, 40);
  ASSERT_TRUE(natural);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(second.Rasterizations(), 0);
  // One hit is for the natural size and one for the pixels.
  EXPECT_EQ(second.CacheHits(), 2);
  EXPECT_EQ(natural->width, 40);
  EXPECT_EQ(natural->height, 20);
  EXPECT_EQ(surface->w, 80);
  EXPECT_EQ(surface->h, 40);
  EXPECT_EQ(Pixels(*surface), Uncached(80, 40));

  // Another size, or other text, is another entry.
  (void)second.Rasterize(kPicture, hash_, 60, 30);
  // Cuts off the six-character closing tag and adds it again after one more shape, so the text
  // stays well formed but differs from the first.
  const std::string other = kPicture.substr(0, kPicture.size() - 6) + "<rect width='1' height='1'/></svg>";
  (void)second.Rasterize(other, SvgRasterizer::HashOf(other), 80, 40);
  EXPECT_EQ(second.Rasterizations(), 2);
}

TEST_F(SvgRasterCache, DamagedPixelsAreRasterizedAgainAndTheEntryMended) {
  ContentCache cache(folder_.Path());
  {
    SvgRasterizer first(&cache);
    ASSERT_NE(first.Rasterize(kPicture, hash_, 80, 40), nullptr);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    std::string bytes = testing::ReadBytes(entry.path());
    // Flipping one bit in the middle keeps the file's length, so only a check of the contents can
    // notice it.
    bytes[bytes.size() / 2] ^= 0x40;
    testing::WriteBytes(entry.path(), bytes);
  }
  SvgRasterizer second(&cache);
  const SurfacePtr surface = second.Rasterize(kPicture, hash_, 80, 40);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(second.Rasterizations(), 1);
  EXPECT_EQ(Pixels(*surface), Uncached(80, 40));

  SvgRasterizer third(&cache);
  ASSERT_NE(third.Rasterize(kPicture, hash_, 80, 40), nullptr);
  EXPECT_EQ(third.CacheHits(), 1) << "the rasterization was stored again";
}

TEST_F(SvgRasterCache, AnEntryOfAnotherShapeIsNotTakenForPixels) {
  ContentCache cache(folder_.Path());
  SvgRasterizer first(&cache);
  ASSERT_NE(first.Rasterize(kPicture, hash_, 80, 40), nullptr);
  // A well-formed entry (right header, right hash) whose payload claims other sizes.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    const std::string name = entry.path().filename().string();
    // The name holds "art", one separator and the key as 16 hex digits, so the digits start at
    // offset 4.
    const std::uint64_t key = std::stoull(name.substr(4, 16), nullptr, 16);
    // Twelve bytes hold width, height and format, and 4 are left for pixels, where 200 x 1 at 4
    // bytes each would need 800.
    std::vector<std::byte> payload(12 + 4, std::byte{0});
    payload[0] = std::byte{200};  // 200 x 1 pixels in 4 bytes
    payload[4] = std::byte{1};
    const std::uint32_t format = SDL_PIXELFORMAT_ABGR8888;
    std::memcpy(payload.data() + 8, &format, 4);
    ASSERT_TRUE(cache.Write("art", key, payload));
  }
  SvgRasterizer second(&cache);
  const SurfacePtr surface = second.Rasterize(kPicture, hash_, 80, 40);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(second.Rasterizations(), 1);
  EXPECT_EQ(Pixels(*surface), Uncached(80, 40));
}

}  // namespace
}  // namespace tandem::platform

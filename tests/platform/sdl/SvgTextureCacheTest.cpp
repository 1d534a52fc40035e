/*
 * Asks a texture cache for one picture at many sizes and follows what it does through texture
 * pointers and its counts of rasterizations, cached textures and disk hits. The first tests cover
 * size rounding, eviction and the placeholder for files that cannot be drawn. The last two add a
 * disk cache and play two runs in a row: the first cache fills the folder and is destroyed, then a
 * second one over the same folder reads ahead on a worker while the test thread asks for textures.
 */
#include "platform/sdl/SvgTextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/ContentCache.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

TEST(SvgSizeRounding, RoundsUpToSmallSteps) {
  // The step grows with the size: 257 goes to 264 in steps of 8, 513 to 528 in steps of 16 and
  // 1030 to 1056 in steps of 32. Zero and negative sizes give the smallest edge, 8, and huge ones
  // stop at the largest.
  const std::vector<std::pair<float, int>> cases{
      {0.0f, 8}, {-3.0f, 8}, {1.0f, 8}, {8.0f, 8}, {8.01f, 16}, {60.0f, 64}, {255.0f, 256},
      {257.0f, 264}, {513.0f, 528}, {1030.0f, 1056}, {100000.0f, SvgTextureCache::kMaxEdge}};
  for (const auto& [pixels, expected] : cases) EXPECT_EQ(SvgTextureCache::RoundUp(pixels), expected) << pixels;
}

class SvgCache : public ::testing::Test {
 protected:
  // The folder member is already built when this body runs, so the file can be written here. The
  // picture is twice as wide as it is high.
  SvgCache() { testing::WriteSvg(art_.Path(), "wide", 200, 100, R"(<rect width="200" height="100" fill="#00ff00"/>)"); }

  testing::TempFolder art_;
  testing::SoftwareTarget target_{64, 64};
};

TEST_F(SvgCache, KeepsOneTexturePerRoundedSize) {
  SvgTextureCache cache(target_.Renderer(), art_.Path());
  SDL_Texture* first = cache.Get("wide", 60.0f, 30.0f);
  // Both requests round up to 64 x 32, while 120 x 60 below rounds to a larger size and needs a
  // texture of its own.
  EXPECT_EQ(cache.Get("wide", 61.5f, 31.0f), first) << "the same rounded size";
  EXPECT_EQ(cache.Rasterizations(), 1);
  SDL_Texture* larger = cache.Get("wide", 120.0f, 60.0f);
  EXPECT_NE(larger, first);
  EXPECT_EQ(cache.Rasterizations(), 2);
  EXPECT_EQ(cache.CachedCount(), 2u);
}

TEST_F(SvgCache, StretchedPictureIsRasterizedToCoverBothEdges) {
  SvgTextureCache cache(target_.Renderer(), art_.Path());
  int w = 0;
  int h = 0;
  // Twice as tall as the picture's own shape: the height decides the raster size.
  SDL_QueryTexture(cache.Get("wide", 64.0f, 64.0f), nullptr, nullptr, &w, &h);
  // Covering 64 x 64 with a 2:1 picture takes a raster of about 128 x 64; fitting it inside would
  // give only 32 rows.
  EXPECT_GE(w, 64);
  EXPECT_GE(h, 64);
  EXPECT_FLOAT_EQ(cache.AspectOf("wide"), 2.0f);
}

TEST_F(SvgCache, EvictsTheLeastRecentlyUsedSizeAtItsBound) {
  SvgTextureCache cache(target_.Renderer(), art_.Path(), 2);
  (void)cache.Get("wide", 16.0f, 8.0f);
  (void)cache.Get("wide", 32.0f, 16.0f);
  (void)cache.Get("wide", 16.0f, 8.0f);  // now the most recent
  (void)cache.Get("wide", 64.0f, 32.0f);
  EXPECT_EQ(cache.CachedCount(), 2u);
  // With room for two, the 64 wide request pushed out 32 and left 16 and 64. Size 16 must be asked
  // for before 32: it is the older of the two by now, so fetching 32 first would evict it and
  // spoil the check.
  const int before = cache.Rasterizations();
  (void)cache.Get("wide", 16.0f, 8.0f);
  EXPECT_EQ(cache.Rasterizations(), before) << "the recently used size stayed";
  (void)cache.Get("wide", 32.0f, 16.0f);
  EXPECT_EQ(cache.Rasterizations(), before + 1) << "the old size was evicted";
}

TEST_F(SvgCache, BrokenAndMissingFilesGiveOnePlaceholderAndOneWarningEach) {
  testing::WriteBytes(art_.Path() / "broken.svg", "this is not an svg");
  std::vector<std::string> warnings;
  SvgTextureCache cache(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity,
                        [&warnings](std::string_view m) { warnings.emplace_back(m); });
  SDL_Texture* missing = cache.Get("absent", 40.0f, 40.0f);
  ASSERT_NE(missing, nullptr);
  // A missing picture gives the same placeholder at every size asked for here, and asking again
  // adds no second warning.
  EXPECT_EQ(cache.Get("absent", 80.0f, 80.0f), missing);
  EXPECT_EQ(cache.Get("broken", 40.0f, 40.0f), missing);
  EXPECT_TRUE(cache.IsMissing("absent"));
  EXPECT_TRUE(cache.IsMissing("broken"));
  EXPECT_FALSE(cache.IsMissing("wide"));
  EXPECT_FLOAT_EQ(cache.AspectOf("absent"), 1.0f);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("absent.svg"), std::string::npos);
  EXPECT_NE(warnings[1].find("broken.svg"), std::string::npos);
}

// The frame thread asks for pictures while the read-ahead is still reading them: each
// size must come out whole once, whichever side gets to it first (the thread test runs
// this under ThreadSanitizer too).
TEST_F(SvgCache, FrameThreadAskingDuringTheReadAheadGetsEveryPictureWhole) {
  const testing::TempFolder cacheFolder;
  // The widths run from 16 to 16 + 8 * 23 = 200 in steps of 8, so rounding leaves them 24 distinct
  // sizes.
  constexpr int kSizes = 24;
  auto sizeOf = [](int i) { return 16.0f + 8.0f * static_cast<float>(i); };
  {
    ContentCache disk(cacheFolder.Path());
    SvgTextureCache first(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, &disk);
    for (int i = 0; i < kSizes; ++i) (void)first.Get("wide", sizeOf(i), sizeOf(i) / 2.0f);
  }
  ContentCache disk(cacheFolder.Path());
  SvgTextureCache second(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, &disk);
  SvgTextureCache plain(target_.Renderer(), art_.Path());
  for (int i = kSizes - 1; i >= 0; --i) {  // from the far end of what the worker reads
    int w = 0;
    int h = 0;
    ASSERT_EQ(SDL_QueryTexture(second.Get("wide", sizeOf(i), sizeOf(i) / 2.0f), nullptr, nullptr, &w, &h), 0);
    int expectedW = 0;
    int expectedH = 0;
    ASSERT_EQ(SDL_QueryTexture(plain.Get("wide", sizeOf(i), sizeOf(i) / 2.0f), nullptr, nullptr, &expectedW, &expectedH), 0);
    EXPECT_EQ(w, expectedW) << i;
    EXPECT_EQ(h, expectedH) << i;
  }
  (void)second.WaitForReadAhead();
  // The wait above lets the worker finish before the counts are read. This count includes textures
  // made from cached pixels: 24 sizes give 24 here, and 25 disk hits with the natural size.
  EXPECT_EQ(second.Rasterizations(), kSizes);
  EXPECT_EQ(second.DiskCacheHits(), kSizes + 1) << "every size from the cache, and the natural size";
}

// A start reads back on a worker what the run before drew first, so its first screens make
// textures without reading files on the frame thread; what it reads must be what
// rasterizing would have made, and a picture changed since is rasterized anew.
TEST_F(SvgCache, ReadsAheadWhatTheRunBeforeDrewFirst) {
  const testing::TempFolder cacheFolder;
  testing::WriteSvg(art_.Path(), "tall", 50, 100, R"(<rect width="50" height="100" fill="#ff00ff"/>)");
  {
    ContentCache disk(cacheFolder.Path());
    SvgTextureCache first(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, &disk);
    EXPECT_EQ(first.WaitForReadAhead(), 0) << "nothing remembered yet";
    (void)first.Get("wide", 60.0f, 30.0f);
    (void)first.Get("tall", 20.0f, 40.0f);
  }
  // Name and size stay the same, so only the file's text shows that the remembered pixels are out
  // of date.
  testing::WriteSvg(art_.Path(), "tall", 50, 100, R"(<rect width="50" height="100" fill="#00ffff"/>)");
  ContentCache disk(cacheFolder.Path());
  SvgTextureCache second(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, &disk);
  EXPECT_EQ(second.WaitForReadAhead(), 1) << "only the unchanged picture";
  const int hitsBefore = second.DiskCacheHits();
  SDL_Texture* wide = second.Get("wide", 60.0f, 30.0f);
  EXPECT_EQ(second.DiskCacheHits(), hitsBefore + 2) << "its natural size, then the read-ahead pixels";

  SvgTextureCache plain(target_.Renderer(), art_.Path());
  SDL_Texture* expected = plain.Get("wide", 60.0f, 30.0f);
  int w = 0;
  int h = 0;
  int ew = 0;
  int eh = 0;
  SDL_QueryTexture(wide, nullptr, nullptr, &w, &h);
  SDL_QueryTexture(expected, nullptr, nullptr, &ew, &eh);
  EXPECT_EQ(w, ew);
  EXPECT_EQ(h, eh);
  // The changed picture is drawn from its new text.
  testing::SoftwareTarget shown(64, 64);
  SvgTextureCache third(shown.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, &disk);
  SDL_Texture* tall = third.Get("tall", 20.0f, 40.0f);
  SDL_RenderCopy(shown.Renderer(), tall, nullptr, nullptr);
  const SDL_Color c = shown.Pixel(32, 32);
  // The old fill was red 255, green 0 and the new one is red 0, green 255; blue is 255 in both and
  // would prove nothing.
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
}

}  // namespace
}  // namespace tandem::platform

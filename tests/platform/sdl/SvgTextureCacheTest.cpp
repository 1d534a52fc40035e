#include "platform/sdl/SvgTextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/ContentCache.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

TEST(SvgSizeRounding, RoundsUpToSmallSteps) {
  const std::vector<std::pair<float, int>> cases{
      {0.0f, 8}, {-3.0f, 8}, {1.0f, 8}, {8.0f, 8}, {8.01f, 16}, {60.0f, 64}, {255.0f, 256},
      {257.0f, 264}, {513.0f, 528}, {1030.0f, 1056}, {100000.0f, SvgTextureCache::kMaxEdge}};
  for (const auto& [pixels, expected] : cases) EXPECT_EQ(SvgTextureCache::RoundUp(pixels), expected) << pixels;
}

class SvgCache : public ::testing::Test {
 protected:
  SvgCache() { testing::WriteSvg(art_.Path(), "wide", 200, 100, R"(<rect width="200" height="100" fill="#00ff00"/>)"); }

  testing::TempFolder art_;
  testing::SoftwareTarget target_{64, 64};
};

TEST_F(SvgCache, KeepsOneTexturePerRoundedSize) {
  SvgTextureCache cache(target_.Renderer(), art_.Path());
  SDL_Texture* first = cache.Get("wide", 60.0f, 30.0f);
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
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
}

// Fault pinned: the bound counted textures only, 256 of any size, so a whole game kept
// the art of every page it had shown (196 MiB at the start, 310 MiB by level 30). It
// counts bytes too now, but never evicts what the current frame draws: a frame needing
// more than the bound would otherwise make some of its pictures again every frame.
TEST_F(SvgCache, TheByteBoundEvictsEarlierFramesPicturesOnly) {
  constexpr std::size_t kSquare = 64 * 64 * 4;  // the picture drawn at 128 x 64 is 128 x 64 pixels
  SvgTextureCache cache(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity, {}, nullptr,
                        2 * 2 * kSquare);
  const auto draw = [&cache](float width) { (void)cache.Get("wide", width, width / 2.0f); };
  cache.StartFrame();
  for (const float width : {120.0f, 128.0f, 136.0f}) draw(width);  // over the bound, in one frame
  draw(120.0f);
  EXPECT_EQ(cache.Rasterizations(), 3) << "nothing this frame drew was evicted";
  EXPECT_EQ(cache.CachedCount(), 3u);
  EXPECT_GT(cache.CachedBytes(), 2 * 2 * kSquare);

  cache.StartFrame();
  draw(128.0f);
  draw(64.0f);  // room is made from the frame before, least recently used first
  EXPECT_EQ(cache.Rasterizations(), 4);
  EXPECT_LE(cache.CachedBytes(), 2 * 2 * kSquare);
  cache.StartFrame();
  draw(128.0f);
  draw(64.0f);
  EXPECT_EQ(cache.Rasterizations(), 4) << "the sizes in use stayed";
}

/// The pixels of `texture` drawn over the whole of `target`.
std::vector<Uint32> DrawnPixels(testing::SoftwareTarget& target, SDL_Texture* texture) {
  SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 0);
  SDL_RenderClear(target.Renderer());
  SDL_RenderCopy(target.Renderer(), texture, nullptr, nullptr);
  std::vector<Uint32> pixels;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      const SDL_Color c = target.Pixel(x, y);
      pixels.push_back(static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | c.b << 8 | c.a);
    }
  return pixels;
}

// The next level's pictures are made on a worker before the frame that builds it: that
// frame only makes their textures, of exactly the pixels it would have rasterized, and a
// bad file is still reported once, by the frame that first draws it.
TEST_F(SvgCache, PreparedPicturesAreTakenWholeByTheirFirstDraw) {
  testing::WriteSvg(art_.Path(), "ring", 40, 40, R"(<circle cx="20" cy="20" r="15" fill="none" stroke="#3060c0" stroke-width="3"/>)");
  std::vector<std::string> warnings;
  SvgTextureCache cache(target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity,
                        [&warnings](std::string_view m) { warnings.emplace_back(m); });
  (void)cache.Get("wide", 40.0f, 20.0f);  // a picture the frame thread knows already
  cache.Prepare({{"ring", 50.0f, 50.0f}, {"wide", 61.0f, 30.0f}, {"wide", 60.0f, 29.0f}, {"absent", 30.0f, 30.0f},
                 {"wide", 40.0f, 20.0f}});
  EXPECT_EQ(cache.WaitForPrepared(), 2) << "one per rounded size not yet drawn, none for a missing file";
  EXPECT_TRUE(warnings.empty()) << "the worker reports nothing";

  SvgTextureCache plain(target_.Renderer(), art_.Path());
  for (const auto& [name, w, h] : {std::tuple{"ring", 50.0f, 50.0f}, {"wide", 60.0f, 30.0f}}) {
    SDL_Texture* prepared = cache.Get(name, w, h);
    EXPECT_EQ(DrawnPixels(target_, prepared), DrawnPixels(target_, plain.Get(name, w, h))) << name;
  }
  EXPECT_EQ(cache.WaitForPrepared(), 0) << "both were taken";
  EXPECT_EQ(cache.Rasterizations(), 3);
  EXPECT_FLOAT_EQ(cache.AspectOf("ring"), 1.0f);
  (void)cache.Get("absent", 30.0f, 30.0f);
  (void)cache.Get("absent", 60.0f, 30.0f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("absent.svg"), std::string::npos);
}

// A level built after the one a call prepared for (restart, level select) leaves that
// call's pictures unused: they go with the call after next, while the latest call's and
// the one before stay (the one before is for the level its frame builds).
TEST_F(SvgCache, UnusedPreparedPicturesGoTwoCallsLater) {
  SvgTextureCache cache(target_.Renderer(), art_.Path());
  cache.Prepare({{"wide", 20.0f, 10.0f}});
  EXPECT_EQ(cache.WaitForPrepared(), 1);
  cache.Prepare({{"wide", 40.0f, 20.0f}});
  EXPECT_EQ(cache.WaitForPrepared(), 2);
  cache.Prepare({{"wide", 60.0f, 30.0f}, {"wide", 40.0f, 20.0f}});
  EXPECT_EQ(cache.WaitForPrepared(), 2) << "the first call's went; the second's was asked again";
  (void)cache.Get("wide", 60.0f, 30.0f);
  EXPECT_EQ(cache.WaitForPrepared(), 1);
}

// Fault pinned: what the worker held was counted by the size it asked the rasterizer for,
// and taken off by the size it got, which can be a pixel more (SDL_image makes 121 x 90
// of a 400 x 300 picture asked for at 120 x 90): the count wrapped below zero, and the
// next small pictures seemed to pass the byte bound, so they were not made ahead.
TEST_F(SvgCache, PreparingGoesOnLevelAfterLevel) {
  testing::WriteSvg(art_.Path(), "panel", 400, 300, R"(<rect width="400" height="300" fill="#00ff00"/>)");
  testing::WriteSvg(art_.Path(), "dot", 4, 4, R"(<rect width="4" height="4" fill="#00ff00"/>)");
  SvgTextureCache cache(target_.Renderer(), art_.Path());
  // The panel is rasterized at 4:3 to cover 120 x 72: 120 x 90.
  for (const auto& [name, width, height] : {std::tuple{"panel", 120.0f, 72.0f}, {"dot", 8.0f, 8.0f}}) {
    cache.Prepare({{name, width, height}});
    ASSERT_EQ(cache.WaitForPrepared(), 1) << name;
    (void)cache.Get(name, width, height);
  }
}

}  // namespace
}  // namespace tandem::platform

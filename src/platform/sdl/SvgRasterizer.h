#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/SdlDeleter.h"

namespace tandem::platform {

class ContentCache;

/// Turns SVG text into pixels with SDL_image, or, given a ContentCache, reads back the
/// pixels an earlier run made from the same text at the same size with the same library
/// version (most of a window's start-up is otherwise spent rasterizing). A damaged or
/// foreign cache entry is ignored and the picture rasterized again.
class SvgRasterizer {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  /// Raise when what Rasterize or NaturalSize make from the same inputs changes.
  static constexpr std::uint64_t kVersion = 1;

  /// `cache` (may be null: rasterize every time) must outlive the rasterizer.
  explicit SvgRasterizer(ContentCache* cache = nullptr) : cache_(cache) {}

  /// The hash the cache keys of `svg` start from; computed once per picture by the caller.
  [[nodiscard]] static std::uint64_t HashOf(const std::string& svg);

  /// The picture's size as its author drew it, pixels; nullopt when the text cannot be
  /// read as SVG.
  [[nodiscard]] std::optional<Size> NaturalSize(const std::string& svg, std::uint64_t svgHash);
  /// The picture fitted inside width x height (its aspect kept, as SDL_image does);
  /// null when it cannot be rasterized.
  [[nodiscard]] SurfacePtr Rasterize(const std::string& svg, std::uint64_t svgHash, int width, int height);

  /// The pixels an earlier run stored for (svgHash, width, height), never rasterizing; null
  /// when there are none. Touches nothing but the cache, so any thread may call it.
  [[nodiscard]] static SurfacePtr ReadBack(const ContentCache& cache, std::uint64_t svgHash, int width, int height);
  /// Counts a surface read back ahead of time (ReadBack) as a cache hit.
  void CountHit() { ++cacheHits_; }

  /// Calls into SDL_image so far.
  [[nodiscard]] int Rasterizations() const { return rasterizations_; }
  /// Results read from the cache instead.
  [[nodiscard]] int CacheHits() const { return cacheHits_; }

 private:
  SurfacePtr RasterizeNow(const std::string& svg, int width, int height);

  ContentCache* cache_;
  int rasterizations_ = 0;
  int cacheHits_ = 0;
};

}  // namespace tandem::platform

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace tandem::platform {

class ContentCache;

/// Pictures of the art folder (`<folder>/<name>.svg`) rasterized at the size they are
/// drawn, so that art stays sharp at any window size. Sizes are rounded up to a small step
/// to keep the number of rasterizations down while a size animates; textures are kept by
/// (name, width, height) and the least recently used go first when a bound (their number,
/// or their pixels' bytes) is reached, though never one drawn in the current frame. The
/// byte bound keeps a whole game's memory flat: the art of pages left behind goes.
/// A missing or unreadable file draws a magenta placeholder and is reported once. Given a
/// ContentCache, the pixels of each size also outlive the run (see SvgRasterizer), and the
/// cache remembers which sizes a run drew first: the next run reads those back on a worker
/// thread from the moment it starts, so its first screens only make textures of them.
/// Prepare makes pictures on a worker thread before they are first drawn (the next level's),
/// so that the frame that shows them only makes their textures.
class SvgTextureCache {
 public:
  using Warn = std::function<void(std::string_view)>;

  /// Textures kept at most; 256.
  static constexpr std::size_t kDefaultCapacity = 256;
  /// Bytes of texture pixels kept at most, beyond what the current frame draws; 64 MiB.
  /// One frame of a level at 1280 x 720 draws 10 to 25 MiB of them.
  static constexpr std::size_t kDefaultByteBound = std::size_t{64} << 20;
  /// Longest edge rasterized, pixels; larger draws stretch; 4096.
  static constexpr int kMaxEdge = 4096;
  /// Rounding step for small sizes, pixels; 8.
  static constexpr int kSizeStep = 8;
  /// Sizes remembered for the next run's read-ahead, the first ones drawn; 128.
  static constexpr std::size_t kRememberedSizes = 128;

  /// `renderer` (and `diskCache`, when given) must outlive the cache. `warn` receives the
  /// one-time messages about bad files (standard error when empty).
  SvgTextureCache(SDL_Renderer* renderer, std::filesystem::path artFolder,
                  std::size_t capacity = kDefaultCapacity, Warn warn = {}, ContentCache* diskCache = nullptr,
                  std::size_t byteBound = kDefaultByteBound);
  ~SvgTextureCache();
  SvgTextureCache(const SvgTextureCache&) = delete;
  SvgTextureCache& operator=(const SvgTextureCache&) = delete;

  /// A picture and about the pixel size it will be drawn at.
  struct Request {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
  };

  /// Makes on a worker thread what Get would rasterize for `requests`, up to the byte bound,
  /// so that their first Get only makes the texture. What an earlier call made and this
  /// one does not ask for again is dropped. Files are read on the worker too; a bad one is
  /// still reported once, by its first Get.
  void Prepare(const std::vector<Request>& requests);
  /// Waits for Prepare's worker and returns how many pictures it holds ready (for tests).
  int WaitForPrepared();

  /// Begins a frame: what the frame before drew may now make room for other pictures.
  void StartFrame();
  /// A texture for drawing `name` over about width x height pixels; never null. Valid
  /// until the next frame starts (a later call may evict only what earlier frames drew).
  [[nodiscard]] SDL_Texture* Get(const std::string& name, float width, float height);
  /// Width over height of the picture as drawn by its author; 1 for a missing file.
  [[nodiscard]] float AspectOf(const std::string& name);
  /// True when the file is missing or cannot be read as SVG (after a first use).
  [[nodiscard]] bool IsMissing(const std::string& name);

  /// The pixel size a request of `pixels` is rasterized at: a multiple of kSizeStep up to
  /// 256, then of about 3% of the size, at most kMaxEdge.
  [[nodiscard]] static int RoundUp(float pixels);

  [[nodiscard]] std::size_t CachedCount() const;
  /// Bytes of the pixels of the textures kept.
  [[nodiscard]] std::size_t CachedBytes() const;
  /// Textures made so far (rasterized, or read from the disk cache): a repeated draw at
  /// a rounded-equal size adds none.
  [[nodiscard]] int Rasterizations() const;
  /// Pictures and sizes read from the disk cache instead of rasterized.
  [[nodiscard]] int DiskCacheHits() const;
  /// Waits for the read-ahead and returns how many sizes it read (for tests).
  int WaitForReadAhead();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform

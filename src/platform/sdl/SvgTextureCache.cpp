#include "platform/sdl/SvgTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <span>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/storage/ContentCache.h"
#include "platform/storage/ContentHash.h"
#include "platform/storage/FileRule.h"
#include "platform/Worker.h"

#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SvgRasterizer.h"

namespace tandem::platform {
namespace {

/// Edge of one square of the placeholder checkerboard, pixels; 8.
constexpr int kPlaceholderCell = 8;
constexpr std::string_view kDrawnKind = "artlist";

/// A picture's name as the read-ahead list may hold it: a file name in the art folder,
/// never a path (the list is read from the cache, so it is outside input).
bool IsPictureName(const std::string& name) {
  return !name.empty() && name.size() <= 200 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string ReadFile(const std::filesystem::path& path) {
  auto read = FileRule::Read(path, FileKind::Art);
  return read.bytes ? std::move(*read.bytes) : std::string();
}

/// What is known of one picture file.
struct Source {
  bool missing = false;
  std::string bytes;
  std::uint64_t hash = 0;
  int naturalWidth = 1;
  int naturalHeight = 1;
};

}  // namespace

struct SvgTextureCache::Impl {
  using Key = std::tuple<std::string, int, int>;

  /// A rasterization: picture, pixel width and height.
  using Raster = std::tuple<std::string, int, int>;

  Impl(SDL_Renderer* r, std::filesystem::path folder, std::size_t capacity, Warn w, ContentCache* cache)
      : renderer(r),
        artFolder(std::move(folder)),
        textures(capacity),
        warn(std::move(w)),
        rasterizer(cache),
        diskCache(cache != nullptr && cache->Enabled() ? cache : nullptr) {
    if (diskCache != nullptr) StartReadAhead();
  }

  ~Impl() {
    if (readAhead.valid()) readAhead.wait();
    RememberDrawn();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  [[nodiscard]] std::uint64_t DrawnKey() const {
    return ContentHash().Add(kDrawnKind).Add(artFolder.string()).Value();
  }

  /// Reads back, on a worker, the sizes the last run drew first.
  void StartReadAhead() {
    const auto entry = diskCache->Read(kDrawnKind, DrawnKey());
    if (!entry) return;
    std::vector<Raster> list;
    std::istringstream in(std::string(reinterpret_cast<const char*>(entry->data()), entry->size()));
    std::string name;
    int w = 0;
    int h = 0;
    while (list.size() < kRememberedSizes && in >> name >> w >> h)
      if (IsPictureName(name) && w > 0 && h > 0 && w <= kMaxEdge && h <= kMaxEdge) list.emplace_back(name, w, h);
    remembered = list;
    readAhead = RunOnWorker([this, list = std::move(list)] {
      for (const auto& [picture, width, height] : list) {
        const std::string bytes = ReadFile(artFolder / (picture + ".svg"));
        if (bytes.empty()) continue;
        SurfacePtr surface = SvgRasterizer::ReadBack(*diskCache, SvgRasterizer::HashOf(bytes), width, height);
        if (surface == nullptr) continue;
        const std::lock_guard lock(readAheadLock);
        readAheadSurfaces.emplace(Raster{picture, width, height}, std::move(surface));
        ++readAheadCount;
      }
    });
  }

  /// The surface the read-ahead made for this rasterization, if it has.
  SurfacePtr TakeReadAhead(const Raster& raster) {
    if (!readAhead.valid()) return nullptr;
    const std::lock_guard lock(readAheadLock);
    const auto it = readAheadSurfaces.find(raster);
    if (it == readAheadSurfaces.end()) return nullptr;
    SurfacePtr surface = std::move(it->second);
    readAheadSurfaces.erase(it);
    return surface;
  }

  void DropReadAhead() {
    if (!readAhead.valid()) return;
    readAhead.wait();
    const std::lock_guard lock(readAheadLock);
    readAheadSurfaces.clear();
  }

  /// Stores the sizes this run drew first for the next one, when they differ.
  void RememberDrawn() const {
    if (diskCache == nullptr || drawn.empty() || drawn == remembered) return;
    std::string text;
    for (const auto& [picture, width, height] : drawn)
      text += picture + ' ' + std::to_string(width) + ' ' + std::to_string(height) + '\n';
    diskCache->Write(kDrawnKind, DrawnKey(), std::as_bytes(std::span(text)));
  }

  SDL_Renderer* renderer;
  std::filesystem::path artFolder;
  LruCache<Key, TexturePtr> textures;
  std::map<std::string, Source, std::less<>> sources;
  TexturePtr placeholder;
  Warn warn;
  SvgRasterizer rasterizer;
  int rasterizations = 0;
  /// Null when no cache keeps anything.
  ContentCache* diskCache;
  /// What this run rasterized first, and what the last run did.
  std::vector<Raster> drawn;
  std::vector<Raster> remembered;
  std::mutex readAheadLock;
  std::map<Raster, SurfacePtr> readAheadSurfaces;
  int readAheadCount = 0;
  std::future<void> readAhead;

  void Report(const std::string& message) const {
    if (warn)
      warn(message);
    else
      std::cerr << "warning: " << message << '\n';
  }

  const Source& SourceOf(const std::string& name) {
    if (const auto it = sources.find(name); it != sources.end()) return it->second;
    Source source;
    const std::filesystem::path path = artFolder / (name + ".svg");
    auto read = FileRule::Read(path, FileKind::Art);
    if (read.bytes) source.bytes = std::move(*read.bytes);
    // SDL_image leaks a little on text it cannot parse at all, so only SVG text goes in.
    // The natural size comes from one rasterization at the author's own size.
    const bool looksLikeSvg = source.bytes.find("<svg") != std::string::npos;
    if (looksLikeSvg) source.hash = SvgRasterizer::HashOf(source.bytes);
    const auto natural = looksLikeSvg ? rasterizer.NaturalSize(source.bytes, source.hash) : std::nullopt;
    if (!natural) {
      source.missing = true;
      source.bytes.clear();
      if (read.problem.what == FileRule::Problem::What::Missing)
        Report("missing picture " + path.string() + "; drawing a placeholder");
      else if (!read.bytes)
        Report(read.problem.message + "; drawing a placeholder");
      else if (!looksLikeSvg)
        Report("picture " + path.string() + " is not SVG; drawing a placeholder");
      else
        Report("cannot read picture " + path.string() + " (SDL_image: " + IMG_GetError() + "); drawing a placeholder");
    } else {
      source.naturalWidth = natural->width;
      source.naturalHeight = natural->height;
    }
    return sources.emplace(name, std::move(source)).first->second;
  }

  SDL_Texture* Placeholder() {
    if (placeholder) return placeholder.get();
    constexpr int kEdge = kPlaceholderCell * 2;
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kEdge, kEdge, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < kEdge; ++y)
      for (int x = 0; x < kEdge; ++x) {
        const bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
        auto* row = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / 4;
        row[x] = magenta ? SDL_MapRGBA(surface->format, 255, 0, 255, 255) : SDL_MapRGBA(surface->format, 0, 0, 0, 255);
      }
    placeholder.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (placeholder) SDL_SetTextureBlendMode(placeholder.get(), SDL_BLENDMODE_BLEND);
    return placeholder.get();
  }
};

SvgTextureCache::SvgTextureCache(SDL_Renderer* renderer, std::filesystem::path artFolder, std::size_t capacity,
                                 Warn warn, ContentCache* diskCache)
    : impl_(std::make_unique<Impl>(renderer, std::move(artFolder), capacity, std::move(warn), diskCache)) {}

SvgTextureCache::~SvgTextureCache() = default;

int SvgTextureCache::RoundUp(float pixels) {
  if (!(pixels > 0.0f)) return kSizeStep;
  const int n = std::min(kMaxEdge, static_cast<int>(std::ceil(pixels)));
  int step = kSizeStep;
  // Past 256 px the step grows with the size (256..511: 8, 512..1023: 16, ...).
  if (n >= 256) step = std::max(kSizeStep, static_cast<int>(std::bit_floor(static_cast<unsigned>(n))) / 32);
  return std::min(kMaxEdge, (n + step - 1) / step * step);
}

SDL_Texture* SvgTextureCache::Get(const std::string& name, float width, float height) {
  const Source& source = impl_->SourceOf(name);
  if (source.missing) return impl_->Placeholder();
  const int w = RoundUp(width);
  const int h = RoundUp(height);
  const Impl::Key key{name, w, h};
  if (TexturePtr* hit = impl_->textures.Find(key)) return hit->get();

  // The rasterizer keeps the picture's aspect and fits it inside the request; ask for the
  // size whose smaller scale still covers both edges, so a stretched picture stays sharp.
  const double scale = std::max(static_cast<double>(w) / source.naturalWidth,
                                static_cast<double>(h) / source.naturalHeight);
  const double limit = static_cast<double>(kMaxEdge) / std::max(source.naturalWidth, source.naturalHeight);
  const double used = std::min(scale, limit);
  const int rw = std::max(1, static_cast<int>(std::ceil(source.naturalWidth * used)));
  const int rh = std::max(1, static_cast<int>(std::ceil(source.naturalHeight * used)));
  const Impl::Raster raster{name, rw, rh};
  SurfacePtr surface = impl_->TakeReadAhead(raster);
  if (surface != nullptr)
    impl_->rasterizer.CountHit();
  else
    surface = impl_->rasterizer.Rasterize(source.bytes, source.hash, rw, rh);
  if (impl_->diskCache != nullptr && impl_->drawn.size() < kRememberedSizes) {
    impl_->drawn.push_back(raster);
    // As many made as the run before remembered: what the read-ahead holds still is for
    // sizes this run does not draw (another window size), so it need not stay in memory.
    if (impl_->drawn.size() == impl_->remembered.size()) impl_->DropReadAhead();
  }
  ++impl_->rasterizations;
  if (surface == nullptr) return impl_->Placeholder();
  TexturePtr texture(SDL_CreateTextureFromSurface(impl_->renderer, surface.get()));
  if (texture == nullptr) return impl_->Placeholder();
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return impl_->textures.Insert(key, std::move(texture)).get();
}

float SvgTextureCache::AspectOf(const std::string& name) {
  const Source& source = impl_->SourceOf(name);
  return static_cast<float>(source.naturalWidth) / static_cast<float>(source.naturalHeight);
}

bool SvgTextureCache::IsMissing(const std::string& name) { return impl_->SourceOf(name).missing; }

std::size_t SvgTextureCache::CachedCount() const { return impl_->textures.Size(); }

int SvgTextureCache::Rasterizations() const { return impl_->rasterizations; }

int SvgTextureCache::DiskCacheHits() const { return impl_->rasterizer.CacheHits(); }

int SvgTextureCache::WaitForReadAhead() {
  if (impl_->readAhead.valid()) impl_->readAhead.wait();
  const std::lock_guard lock(impl_->readAheadLock);
  return impl_->readAheadCount;
}

}  // namespace tandem::platform

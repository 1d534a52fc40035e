#include "platform/sdl/SvgTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <future>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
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
  /// Why the file draws a placeholder, for the one warning; empty when it does not.
  std::string problem;
};

/// Reads `<folder>/<name>.svg` and its natural size; any thread may call it with a
/// rasterizer of its own.
Source ReadSource(const std::filesystem::path& folder, const std::string& name, SvgRasterizer& rasterizer) {
  Source source;
  const std::filesystem::path path = folder / (name + ".svg");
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
      source.problem = "missing picture " + path.string() + "; drawing a placeholder";
    else if (!read.bytes)
      source.problem = read.problem.message + "; drawing a placeholder";
    else if (!looksLikeSvg)
      source.problem = "picture " + path.string() + " is not SVG; drawing a placeholder";
    else
      source.problem = "cannot read picture " + path.string() + " (SDL_image: " + IMG_GetError() + "); drawing a placeholder";
  } else {
    source.naturalWidth = natural->width;
    source.naturalHeight = natural->height;
  }
  return source;
}

/// The pixel size `source` is rasterized at for a request of w x h (rounded) pixels: the
/// rasterizer keeps the picture's aspect and fits it inside the request, so ask for the
/// size whose smaller scale still covers both edges, and a stretched picture stays sharp.
std::pair<int, int> RasterSizeOf(const Source& source, int w, int h) {
  const double scale = std::max(static_cast<double>(w) / source.naturalWidth,
                                static_cast<double>(h) / source.naturalHeight);
  const double limit = static_cast<double>(SvgTextureCache::kMaxEdge) / std::max(source.naturalWidth, source.naturalHeight);
  const double used = std::min(scale, limit);
  return {std::max(1, static_cast<int>(std::ceil(source.naturalWidth * used))),
          std::max(1, static_cast<int>(std::ceil(source.naturalHeight * used)))};
}

}  // namespace

struct SvgTextureCache::Impl {
  using Key = std::tuple<std::string, int, int>;

  /// A rasterization: picture, pixel width and height.
  using Raster = std::tuple<std::string, int, int>;

  Impl(SDL_Renderer* r, std::filesystem::path folder, std::size_t capacity, std::size_t bytes, Warn w,
       ContentCache* cache)
      : renderer(r),
        artFolder(std::move(folder)),
        textures(capacity, bytes),
        byteBound(bytes),
        warn(std::move(w)),
        rasterizer(cache),
        diskCache(cache != nullptr && cache->Enabled() ? cache : nullptr),
        preparingRasterizer(cache) {
    if (diskCache != nullptr) StartReadAhead();
  }

  ~Impl() {
    stopPreparing = true;
    if (preparing.valid()) preparing.wait();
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
  std::size_t byteBound;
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

  // Pictures made ahead of their first draw (Prepare). The worker reads the files it is
  // given by name and rasterizes with a rasterizer of its own; the frame thread takes
  // what is ready, under the lock, and makes the texture itself.
  struct Job {
    std::string name;
    int width = 0;
    int height = 0;
    /// The source as the frame thread knew it; null: the worker reads the file.
    std::shared_ptr<const Source> source;
  };
  SvgRasterizer preparingRasterizer;
  std::mutex preparedLock;
  std::map<Key, SurfacePtr> preparedSurfaces;
  std::map<std::string, Source, std::less<>> preparedSources;
  /// What the last two Prepare calls asked for and no frame has drawn yet, with the call
  /// that last asked (a count). The one before the latest is kept, as its level is the
  /// one the latest call's frame builds and draws.
  std::map<Key, int> wanted;
  int prepareCalls = 0;
  std::size_t preparedBytes = 0;
  std::future<void> preparing;
  /// Asked for by Prepare; the worker takes them at the next frame's start.
  std::vector<Job> unstarted;
  std::atomic<bool> stopPreparing = false;

  void Report(const std::string& message) const {
    if (warn)
      warn(message);
    else
      std::cerr << "warning: " << message << '\n';
  }

  const Source& SourceOf(const std::string& name) {
    if (const auto it = sources.find(name); it != sources.end()) return it->second;
    Source source;
    if (!TakePreparedSource(name, source)) source = ReadSource(artFolder, name, rasterizer);
    if (!source.problem.empty()) Report(source.problem);
    return sources.emplace(name, std::move(source)).first->second;
  }

  bool TakePreparedSource(const std::string& name, Source& into) {
    const std::lock_guard lock(preparedLock);
    const auto it = preparedSources.find(name);
    if (it == preparedSources.end()) return false;
    into = std::move(it->second);
    preparedSources.erase(it);
    return true;
  }

  static std::size_t BytesOf(const SurfacePtr& surface) {
    return static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  }

  /// The pixels made ahead for `key`, if they are ready; either way the worker need no
  /// longer make them.
  SurfacePtr TakePrepared(const Key& key) {
    const std::lock_guard lock(preparedLock);
    if (wanted.erase(key) == 0) return nullptr;
    const auto it = preparedSurfaces.find(key);
    if (it == preparedSurfaces.end()) return nullptr;
    SurfacePtr surface = std::move(it->second);
    preparedSurfaces.erase(it);
    preparedBytes -= BytesOf(surface);
    return surface;
  }

  /// The worker's part of Prepare: each job's source (when not given) and pixels, while
  /// the prepared pixels stay within the byte bound.
  void MakeAhead(const std::vector<Job>& jobs) {
    std::map<std::string, std::shared_ptr<const Source>, std::less<>> read;
    for (const Job& job : jobs) {
      if (stopPreparing) return;
      std::shared_ptr<const Source> source = job.source;
      if (source == nullptr) {
        auto& known = read[job.name];
        if (known == nullptr) {
          known = std::make_shared<const Source>(ReadSource(artFolder, job.name, preparingRasterizer));
          const std::lock_guard lock(preparedLock);
          preparedSources.emplace(job.name, *known);
        }
        source = known;
      }
      if (source->missing) continue;
      const auto [rw, rh] = RasterSizeOf(*source, job.width, job.height);
      const std::size_t bytes = static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4;
      const Key key{job.name, job.width, job.height};
      const auto stillWanted = [&] {
        return wanted.contains(key) && !preparedSurfaces.contains(key) && preparedBytes + bytes <= byteBound;
      };
      {
        const std::lock_guard lock(preparedLock);
        if (!stillWanted()) continue;
      }
      SurfacePtr surface = preparingRasterizer.Rasterize(source->bytes, source->hash, rw, rh);
      if (surface == nullptr) continue;
      const std::lock_guard lock(preparedLock);
      if (!stillWanted()) continue;
      preparedBytes += BytesOf(surface);
      preparedSurfaces.emplace(key, std::move(surface));
    }
  }

  void StartPreparing() {
    if (unstarted.empty()) return;
    // One worker at a time, in the order asked.
    preparing = RunOnWorker([this, jobs = std::exchange(unstarted, {}), before = std::move(preparing)]() mutable {
      if (before.valid()) before.wait();
      MakeAhead(jobs);
    });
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
                                 Warn warn, ContentCache* diskCache, std::size_t byteBound)
    : impl_(std::make_unique<Impl>(renderer, std::move(artFolder), capacity, byteBound, std::move(warn), diskCache)) {}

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

  const auto [rw, rh] = RasterSizeOf(source, w, h);
  const Impl::Raster raster{name, rw, rh};
  SurfacePtr surface = impl_->TakeReadAhead(raster);
  if (surface != nullptr) {
    impl_->rasterizer.CountHit();
  } else {
    surface = impl_->TakePrepared(key);
    if (surface == nullptr) surface = impl_->rasterizer.Rasterize(source.bytes, source.hash, rw, rh);
  }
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
  const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  return impl_->textures.Insert(key, std::move(texture), bytes).get();
}

void SvgTextureCache::Prepare(const std::vector<Request>& requests) {
  std::vector<Impl::Job> jobs;
  std::set<Impl::Key> asked;
  for (const Request& request : requests) {
    Impl::Key key{request.name, RoundUp(request.width), RoundUp(request.height)};
    if (impl_->textures.Contains(key) || asked.contains(key)) continue;
    asked.insert(key);
    Impl::Job job{request.name, std::get<1>(key), std::get<2>(key), nullptr};
    if (const auto it = impl_->sources.find(request.name); it != impl_->sources.end()) {
      if (it->second.missing) continue;
      job.source = std::make_shared<const Source>(it->second);
    }
    jobs.push_back(std::move(job));
  }
  {
    // What earlier calls made for pictures no longer asked for goes: that level was not
    // built. What is asked again stays and is not made twice.
    const std::lock_guard lock(impl_->preparedLock);
    const int call = ++impl_->prepareCalls;
    std::erase_if(impl_->wanted, [call](const auto& entry) { return entry.second < call - 1; });
    for (const Impl::Key& key : asked) impl_->wanted[key] = call;
    std::erase_if(impl_->preparedSurfaces, [&](const auto& entry) {
      if (impl_->wanted.contains(entry.first)) return false;
      impl_->preparedBytes -= Impl::BytesOf(entry.second);
      return true;
    });
  }
  // The worker starts with the next frame: this one (often a level's build) draws first,
  // without it taking a core from the pictures this frame makes itself.
  impl_->unstarted.insert(impl_->unstarted.end(), std::make_move_iterator(jobs.begin()),
                          std::make_move_iterator(jobs.end()));
}

int SvgTextureCache::WaitForPrepared() {
  impl_->StartPreparing();
  if (impl_->preparing.valid()) impl_->preparing.wait();
  const std::lock_guard lock(impl_->preparedLock);
  return static_cast<int>(impl_->preparedSurfaces.size());
}

float SvgTextureCache::AspectOf(const std::string& name) {
  const Source& source = impl_->SourceOf(name);
  return static_cast<float>(source.naturalWidth) / static_cast<float>(source.naturalHeight);
}

bool SvgTextureCache::IsMissing(const std::string& name) { return impl_->SourceOf(name).missing; }

void SvgTextureCache::StartFrame() {
  impl_->textures.NextRound();
  impl_->StartPreparing();
}

std::size_t SvgTextureCache::CachedCount() const { return impl_->textures.Size(); }

std::size_t SvgTextureCache::CachedBytes() const { return impl_->textures.Cost(); }

int SvgTextureCache::Rasterizations() const { return impl_->rasterizations; }

int SvgTextureCache::DiskCacheHits() const { return impl_->rasterizer.CacheHits(); }

int SvgTextureCache::WaitForReadAhead() {
  if (impl_->readAhead.valid()) impl_->readAhead.wait();
  const std::lock_guard lock(impl_->readAheadLock);
  return impl_->readAheadCount;
}

}  // namespace tandem::platform

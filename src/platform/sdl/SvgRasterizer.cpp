/*
 * Turns SVG source into SDL surfaces and stores pixels and natural sizes in a content cache, so
 * that a picture met again need not be rasterized. NaturalSize and Rasterize follow the same path:
 * build a key, try the cache, otherwise call RasterizeNow and write the result back. An entry that
 * fails its checks counts as a miss. Entries are found by `svgHash` and not by the text, so the
 * hash passed in must belong to the `svg` passed with it.
 */
#include "platform/sdl/SvgRasterizer.h"

#include <SDL_image.h>

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "platform/storage/ContentCache.h"
#include "platform/storage/ContentHash.h"
#include "platform/LittleEndian.h"

namespace tandem::platform {
namespace {

// Each kind is hashed into the key as well as given to the cache, which sets size and pixel
// entries of one picture apart.
constexpr std::string_view kPixelsKind = "art";
constexpr std::string_view kSizeKind = "artsize";
/// Largest edge a cached picture may claim, pixels: above anything the texture cache asks.
constexpr std::uint32_t kMaxCachedEdge = 8192;
/// Bytes of a pixel entry before its rows: width, height, pixel format.
constexpr std::size_t kPixelsHeader = 12;

void Put32(std::vector<std::byte>& out, std::uint32_t v) { AppendLittleEndian(out, v, 4); }

std::uint32_t Get32(const std::byte* in) { return static_cast<std::uint32_t>(ReadLittleEndian(in, 4)); }

/// The library's own version is part of every key: another SDL_image may draw differently.
ContentHash KeyBase(std::string_view kind, std::uint64_t svgHash) {
  const SDL_version* image = IMG_Linked_Version();
  ContentHash key;
  key.Add(kind).Add(SvgRasterizer::kVersion).Add(svgHash);
  // Each version part fits in one byte, so the three cannot overlap: 2.6.3 becomes 0x020603. A
  // change of kVersion likewise leaves older entries unmatched.
  key.Add(static_cast<std::uint64_t>(image->major) << 16 | static_cast<std::uint64_t>(image->minor) << 8 |
          image->patch);
  return key;
}

std::uint64_t PixelsKey(std::uint64_t svgHash, int width, int height) {
  return KeyBase(kPixelsKind, svgHash)
      .Add(static_cast<std::uint64_t>(width))
      .Add(static_cast<std::uint64_t>(height))
      .Value();
}

// Encode and Decode copy rows as width times four bytes and store no palette, so only these
// formats can make the round trip.
bool IsPlainFourByteFormat(std::uint32_t format) {
  static constexpr std::array kFormats{SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888,
                                       SDL_PIXELFORMAT_BGRA8888};
  for (const auto f : kFormats)
    if (format == static_cast<std::uint32_t>(f)) return true;
  return false;
}

/// Width, height, format, then the rows without padding; empty for a surface of another kind.
std::vector<std::byte> Encode(SDL_Surface& surface) {
  std::vector<std::byte> out;
  // A surface that must be locked may not have its pixels readable yet; it is turned down, and the
  // empty result tells Rasterize to store nothing.
  if (!IsPlainFourByteFormat(surface.format->format) || SDL_MUSTLOCK(&surface)) return out;
  const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
  // A picture of 64 by 32 takes 12 + 256 * 32 = 8204 bytes.
  out.reserve(kPixelsHeader + row * static_cast<std::size_t>(surface.h));
  Put32(out, static_cast<std::uint32_t>(surface.w));
  Put32(out, static_cast<std::uint32_t>(surface.h));
  Put32(out, surface.format->format);
  for (int y = 0; y < surface.h; ++y) {
    const auto* bytes = static_cast<const std::byte*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    out.insert(out.end(), bytes, bytes + row);
  }
  return out;
}

/// The surface an entry describes, or null when it does not describe one exactly.
SurfacePtr Decode(const std::vector<std::byte>& in) {
  // Must come first, since the three reads below take 12 bytes without checking.
  if (in.size() < kPixelsHeader) return nullptr;
  const std::uint32_t w = Get32(in.data());
  const std::uint32_t h = Get32(in.data() + 4);
  const std::uint32_t format = Get32(in.data() + 8);
  if (w == 0 || h == 0 || w > kMaxCachedEdge || h > kMaxCachedEdge || !IsPlainFourByteFormat(format)) return nullptr;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // The edge limits above keep this product small enough not to overflow, and the exact match
  // keeps the row copies below inside the entry.
  if (in.size() != kPixelsHeader + row * h) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, format));
  if (surface == nullptr) return nullptr;
  for (std::uint32_t y = 0; y < h; ++y)
    std::memcpy(static_cast<std::byte*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                in.data() + kPixelsHeader + row * y, row);
  return surface;
}

}  // namespace

std::uint64_t SvgRasterizer::HashOf(const std::string& svg) { return ContentHash::Of(svg); }

// Counts every attempt, failed ones included, and leaves the cache alone.
SurfacePtr SvgRasterizer::RasterizeNow(const std::string& svg, int width, int height) {
  ++rasterizations_;
  // The stream reads straight from the string's memory without a copy, so `svg` has to stay
  // unchanged until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
  // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not loading
  // worked.
  SDL_RWclose(rw);
  return surface;
}

std::optional<SvgRasterizer::Size> SvgRasterizer::NaturalSize(const std::string& svg, std::uint64_t svgHash) {
  const std::uint64_t key = KeyBase(kSizeKind, svgHash).Value();
  const bool cached = cache_ != nullptr && cache_->Enabled();
  if (cached) {
    // A size entry is exactly two 32-bit numbers, width then height.
    if (const auto entry = cache_->Read(kSizeKind, key); entry && entry->size() == 8) {
      const Size size{static_cast<int>(Get32(entry->data())), static_cast<int>(Get32(entry->data() + 4))};
      // A stored number too large for int turns negative in the cast and is refused here, which
      // leads to a fresh rasterization.
      if (size.width > 0 && size.height > 0 && size.width <= static_cast<int>(kMaxCachedEdge) &&
          size.height <= static_cast<int>(kMaxCachedEdge)) {
        ++cacheHits_;
        return size;
      }
    }
  }
  // SDL_image has no call for the size alone: it comes from one rasterization at the
  // author's own size.
  const SurfacePtr natural = RasterizeNow(svg, 0, 0);
  // A failure is not stored, so the next call tries again.
  if (natural == nullptr || natural->w <= 0 || natural->h <= 0) return std::nullopt;
  const Size size{natural->w, natural->h};
  if (cached) {
    std::vector<std::byte> entry;
    Put32(entry, static_cast<std::uint32_t>(size.width));
    Put32(entry, static_cast<std::uint32_t>(size.height));
    cache_->Write(kSizeKind, key, entry);
  }
  return size;
}

// Null stands for a missing entry and for one that Decode refuses alike. Hits are not counted
// here; Rasterize does that.
SurfacePtr SvgRasterizer::ReadBack(const ContentCache& cache, std::uint64_t svgHash, int width, int height) {
  const auto entry = cache.Read(kPixelsKind, PixelsKey(svgHash, width, height));
  return entry ? Decode(*entry) : nullptr;
}

SurfacePtr SvgRasterizer::Rasterize(const std::string& svg, std::uint64_t svgHash, int width, int height) {
  if (cache_ == nullptr || !cache_->Enabled()) return RasterizeNow(svg, width, height);
  if (SurfacePtr surface = ReadBack(*cache_, svgHash, width, height)) {
    ++cacheHits_;
    return surface;
  }
  const std::uint64_t key = PixelsKey(svgHash, width, height);
  SurfacePtr surface = RasterizeNow(svg, width, height);
  // A surface that Encode turns down is still returned; it is merely rasterized again next time.
  if (surface != nullptr)
    if (const auto entry = Encode(*surface); !entry.empty()) cache_->Write(kPixelsKind, key, entry);
  return surface;
}

}  // namespace tandem::platform

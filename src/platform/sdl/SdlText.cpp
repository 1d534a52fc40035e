/*
 * Renders wrapped text with SDL_ttf into white textures, keeps them in a cache and tints them when
 * they are copied to the screen. Draw and Bounds both go through Impl::Prepare, which reduces a
 * request to whole-pixel numbers, looks them up and on a miss has Render try smaller and smaller
 * font sizes until the text fits. Both therefore place a text identically, and asking for its
 * bounds leaves the texture ready for drawing it. Until Open has succeeded there is no font, so
 * Prepare returns null and nothing is drawn.
 */
#include "platform/sdl/SdlText.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <vector>

#include "platform/storage/FileRule.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlDeleter.h"

extern char** environ;

namespace tandem::platform {
namespace {

/// Where Debian and other distributions put DejaVu Sans.
constexpr std::array<const char*, 4> kWellKnownFonts{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};
/// Each shrink step multiplies the size by this; 0.9.
constexpr float kShrinkStep = 0.9f;

/// Runs `fc-match` directly (no shell) and returns the file it names.
std::optional<std::string> AskFontconfig() {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child runs these actions in the order they were added: its standard output must become the
  // pipe's write end before both original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  // argv wants writable char pointers, so the arguments live in named strings that last past the
  // spawn call.
  std::string program = "fc-match";
  std::string format = "--format=%{file}";
  std::string pattern = "DejaVu Sans:style=Book";
  std::array<char*, 4> argv{program.data(), format.data(), pattern.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
  // The parent also gives up its write end before reading: while any write end stays open, read
  // waits for more instead of reporting the end, and the loop below would never finish.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (spawned == 0) {
    std::array<char, 512> chunk{};
    // Reads to the end before waiting for the child; the other way round, a child blocked on a
    // full pipe would never exit.
    for (ssize_t n; (n = ::read(fds[0], chunk.data(), chunk.size())) > 0;) out.append(chunk.data(), static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An emptied answer fails the name check below, so a failed run ends as nullopt as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  ::close(fds[0]);
  // fc-match always answers with some font; only DejaVu Sans itself will do.
  if (out.find("DejaVuSans") == std::string::npos || !std::filesystem::exists(out)) return std::nullopt;
  return out;
}

// A null texture marks a text that could not be rendered. Such an entry is cached too, so the
// failure is not repeated on each frame.
struct Rendered {
  TexturePtr texture;
  int width = 0;
  int height = 0;
  /// Where the letters are inside the texture: the box of its pixels that are not clear.
  SDL_Rect ink{0, 0, 0, 0};
};

/// The box of the pixels of a 32-bit surface that are not fully transparent.
SDL_Rect InkOf(const SDL_Surface& surface) {
  // Starts as an inside-out box, so the first visible pixel sets all four edges; a `right` still
  // at -1 means that no pixel was visible.
  int left = surface.w, top = surface.h, right = -1, bottom = -1;
  // Pixels that cannot be read count as ink throughout: the whole surface is the answer.
  if (SDL_LockSurface(const_cast<SDL_Surface*>(&surface)) != 0) return {0, 0, surface.w, surface.h};
  for (int y = 0; y < surface.h; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the width times four.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(row[x], surface.format, &r, &g, &b, &a);
      if (a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(const_cast<SDL_Surface*>(&surface));
  if (right < 0) return {0, 0, 0, 0};
  // Both edges are inclusive, hence the 1: ink from column 3 to column 7 is 5 wide.
  return {left, top, right - left + 1, bottom - top + 1};
}

// Only lines up the wrapped lines with each other inside the texture; Prepare places the texture
// in the rectangle through Row and Column.
int WrapAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

/// 0 top/left, 1 middle/centre, 2 bottom/right.
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }
// Row and Column rely on the enum numbering its values row by row, three to a row: value 5 gives
// row 1 and column 2.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }

// Clamping comes first because a value outside 0 to 1 would not fit a byte; 0.5 becomes 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

struct SdlText::Impl {
  /// text, pixel size, designed pixel size, wrap width, rectangle height, horizontal alignment.
  using Key = std::tuple<std::string, int, int, int, int, int>;

  Impl(SDL_Renderer* r, std::size_t capacity) : renderer(r), cache(capacity) {}

  SDL_Renderer* renderer;
  // Prepare returns pointers into this cache, so its callers use them at once and do not keep
  // them.
  LruCache<Key, Rendered> cache;
  std::unique_ptr<TTF_Font, SdlDeleter> font;
  // Set once TTF_Init has succeeded, so that repeated calls to Open start the library once and the
  // destructor quits it once.
  bool ttfStarted = false;
  int renders = 0;

  // Changes the size and alignment of the one shared font, so both are set before every rendering.
  // The wrap width is kept at 1 or more because SDL_ttf takes 0 as "break only at line breaks".
  SurfacePtr RenderAt(const std::string& text, int size, int wrapWidth, int align) const {
    TTF_SetFontSize(font.get(), size);
    TTF_SetFontWrappedAlign(font.get(), align);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(std::max(1, wrapWidth))));
  }

  /// The rendered text for a draw (made now, or kept from before) and in `at` where it
  /// goes; null when nothing would be drawn.
  const Rendered* Prepare(std::string_view text, const ScreenRect& rect, float pixelSize, float grownFrom,
                          TextAlignment alignment, ScreenRect& at) {
    if (!font || text.empty() || rect.width < 1.0f) return nullptr;
    const int size = static_cast<int>(std::lround(pixelSize));
    if (size < kMinPixelSize) return nullptr;
    // The size from which the shrink limit is reckoned, never above the asked size: 30 grown from
    // 20 gives 20, and without `grownFrom` it is 30. It belongs in the key because it changes how
    // far Render may shrink.
    const int designed = grownFrom > 0.0f ? std::min(size, static_cast<int>(std::lround(grownFrom))) : size;
    // Rounding down lets rectangles that differ by a fraction of a pixel share an entry: widths
    // 200.2 and 200.9 both give 200. The position is left out of the key, so moving text is not
    // rendered again.
    const int wrap = static_cast<int>(std::floor(rect.width));
    const int height = static_cast<int>(std::floor(rect.height));
    const int align = WrapAlign(alignment);
    const Key key{std::string(text), size, designed, wrap, height, align};
    const Rendered* rendered = cache.Find(key);
    if (rendered == nullptr) rendered = &cache.Insert(key, Render(std::string(text), size, designed, wrap, height, align));
    if (!rendered->texture) return nullptr;
    const auto w = static_cast<float>(rendered->width);
    const auto h = static_cast<float>(rendered->height);
    // Column 0, 1 or 2 takes none, half or all of the spare width: a text 120 wide in a rectangle
    // of 200 starts 0, 40 or 80 pixels in. The height works the same way; a text that is too tall
    // has negative spare room and sticks out.
    const float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(Column(alignment));
    const float y = rect.y + (rect.height - h) * 0.5f * static_cast<float>(Row(alignment));
    at = {std::round(x), std::round(y), w, h};
    return rendered;
  }

  Rendered Render(const std::string& text, int size, int designed, int wrapWidth, int rectHeight, int align) {
    ++renders;
    // Designed size 20 may shrink to 10; designed size 8 would give 4 and is held at 6.
    const int smallest = std::max(kMinPixelSize, static_cast<int>(std::floor(static_cast<float>(designed) * kMinShrink)));
    SurfacePtr surface;
    // Size 30 designed at 20 tries 30, 27, 24, 21, 20, 18, 16, 14, 12 and 10. Cutting off the
    // fraction makes each step at least one pixel smaller, so the loop ends. At the smallest size
    // the result is kept even if it is still too big.
    for (int s = std::max(size, kMinPixelSize);;) {
      surface = RenderAt(text, s, wrapWidth, align);
      // One pixel of excess is tolerated in each direction. A failed rendering counts as not
      // fitting, so smaller sizes are still tried.
      const bool fits = surface != nullptr && surface->w <= wrapWidth + 1 && surface->h <= rectHeight + 1;
      if (fits || s <= smallest) break;
      // A grown text that does not fit shrinks to its designed size, and from there as that
      // one would: it never comes out smaller than it was laid out.
      const int next = std::max(smallest, static_cast<int>(static_cast<float>(s) * kShrinkStep));
      s = s > designed && next < designed ? designed : next;
    }
    Rendered out;
    if (surface == nullptr) return out;
    out.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!out.texture) return out;
    SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    out.width = surface->w;
    out.height = surface->h;
    out.ink = InkOf(*surface);
    return out;
  }
};

SdlText::SdlText(SDL_Renderer* renderer, std::size_t capacity) : impl_(std::make_unique<Impl>(renderer, capacity)) {}

// Textures and font must go before TTF_Quit. Left to the members' own destructors, the font would
// be closed only after the library had shut down.
SdlText::~SdlText() {
  impl_->cache.Clear();
  impl_->font.reset();
  if (impl_->ttfStarted) TTF_Quit();
}

std::optional<std::string> SdlText::FindDefaultFont() {
  for (const char* path : kWellKnownFonts)
    if (std::filesystem::exists(path)) return std::string(path);
  return AskFontconfig();
}

// May be called again to change fonts. A failure before TTF_OpenFont leaves an earlier font in
// place; a failure of TTF_OpenFont itself leaves none open.
bool SdlText::Open(const std::string& path, std::string& error) {
  if (!impl_->ttfStarted) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start the font renderer (SDL_ttf: ") + TTF_GetError() + ")";
      return false;
    }
    impl_->ttfStarted = true;
  }
  std::string file = path;
  if (file.empty()) {
    const std::optional<std::string> found = FindDefaultFont();
    if (!found) {
      error =
          "font not found: the game needs DejaVu Sans (Debian package fonts-dejavu-core). "
          "Install it, or pass --font PATH to a TrueType font.";
      return false;
    }
    file = *found;
  }
  // SDL_ttf opens the file itself, blocking: a FIFO or a device must not get that far.
  if (const auto problem = FileRule::CheckAbsentOrRegular(file, FileKind::Font)) {
    error = problem->message + ". Pass --font PATH to a TrueType font.";
    return false;
  }
  // Any valid size would do here, since RenderAt sets the size before each rendering.
  constexpr int kInitialSize = 16;
  impl_->font.reset(TTF_OpenFont(file.c_str(), kInitialSize));
  if (!impl_->font) {
    error = "cannot open font " + file + " (SDL_ttf: " + TTF_GetError() +
            "). Pass --font PATH to a TrueType font, or install the Debian package fonts-dejavu-core.";
    return false;
  }
  // The key does not name the font, so entries kept from an earlier one would still show its
  // letters.
  impl_->cache.Clear();
  return true;
}

bool SdlText::IsOpen() const { return impl_->font != nullptr; }

std::optional<ScreenRect> SdlText::Bounds(std::string_view text, const ScreenRect& rect, float pixelSize,
                                          TextAlignment alignment, float grownFrom) {
  ScreenRect at;
  const Rendered* rendered = impl_->Prepare(text, rect, pixelSize, grownFrom, alignment, at);
  if (rendered == nullptr) return std::nullopt;
  // The ink box is relative to the texture; adding the texture's place turns it into screen
  // pixels.
  const SDL_Rect& ink = rendered->ink;
  return ScreenRect{at.x + static_cast<float>(ink.x), at.y + static_cast<float>(ink.y), static_cast<float>(ink.w),
                    static_cast<float>(ink.h)};
}

void SdlText::Draw(std::string_view text, const ScreenRect& rect, float pixelSize, TextAlignment alignment,
                   Color color, float grownFrom) {
  // Leaving before Prepare means that fully faded text is neither rendered nor given a place in
  // the cache.
  if (color.a <= 0.0f) return;
  ScreenRect at;
  const Rendered* rendered = impl_->Prepare(text, rect, pixelSize, grownFrom, alignment, at);
  if (rendered == nullptr) return;
  const SDL_FRect dst{at.x, at.y, at.width, at.height};
  // The tint stays on the texture, and draws in different colours share it, so colour and alpha
  // are both set before each copy.
  SDL_SetTextureColorMod(rendered->texture.get(), Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(rendered->texture.get(), Channel(color.a));
  SDL_RenderCopyF(impl_->renderer, rendered->texture.get(), nullptr, &dst);
}

std::size_t SdlText::CachedCount() const { return impl_->cache.Size(); }
std::size_t SdlText::Capacity() const { return impl_->cache.Capacity(); }
int SdlText::Renders() const { return impl_->renders; }

}  // namespace tandem::platform

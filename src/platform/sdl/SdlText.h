#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/TextAlignment.h"

struct SDL_Renderer;

namespace tandem::platform {

/// Draws text with one TrueType font (DejaVu Sans unless told otherwise). Rendered lines
/// are kept as textures by (text, pixel size, wrap width, alignment) with a bound, least
/// recently used first out, so that text typed out letter by letter does not pile up.
/// Text is rendered white and tinted when drawn, so fades and colour changes reuse it.
class SdlText {
 public:
  /// Rendered texts kept at most; 256.
  static constexpr std::size_t kDefaultCapacity = 256;
  /// Smallest size text shrinks to when it does not fit its rectangle, as a fraction of
  /// the asked size; 0.5.
  static constexpr float kMinShrink = 0.5f;
  /// Smallest font size drawn at all, pixels; 6.
  static constexpr int kMinPixelSize = 6;

  /// `renderer` must outlive this object.
  explicit SdlText(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  /// Opens the font at `path`, or DejaVu Sans when `path` is empty. False with a message
  /// for a person in `error` when no font can be opened.
  bool Open(const std::string& path, std::string& error);
  [[nodiscard]] bool IsOpen() const;
  /// DejaVu Sans: a well-known path, else what `fc-match` names; nullopt when neither.
  [[nodiscard]] static std::optional<std::string> FindDefaultFont();

  /// Draws `text` (plain, UTF-8, '\n' breaks lines) inside `rect` (pixels, top-left
  /// origin): wrapped at the rectangle's width and, when still too big, shrunk step by
  /// step towards kMinShrink of `pixelSize`; placed by `alignment`; tinted by `color`.
  /// A text drawn larger than laid out (the player's text size) gives `grownFrom`, its
  /// laid-out size: it shrinks no further than that before shrinking as that size would,
  /// so it never ends smaller than laid out.
  void Draw(std::string_view text, const ScreenRect& rect, float pixelSize, TextAlignment alignment, Color color,
            float grownFrom = 0.0f);
  /// Where the letters of `text` would be drawn by Draw (pixels, top-left origin: the box
  /// of what is not clear), after wrapping and shrinking; nullopt when it draws nothing.
  [[nodiscard]] std::optional<ScreenRect> Bounds(std::string_view text, const ScreenRect& rect, float pixelSize,
                                                 TextAlignment alignment, float grownFrom = 0.0f);

  [[nodiscard]] std::size_t CachedCount() const;
  [[nodiscard]] std::size_t Capacity() const;
  /// Texts rendered so far (cache misses).
  [[nodiscard]] int Renders() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform

#pragma once

#include <string>
#include <vector>

#include "platform/ui/ScreenRect.h"

namespace tandem {

namespace platform {
class Runtime;
class SdlImmediateGui;
class SdlText;
class SvgTextureCache;
}  // namespace platform

/// Where a frame put the things a player must see, in screen pixels (top-left origin,
/// [x, y, width, height]): the level's frame, the door, both characters, every shown
/// button by "Panel/Button", the level's ground blocks and, measured with the window's
/// own font and pictures, every text with the picture it is drawn on. Checks compare
/// these against the screen and each other; the game itself never reads them.
class LayoutReport {
 public:
  /// What measuring texts needs: the drawers of the window (or of a test's software
  /// target), and the immediate-mode labels of the frame, if any.
  struct TextMeasure {
    platform::SdlText& text;
    platform::SvgTextureCache& art;
    const platform::SdlImmediateGui* gui = nullptr;
  };

  /// One text as the frame draws it, and what is wrong with where it went.
  struct TextPlace {
    /// "EndGamePanel/BannerButton/Text"; "gui" for an immediate-mode label.
    std::string label;
    std::string text;
    /// Where its letters are, after wrapping and shrinking.
    platform::ScreenRect bounds;
    /// The label's own rectangle.
    platform::ScreenRect rect;
    /// The picture it is drawn on ("" for none: then its own rectangle) and where that is.
    std::string picture;
    platform::ScreenRect box;
    /// What a player would see wrong, for a person; empty when the text sits well.
    std::vector<std::string> problems;
  };

  /// Every shown text of the frame. A text must lie on the screen and in its own
  /// rectangle, keep clear of the outline of the picture it is drawn on, have no other
  /// picture drawn over it, and, with no picture behind it, stay off the level's ground
  /// and walls; a text behind a popup (under a later full-screen picture) is only
  /// measured.
  [[nodiscard]] static std::vector<TextPlace> Texts(platform::Runtime& runtime, const TextMeasure& measure);

  /// The report of the runtime's current frame as JSON; texts only with `measure`.
  [[nodiscard]] static std::string Describe(platform::Runtime& runtime, const TextMeasure* measure = nullptr);
  /// Writes Describe to `path`; false with a message for a person in `error`.
  static bool Write(platform::Runtime& runtime, const std::string& path, std::string& error,
                    const TextMeasure* measure = nullptr);
};

}  // namespace tandem

#pragma once

#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextAlignment.h"

namespace tandem::platform {

/// A text shown in its object's RectTransform; drawn by the user-interface backend.
class TextLabel : public Component {
 public:
  explicit TextLabel(GameObject& owner) : Component(owner) {}

  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// Canvas units; 36.
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  [[nodiscard]] Color TextColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  [[nodiscard]] TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  /// Whether markup tags such as `<color=#ff0000>` or `<b>` style the text rather than
  /// show as written; on.
  [[nodiscard]] bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  /// A ring of `OutlineColor` around the letters, so that they read over any picture:
  /// its width in canvas units; 0 (none).
  [[nodiscard]] float OutlineWidth() const { return outlineWidth_; }
  [[nodiscard]] Color OutlineColor() const { return outlineColor_; }
  void SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  Color color_ = Color::White();
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  bool richText_ = true;
  Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth_ = 0.0f;
};

}  // namespace tandem::platform

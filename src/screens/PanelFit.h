#pragma once

#include <vector>

#include "platform/ui/CanvasRect.h"
#include "platform/scene/Component.h"

namespace tandem {

/// Keeps the popups and result cards, panels whose contents sit about the middle of the
/// screen, the same share of the screen's shorter side at every window shape. The canvas
/// keeps the reference layout's width on windows narrower than 16:9, so on a squarer or a
/// portrait window it has height the layout leaves empty and a card would look small:
/// each panel grows by the shorter side against the reference's 1080, as far as its
/// contents still fit with a margin. Lives on the canvas, so a hidden panel is fitted too.
class PanelFit : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// The panels it fits; each scales about the middle of the screen.
  std::vector<platform::GameObject*> panels;
  /// Panels of `panels` that open over one another (the settings and their pages): they
  /// all take the smallest of their scales, so that the bigger one on top covers the one
  /// beneath, its close button too, at every shape.
  std::vector<platform::GameObject*> together;

  /// The reference layout's shorter side, canvas units; 1080.
  static constexpr float kReferenceShortSide = 1080.0f;
  /// Room kept between a grown panel's contents and the screen's edge, canvas units; 30.
  static constexpr float kMargin = 30.0f;

  /// The scale for contents reaching `reach` (half width, half height) from the middle
  /// of a canvas `canvas` units big: at least 1.
  [[nodiscard]] static float ScaleFor(platform::Vector2 canvas, platform::Vector2 reach);

 private:
  /// How far `panel`'s contents reach from the middle of `canvas`, unscaled.
  [[nodiscard]] static platform::Vector2 Reach(const platform::GameObject& panel, const platform::CanvasRect& canvas);

  platform::Vector2 fittedFor_{};
};

}  // namespace tandem

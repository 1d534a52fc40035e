#pragma once

#include "platform/scene/FrameBudget.h"

struct SDL_Renderer;

namespace tandem::platform {

class DrawList;
struct ScreenRect;
class Runtime;
class SdlImmediateGui;
class TextLabel;
class SdlText;
class SvgTextureCache;

/// Draws one frame of a runtime: the main camera's background colour, the world's draw
/// list through that camera (y up, its orthographic size over the screen height), every
/// active canvas on top, then the immediate-mode GUI labels. Without a camera the world is
/// left out and the screen is cleared black.
class SdlSceneRenderer {
 public:
  /// Everything given must outlive the renderer.
  SdlSceneRenderer(SDL_Renderer* renderer, SvgTextureCache& art, SdlText& text);

  /// The whole frame into the renderer's current target (not presented).
  void Draw(const Runtime& runtime, const SdlImmediateGui* gui = nullptr);
  void DrawWorld(const Runtime& runtime);
  void DrawCanvases(const Runtime& runtime);
  /// Has the art make ahead (SvgTextureCache::Prepare) what drawing `list` through the
  /// view of the last world drawn would make; nothing before a world was drawn.
  void PrepareWorld(const DrawList& list);
  /// Time the last Draw spent building the draw list and the canvas layout.
  [[nodiscard]] FrameBudget::Duration LastBuildTime() const { return buildTime_; }
  /// Whether the canvases' labels are drawn; on. A frame without them shows a check what
  /// lies behind the letters.
  void SetDrawsText(bool draws) { drawsText_ = draws; }

  /// Thinnest outline drawn, pixels: thinner ones are widened to it, since a thinner
  /// ring lets what lies behind show right beside the letters; 3.
  static constexpr float kThinnestOutline = 3.0f;
  /// Most room between two neighbouring copies of an outline's ring, pixels; 1.2.
  static constexpr float kOutlineStep = 1.2f;
  /// Outlines this wide or wider get a second ring at half the width, pixels; 3.
  static constexpr float kInnerRingFrom = 3.0f;

 private:
  void DrawLabel(const TextLabel& label, const ScreenRect& rect, float pixelsPerUnit, float textScale);

  SDL_Renderer* renderer_;
  SvgTextureCache& art_;
  SdlText& text_;
  FrameBudget::Duration buildTime_{};
  /// Of the last world drawn; 0 before one.
  float pixelsPerUnit_ = 0.0f;
  bool drawsText_ = true;
};

}  // namespace tandem::platform

#pragma once

struct SDL_Renderer;

namespace tandem::platform {

/// Draws one small instance of each kind of draw the scene renderer and the text make:
/// pictures and text, turned, flipped, stretched, tinted, and plain rectangles. A driver
/// that builds its pipeline for each kind the first time it is drawn (software OpenGL
/// compiles a shader variant per kind, tens of milliseconds each) then does so while the
/// loading screen waits, not in the frames that first show the home screen and a level.
/// The draws go before the frame's clear, so nothing of them is ever seen.
class SdlRendererWarmUp {
 public:
  /// Draws them into the frame being built, before the scene's drawing clears it; leaves
  /// the renderer's draw colour and blend mode as they were.
  static void Draw(SDL_Renderer* renderer);
};

}  // namespace tandem::platform

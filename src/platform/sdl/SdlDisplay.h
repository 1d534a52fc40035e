#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Screen.h"

struct SDL_Renderer;
struct SDL_Window;

namespace tandem::platform {

/// The game window and its renderer. One drawing pixel is one window pixel, and the
/// runtime's Screen follows the drawable size (SyncScreen) as the window is resized.
class SdlDisplay {
 public:
  struct Options {
    /// Window size, pixels; 1280 x 720.
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    /// Borderless full screen at the desktop's resolution; off.
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting; off (the frame cap paces the game).
    bool vsync = false;
    /// Draw on the CPU even when a GPU renderer exists (tests, screenshots); off.
    bool softwareRenderer = false;
    /// Keep the window hidden (scripted runs that only save screenshots); off.
    bool hidden = false;
  };

  SdlDisplay();
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  /// Starts SDL video and opens the window "Tandem". False with a message for a person in
  /// `error` when there is no display to open it on (see NoDisplayMessage).
  bool Open(const Options& options, std::string& error);
  [[nodiscard]] bool IsOpen() const;
  /// The message for a missing display, naming both ways to run without one.
  [[nodiscard]] static std::string NoDisplayMessage(std::string_view sdlError);

  [[nodiscard]] SDL_Window* Window() const;
  [[nodiscard]] SDL_Renderer* Renderer() const;
  /// Drawable size in pixels; 0 x 0 before Open.
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  /// Copies the drawable size into `screen`, and makes the drawing fill it after a resize.
  void SyncScreen(Screen& screen);
  /// Shows what was drawn since the last Present.
  void Present();
  /// Asks for a window of `width` x `height` pixels; the drawable follows once the
  /// window system has made it so.
  void Resize(int width, int height);
  /// Maps a window opened hidden (work that may still fail is done first).
  void Show();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/scene/Screen.h"
#include "platform/Seconds.h"

namespace tandem::platform {

class ContentCache;
class ImmediateGui;
class Runtime;
class SdlDisplay;
class SdlImmediateGui;
class SdlInput;
class SdlSceneRenderer;
class SdlText;
class SvgTextureCache;

/// The desktop front end: a window that shows a runtime, its sound and its input.
/// A frame is: poll input, run the runtime's frame, draw, present.
class SdlApp {
 public:
  struct Options {
    /// Window size, pixels; 1280 x 720.
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    /// Borderless full screen; off.
    bool fullscreen = false;
    /// Folder of the SVG pictures; "assets/art".
    std::string artFolder = "assets/art";
    /// TrueType font; empty finds DejaVu Sans.
    std::string fontPath;
    /// Every frame lasts exactly 1/60 s of game time (scripted runs, screenshots); off.
    bool deterministic = false;
    /// Draw on the CPU only; off.
    bool softwareRenderer = false;
    /// Keep the window hidden; off.
    bool hidden = false;
    /// The window's focus is the application's focus (a level pauses without it); on.
    bool followFocus = true;
    /// Replace the runtime's audio device with the SDL mixer; on.
    bool audio = true;
    /// Where warnings for a person go (a missing audio device, missing pictures);
    /// standard error when null.
    std::ostream* warnings = nullptr;
    /// Keeps rasterized pictures between runs (not owned; must outlive the app); none
    /// when null.
    ContentCache* diskCache = nullptr;
    /// Input, and the window's focus and size, reach the game; on. Off for a replay, which
    /// brings its own: the runtime's Screen then keeps the size the replay gives it.
    bool gameInput = true;
    /// Called at the start of every frame with its frame time, before input is polled (a
    /// replay recorder writes it down); may be empty.
    std::function<void(Seconds)> onFrameStart;
    /// The frame time to play, given the one measured (or fixed, when deterministic): a
    /// replay plays its own; empty: the one measured.
    std::function<Seconds(Seconds)> frameTimes;
  };

  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// Opens the window, the font and (when asked) the sound for `runtime`, whose Screen
  /// then follows the window. False with a message for a person in `error`; the app
  /// prints it and exits with status 2.
  bool Open(Runtime& runtime, const Options& options, std::string& error);

  /// One frame of `frameTime`: poll input, run the runtime's frame with the GUI attached,
  /// draw and present.
  void RunFrame(Runtime& runtime, Seconds frameTime);
  /// Frame time for the next frame from the frame timer: waits out the runtime's frame
  /// cap, then the measured (clamped) or the fixed time.
  Seconds NextFrameTime(Runtime& runtime);
  /// The same for a loop that something else paces (a browser's animation frames): the
  /// measured (clamped) or the fixed time, without waiting.
  Seconds UnpacedFrameTime();
  /// Runs frames until the application is asked to quit, or `afterFrame` returns false.
  void Run(Runtime& runtime, const std::function<bool()>& afterFrame = {});
  /// Shows the last frame's scene, still, with what `drawOver` draws on top, for
  /// `duration` of real time: the game runs no frame and takes no input meanwhile (the
  /// window's events are read and dropped, so that it stays responsive).
  void Hold(const Runtime& runtime, std::chrono::milliseconds duration,
            const std::function<void(ImmediateGui&)>& drawOver);

  /// Saves the frame last shown as PNG (drawn again into the back buffer: the same
  /// state gives the same picture), without the canvases' labels when `withText` is
  /// false. False with a message for a person in `error`.
  bool SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error, bool withText = true);

  /// True once Open has given the runtime a sound output that really plays.
  [[nodiscard]] bool PlaysSound() const;

  /// Resizes the window (a replay follows the size it was recorded at).
  void ResizeWindow(int width, int height);

  [[nodiscard]] SdlInput& Input();
  [[nodiscard]] SdlDisplay& Display();
  [[nodiscard]] SdlImmediateGui& Gui();
  /// The text and picture drawers; valid once Open has succeeded.
  [[nodiscard]] SdlText& Text();
  [[nodiscard]] SvgTextureCache& Art();
  [[nodiscard]] SdlSceneRenderer& Renderer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform

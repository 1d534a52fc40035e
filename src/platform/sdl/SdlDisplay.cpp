#include "platform/sdl/SdlDisplay.h"

#include <cstdlib>
#include <string_view>

#include <SDL_image.h>

#include "platform/sdl/SdlDeleter.h"

namespace tandem::platform {

struct SdlDisplay::Impl {
  bool videoStarted = false;
  std::unique_ptr<SDL_Window, SdlDeleter> window;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer;
  /// Drawable size the renderer's viewport was last set for.
  int viewportWidth = 0;
  int viewportHeight = 0;

  ~Impl() {
    renderer.reset();
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

SdlDisplay::SdlDisplay() : impl_(std::make_unique<Impl>()) {}
SdlDisplay::~SdlDisplay() = default;

std::string SdlDisplay::NoDisplayMessage(std::string_view sdlError) {
  return "no display available (SDL: " + std::string(sdlError) +
         "). Run with --headless, or start the game under a virtual display: xvfb-run -a tandem ...";
}

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool SdlDisplay::Open(const Options& options, std::string& error) {
  if (IsOpen()) return true;
  const bool driverChosen = EnvironmentSet("SDL_VIDEODRIVER");
#ifdef __linux__
  // With neither X nor Wayland around, SDL would fall back to drawing off screen: the
  // game would run with nobody able to see it.
  if (!driverChosen && !EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) {
    error = NoDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
#endif
  if (!impl_->videoStarted) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = NoDisplayMessage(SDL_GetError());
      return false;
    }
    impl_->videoStarted = true;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      !driverChosen && driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    error = NoDisplayMessage("only an off-screen video driver is available");
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int width = options.width;
  int height = options.height;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size from the start: a window that only grows later keeps
    // drawing into its first, smaller picture until the resize arrives.
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      width = mode.w;
      height = mode.h;
    }
  }
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl_->window.reset(
      SDL_CreateWindow("Tandem", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!impl_->window) {
    error = NoDisplayMessage(SDL_GetError());
    return false;
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.softwareRenderer)
    impl_->renderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!impl_->renderer)
    impl_->renderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!impl_->renderer) {
    error = NoDisplayMessage(std::string("cannot draw in the window: ") + SDL_GetError());
    impl_->window.reset();
    return false;
  }
  SDL_SetRenderDrawBlendMode(impl_->renderer.get(), SDL_BLENDMODE_BLEND);
  // PNG writing for screenshots; SVG needs no start-up.
  IMG_Init(IMG_INIT_PNG);
  return true;
}

bool SdlDisplay::IsOpen() const { return impl_->renderer != nullptr; }
SDL_Window* SdlDisplay::Window() const { return impl_->window.get(); }
SDL_Renderer* SdlDisplay::Renderer() const { return impl_->renderer.get(); }

int SdlDisplay::Width() const {
  int w = 0;
  int h = 0;
  if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
  return w;
}

int SdlDisplay::Height() const {
  int w = 0;
  int h = 0;
  if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
  return h;
}

void SdlDisplay::SyncScreen(Screen& screen) {
  const int w = Width();
  const int h = Height();
  if (w <= 0 || h <= 0) return;
  screen.SetSize(w, h);
  if (w != impl_->viewportWidth || h != impl_->viewportHeight) {
    // The renderer keeps the viewport of the size it last saw; after a resize or a
    // switch to full screen the picture must fill the new drawable again.
    SDL_RenderSetViewport(impl_->renderer.get(), nullptr);
    impl_->viewportWidth = w;
    impl_->viewportHeight = h;
  }
}

void SdlDisplay::Resize(int width, int height) {
  if (impl_->window) SDL_SetWindowSize(impl_->window.get(), width, height);
}

void SdlDisplay::Show() {
  if (impl_->window) SDL_ShowWindow(impl_->window.get());
}

void SdlDisplay::Present() {
  if (impl_->renderer) SDL_RenderPresent(impl_->renderer.get());
}

}  // namespace tandem::platform

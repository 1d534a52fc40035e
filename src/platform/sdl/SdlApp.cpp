/*
 * Joins the SDL window, input, drawing and sound to a Runtime and drives it frame by frame. Open
 * creates the parts and must succeed before frames can run; Run then repeats NextFrameTime and
 * RunFrame until the application asks to quit or the callback stops it. Within a frame, input is
 * polled, the runtime advances, and the result is drawn and presented. Hold and SaveScreenshot
 * draw the runtime's current state without advancing it.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL_image.h>

#include <cassert>
#include <chrono>
#include <iostream>
#include <optional>

#include "platform/scene/Application.h"
#include "platform/storage/FileRule.h"
#include "platform/PrintableText.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFrameTimer.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRendererWarmUp.h"
#include "platform/sdl/SdlSceneRenderer.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SvgTextureCache.h"

namespace tandem::platform {

struct SdlApp::Impl {
  // Declared so that the display outlives everything holding its renderer.
  SdlDisplay display;
  std::unique_ptr<SdlInput> input;
  std::unique_ptr<SvgTextureCache> art;
  std::unique_ptr<SdlText> text;
  std::unique_ptr<SdlSceneRenderer> renderer;
  SdlImmediateGui gui;
  std::optional<SdlFrameTimer> timer;
  bool playsSound = false;
  int framesPresented = 0;
  bool gameInput = true;
  std::function<void(Seconds)> onFrameStart;
  // When set, turns the measured frame time into the one the runtime is given.
  std::function<Seconds(Seconds)> frameTimes;
};

SdlApp::SdlApp() : impl_(std::make_unique<Impl>()) {}

SdlApp::~SdlApp() {
  // The scene renderer was built on the art and the text, so it goes before them. The display
  // closes last, when Impl itself is destroyed.
  impl_->renderer.reset();
  impl_->text.reset();
  impl_->art.reset();
  impl_->input.reset();
}

bool SdlApp::Open(Runtime& runtime, const Options& options, std::string& error) {
  // The art cache's warning callback keeps a reference to this stream, so a stream passed in the
  // options must outlive the cache.
  std::ostream& warnings = options.warnings != nullptr ? *options.warnings : std::cerr;
  SdlDisplay::Options window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.softwareRenderer = options.softwareRenderer;
  window.hidden = options.hidden;
  // Comes first because the text, the art and the scene renderer are all built on the display's
  // renderer.
  if (!impl_->display.Open(window, error)) return false;
  SDL_Renderer* renderer = impl_->display.Renderer();

  impl_->text = std::make_unique<SdlText>(renderer);
  if (!impl_->text->Open(options.fontPath, error)) return false;
  const SvgTextureCache::Warn warn = [&warnings](std::string_view m) { warnings << "warning: " << m << '\n'; };
  impl_->art = std::make_unique<SvgTextureCache>(renderer, options.artFolder, SvgTextureCache::kDefaultCapacity, warn,
                                                 options.diskCache);
  impl_->renderer = std::make_unique<SdlSceneRenderer>(renderer, *impl_->art, *impl_->text);
  impl_->input = std::make_unique<SdlInput>();
  impl_->input->FollowFocus(options.followFocus);
  impl_->input->TakeGameInput(options.gameInput);
  impl_->gameInput = options.gameInput;
  impl_->onFrameStart = options.onFrameStart;
  impl_->frameTimes = options.frameTimes;
  impl_->timer.emplace(options.deterministic);

  if (options.audio) {
    auto audio = std::make_unique<SdlAudioDevice>();
    if (audio->Silent()) warnings << audio->Warning() << '\n';
    // A silent device is still handed to the runtime; only this flag and the warning tell the
    // difference. It is read here because the next step moves the device away.
    impl_->playsSound = !audio->Silent();
    runtime.SetAudioDevice(std::move(audio));
  }
  // Gives the runtime the real window size before its first frame.
  impl_->display.SyncScreen(runtime.Display());
  runtime.MeasureFrames(true);
  return true;
}

void SdlApp::RunFrame(Runtime& runtime, Seconds frameTime) {
  assert(impl_->renderer && "Open first");
  using WallClock = std::chrono::steady_clock;
  const WallClock::time_point start = WallClock::now();
  if (impl_->onFrameStart) impl_->onFrameStart(frameTime);
  impl_->gui.Clear();
  impl_->input->Poll(runtime);
  // Without game input the drawing still follows the window; the runtime's Screen does not.
  Screen windowOnly;
  impl_->display.SyncScreen(impl_->gameInput ? runtime.Display() : windowOnly);
  const WallClock::time_point polled = WallClock::now();
  // The runtime holds the GUI only while it runs the frame. What was recorded stays in gui for the
  // drawing below, and for a later screenshot, until the next Clear.
  runtime.SetGui(&impl_->gui);
  runtime.Frame(frameTime);
  runtime.SetGui(nullptr);
  const WallClock::time_point updated = WallClock::now();
  // After the first frame is shown, so that the warm-up never delays it.
  if (impl_->framesPresented == 1) SdlRendererWarmUp::Draw(impl_->display.Renderer());
  impl_->renderer->Draw(runtime, &impl_->gui);
  impl_->display.Present();
  ++impl_->framesPresented;
  const WallClock::time_point presented = WallClock::now();

  FrameBudget& budget = runtime.LastFrameBudget();
  budget.physics = runtime.FramePhysicsTime();
  // The four parts add up to the whole frame. With 1 ms of polling, 6 ms of runtime including 2 ms
  // of physics, and 5 ms of drawing including 1 ms of list building, update is 4 and present is 1
  // + 5 - 1 = 5; 2 + 4 + 1 + 5 makes the 12 ms that passed.
  budget.update = updated - polled - budget.physics;
  budget.drawList = impl_->renderer->LastBuildTime();
  budget.present = (polled - start) + (presented - updated) - budget.drawList;
  budget.presentedAt = presented;
}

Seconds SdlApp::NextFrameTime(Runtime& runtime) {
  assert(impl_->timer && "Open first");
  // The timer is asked even when frameTimes replaces its answer, so the target frame rate is still
  // passed on to it.
  const Seconds measured = impl_->timer->NextFrame(runtime.App().TargetFrameRate());
  return impl_->frameTimes ? impl_->frameTimes(measured) : measured;
}

Seconds SdlApp::UnpacedFrameTime() {
  assert(impl_->timer && "Open first");
  return impl_->timer->NextFrame(0);
}

void SdlApp::Run(Runtime& runtime, const std::function<bool()>& afterFrame) {
  // Quitting is checked between frames, so a request made during a frame still lets that frame be
  // presented and afterFrame be called.
  while (!runtime.App().QuitRequested()) {
    RunFrame(runtime, NextFrameTime(runtime));
    if (afterFrame && !afterFrame()) break;
  }
}

void SdlApp::Hold(const Runtime& runtime, std::chrono::milliseconds duration,
                  const std::function<void(ImmediateGui&)>& drawOver) {
  assert(impl_->renderer && "Open first");
  constexpr std::chrono::milliseconds kFrame{16};
  const auto end = std::chrono::steady_clock::now() + duration;
  // A zero or negative duration draws nothing. The last pass may run past the end, since the time
  // is checked only before each one.
  while (std::chrono::steady_clock::now() < end) {
    SDL_PumpEvents();
    // Pumping keeps the window responsive to the system; flushing discards the queued events, so
    // that keys and clicks made during the hold do not reach the next Poll.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    impl_->gui.Clear();
    if (drawOver) drawOver(impl_->gui);
    impl_->renderer->Draw(runtime, &impl_->gui);
    impl_->display.Present();
    SDL_Delay(static_cast<Uint32>(kFrame.count()));
  }
}

bool SdlApp::SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error, bool withText) {
  SDL_Renderer* renderer = impl_->display.Renderer();
  if (renderer == nullptr || !impl_->renderer) {
    error = "cannot save screenshot " + path + ": no window is open";
    return false;
  }
  impl_->renderer->SetDrawsText(withText);
  // Drawn again and not presented, because the pixels are read from the render target, whose
  // contents SDL does not guarantee after a present. Text is switched back on straight afterwards
  // for the frames that follow.
  impl_->renderer->Draw(runtime, &impl_->gui);
  impl_->renderer->SetDrawsText(true);
  int w = 0;
  int h = 0;
  // Asks for the size in pixels, which can exceed the window's size on a high-density display.
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (surface == nullptr ||
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    error = "cannot save screenshot " + path + " (SDL: " + SDL_GetError() + ")";
    return false;
  }
  // Opened only once the pixels have been read, so a failed read leaves any existing file alone.
  auto opened = FileRule::Write(path, FileKind::Image, FileRule::WriteMode::Replace);
  if (!opened.file) {
    error = "cannot save screenshot: " + opened.problem.message;
    return false;
  }
  // SDL_image writes into the file the rule opened, through a stream of our own.
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    error = std::string("cannot save screenshot ") + Printable(path) + " (SDL: " + SDL_GetError() + ")";
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  // Borrowed: opened keeps ownership of the file and outlives the stream.
  stream->hidden.unknown.data1 = opened.file.get();
  stream->write = [](SDL_RWops* self, const void* bytes, size_t size, size_t count) -> size_t {
    auto& out = *static_cast<FileRule::Output*>(self->hidden.unknown.data1);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size * count));
    // SDL expects the number of items written, not bytes; 0 reports the failure to SDL_image.
    return out ? count : 0;
  };
  stream->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone. The file has to stay open for Finish below.
    SDL_FreeRW(self);
    return 0;
  };
  // The final 1 has SDL_image close the stream, which frees it, so it must not be used after this
  // call.
  const bool saved = IMG_SavePNG_RW(surface.get(), stream, 1) == 0;
  // Finish is reached only after a successful save.
  if (!saved || !opened.file->Finish()) {
    error = std::string("cannot save screenshot ") + Printable(path) + " (SDL_image: " + IMG_GetError() + ")";
    return false;
  }
  return true;
}

bool SdlApp::PlaysSound() const { return impl_->playsSound; }

void SdlApp::ResizeWindow(int width, int height) { impl_->display.Resize(width, height); }

// Input, Text, Art and Renderer refer to parts that Open creates, so they may be called only after
// it has succeeded; Display and Gui exist from construction.
SdlInput& SdlApp::Input() { return *impl_->input; }
SdlDisplay& SdlApp::Display() { return impl_->display; }
SdlImmediateGui& SdlApp::Gui() { return impl_->gui; }
SdlText& SdlApp::Text() { return *impl_->text; }
SvgTextureCache& SdlApp::Art() { return *impl_->art; }
SdlSceneRenderer& SdlApp::Renderer() { return *impl_->renderer; }

}  // namespace tandem::platform

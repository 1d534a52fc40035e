#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "platform/scene/Application.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlApp.h"

// The page's side of these lives in page.js.
// clang-format off
EM_JS(void, tandem_page_open_in_new_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
EM_JS(void, tandem_page_frame_done, (double milliseconds), {
  tandemPage.frameDone(milliseconds);
});
EM_JS(void, tandem_page_finished, (int status), {
  tandemPage.finished(status);
});
// The frames run after main has been left. Its locals (the runtime, the app, everything
// the frame closures refer to) stay where they are on the stack, but the exception that
// leaves main hands that stack back on its way out; so once it is out, the stack pointer
// is set back below them, and every later call from the browser runs beneath.
EM_JS(void, tandem_page_keep_stack, (), {
  var kept = stackSave();
  addOnPostRun(function() { stackRestore(kept); });
});
// clang-format on

namespace tandem::platform {
namespace {

struct PageLoop {
  SdlApp& app;
  Runtime& runtime;
  std::function<bool()> afterFrame;
  std::function<int()> finish;
};

void RunOneFrame(void* arg) {
  auto& loop = *static_cast<PageLoop*>(arg);
  const double start = emscripten_get_now();
  loop.app.RunFrame(loop.runtime, loop.app.UnpacedFrameTime());
  const bool more = !loop.runtime.App().QuitRequested() && loop.afterFrame();
  if (!more) {
    emscripten_cancel_main_loop();
    const int status = loop.finish();
    tandem_page_frame_done(emscripten_get_now() - start);
    tandem_page_finished(status);
    return;
  }
  // How long the frame took (the benchmark reads it), then the storage.
  tandem_page_frame_done(emscripten_get_now() - start);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
  // Back in view is back with the player; blur and focus come from the SDL input.
  static_cast<Runtime*>(arg)->App().SetFocused(event->hidden == 0);
  return EM_FALSE;
}

}  // namespace

void BrowserPage::Run(SdlApp& app, Runtime& runtime, bool followFocus, std::function<bool()> afterFrame,
                      std::function<int()> finish) {
  Application& application = runtime.App();
  application.RestrictUrlsTo("https://");
  application.SetUrlHandler([](const std::string& url) { tandem_page_open_in_new_tab(url.c_str()); });
  if (followFocus)
    emscripten_set_visibilitychange_callback(&runtime, EM_FALSE, OnVisibilityChange);

  // Kept, as everything on the stack above it, for as long as the page lives.
  PageLoop loop{app, runtime, std::move(afterFrame), std::move(finish)};
  tandem_page_keep_stack();
  // 0: at the browser's own frame rate; true: leave main here, never to come back.
  emscripten_set_main_loop_arg(RunOneFrame, &loop, 0, true);
  __builtin_unreachable();
}

}  // namespace tandem::platform

#pragma once

#include <functional>

namespace tandem::platform {

class Runtime;
class SdlApp;

/// The game as a web page. The browser owns the frame loop and calls each frame from its
/// animation frames; the page's own JavaScript (page.js) turns the address into the
/// command line, keeps the data folder in the browser's storage and starts the sound at
/// the first touch or key.
class BrowserPage {
 public:
  /// Hands the frames of `app` to the browser; never returns. Each animation frame runs
  /// one frame of `runtime`, then `afterFrame`, then writes the data folder's changed files
  /// to the browser's storage, so that a write survives a reload one frame later. When
  /// `afterFrame` returns false (or the game asks to quit) the frames stop and `finish`
  /// runs; the page reports its result as the exit status. Meanwhile https addresses open
  /// in a new tab (others are refused), and with `followFocus` a hidden page loses the
  /// focus, as a window does.
  [[noreturn]] static void Run(SdlApp& app, Runtime& runtime, bool followFocus, std::function<bool()> afterFrame,
                               std::function<int()> finish);
};

}  // namespace tandem::platform

#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "app/scripts/InputScript.h"
#include "app/runners/LevelSession.h"

namespace tandem {

namespace platform {
class Runtime;
}

/// One level played from its build, frame by frame, as the headless runs, the window and
/// a designer's reload all play it: built on a frame the game is ready for it, the
/// script's events handed to each next frame's input step, and what happens written to
/// the log as it happens.
class LevelDriver {
 public:
  /// `log` gets "0.00 s: level N built" and a line per event of note; null for none.
  LevelDriver(platform::Runtime& runtime, std::ostream* log) : runtime_(runtime), session_(runtime), log_(log) {}

  /// Whether a build may happen now: once the game scene is up, and in a `deterministic`
  /// run only where frames and physics steps line up, so that the level plays the same
  /// however long the loading took.
  [[nodiscard]] bool ReadyToBuild(bool deterministic) const;
  /// Builds level `number` (1-based), again if it was built, with `script` played from
  /// the build; its events of the first frame go to that frame's input step at once.
  void Build(int number, std::optional<InputScript> script);
  [[nodiscard]] bool Built() const { return session_.Built(); }
  /// Before every frame after the build: the script's events due by its end go to its input step.
  void BeforeFrame();
  /// After every frame after the build: what happened in it, each also written to the log.
  std::vector<LevelSession::Note> AfterFrame();
  [[nodiscard]] const LevelSession& Session() const { return session_; }

 private:
  platform::Runtime& runtime_;
  LevelSession session_;
  std::ostream* log_;
};

}  // namespace tandem

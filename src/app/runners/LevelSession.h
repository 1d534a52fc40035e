#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scripts/InputScript.h"
#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class Runtime;
}

/// Drives one level of a running game the way a player would: builds the level once the
/// game scene is up, hands script events to the in-level button handlers at their time,
/// and notices what happens (deaths, the door, the result panels). Shared by the
/// headless runs and the window.
class LevelSession {
 public:
  enum class Outcome { Playing, Won, Lost };
  struct Note {
    platform::Seconds at;  // since the level build
    std::string text;
  };

  explicit LevelSession(platform::Runtime& runtime) : runtime_(runtime) {}

  /// True once the game scene's level manager has had its first frame.
  [[nodiscard]] bool GameSceneReady() const;
  /// Ready, and on a frame where the fixed steps start their pattern again (on the 1/60 s
  /// clock, every 6 frames hold 5 physics steps). Building only then makes a level play
  /// the same whether the loading took more frames (a window) or fewer (headless).
  [[nodiscard]] bool ReadyToBuild() const;
  /// Frames after which frames and physics steps line up again: 6 frames = 5 steps = 0.1 s.
  static constexpr int kStepPatternFrames = 6;
  /// Builds level `number` (1-based) as a level-select button would.
  void BuildLevel(int number);
  [[nodiscard]] bool Built() const { return built_; }
  /// Starts watching level `number`, which the game itself has just built (a whole-game
  /// script presses the buttons that build it): times count from now.
  void Observe(int number);
  /// Stops watching: the level was torn down (going home), and its hidden characters
  /// have not died.
  void StopObserving() { built_ = false; }
  void SetScript(InputScript script) { script_ = std::move(script); }
  /// Posts the script events due by `frameEnd` (game time) to the next frame's input step.
  void PostDueEvents(platform::Seconds frameEnd);
  /// Game time since the build.
  [[nodiscard]] platform::Seconds Elapsed() const;
  /// Looks for new events after a frame; returns them in order.
  std::vector<Note> Poll();
  [[nodiscard]] Outcome CurrentOutcome() const { return outcome_; }
  [[nodiscard]] platform::Seconds OutcomeAt() const { return outcomeAt_; }
  [[nodiscard]] int Level() const { return level_; }

  /// Sends one button event to the in-level handlers now; a tap is a press and a release.
  static void Press(InputScript::Button button, InputScript::Action action);

 private:
  platform::Runtime& runtime_;
  std::optional<InputScript> script_;
  std::size_t nextEvent_ = 0;
  platform::Seconds builtAt_{};
  bool built_ = false;
  int level_ = 0;
  bool alive_[2] = {true, true};
  bool doorOpened_ = false;
  Outcome outcome_ = Outcome::Playing;
  platform::Seconds outcomeAt_{};
};

}  // namespace tandem

#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "app/scripts/InputScript.h"
#include "app/runners/LevelSession.h"
#include "app/ScreenPanels.h"
#include "app/scripts/ScriptClock.h"
#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class InputBindings;
class Runtime;
class ScriptedRewardedVideoProvider;
}

/// Plays a whole-game script on a running game from its first frame, as a player would:
/// presses on-screen buttons by name at their time, waits for screens and levels, and
/// reports what happens, one line per event ("12.40 s: won level 2 at 6.10 s"). A press
/// on a button a player could not press, or a wait that times out, ends the play with a
/// failure naming the script line. Shared by the headless runs and the window.
///
/// A replay (a recorded window run) plays as the window's input did: a press that could
/// not land then is ignored, not a failure.
class ScriptPlayer {
 public:
  /// Begins a key line's name when a Shift key was held with it: "key shift Tab".
  static constexpr const char* kShiftPrefix = "shift ";
  /// A controller line's name for a flick of the stick: flick-left, -right, -up or -down.
  static const char* FlickName(int dx, int dy);

  /// `log` gets the event lines; null for none.
  ScriptPlayer(platform::Runtime& runtime, InputScript script, std::ostream* log);

  /// Where the script's video lines go; null (the default) fails the first one.
  void SetVideos(platform::ScriptedRewardedVideoProvider* videos) { videos_ = videos; }
  /// What the script's key, controller-button and hover lines run (the window's controls,
  /// bound once the game scene is up); null (the default) fails the first such line.
  void SetBindings(const platform::InputBindings* bindings) { bindings_ = bindings; }
  /// Told of every "window size" line after the screen took it (a window replay resizes
  /// its window to match); may be empty.
  void OnResize(std::function<void(int, int)> resized) { resized_ = std::move(resized); }

  /// Before a frame that ends at `frameEnd` (game time): hands the steps due by then to
  /// that frame's input step.
  void BeforeFrame(platform::Seconds frameEnd);
  /// After a frame: reports new events and settles waits.
  void AfterFrame();

  /// Every step has been played and every wait met, or the game was quit after the last.
  [[nodiscard]] bool Done() const {
    return (quit_ || (next_ >= script_.Steps().size() && pending_ == 0)) && !Failed();
  }
  [[nodiscard]] bool Failed() const { return !failure_.empty(); }
  /// "script line N: what went wrong", once Failed().
  [[nodiscard]] const std::string& Failure() const { return failure_; }
  /// Script seconds since the player started: game time, plus the real time a video held
  /// the game clock still (so that a script can end that video).
  [[nodiscard]] platform::Seconds Elapsed() const;

 private:
  void Play(const InputScript::Step& step);
  void PlayVideo(const InputScript::Step& step);
  void PlayControl(const InputScript::Step& step);
  /// Focus and size: what the window tells the game before a frame.
  void PlayWindow(const InputScript::Step& step);
  /// Script time now.
  [[nodiscard]] platform::Seconds Now() const;
  void Fail(const std::string& text);
  [[nodiscard]] bool WaitMet(const InputScript::Step& step);
  void Report(const std::string& text);
  void NoteEvents();
  /// Tells the video on screen when the script's `video earn` line ends it, so that its
  /// countdown reaches 0 there.
  void PlanVideoLength();

  platform::Runtime& runtime_;
  InputScript script_;
  platform::ScriptedRewardedVideoProvider* videos_ = nullptr;
  const platform::InputBindings* bindings_ = nullptr;
  std::function<void(int, int)> resized_;
  /// A replay: presses that cannot land are ignored, as the window's input ignored them.
  bool lenient_ = false;
  ScriptClock clock_;
  std::ostream* log_;
  platform::Seconds startedAt_;
  /// When the current segment began: the start, or the moment the last wait was met.
  platform::Seconds segmentStart_;
  std::size_t next_ = 0;
  /// Steps handed to an input step that has not run yet.
  int pending_ = 0;
  /// When the step at next_, a wait, began waiting; negative while not waiting.
  double waitingSince_ = -1.0;
  std::string failure_;
  /// The game asked to close.
  bool quit_ = false;

  LevelSession level_;
  ScreenPanels screens_;
  int buildsSeen_ = 0;
  std::string screensOpen_;
  /// "key J" or "pad a" held down by a key-down line, with the button it pressed.
  std::map<std::string, std::string> heldButtons_;
  /// The assist speed last reported; the runs start at 100.
  int speedShown_ = 100;
};

}  // namespace tandem

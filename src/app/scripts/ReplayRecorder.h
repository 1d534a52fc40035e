#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>

#include "app/scripts/ScriptPlayer.h"
#include "platform/Seconds.h"
#include "platform/services/SponsorBreakProvider.h"
#include "platform/sdl/SdlInput.h"

namespace tandem {

namespace platform {
class Runtime;
}

/// Records a player's window run as a replay: a whole-game script (docs/scripts.md) of
/// what the run started from ("replay" and "pref" lines), the length of every frame, and
/// each input as it reached the game, with the run's events as comments. Lines reach the
/// file as they are made, so a crash loses nothing: a fatal signal (an assert's abort
/// too) writes the frames not yet written and prints the replay's path on standard error.
/// Recording reads the game and never changes it.
class ReplayRecorder final : public platform::SdlInput::Listener {
 public:
  struct Start {
    /// Where replays are kept (ReplayFolder::Beside the preference file).
    std::filesystem::path folder;
    std::string version;
    /// A --level N run.
    std::optional<int> level;
    platform::SponsorBreakProvider::Settings breaks;
    /// The game scene's load makes the sounds in a step of its own.
    bool sounds = false;
  };

  /// Starts a replay in `start.folder` (keeping the folder within its budget) with the
  /// run as it stands now, before its first frame: the seed its random source holds, its
  /// screen, focus and preferences. When the file cannot be made the run goes on
  /// unrecorded, after a line on `err`. One recorder at a time.
  ReplayRecorder(platform::Runtime& runtime, const Start& start, std::ostream& err);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  [[nodiscard]] bool Recording() const { return fd_ >= 0; }
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  /// The frame about to run lasts `frameTime`: call before its input is polled.
  void BeginFrame(platform::Seconds frameTime);
  /// After the frame: the window's focus and size as the frame had them, and the run's
  /// events.
  void AfterFrame();
  /// Ends the replay (the run is over) and keeps the folder within its budget.
  void Finish();

  void ButtonDown(platform::Button& button) override;
  void ButtonUp(platform::Button& button, bool inside) override;
  void KeyActions(platform::SdlInput::KeyCode key, bool shifted) override;
  void StickFlick(int dx, int dy) override;
  void ControllerActions(platform::SdlInput::ControllerButton controllerButton) override;
  void Hover(platform::Button* button) override;
  void Axis(float value) override;

  /// Script time `t` as a replay writes it: rounded down to microseconds, so that it
  /// never falls after the frame it was taken in.
  [[nodiscard]] static std::string FormatTime(platform::Seconds t);
  /// The script name of `button` (ScriptTargets), or empty for a button scripts cannot
  /// name (the darkened surround of a popup, which does nothing).
  [[nodiscard]] static std::string NameOf(const platform::Runtime& runtime, const platform::Button& button);

 private:
  void WriteHeader(const Start& start);
  /// An input of the frame being polled.
  void Input(const std::string& what);
  void FlushFrames();
  void Write(const std::string& text);
  void Stop(const std::string& why);

  platform::Runtime& runtime_;
  std::ostream& err_;
  std::filesystem::path path_;
  int fd_ = -1;
  bool finished_ = false;
  std::uintmax_t written_ = 0;
  /// Notes the run's events as a script run reports them.
  std::ostringstream events_;
  std::optional<ScriptPlayer> observer_;
  /// Script time at the end of the frame being run.
  platform::Seconds frameEnd_{};
  bool focused_ = true;
  /// Whether the quit (a closed window) is written down.
  bool closed_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tandem

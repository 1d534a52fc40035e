#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/scripts/VideoScript.h"
#include "platform/scene/Screen.h"
#include "platform/Seconds.h"

namespace tandem {

/// An input script, one line a step; '#' starts a comment.
///   T BUTTON press|release|tap|tap-if-shown   e.g. "0.50 right press", "1.0 result.next tap"
///   wait built N [TIMEOUT]                    level N is built and the overlay has ended
///   wait screen NAME [TIMEOUT]                screen NAME is open and the overlay has ended
///   [T] include FILE                          plays FILE from that moment
///   time-limit S                              the run may last S game seconds
///   T video ready|not-ready|earn|close|fail-to-show   drives the scripted video provider
///   T key NAME | T pad NAME | T hover BUTTON|none | T axis NAME VALUE   the window's controls
///   T key-down NAME | T key-up NAME | T pad-down NAME | T pad-up NAME     a key held and let go
///   speed PERCENT                             the assist speed the run starts at
///   T window focused|unfocused | T window size WxH                     the window itself
///   frames TICKS[*COUNT]...                   the lengths of the run's frames
///   replay ... | pref KEY VALUE               what a recorded run started from
/// T is in seconds from the start of the segment: the run's first frame (a level script:
/// the level build) or the moment the last wait was met. Inside a segment, steps play in
/// time order, ties in file order. A level script uses only the in-level buttons.
class InputScript {
 public:
  enum class Button { Left, Right, Jump, Push };
  /// ReleaseOutside: the pointer was lifted off the button, so the press does not click.
  enum class Action { Press, Release, Tap, TapIfShown, ReleaseOutside };
  /// A press or release of an in-level button, in a level script.
  struct Event {
    platform::Seconds time;
    Button button;
    Action action;
    int line;
  };
  /// One step of a whole-game script, in play order.
  struct Step {
    /// Key and Pad run what the window binds to a key or controller button (not the
    /// on-screen button it holds down, an Input step of its own); Hover what the mouse
    /// moving onto a button does; Axis sets a raw input axis; Focus, Resize and Close are
    /// what the window tells the game, before the frame (Close: the window was closed).
    /// KeyDown and PadDown do what Key and Pad do and press the on-screen button the key
    /// holds, as a player's key goes down; KeyUp and PadUp let that button go.
    enum class Kind {
      Input, WaitBuilt, WaitScreen, Video, Key, Pad, Hover, Axis, Focus, Resize, Close, KeyDown, KeyUp, PadDown, PadUp
    };
    Kind kind = Kind::Input;
    /// From the start of its segment (every kind but the waits).
    platform::Seconds time{};
    /// Input and Hover: the button's name as written ("left", "result.next"; Hover: "none"
    /// for no button); WaitScreen: the screen; Key and Pad: the key's or controller
    /// button's name ("Escape", "a"); Axis: the axis.
    std::string target;
    Action action = Action::Press;
    /// WaitBuilt: the level number.
    int level = 0;
    /// Video: the command for the scripted video provider.
    VideoScript::Command video = VideoScript::Command::Ready;
    /// Axis: -1 to 1.
    float value = 0.0f;
    /// Focus: whether the window has it.
    bool focused = true;
    /// Resize: the window's new size, pixels.
    int width = 0;
    int height = 0;
    platform::Seconds timeout = kDefaultTimeout;
    /// For messages: "script line 4", or "script line 4 of FILE" inside an include.
    std::string where;
  };

  /// What a replay (a recorded window run: "replay" lines) says about the run it was
  /// recorded from, so that it is played again from the same start.
  struct Replay {
    /// The game's version that recorded it.
    std::string version;
    std::uint64_t seed = 1;
    /// The screen's size at the first frame, pixels; a headless run's when not given.
    int width = platform::Screen::kDefaultWidth;
    int height = platform::Screen::kDefaultHeight;
    /// A --level N run: the level it went straight into.
    std::optional<int> level;
    /// The sponsor breaks' length and load time, seconds, when not the defaults.
    std::optional<platform::Seconds> breakLength;
    std::optional<platform::Seconds> breakLoad;
    /// The game scene's load made the sounds in a step of its own (a window with sound).
    bool sounds = false;
  };
  /// A preference as the run found it: "pref KEY 3" or "pref KEY \"text\"".
  struct Pref {
    std::string key;
    std::variant<int, std::string> value;
  };
  /// `count` frames of `ticks` ticks each (platform::FrameTicks).
  struct FrameRun {
    int ticks = 0;
    std::int64_t count = 0;
  };

  /// Game seconds a wait waits at most unless its line says otherwise; 30.
  static constexpr platform::Seconds kDefaultTimeout{30.0};
  /// Includes nested deeper than this are refused (a script including itself); 8.
  static constexpr int kMaxIncludeDepth = 8;
  /// Most steps a script and everything it includes may expand to, each include line
  /// counted as one; 100,000. Ten files of ten includes would otherwise make ten billion.
  static constexpr std::size_t kMaxSteps = 100'000;
  /// Most script text a script and its includes may read together, bytes; 16 MiB.
  static constexpr std::size_t kMaxExpandedBytes = 16u << 20;
  /// Longest time a script may name (a step, a timeout, a time limit), game seconds;
  /// 1,000,000, the longest --seconds.
  static constexpr double kMaxSeconds = 1e6;
  /// How long a whole-game run may last unless a `time-limit` line or --seconds says
  /// otherwise, game seconds; 3600 (every shipped play-through takes under 500).
  static constexpr platform::Seconds kDefaultGameLimit{3600.0};

  /// Reads an included script: its text, or nullopt with `error` saying why.
  using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& path, std::string& error)>;
  /// Reads scripts from disk by the file rule.
  [[nodiscard]] static FileReader DiskFiles();

  /// Parses a whole script; `folder` is where relative includes are found, by `files`.
  /// On a malformed line returns nullopt and sets `error` to "NAME:LINE: what is wrong".
  static std::optional<InputScript> Parse(std::string_view text, std::string_view name, std::string& error,
                                          const std::filesystem::path& folder = {},
                                          const FileReader& files = DiskFiles());
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  InputScript() = default;
  /// A level script of these events, put in time order (ties keep the given order).
  explicit InputScript(std::vector<Event> events);

  /// In-level button events in time order, when this is a level script.
  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  /// Every step, waits included, in play order.
  [[nodiscard]] const std::vector<Step>& Steps() const { return steps_; }
  /// A wait (built or screen): it ends a segment.
  [[nodiscard]] static bool IsWait(const Step& step) {
    return step.kind == Step::Kind::WaitBuilt || step.kind == Step::Kind::WaitScreen;
  }
  /// Only in-level buttons pressed and released, no waits: playable from a level build.
  [[nodiscard]] bool IsLevelScript() const { return levelScript_; }
  /// Set when this is a replay of a window run.
  [[nodiscard]] const std::optional<Replay>& ReplayOf() const { return replay_; }
  /// The preferences a replay starts from, in file order.
  [[nodiscard]] const std::vector<Pref>& Prefs() const { return prefs_; }
  /// The lengths of the run's first frames, in order; empty: every frame lasts 1/60 s.
  [[nodiscard]] const std::vector<FrameRun>& Frames() const { return frames_; }
  /// Presses keys, controller buttons or the hovering mouse, or sets an axis: the run
  /// needs the window's controls.
  [[nodiscard]] bool UsesControls() const { return usesControls_; }
  /// The longest `time-limit` of the script and its includes, if any says one.
  [[nodiscard]] std::optional<platform::Seconds> TimeLimit() const { return timeLimit_; }
  /// The assist speed (percent) a `speed` line of the script or its includes starts the run at.
  [[nodiscard]] std::optional<int> AssistSpeed() const { return speed_; }
  /// How long a whole-game run of this script may last: its time limit, else the default.
  [[nodiscard]] platform::Seconds GameLimit() const { return timeLimit_.value_or(kDefaultGameLimit); }
  [[nodiscard]] static const char* ButtonName(Button b);
  [[nodiscard]] static const char* ActionName(Action a);

  /// A preference's text value as a "pref" line writes it: in double quotes, with '%',
  /// '"', '#', spaces and bytes outside printable ASCII as %XX.
  [[nodiscard]] static std::string QuoteText(std::string_view text);

 private:
  /// What a parse and its includes have used up so far.
  struct Expansion {
    const FileReader& files;
    std::size_t steps = 0;
    std::size_t bytes = 0;
    /// Each file is read once, however often it is included.
    std::map<std::filesystem::path, std::string> read;
    std::optional<platform::Seconds> timeLimit;
    std::optional<int> speed;
  };
  static bool ParseInto(std::string_view text, std::string_view name, const std::filesystem::path& folder, int depth,
                        platform::Seconds offset, Expansion& expansion, InputScript& script, std::string& error);
  void Finish();

  std::vector<Event> events_;
  std::vector<Step> steps_;
  bool levelScript_ = true;
  bool usesControls_ = false;
  std::optional<Replay> replay_;
  std::vector<Pref> prefs_;
  std::vector<FrameRun> frames_;
  std::optional<platform::Seconds> timeLimit_;
  std::optional<int> speed_;
};

}  // namespace tandem

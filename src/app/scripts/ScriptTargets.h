#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandem {

namespace platform {
class Button;
class Runtime;
}  // namespace platform
class ScreenRecord;

/// The names whole-game scripts use for screens and on-screen buttons: each screen's
/// name and its buttons' names as its struct lists them (src/app/panels/ScreenList.h),
/// "screen.button". The script parser, the script player and docs/scripts.md follow it.
class ScriptTargets {
 public:
  /// One button name; a '#' stands for a number from 1 to `count`, as in "levels.#".
  struct ButtonName {
    std::string name;
    int count = 0;
    /// Another name of a button listed before it.
    bool alias = false;
  };

  /// The screens' names, in the order in which screens that open together are reported.
  [[nodiscard]] static const std::vector<std::string_view>& Screens();
  [[nodiscard]] static const std::vector<ButtonName>& Buttons();

  /// "left" for "ingame.left", and so on for the in-level buttons' short names.
  [[nodiscard]] static std::string FullButtonName(std::string_view name);
  [[nodiscard]] static bool IsScreen(std::string_view name);
  [[nodiscard]] static bool IsButton(std::string_view name);

  /// The screen called `name` as built in the runtime, shown or not; null when its scene
  /// is not loaded.
  [[nodiscard]] static const ScreenRecord* FindScreen(const platform::Runtime& runtime, std::string_view name);
  /// The button called `name` (short names allowed), shown or not; null when its screen
  /// is not in the scene.
  [[nodiscard]] static platform::Button* FindButton(const platform::Runtime& runtime, std::string_view name);
  /// The script name of `button` ("home.play", "levels.7"), which FindButton finds it by;
  /// empty when scripts cannot name it.
  [[nodiscard]] static std::string NameOf(const platform::Runtime& runtime, const platform::Button& button);
};

}  // namespace tandem

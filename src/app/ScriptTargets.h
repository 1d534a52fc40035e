#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandem {

namespace platform {
class Button;
class GameObject;
class Runtime;
}  // namespace platform

/// The names whole-game scripts use for screens and on-screen buttons, and where each is
/// in the scene. The one list of them: the script parser, the script player and
/// docs/scripts.md all follow it.
class ScriptTargets {
 public:
  struct Screen {
    const char* name;   // as in "wait screen NAME"
    const char* panel;  // the panel object's name
  };
  struct ButtonName {
    const char* name;   // "screen.button"; a trailing '#' stands for a number, as in levels.#
    const char* panel;  // the panel object the button is under
    const char* child;  // the button object's name, at any depth under the panel; '#' as above
  };

  [[nodiscard]] static const std::vector<Screen>& Screens();
  [[nodiscard]] static const std::vector<ButtonName>& Buttons();

  /// "left" for "ingame.left", and so on for the in-level buttons' short names.
  [[nodiscard]] static std::string FullButtonName(std::string_view name);
  [[nodiscard]] static bool IsScreen(std::string_view name);
  [[nodiscard]] static bool IsButton(std::string_view name);

  /// The button called `name` (short names allowed), shown or not; null when its screen
  /// is not in the scene.
  [[nodiscard]] static platform::Button* FindButton(const platform::Runtime& runtime, std::string_view name);
};

}  // namespace tandem

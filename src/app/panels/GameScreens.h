#pragma once

#include <vector>

namespace tandem {

namespace platform {
class GameObject;
class Runtime;
}  // namespace platform
class FocusNavigator;
struct ScreenBuild;

/// Builds every screen of the game scene (GameSceneScreens, in order) under the build's
/// canvas.
void BuildGameScreens(ScreenBuild& build);

/// Gives the menu focus every screen of the game scene in drawing order, then the
/// sponsor break, which is drawn over all of them.
void ListScreensForFocus(const platform::Runtime& runtime, FocusNavigator& focus);

/// The panels of the screens that sit about the middle of the screen (kCentred), which
/// grow with the screen's shorter side.
[[nodiscard]] std::vector<platform::GameObject*> CentredPanels(const platform::Runtime& runtime);

/// Stops the game with a message naming every button a screen's builder left unset: a
/// screen that lost a button must not start with a key or script name pointing at nothing.
void RequireWholeScreens(const platform::Runtime& runtime);

}  // namespace tandem

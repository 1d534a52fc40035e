#pragma once

namespace tandem {

namespace platform {
class Runtime;
}
class FocusNavigator;
struct ScreenBuild;

/// Builds every screen of the game scene (GameSceneScreens, in order) under the build's
/// canvas.
void BuildGameScreens(ScreenBuild& build);

/// Gives the menu focus every screen of the game scene in drawing order, then the
/// sponsor break, which is drawn over all of them.
void ListScreensForFocus(const platform::Runtime& runtime, FocusNavigator& focus);

/// Stops the game with a message naming every button a screen's builder left unset: a
/// screen that lost a button must not start with a key or script name pointing at nothing.
void RequireWholeScreens(const platform::Runtime& runtime);

}  // namespace tandem

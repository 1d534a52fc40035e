#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"

namespace tandem {

namespace platform {
class Button;
}

/// The desktop pause of a running level. Esc opens the pause menu (resume, restart, home);
/// a window that loses the focus holds the level still until the focus comes back. While
/// either holds, game time stands still and the panel marks the frame as paused; the
/// menu's restart and home are the in-level buttons' own handlers. A run that never
/// pauses never sees any of this.
class PauseUI : public platform::Component {
 public:
  /// The first panel created; the panel is hidden when nothing holds the level, so it is
  /// not looked up by activity.
  inline static platform::SingleInstance<PauseUI, platform::KeepFirst> instance;

  using Component::Component;
  ~PauseUI() override;
  void OnCreate() override;

  /// Esc: opens the menu while a level runs, resumes when the menu is open.
  void PressedEscape();
  /// Opens the pause menu when a level runs; otherwise does nothing.
  void Open();
  void PressedResume();
  /// Resumes, then restarts the level as the in-level restart button does.
  void PressedRestart();
  /// Resumes, then leaves for the home screen as the in-level home button does.
  void PressedHome();
  /// The window's focus: lost while a level runs holds it; back releases that hold (the
  /// menu, when open, stays).
  void SetFocusLost(bool lost);

  [[nodiscard]] bool MenuOpen() const { return menuOpen_; }
  [[nodiscard]] bool FocusHeld() const { return focusHeld_; }
  [[nodiscard]] bool Paused() const { return menuOpen_ || focusHeld_; }
  /// A level is on screen and playing: the in-level panel shows, no level end has begun
  /// and no transition covers it.
  [[nodiscard]] static bool LevelRunning();

  /// The resume, restart and home buttons, shown only with the menu.
  std::vector<platform::GameObject*> menuItems;
  /// The line telling how the focus hold ends, shown only without the menu.
  platform::GameObject* focusHint = nullptr;
  /// The in-level controls, let go when the level is held.
  std::vector<platform::Button*> controls;

 private:
  void Apply();

  bool menuOpen_ = false;
  bool focusHeld_ = false;
  /// Whether this menu holds the game clock.
  bool holding_ = false;
};

}  // namespace tandem

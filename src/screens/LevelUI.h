#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class RectTransform;
class TextLabel;
}  // namespace platform
class LevelChild;

/// The level-select screen: one button per level on pages of ten, side by side inside
/// `content`, slid into view with the page arrows.
class LevelUI : public platform::Component {
 public:
  inline static PanelInstance<LevelUI, &UIManager::levelPanel> instance;
  /// Found through the panel registry on first use (also while hidden), then cached.
  static LevelUI* Instance();

  explicit LevelUI(platform::GameObject& owner) : Component(owner) {}
  ~LevelUI() override;

  /// Shows the screen, gives every reached level its look and jumps to the page of the
  /// level to play.
  void OnStart();
  /// Plays `level` (1-based); a level past the last one is ignored.
  void PressedLevelBtn(int level);
  void PressedNextBtn();
  void PressedPrevBtn();
  /// Back to the home screen and its background.
  void PressedBackBtn();

  /// One button per level: element i is level i + 1.
  std::vector<LevelChild*> levels;
  /// The page shown, 0 to kPageCount - 1.
  int currentIndex = 0;
  /// Holds the pages side by side, kPageWidth apart.
  platform::RectTransform* content = nullptr;
  platform::GameObject* nextBtn = nullptr;
  platform::GameObject* prevBtn = nullptr;
  /// "2 / 4": the page shown, written when the screen opens and when a slide begins.
  platform::TextLabel* pageTxt = nullptr;

  /// Levels on a page; 10.
  static constexpr int kLevelsPerPage = 10;
  /// Pages; 4.
  static constexpr int kPageCount = 4;
  /// Distance between pages inside `content`, canvas units; 2000.
  static constexpr float kPageWidth = 2000.0f;
  /// Length of a page slide, seconds; 0.2.
  static constexpr platform::Seconds kSlideDuration{0.2};

 private:
  void SlideTo(int page, bool forward);
  void WritePage();
};

}  // namespace tandem

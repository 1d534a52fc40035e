/*
 * Opens the level select from the stored progress, slides between its pages and hands a chosen
 * level to the transition overlay. currentIndex ties these together: it moves before the content
 * does, so the page label already names the page being slid to. Both arrows are hidden during a
 * slide and return by position once it ends.
 */
#include "screens/LevelUI.h"

#include <algorithm>
#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"
#include "platform/scene/Application.h"
#include "progress/GameController.h"
#include "screens/LevelChild.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

void Show(platform::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

LevelUI* LevelUI::Instance() { return instance.Resolve(); }

LevelUI::~LevelUI() {
  instance.Release(*this);
}

void LevelUI::OnStart() {
  const GameController& progress = GameController::instance.Required();
  gameObject().SetActive(true);
  const int best = progress.BestLevel();
  const auto& won = progress.levelUnlock;
  // Buttons past the furthest level are not touched and keep their locked look. With best 12 and
  // level 11 in levelUnlock, button 12 gets Unlock, 11 gets three stars, and a lower level missing
  // from the list gets one star. The size test covers a best level beyond the last button.
  for (int i = 0; i < best && i < static_cast<int>(levels.size()); ++i) {
    const int level = i + 1;
    LevelChild::State state = LevelChild::State::UnlockWith1Star;
    if (level == best)
      state = LevelChild::State::Unlock;
    else if (std::find(won.begin(), won.end(), level) != won.end())
      state = LevelChild::State::UnlocWith3Star;
    if (levels[static_cast<std::size_t>(i)] != nullptr) levels[static_cast<std::size_t>(i)]->OnStart(state);
  }

  // Past the last page (a level to play above 40) the last page is the nearest there is.
  const int page = std::clamp((progress.LevelPlay() - 1) / kLevelsPerPage, 0, kPageCount - 1);
  // Level 10 gives 9 / 10 = page 0; level 11 gives page 1, which puts the content at x = -2000.
  currentIndex = page;
  if (content != nullptr) {
    // A slide still running would otherwise carry the content off this page.
    runtime().Tween().Kill(content->gameObject());
    content->SetAnchoredPosition({static_cast<float>(page) * -kPageWidth, content->AnchoredPosition().y});
  }
  Show(nextBtn, page != kPageCount - 1);
  Show(prevBtn, page != 0);
  WritePage();
}

void LevelUI::WritePage() {
  if (pageTxt != nullptr) pageTxt->SetText(std::to_string(currentIndex + 1) + " / " + std::to_string(kPageCount));
}

// The level to play is set in the callback handed to the transition, not at the press. The
// callback holds progress by reference, so the controller has to outlive the transition.
void LevelUI::PressedLevelBtn(int level) {
  GameController& progress = GameController::instance.Required();
  if (level > progress.maxLevel) return;
  if (TransitionUI* transition = TransitionUI::Instance())
    transition->Request(true, eTypeTransition::LevelToIngame, [&progress, level] { progress.SetLevelPlay(level); });
}

void LevelUI::PressedNextBtn() { SlideTo(currentIndex + 1, true); }

void LevelUI::PressedPrevBtn() { SlideTo(currentIndex - 1, false); }

void LevelUI::SlideTo(int page, bool forward) {
  // The arrow past either end is hidden; a key press there asks for a page that is not.
  if (page < 0 || page >= kPageCount || content == nullptr) return;
  currentIndex = page;
  WritePage();
  Show(nextBtn, false);
  Show(prevBtn, false);
  const platform::Vector2 target{static_cast<float>(page) * -kPageWidth, content->AnchoredPosition().y};
  // Only the arrow in the direction of travel can meet an end: after a step forward there is a
  // page behind, so prevBtn shows untested, and the reverse after a step back.
  const auto arrived = [this, forward] {
    if (forward) {
      Show(nextBtn, currentIndex != kPageCount - 1);
      Show(prevBtn, true);
    } else {
      Show(prevBtn, currentIndex != 0);
      Show(nextBtn, true);
    }
  };
  // Reduced motion: the page is there at once.
  if (runtime().App().ReducedMotion()) {
    runtime().Tween().Kill(content->gameObject());
    content->SetAnchoredPosition(target);
    // No tween completes on this path, so the arrows hidden above are brought back by a direct
    // call.
    arrived();
    return;
  }
  runtime()
      .Tween()
      .AnchorPos(*content, target, kSlideDuration)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete(arrived);
}

void LevelUI::PressedBackBtn() {
  gameObject().SetActive(false);
  Manager* manager = Manager::instance.Maybe();
  if (manager != nullptr) {
    Show(manager->homeBG, true);
    if (manager->ingameBG != nullptr) manager->ingameBG->gameObject().SetActive(false);
  }
  UIManager* ui = UIManager::instance.Maybe();
  if (ui != nullptr) {
    Show(ui->homeObj, true);
    Show(ui->homePanel, true);
  }
}

}  // namespace tandem

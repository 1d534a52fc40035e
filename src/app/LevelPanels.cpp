#include "app/LevelPanels.h"

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LoseGameUI.h"

namespace tandem {
namespace {

/// Where the tutorial overlay goes on the first levels, by template index.
struct TutorialPlacement {
  int templateIndex;
  platform::Vector2 anchoredPosition;
  // Index of the overlay's child to leave visible; the others among its first four are hidden.
  int shownChild;
};

constexpr TutorialPlacement kTutorialPlacements[] = {
    {0, {0.0f, -29.0f}, 1},
    {1, {-72.0f, 40.0f}, 0},  // above the step, in two lines at the largest text size
    {2, {-72.0f, 0.0f}, 3},
    {5, {-370.0f, 99.0f}, 2},  // left of the wall that splits the screen, clear of the ledge and the post at every text size
};

/// Template index of the first level with a held character; its hint shows once.
constexpr int kHeldHintTemplateIndex = 6;

/// The letters of the title and the hints, drawn over whatever the level shows there: a
/// light fill in a dark ring reads on the pale meadow sky and the night alike.
constexpr platform::Color kOverLevelFill{1.0f, 0.98f, 0.949f, 1.0f};        // #fffaf2, the art's white
constexpr platform::Color kOverLevelOutline{0.231f, 0.165f, 0.2f, 1.0f};    // #3b2a33, the art's outline
/// Width of their ring, canvas units; 4.5 (3 pixels in a 1280x720 window).
constexpr float kOverLevelOutlineWidth = 4.5f;

void DressOverLevel(platform::TextLabel* label) {
  if (label == nullptr) return;
  label->SetColor(kOverLevelFill.WithAlpha(label->TextColor().a));
  label->SetOutline(kOverLevelOutline, kOverLevelOutlineWidth);
}

}  // namespace

void LevelPanels::LevelBuilding(int templateIndex) {
  PlaceTutorial(templateIndex);

  IngameUI* ingame = IngameUI::Instance();
  if (ingame != nullptr && ingame->levelTxt != nullptr)
    ingame->levelTxt->SetText("LEVEL " + std::to_string(GameController::instance.Required().LevelPlay()));
  DressTexts();
}

void LevelPanels::DressTexts() {
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr) return;
  DressOverLevel(ingame->levelTxt);
  for (platform::TextLabel* line : {ingame->tutHeld1Txt, ingame->tutHeld2Txt, ingame->tutHeld3Txt}) DressOverLevel(line);
  if (ingame->tutorial == nullptr) return;
  std::vector<platform::TextLabel*> hints;
  ingame->tutorial->gameObject().GetComponentsInChildren(hints, true);
  for (platform::TextLabel* hint : hints) DressOverLevel(hint);
}

void LevelPanels::PlaceTutorial(int level) {
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || ingame->tutorial == nullptr) return;
  platform::GameObject& overlay = ingame->tutorial->gameObject();
  for (const auto& placement : kTutorialPlacements) {
    // A matching row returns with the overlay showing; a level without a row goes on to the code
    // that hides it.
    if (placement.templateIndex != level) continue;
    overlay.SetActive(true);
    ingame->tutorial->SetAnchoredPosition(placement.anchoredPosition);
    // Template index 5 shows child 2 and hides 0, 1 and 3; the ChildCount bound allows for an
    // overlay with fewer children.
    for (std::size_t child = 0; child < 4 && child < overlay.ChildCount(); ++child)
      overlay.Child(child).SetActive(static_cast<int>(child) == placement.shownChild);
    return;
  }
  if (level == kHeldHintTemplateIndex) {
    auto& prefs = runtime().Prefs();
    if (prefs.GetInt(GameplayVariables::passTutHeld, 0) == 0) {
      // Marked as seen before it is shown. If storing fails, the error is logged and the hint
      // still appears.
      if (!prefs.SetInt(GameplayVariables::passTutHeld, 1))
        runtime().Logger().Error("could not store preference PassTutHeld");
      ingame->ShowTutHeld();
    }
  }
  // Also reached on the held-character level, so an overlay left over from an earlier level
  // disappears there too.
  overlay.SetActive(false);
}

void LevelPanels::LevelLost() {
  if (LoseGameUI* lose = LoseGameUI::Instance()) lose->OnStart();
}

void LevelPanels::LevelWon() {
  if (EndgameUI* endgame = EndgameUI::Instance()) endgame->OnStart();
}

void LevelPanels::SkinWorn() {
  if (HomeUI* home = HomeUI::Instance()) home->SetStateCharacter();
}

}  // namespace tandem

#include "app/PanelShortcuts.h"

#include "platform/GameObject.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/PauseUI.h"
#include "services/VideoUI.h"
#include "skins/RewardCharacterUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {
namespace {

/// The keys call panels directly, not through their buttons: a sponsor break or a popup,
/// which takes every press beneath it, must hold them back too.
bool BreakShowing() {
  if (VideoUI::instance.Required().IsOpen()) return true;
  const SpecialOfferUI* offer = SpecialOfferUI::Instance();
  const RewardCharacterUI* reward = RewardCharacterUI::Instance();
  return (offer != nullptr && offer->gameObject().ActiveSelf()) || (reward != nullptr && reward->gameObject().ActiveSelf());
}

}  // namespace

void PanelShortcuts::Restart() {
  if (BreakShowing()) return;
  if (PauseUI* pause = PauseUI::instance.Maybe(); pause != nullptr && pause->Paused()) {
    pause->PressedRestart();
  } else if (LoseGameUI* lost = LoseGameUI::Instance(); lost != nullptr && lost->gameObject().ActiveSelf()) {
    lost->PressedRestart();
  } else if (EndgameUI* won = EndgameUI::Instance(); won != nullptr && won->gameObject().ActiveSelf()) {
    won->PressedReplayBtn();
  } else if (IngameUI* ingame = IngameUI::Instance(); ingame != nullptr && ingame->gameObject().ActiveSelf()) {
    ingame->PressedRestartButton();
  }
}

void PanelShortcuts::Next() {
  if (BreakShowing()) return;
  if (EndgameUI* won = EndgameUI::Instance(); won != nullptr && won->gameObject().ActiveSelf()) won->PressedNextBtn();
}

void PanelShortcuts::Home() {
  if (BreakShowing()) return;
  if (PauseUI* pause = PauseUI::instance.Maybe(); pause != nullptr && pause->Paused()) {
    pause->PressedHome();
  } else if (IngameUI* ingame = IngameUI::Instance(); ingame != nullptr && ingame->gameObject().ActiveSelf()) {
    ingame->PressedHomeButton();
  }
}

void PanelShortcuts::Confirm() {
  if (BreakShowing()) return;
  if (HomeUI* home = HomeUI::Instance(); home != nullptr && home->gameObject().ActiveInHierarchy()) {
    home->PressedPlayBtn();
  } else if (EndgameUI* won = EndgameUI::Instance(); won != nullptr && won->gameObject().ActiveSelf()) {
    won->PressedNextBtn();
  } else if (LoseGameUI* lost = LoseGameUI::Instance(); lost != nullptr && lost->gameObject().ActiveSelf()) {
    lost->PressedRestart();
  }
}

}  // namespace tandem

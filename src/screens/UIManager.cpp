/*
 * Ties this manager's claim on the shared instance to its lifetime. The first frame and the quit
 * each look up FirebaseManager through Maybe, so with none live the run goes on and nothing is
 * reported.
 */
#include "screens/UIManager.h"

#include "progress/GameController.h"
#include "services/FirebaseManager.h"

namespace tandem {

UIManager::~UIManager() {
  instance.Release(*this);
}

void UIManager::OnCreate() {
  instance.Claim(*this);
}

void UIManager::OnFirstFrame() {
  const GameController* progress = GameController::instance.Maybe();
  if (progress == nullptr || !progress->isFirstOpenGame) return;
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) {
    analytics->SetUserProperty(FirebaseManager::level_user_property, "1");
    analytics->LogEvent("NewUser");
  }
}

void UIManager::OnApplicationQuit() {
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Lose");
}

}  // namespace tandem

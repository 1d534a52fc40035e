/*
 * Pushes the player's options into the running game every frame. The text scale, reduced motion
 * and time scale are simply set again each time; the volumes and marks are touched only when they
 * differ from `applied_`, the copy kept from the last frame. Until the progress store exists,
 * OnFrame does nothing.
 */
#include "app/OptionsApplier.h"

#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"

namespace tandem {
namespace {

void ShowMark(PlayerController* character, bool shown) {
  if (character == nullptr) return;
  platform::GameObject& object = character->gameObject();
  // Looks at direct children only, and switches every one with that name.
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    if (object.Child(i).Name() == OptionsApplier::kMarkName) object.Child(i).SetActive(shown);
}

}  // namespace

void OptionsApplier::Preset(platform::PreferenceStore& prefs, std::optional<int> speed, std::optional<int> textSize) {
  // An option that wasn't given leaves the stored value alone.
  if (speed) prefs.SetInt(GameplayVariables::assistSpeed, *speed);
  if (textSize) prefs.SetInt(GameplayVariables::textSize, *textSize);
}

void OptionsApplier::OnFrame() {
  const GameController* progress = GameController::instance.Maybe();
  if (progress == nullptr) return;
  const PlayerOptions& options = progress->Options();
  platform::Application& app = runtime().App();
  app.SetTextScale(static_cast<float>(options.textSize) / 100.0f);
  app.SetReducedMotion(options.reducedMotion);
  // Options are whole percentages: 80 runs the clock at 0.8.
  runtime().Time().SetTimeScale(static_cast<double>(options.assistSpeed) / 100.0);
  // `applied_` is empty on the first frame, which forces one application.
  const bool volumes = !applied_ || applied_->musicVolume != options.musicVolume ||
                       applied_->soundFxVolume != options.soundFxVolume;
  if (volumes)
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe()) sound->ApplyVolumes();
  const Manager* manager = Manager::instance.Maybe();
  // A new manager brings other characters, so the marks are set again even when the option hasn't
  // changed.
  if (manager != nullptr && (manager != marksOf_ || !applied_ || applied_->characterMarks != options.characterMarks)) {
    ShowMark(manager->player1, options.characterMarks);
    ShowMark(manager->player2, options.characterMarks);
    marksOf_ = manager;
  }
  applied_ = options;
}

}  // namespace tandem

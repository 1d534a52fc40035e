/*
 * Loads progress, options and controls from the preference store on the first frame, then keeps
 * memory and store in step through the setters. Loading reads the raw values, pulls them into
 * range and then reads the options. A first run is looked for only afterwards, so its starting
 * values replace the loaded ones. Corrected values are reported but not written back, and a failed
 * write is logged while the value in memory stands.
 */
#include "progress/GameController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "progress/GameplayVariables.h"
#include "progress/IntListCodec.h"
#include "services/FirebaseManager.h"

namespace tandem {

GameController::~GameController() {
  instance.Release(*this);
}

void GameController::OnCreate() { instance.Claim(*this); }

void GameController::OnFirstFrame() {
  runtime().Logger().SetEnabled(false);
  GetDataOpenGame();
  // An absent flag reads as 0 and so counts as a first run. This has to follow the load, which
  // would otherwise overwrite the starting values held in memory.
  if (runtime().Prefs().GetInt(GameplayVariables::isFirstPlay, 0) == 0) InitFirstRun();
}

void GameController::GetDataOpenGame() {
  const auto& prefs = runtime().Prefs();
  rate = prefs.GetInt(GameplayVariables::haveRate, 0);
  language = prefs.GetInt(GameplayVariables::language, 0);
  // The fallback 0 is neither on (1) nor off (-1); Music() and SoundFx() test for 1, so it reads
  // as off until a setter runs.
  music = prefs.GetInt(GameplayVariables::music, 0);
  soundfx = prefs.GetInt(GameplayVariables::soundfx, 0);
  levelPlay = prefs.GetInt(GameplayVariables::levelPlay, 1);
  bestLevel = prefs.GetInt(GameplayVariables::bestLevel, 1);
  watchAds = prefs.GetInt(GameplayVariables::watchAds, 0);
  skinUsing = prefs.GetInt(GameplayVariables::skinUsing, 0);
  // The entries are appended, so loading a second time would duplicate them.
  for (const auto level : LoadIntList(GameplayVariables::levelUnlock)) levelUnlock.push_back(level);
  for (const auto skin : LoadIntList(GameplayVariables::skinUnlock)) skinUnlock.push_back(skin);
  ClampLoadedValues();
  LoadOptions();
}

void GameController::ClampLoadedValues() {
  std::string clamped;
  // Corrects one value in place and adds it to the shared message: a stored skin of 7 becomes 2
  // and is noted as "7 as 2". The low end must not exceed the high end, so maxLevel may not be
  // below 0.
  const auto clamp = [&clamped](std::string_view key, std::int32_t& value, std::int32_t low, std::int32_t high) {
    if (value >= low && value <= high) return;
    const std::int32_t stored = value;
    value = std::clamp(value, low, high);
    clamped += (clamped.empty() ? "" : ", ") + std::string(key) + " " + std::to_string(stored) + " as " +
               std::to_string(value);
  };
  clamp(GameplayVariables::skinUsing, skinUsing, 0, kLastSkin);
  clamp(GameplayVariables::watchAds, watchAds, 0, kMaxCount);
  // One past the last level is where a player stands who has won them all.
  clamp(GameplayVariables::levelPlay, levelPlay, 1, maxLevel + 1);
  clamp(GameplayVariables::bestLevel, bestLevel, 1, maxLevel + 1);
  if (!clamped.empty())
    runtime().Logger().Notice("stored progress out of range, read as the nearest valid values: " + clamped);
}

void GameController::LoadOptions() {
  const auto& prefs = runtime().Prefs();
  // Supplies the fallbacks, so an absent key takes the default of its own field.
  const PlayerOptions defaults;
  const auto read = [&prefs](std::string_view key, int fallback) { return prefs.GetInt(key, fallback); };
  PlayerOptions stored;
  stored.musicVolume = read(GameplayVariables::musicVolume, defaults.musicVolume);
  stored.soundFxVolume = read(GameplayVariables::soundFxVolume, defaults.soundFxVolume);
  stored.textSize = read(GameplayVariables::textSize, defaults.textSize);
  stored.assistSpeed = read(GameplayVariables::assistSpeed, defaults.assistSpeed);
  // The two switches are kept as raw numbers because a bool would hide an odd stored value from
  // the notice. A stored 5 reads as on and is noted as "5 as 1"; -3 reads as off.
  const int marks = read(GameplayVariables::characterMarks, 0);
  const int motion = read(GameplayVariables::reducedMotion, 0);
  stored.characterMarks = std::clamp(marks, 0, 1) == 1;
  stored.reducedMotion = std::clamp(motion, 0, 1) == 1;
  options_ = stored.Valid();
  // As with the progress: what is out of range is read as the nearest valid choice, in
  // memory only, with one notice.
  std::string changed;
  const auto note = [&changed](std::string_view key, int was, int now) {
    if (was == now) return;
    changed += (changed.empty() ? "" : ", ") + std::string(key) + " " + std::to_string(was) + " as " +
               std::to_string(now);
  };
  note(GameplayVariables::musicVolume, stored.musicVolume, options_.musicVolume);
  note(GameplayVariables::soundFxVolume, stored.soundFxVolume, options_.soundFxVolume);
  note(GameplayVariables::textSize, stored.textSize, options_.textSize);
  note(GameplayVariables::assistSpeed, stored.assistSpeed, options_.assistSpeed);
  note(GameplayVariables::characterMarks, marks, std::clamp(marks, 0, 1));
  note(GameplayVariables::reducedMotion, motion, std::clamp(motion, 0, 1));
  if (!changed.empty()) runtime().Logger().Notice("stored options out of range, read as the nearest valid values: " + changed);
  controls_ = prefs.GetString(GameplayVariables::controls).value_or("");
}

void GameController::SetOptions(const PlayerOptions& options) {
  const PlayerOptions valid = options.Valid();
  // The old choices are kept for the comparison below, which decides what is written.
  const PlayerOptions was = std::exchange(options_, valid);
  const auto store = [this](std::string_view key, int before, int now) {
    // The comparison is with memory, not with the store. If a stored 5 was read as on, choosing on
    // again writes nothing and the 5 stays stored.
    if (before != now) StoreInt(key, now);
  };
  store(GameplayVariables::musicVolume, was.musicVolume, valid.musicVolume);
  store(GameplayVariables::soundFxVolume, was.soundFxVolume, valid.soundFxVolume);
  store(GameplayVariables::textSize, was.textSize, valid.textSize);
  store(GameplayVariables::characterMarks, was.characterMarks, valid.characterMarks);
  store(GameplayVariables::reducedMotion, was.reducedMotion, valid.reducedMotion);
  store(GameplayVariables::assistSpeed, was.assistSpeed, valid.assistSpeed);
}

void GameController::SetControls(std::string controls) {
  controls_ = std::move(controls);
  // Memory is already updated here, so a failure leaves the new controls in force for this run and
  // only logs an error.
  const bool stored = controls_.empty() ? runtime().Prefs().DeleteKey(GameplayVariables::controls)
                                        : runtime().Prefs().SetString(GameplayVariables::controls, controls_);
  if (!stored) runtime().Logger().Error("could not store preference " + std::string(GameplayVariables::controls));
}

// Goes through the setters for sound, music and language, so those are stored too. The best level
// is set in memory alone; while its key is absent, the load also reads it as 1.
void GameController::InitFirstRun() {
  SetSoundFx(true);
  SetMusic(true);
  isFirstOpenGame = true;
  SetLanguage(0);
  levelPlay = 1;
  bestLevel = 1;
  StoreInt(GameplayVariables::isFirstPlay, 1);
  StoreInt(GameplayVariables::levelPlay, 1);
}

// Callers change their field first, so a failed write leaves memory ahead of the store.
void GameController::StoreInt(std::string_view key, int value) {
  if (!runtime().Prefs().SetInt(key, value))
    runtime().Logger().Error("could not store preference " + std::string(key));
}

void GameController::SetSoundFx(bool on) {
  // Off is stored as -1 rather than 0, which keeps a player's choice apart from a key that was
  // never written.
  soundfx = on ? 1 : -1;
  StoreInt(GameplayVariables::soundfx, soundfx);
}

void GameController::SetMusic(bool on) {
  music = on ? 1 : -1;
  StoreInt(GameplayVariables::music, music);
}

// With a best of 4, a value of 5 raises the best and sends the event, while 3 changes only the
// level to play. The field is assigned first because the user property below is built from it.
void GameController::SetLevelPlay(int value) {
  levelPlay = value;
  if (bestLevel < value) {
    SetBestLevel(value);
    // Without a manager instance the progress is still stored and only the analytics are skipped.
    if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) {
      analytics->LogEvent("Win");
      analytics->SetUserProperty(FirebaseManager::level_user_property, std::to_string(levelPlay));
    }
  }
  StoreInt(GameplayVariables::levelPlay, value);
}

// Takes lower values as well; the check that the best only rises is in SetLevelPlay.
void GameController::SetBestLevel(int value) {
  bestLevel = value;
  StoreInt(GameplayVariables::bestLevel, value);
}

void GameController::SetLanguage(int value) {
  language = value;
  StoreInt(GameplayVariables::language, value);
}

void GameController::SetRate(int value) {
  rate = value;
  StoreInt(GameplayVariables::haveRate, value);
}

void GameController::SetWatchAds(int value) {
  watchAds = value;
  StoreInt(GameplayVariables::watchAds, value);
}

void GameController::SetSkinUsing(int value) {
  skinUsing = value;
  StoreInt(GameplayVariables::skinUsing, value);
}

void GameController::SaveIntList(std::string_view key, const std::vector<std::int32_t>& list) {
  if (!runtime().Prefs().SetString(key, IntListCodec::Encode(list)))
    runtime().Logger().Error("could not store list " + std::string(key));
}

// An absent key gives an empty list silently, while text that cannot be decoded gives one with a
// warning. The stored text is left as it is in both cases, until SaveIntList replaces it.
std::vector<std::int32_t> GameController::LoadIntList(std::string_view key) const {
  const auto text = runtime().Prefs().GetString(key);
  if (!text) return {};
  IntListCodec::DecodeError error{};
  auto list = IntListCodec::Decode(*text, error);
  if (!list) {
    runtime().Logger().Warning("stored list " + std::string(key) + " is corrupt or of another kind; reading it as empty");
    return {};
  }
  return *list;
}

}  // namespace tandem

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"
#include "progress/PlayerOptions.h"

namespace tandem {

/// The progress and settings store: every value that outlives a run, loaded once on the
/// first frame and written through to the preference store the moment it changes.
/// Lives for the whole run; its first frame must come before the screen manager's.
class GameController : public platform::Component {
 public:
  inline static platform::SingleInstance<GameController, platform::RemoveNewer> instance;

  /// Highest skin id; skins are 0, 1 and 2.
  static constexpr std::int32_t kLastSkin = 2;
  /// Largest count read from the store (videos watched); 1,000,000.
  static constexpr std::int32_t kMaxCount = 1'000'000;

  explicit GameController(platform::GameObject& owner) : Component(owner) {}
  ~GameController() override;

  void OnCreate() override;
  void OnFirstFrame() override;

  // Stored values; each setter writes its key at once.
  [[nodiscard]] bool SoundFx() const { return soundfx == 1; }
  void SetSoundFx(bool on);
  [[nodiscard]] bool Music() const { return music == 1; }
  void SetMusic(bool on);
  [[nodiscard]] int LevelPlay() const { return levelPlay; }
  /// Also raises BestLevel, sending "Win" and the level user property, on a new best.
  void SetLevelPlay(int value);
  [[nodiscard]] int BestLevel() const { return bestLevel; }
  void SetBestLevel(int value);
  [[nodiscard]] int Language() const { return language; }
  void SetLanguage(int value);
  [[nodiscard]] int Rate() const { return rate; }
  void SetRate(int value);
  [[nodiscard]] int WatchAds() const { return watchAds; }
  void SetWatchAds(int value);
  [[nodiscard]] int SkinUsing() const { return skinUsing; }
  void SetSkinUsing(int value);

  /// The player's choices on the Options page.
  [[nodiscard]] const PlayerOptions& Options() const { return options_; }
  /// Takes `options` at values they may hold and writes the keys that changed.
  void SetOptions(const PlayerOptions& options);
  /// The remapped keys and buttons as stored; empty for the default ones.
  [[nodiscard]] const std::string& Controls() const { return controls_; }
  /// Writes them; empty deletes the key, which stands for the defaults.
  void SetControls(std::string controls);

  /// Stores the whole list under `key`; a failing store is ignored and the list in
  /// memory stays as it is.
  void SaveIntList(std::string_view key, const std::vector<std::int32_t>& list);
  /// The stored list, or an empty list when the key is absent, corrupt or foreign.
  [[nodiscard]] std::vector<std::int32_t> LoadIntList(std::string_view key) const;

  // Fields, in the store's order. Stored ones are written only through the setters.
  std::int32_t rate = 0;
  std::int32_t music = 0;
  std::int32_t soundfx = 0;
  std::int32_t levelPlay = 1;
  std::int32_t bestLevel = 1;
  std::int32_t language = 0;
  std::int32_t watchAds = 0;
  std::int32_t skinUsing = 0;
  /// Number of the last playable level; at most the number of level templates. Set it
  /// before the first frame: the load reads stored levels within 1 … maxLevel + 1.
  std::int32_t maxLevel = 1;
  bool isFirstOpenGame = false;
  std::vector<std::int32_t> levelUnlock;
  std::vector<std::int32_t> skinUnlock;

 private:
  void GetDataOpenGame();
  /// Stored values outside their ranges (edited by hand, written by something else) are
  /// taken at the nearest end, in memory only, with one notice for all of them.
  void ClampLoadedValues();
  void InitFirstRun();
  void StoreInt(std::string_view key, int value);
  void LoadOptions();

  PlayerOptions options_;
  std::string controls_;
};

}  // namespace tandem

/*
 * Runs the progress component in headless runtimes and checks what it loads, limits, writes and
 * reports. Preferences live in memory, and the load happens in the first frame after the component
 * is added, so the store and maxLevel are prepared before that frame. ProgressFixture keeps one
 * store across several runtimes, which lets a second start read what the first wrote.
 * OneStoredValue instead builds a fresh runtime around a single stored number and collects the
 * notices. The controller registers itself in a static instance, so one runtime ends before the
 * next adds its own.
 */
#include "progress/GameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/LocalRemoteConfig.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "platform/headless/RecordingAnalyticsClient.h"
#include "progress/GameplayVariables.h"
#include "progress/IntListCodec.h"
#include "services/FirebaseManager.h"

namespace tandem {
namespace {

using platform::MemoryPreferenceStore;

/// A runtime whose preference store is shared with the test, so that a second
/// "run" can start on what the first one wrote.
class ProgressFixture : public ::testing::Test {
 protected:
  // Starts a run on whatever prefs_ holds; a second call acts as a restart. The old runtime is
  // destroyed before the new one is built, because a controller that finds another one in place
  // removes itself.
  void StartRun() {
    controller_ = nullptr;
    runtime_.reset();
    runtime_ = std::make_unique<platform::Runtime>();
    // The runtime owns its store and destroys it at the next start, so it gets a thin wrapper
    // while the values stay in prefs_.
    auto prefs = std::make_unique<ForwardingStore>(prefs_);
    runtime_->SetPreferenceStore(std::move(prefs));
    analytics_.Clear();
    runtime_->CreateGameObject("analytics").AddComponent<FirebaseManager>(analytics_, remoteConfig_);
    controller_ = &runtime_->CreateGameObject("progress").AddComponent<GameController>();
    controller_->maxLevel = 40;  // as the game scene sets it, before the load
    runtime_->Frame(platform::Seconds{1.0 / 60.0});
    // The controller switches the log off as it starts, so switching it on again has to follow the
    // frame.
    runtime_->Logger().SetEnabled(true);
  }

  /// Lets several runtimes in a row use the one store of the fixture.
  class ForwardingStore final : public platform::PreferenceStore {
   public:
    // Owns nothing, so target must outlive the wrapper. prefs_ does: it is declared before
    // runtime_, and members are destroyed in reverse order.
    explicit ForwardingStore(MemoryPreferenceStore& target) : target_(target) {}
    std::optional<int> GetInt(std::string_view k) const override { return target_.GetInt(k); }
    std::optional<std::string> GetString(std::string_view k) const override { return target_.GetString(k); }
    bool SetInt(std::string_view k, int v) override { return target_.SetInt(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return target_.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return target_.HasKey(k); }
    bool DeleteKey(std::string_view k) override { return target_.DeleteKey(k); }

   private:
    MemoryPreferenceStore& target_;
  };

  MemoryPreferenceStore prefs_;
  platform::RecordingAnalyticsClient analytics_;
  platform::LocalRemoteConfig remoteConfig_;
  std::unique_ptr<platform::Runtime> runtime_;
  GameController* controller_ = nullptr;
};

// On an empty store the first start writes the switches, the language and the level, but neither
// the best level nor the lists. BestLevel() still answers 1 without a stored value.
TEST_F(ProgressFixture, FirstRunWritesTheFirstRunDefaultsOnly) {
  StartRun();
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::isFirstPlay), 1);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::music), 1);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::soundfx), 1);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::language), 0);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::levelPlay), 1);
  EXPECT_FALSE(prefs_.HasKey(GameplayVariables::bestLevel));
  EXPECT_FALSE(prefs_.HasKey(GameplayVariables::levelUnlock));
  EXPECT_FALSE(prefs_.HasKey(GameplayVariables::skinUnlock));
  EXPECT_TRUE(controller_->isFirstOpenGame);
  EXPECT_TRUE(controller_->Music());
  EXPECT_TRUE(controller_->SoundFx());
  EXPECT_EQ(controller_->LevelPlay(), 1);
  EXPECT_EQ(controller_->BestLevel(), 1);
  EXPECT_TRUE(controller_->skinUnlock.empty());
}

TEST_F(ProgressFixture, SecondRunLoadsWithoutRewriting) {
  StartRun();
  // Passes the old best of 1, so it raises the best level to 4 as well; the second start reads
  // both back.
  controller_->SetLevelPlay(4);
  controller_->levelUnlock = {1, 2, 3};
  controller_->SaveIntList(GameplayVariables::levelUnlock, controller_->levelUnlock);
  const int writes = prefs_.WriteCount();
  StartRun();
  EXPECT_EQ(prefs_.WriteCount(), writes);
  EXPECT_FALSE(controller_->isFirstOpenGame);
  EXPECT_EQ(controller_->LevelPlay(), 4);
  EXPECT_EQ(controller_->BestLevel(), 4);
  EXPECT_EQ(controller_->levelUnlock, (std::vector<std::int32_t>{1, 2, 3}));
}

// Builds its runtime by hand, because StartRun turns the log on again and would hide what is
// checked here.
TEST_F(ProgressFixture, ProgressStoreSwitchesTheDiagnosticLogOff) {
  runtime_ = std::make_unique<platform::Runtime>();
  runtime_->CreateGameObject("progress").AddComponent<GameController>();
  runtime_->Frame(platform::Seconds{1.0 / 60.0});
  EXPECT_FALSE(runtime_->Logger().Enabled());
}

struct SwitchCase {
  int stored;
  bool readsOn;
};

class SwitchEncoding : public ProgressFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchEncoding, OnlyOneReadsAsOn) {
  // With this flag the start counts as a later run; a first run would write 1 over both switches.
  ASSERT_TRUE(prefs_.SetInt(GameplayVariables::isFirstPlay, 1));
  ASSERT_TRUE(prefs_.SetInt(GameplayVariables::music, GetParam().stored));
  ASSERT_TRUE(prefs_.SetInt(GameplayVariables::soundfx, GetParam().stored));
  StartRun();
  EXPECT_EQ(controller_->Music(), GetParam().readsOn);
  EXPECT_EQ(controller_->SoundFx(), GetParam().readsOn);
}

INSTANTIATE_TEST_SUITE_P(Values, SwitchEncoding,
                         ::testing::Values(SwitchCase{1, true}, SwitchCase{0, false}, SwitchCase{-1, false},
                                           SwitchCase{2, false}));

// Off is written as -1, although the load takes 0 and 2 as off too, since 1 alone means on.
TEST_F(ProgressFixture, SwitchWritesStoreOneAndMinusOne) {
  StartRun();
  controller_->SetMusic(false);
  controller_->SetSoundFx(false);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::music), -1);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::soundfx), -1);
  controller_->SetMusic(true);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::music), 1);
}

TEST_F(ProgressFixture, NewBestLevelSendsWinAndTheUserPropertyOnlyOnce) {
  StartRun();
  controller_->SetLevelPlay(4);
  analytics_.Clear();

  // 5 beats the best of 4, so both keys are stored and the event goes out before the property.
  // Comparing the whole vector pins that order and rules out further calls.
  controller_->SetLevelPlay(5);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::bestLevel), 5);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::levelPlay), 5);
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Win", "property lv_user=5"}));

  analytics_.Clear();
  // 4 is below the best of 5 and 5 is equal to it; a tie is no new best, so neither call sends
  // anything.
  controller_->SetLevelPlay(4);  // back to an earlier level
  controller_->SetLevelPlay(5);  // equal to the best
  EXPECT_TRUE(analytics_.Calls().empty());
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::bestLevel), 5);
  EXPECT_EQ(controller_->BestLevel(), 5);
}

TEST_F(ProgressFixture, IntListsRoundTripWithRepeatsAndOrder) {
  StartRun();
  controller_->SaveIntList(GameplayVariables::levelUnlock, {3, 3, 5});
  EXPECT_EQ(controller_->LoadIntList(GameplayVariables::levelUnlock), (std::vector<std::int32_t>{3, 3, 5}));
  // An empty list is saved as a short text, not by removing the key, and loads as empty again.
  controller_->SaveIntList(GameplayVariables::skinUnlock, {});
  EXPECT_EQ(prefs_.GetString(GameplayVariables::skinUnlock), "AQ==");
  EXPECT_TRUE(controller_->LoadIntList(GameplayVariables::skinUnlock).empty());
}

TEST_F(ProgressFixture, CorruptListLoadsEmptyAndTheGameGoesOn) {
  ASSERT_TRUE(prefs_.SetInt(GameplayVariables::isFirstPlay, 1));
  ASSERT_TRUE(prefs_.SetString(GameplayVariables::levelUnlock, "not base64!"));
  // This text is valid Base64, so refusing it depends on the bytes inside, whereas the value above
  // already fails as text.
  ASSERT_TRUE(prefs_.SetString(GameplayVariables::skinUnlock, IntListCodec::Base64Encode({2, 1, 0, 0, 0})));
  StartRun();
  EXPECT_TRUE(controller_->levelUnlock.empty());
  EXPECT_TRUE(controller_->skinUnlock.empty());
  // The corrupt value stays until the list is next saved.
  EXPECT_EQ(prefs_.GetString(GameplayVariables::levelUnlock), "not base64!");
}

TEST_F(ProgressFixture, FailingListSaveKeepsTheListInMemory) {
  StartRun();
  controller_->levelUnlock.push_back(1);
  // Set after StartRun, so the first-run defaults are still stored and the list save is what
  // fails.
  prefs_.SetFailWrites(true);
  controller_->SaveIntList(GameplayVariables::levelUnlock, controller_->levelUnlock);
  EXPECT_EQ(controller_->levelUnlock, (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(prefs_.HasKey(GameplayVariables::levelUnlock));
}

TEST_F(ProgressFixture, SecondStoreRemovesItselfAndTheFirstKeepsItsState) {
  StartRun();
  controller_->SetLevelPlay(3);
  auto& second = runtime_->CreateGameObject("second").AddComponent<GameController>();
  // The extra component is gone by the end of this frame, while its object stays and can still be
  // found by name.
  runtime_->Frame(platform::Seconds{1.0 / 60.0});
  EXPECT_EQ(GameController::instance, controller_);
  EXPECT_NE(&second, GameController::instance);
  EXPECT_EQ(runtime_->Find("second")->GetComponent<GameController>(), nullptr);
  EXPECT_EQ(GameController::instance->LevelPlay(), 3);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

/// A first start of the progress, 40 levels, on a store that holds one value beside the
/// first-play flag; and the notices it gave.
struct OneStoredValue {
  // Fills the store, hands it to the runtime, then plays the one frame in which the controller
  // loads. The flag makes that load read the stored value in place of writing first-run defaults.
  OneStoredValue(std::string_view key, int stored) {
    auto prefs = std::make_unique<platform::MemoryPreferenceStore>();
    prefs->SetInt(GameplayVariables::isFirstPlay, 1);
    prefs->SetInt(key, stored);
    // Taken before the move, which leaves prefs null. The runtime owns the store, so the pointer
    // is good as long as runtime lives.
    store = prefs.get();
    runtime.SetPreferenceStore(std::move(prefs));
    // Set before the frame, since the notices come during the load. The lambda keeps this, so the
    // object must not be copied or moved.
    runtime.Logger().SetNoticeSink([this](std::string_view n) { notices.emplace_back(n); });
    controller = &runtime.CreateGameObject("progress").AddComponent<GameController>();
    controller->maxLevel = 40;
    runtime.Frame(platform::Seconds{1.0 / 60.0});
  }
  platform::Runtime runtime;
  platform::MemoryPreferenceStore* store = nullptr;
  std::vector<std::string> notices;
  GameController* controller = nullptr;
};

TEST(GameControllerLoad, StoredValuesOutOfRangeAreReadAtTheNearestEndWithOneNotice) {
  // Fault pinned: SkinUsing = 2^31-1 and the shop's next arrow, or WatchAds = 2^31-1 and
  // one more video, overflowed a signed integer.
  struct Case {
    std::string_view key;
    int stored;
    int read;
  };
  // The ranges are 0 to 2 for the skin, 0 to 1,000,000 for ads and 1 to 41 for levels, one past
  // maxLevel. So level 99 is read as 41 and level 0 as 1, while a stored 41 passes unreported. The
  // smallest int is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {GameplayVariables::skinUsing, 2147483647, 2}, {GameplayVariables::skinUsing, -1, 0},
      {GameplayVariables::watchAds, 2147483647, 1'000'000}, {GameplayVariables::watchAds, -5, 0},
      {GameplayVariables::levelPlay, 0, 1}, {GameplayVariables::levelPlay, 99, 41},
      {GameplayVariables::bestLevel, -2147483647 - 1, 1}, {GameplayVariables::bestLevel, 41, 41},
      {GameplayVariables::skinUsing, 1, 1},
  };
  for (const Case& c : cases) {
    OneStoredValue run(c.key, c.stored);
    const GameController& controller = *run.controller;
    const platform::MemoryPreferenceStore* store = run.store;
    const std::vector<std::string>& notices = run.notices;
    const std::string key(c.key);
    // Picks the getter for the key. The last branch takes whatever is left, so a new key in the
    // table needs its own branch or it would be compared with BestLevel().
    const int read = key == GameplayVariables::skinUsing ? controller.SkinUsing()
                     : key == GameplayVariables::watchAds ? controller.WatchAds()
                     : key == GameplayVariables::levelPlay ? controller.LevelPlay()
                                                           : controller.BestLevel();
    EXPECT_EQ(read, c.read) << key << " " << c.stored;
    EXPECT_EQ(store->GetInt(c.key), c.stored) << "the store is left as it was";
    if (c.read == c.stored) {
      EXPECT_TRUE(notices.empty());
    } else {
      // Comparing the whole vector checks the number of notices as well as the text, which for
      // level 99 ends in "99 as 41".
      EXPECT_EQ(notices, std::vector<std::string>{"stored progress out of range, read as the nearest valid values: " +
                                                  key + " " + std::to_string(c.stored) + " as " +
                                                  std::to_string(c.read)});
    }
  }
}

// Fault pinned: an options key edited by hand or written by something else (a volume of
// 55 or 300, a text size of 130, a speed of 0) reached the game as it stood.
TEST(GameControllerOptions, StoredOptionsAreReadAtTheNearestChoiceWithOneNotice) {
  struct Case {
    std::string_view key;
    int stored;
    int read;
  };
  // Options snap to the nearest choice, not just to the ends of a range. Volumes go in tens, so 54
  // becomes 50, and a value halfway goes up: 55 becomes 60, and a speed of 90, between 80 and 100,
  // becomes 100. Values beyond the ends stop there, as 300 does at 100. The last two rows are
  // choices already and must give no notice.
  const Case cases[] = {
      {GameplayVariables::musicVolume, 300, 100},     {GameplayVariables::musicVolume, -7, 0},
      {GameplayVariables::soundFxVolume, 55, 60},     {GameplayVariables::soundFxVolume, 54, 50},
      {GameplayVariables::textSize, 130, 125},        {GameplayVariables::textSize, 2147483647, 150},
      {GameplayVariables::assistSpeed, 0, 60},        {GameplayVariables::assistSpeed, 90, 100},
      {GameplayVariables::characterMarks, 7, 1},      {GameplayVariables::reducedMotion, -1, 0},
      {GameplayVariables::assistSpeed, 80, 80},       {GameplayVariables::musicVolume, 30, 30},
  };
  for (const Case& c : cases) {
    OneStoredValue run(c.key, c.stored);
    const GameController& controller = *run.controller;
    const platform::MemoryPreferenceStore* store = run.store;
    const std::vector<std::string>& notices = run.notices;
    const PlayerOptions& o = controller.Options();
    const std::string key(c.key);
    // The last two options are cast to int so that they compare with the stored number;
    // reducedMotion is the fallback branch.
    const int read = key == GameplayVariables::musicVolume     ? o.musicVolume
                     : key == GameplayVariables::soundFxVolume ? o.soundFxVolume
                     : key == GameplayVariables::textSize      ? o.textSize
                     : key == GameplayVariables::assistSpeed   ? o.assistSpeed
                     : key == GameplayVariables::characterMarks ? static_cast<int>(o.characterMarks)
                                                                : static_cast<int>(o.reducedMotion);
    EXPECT_EQ(read, c.read) << key << " " << c.stored;
    EXPECT_EQ(store->GetInt(c.key), c.stored) << "the store is left as it was";
    if (c.read == c.stored) {
      EXPECT_TRUE(notices.empty()) << key;
    } else {
      EXPECT_EQ(notices, std::vector<std::string>{"stored options out of range, read as the nearest valid values: " +
                                                  key + " " + std::to_string(c.stored) + " as " +
                                                  std::to_string(c.read)});
    }
  }
}

TEST_F(ProgressFixture, OptionsStartAtTodaysGameAndOnlyAChangedOneIsWritten) {
  StartRun();
  EXPECT_EQ(controller_->Options(), PlayerOptions{});
  for (const std::string_view key : {GameplayVariables::musicVolume, GameplayVariables::textSize,
                                     GameplayVariables::assistSpeed, GameplayVariables::controls})
    EXPECT_FALSE(prefs_.HasKey(key)) << key << ": a first run writes no option";
  PlayerOptions options = controller_->Options();
  options.textSize = 150;
  options.musicVolume = 73;  // taken at the nearest step
  const int writes = prefs_.WriteCount();
  // Two fields differ from the loaded options, so exactly two writes are expected: 73 is stored as
  // 70, and untouched options are not written.
  controller_->SetOptions(options);
  EXPECT_EQ(prefs_.WriteCount(), writes + 2);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::musicVolume), 70);
  EXPECT_EQ(prefs_.GetInt(GameplayVariables::textSize), 150);
  controller_->SetControls("jump.keys=J");
  // Restarting proves that the text size and the controls came back through the store.
  StartRun();
  EXPECT_EQ(controller_->Options().textSize, 150);
  EXPECT_EQ(controller_->Controls(), "jump.keys=J");
  controller_->SetControls("");
  EXPECT_FALSE(prefs_.HasKey(GameplayVariables::controls));
}

}  // namespace
}  // namespace tandem

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/scripts/InputScript.h"
#include "app/runners/LevelSession.h"
#include "app/SoundPreparation.h"
#include "audio/Mastering.h"
#include "platform/storage/ContentCache.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/headless/MixdownAudioDevice.h"
#include "screens/LoadingManager.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using platform::MixdownAudioDevice;

/// Level 2 played by its solution (a hop, then a long jump onto the plateau, then the
/// door) with the real sounds, mixed as the desktop mixes them.
class SoundMix : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> problems;
    ASSERT_TRUE(ContentLoader::Load(AssetPaths::Levels(), content_, problems));
    auto device = std::make_unique<MixdownAudioDevice>([this] { return runtime_.Time().Now(); });
    mix_ = device.get();
    runtime_.SetAudioDevice(std::move(device));
    runtime_.DrawFrames(false);
    GameScenes::Register(runtime_, content_, {services_.analytics, services_.remoteConfig, services_.videos});
    SoundPreparation::Register(runtime_, LoadingManager::kGameScene, nothingKept_);
    runtime_.Scenes().LoadScene(0);
    LevelSession session(runtime_);
    for (int frame = 0; frame < 600 && !session.ReadyToBuild(); ++frame) runtime_.Frame(kFrame);
    ASSERT_TRUE(session.ReadyToBuild());
    std::string error;
    auto solution = InputScript::Parse(testing::ReadBytes(AssetPaths::Root() / "solutions" / "level-02.txt"),
                                       "level-02.txt", error);
    ASSERT_TRUE(solution) << error;
    session.BuildLevel(2);
    session.SetScript(std::move(*solution));
    // On to the end of the win jingle.
    while (session.CurrentOutcome() == LevelSession::Outcome::Playing && session.Elapsed().Value() < 30.0) {
      session.PostDueEvents(runtime_.Time().Now() + kFrame);
      runtime_.Frame(kFrame);
      (void)session.Poll();
    }
    ASSERT_EQ(session.CurrentOutcome(), LevelSession::Outcome::Won);
    for (int frame = 0; frame < 150; ++frame) runtime_.Frame(kFrame);
    mix_->CatchUp();
  }

  static constexpr platform::Seconds kFrame{1.0 / 60.0};
  GameContent content_;
  HeadlessServices services_;
  platform::ContentCache nothingKept_;
  platform::Runtime runtime_{1};
  MixdownAudioDevice* mix_ = nullptr;
};

double LoudnessOf(const std::vector<float>& stereo) { return Loudness(stereo, 2, MixdownAudioDevice::kSampleRate); }

// Fault pinned: the effects sounded about 16 dB louder than the music, and where they met
// they clipped (5,194 of 675,840 samples of this level sat at full scale). Music and
// effects are mastered to one loudness and the mix is limited last.
TEST_F(SoundMix, TheEffectsSitWithTheMusicAndNothingClips) {
  const std::vector<float>& out = mix_->Output();
  ASSERT_GT(out.size(), 2u * 5 * MixdownAudioDevice::kSampleRate) << "the level and its jingle were heard";
  const float peak = std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) {
    return std::abs(a) < std::abs(b);
  }));
  EXPECT_LT(peak, 1.0f);
  const auto full = static_cast<std::size_t>(std::count_if(out.begin(), out.end(), [](float v) {
    return std::abs(v) >= 32767.0f / 32768.0f;
  }));
  EXPECT_EQ(full, 0u) << "samples at full scale";

  const double music = LoudnessOf(mix_->Part("MusicSource"));
  std::vector<float> effects = mix_->Part("EffectSource");
  const std::vector<float> jingle = mix_->Part("LongEffectSource");
  for (std::size_t i = 0; i < effects.size(); ++i) effects[i] += jingle[i];
  ASSERT_GT(music, -40.0) << "the music played";
  ASSERT_GT(LoudnessOf(mix_->Part("EffectSource")), -40.0) << "the jumps and landings sounded";
  EXPECT_NEAR(LoudnessOf(effects), music, 6.0);
  RecordProperty("music_loudness", std::to_string(music));
  RecordProperty("effects_loudness", std::to_string(LoudnessOf(effects)));
  RecordProperty("peak_dbfs", std::to_string(20.0 * std::log10(peak)));
}

}  // namespace
}  // namespace tandem

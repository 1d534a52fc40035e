#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/scripts/InputScript.h"
#include "app/runners/LevelSession.h"
#include "characters/PlayerController.h"
#include "levelfile/LevelDescription.h"
#include "level/LevelTemplateBuilder.h"
#include "level/Manager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/headless/RecordingAnalyticsClient.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace tandem::test {

/// A headless game: the loading scene hands over to the game scene, a level built from
/// descriptions made in the test is played by posting button presses and stepping frames
/// of exactly 1/60 s.
class GameFixture : public ::testing::Test {
 protected:
  static constexpr platform::Seconds kFrame{1.0 / 60.0};

  void Start(std::vector<LevelDescription> levels) {
    int number = 1;
    for (auto& level : levels)
      content_.levels.push_back(LevelTemplateBuilder::MakeTemplate("Level " + std::to_string(number++), std::move(level)));
    ContentLoader::AddBackgrounds(content_);
    // Named, silent clips: the recording audio device shows which were asked for.
    ContentLoader::AddSounds(content_);
    GameScenes::Register(runtime_, content_, {analytics_, remoteConfig_, videos_});
    runtime_.Scenes().LoadScene(0);
    for (int frame = 0; frame < 600 && !session_.GameSceneReady(); ++frame) runtime_.Frame(kFrame);
    ASSERT_TRUE(session_.GameSceneReady());
    runtime_.Logger().SetEnabled(true);
  }
  void Build(int level = 1) { session_.BuildLevel(level); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      runtime_.Frame(kFrame);
      for (auto& note : session_.Poll()) notes_.push_back(note.text);
    }
  }
  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  /// The press reaches the handlers in the input step of the next frame.
  void Post(InputScript::Button button, InputScript::Action action) {
    runtime_.PostInput([button, action] { LevelSession::Press(button, action); });
  }
  void Press(InputScript::Button b) { Post(b, InputScript::Action::Press); }
  void Release(InputScript::Button b) { Post(b, InputScript::Action::Release); }

  /// How often `clip` was played on the effect sources so far.
  int Played(const std::string& clip) {
    auto& device = static_cast<platform::RecordingAudioDevice&>(runtime_.Audio());
    int count = 0;
    for (const auto& e : device.Events())
      if (e.clip == clip && (e.kind == platform::RecordingAudioDevice::Kind::PlayOneShot ||
                             e.kind == platform::RecordingAudioDevice::Kind::Play))
        ++count;
    return count;
  }
  double Now() { return session_.Elapsed().Value(); }

  PlayerController& P1() { return *Manager::instance->player1; }
  PlayerController& P2() { return *Manager::instance->player2; }
  Manager& TheManager() { return *Manager::instance; }
  /// A trigger box on a new object carrying `tag`, as obstacles and hazards are met.
  platform::Collider2D& Tagged(const std::string& tag) {
    auto& o = runtime_.CreateGameObject(tag);
    o.SetTag(tag);
    auto& box = o.AddComponent<platform::BoxCollider2D>();
    box.SetTrigger(true);
    return box;
  }
  /// The rigid body of a character, to read or set its velocity.
  static platform::Rigidbody2D& BodyOf(PlayerController& player) {
    return *player.gameObject().GetComponent<platform::Rigidbody2D>();
  }

  // Declared before the runtime: the runtime's objects refer to them until it is gone.
  GameContent content_;
  platform::RecordingAnalyticsClient analytics_;
  platform::LocalRemoteConfig remoteConfig_;
  platform::ScriptedRewardedVideoProvider videos_;
  platform::Runtime runtime_{1};
  LevelSession session_{runtime_};
  std::vector<std::string> notes_;
};

}  // namespace tandem::test

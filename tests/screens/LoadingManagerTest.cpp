/*
 * Runs the loading screen on a runtime with two scenes and four queued preparations, noting the
 * bar's fill after each frame until the second scene's marker exists. The fills are then judged as
 * one sequence: empty at first, never falling, part-way at some point, and full at the switch.
 */
#include "screens/LoadingManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace tandem {
namespace {

TEST(LoadingManagerTest, TheBarWaitsATenthThenFollowsTheLoadAndIsFullWhenTheSceneSwitches) {
  platform::Runtime runtime(1);
  platform::Image* bar = nullptr;
  runtime.Scenes().AddScene("Loading", [&bar](platform::Runtime& r) {
    // The bar outlives the loading scene here, so the test can read it at the switch.
    platform::GameObject& barObject = r.CreateGameObject("Bar");
    r.KeepAcrossSceneLoads(barObject);
    bar = &barObject.AddComponent<platform::Image>();
    r.CreateGameObject("Loading").AddComponent<LoadingManager>().loadingImg = bar;
  });
  runtime.Scenes().AddScene("Game", [](platform::Runtime& r) { r.CreateGameObject("GameMarker"); });
  for (int i = 0; i < 4; ++i) runtime.Scenes().AddPreparation(1, [] {});
  runtime.Scenes().LoadScene(0);
  EXPECT_EQ(runtime.App().TargetFrameRate(), 60);

  std::vector<float> fills;
  // The limit of 60 frames, one second of game time, ends the loop if the switch never comes.
  for (int frame = 0; frame < 60 && runtime.Find("GameMarker") == nullptr; ++frame) {
    runtime.Frame(platform::Seconds{1.0 / 60.0});
    fills.push_back(bar->FillAmount());
  }
  ASSERT_NE(runtime.Find("GameMarker"), nullptr);
  ASSERT_GE(fills.size(), 8u);
  // Five frames end at 5/60 = 0.083 s, short of the tenth; the sixth lands right on it and is left
  // out.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(fills[i], 0.0f) << "frame " << i;  // the first 0.1 s
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  // A bar that jumped from empty to full would still be sorted, so a fill strictly in between is
  // asked for as well.
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](float f) { return f > 0.0f && f < 0.9f; }));
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

}  // namespace
}  // namespace tandem

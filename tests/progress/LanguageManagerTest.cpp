/*
 * Checks that the first LanguageManager keeps the static pointer when a second one is added, and
 * gives it up once its object is destroyed.
 */
#include "progress/LanguageManager.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem {
namespace {

TEST(LanguageManagerTest, TheFirstInstanceStaysAndLeavesWithItsObject) {
  platform::Runtime runtime(1);
  platform::GameObject& firstObject = runtime.CreateGameObject("L1");
  auto& first = firstObject.AddComponent<LanguageManager>();
  runtime.CreateGameObject("L2").AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::instance, &first);
  first.SetText();  // one language: nothing to change
  runtime.Destroy(firstObject);
  // The pointer is checked after a frame, by which time the destruction has taken effect.
  runtime.Frame(platform::Seconds{1.0 / 60.0});
  EXPECT_EQ(LanguageManager::instance, nullptr);
}

}  // namespace
}  // namespace tandem

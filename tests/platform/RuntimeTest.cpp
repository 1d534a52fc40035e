/*
 * Checks that a runtime creates a game object bearing the name it was given.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"

namespace tandem::platform {
namespace {
TEST(Runtime, Builds) {
  Runtime runtime;
  auto& o = runtime.CreateGameObject("a");
  EXPECT_EQ(o.Name(), "a");
}
}  // namespace
}  // namespace tandem::platform

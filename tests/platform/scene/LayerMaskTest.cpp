/*
 * Checks that a layer mask holds one bit per layer, and that an empty, a full and a combined mask
 * behave as sets.
 */
#include "platform/scene/LayerMask.h"

#include <gtest/gtest.h>

namespace tandem::platform {
namespace {

TEST(LayerMask, HoldsExactlyTheLayersNamed) {
  constexpr LayerMask mask = LayerMask::Of({0, 7, 31});
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
    EXPECT_EQ(mask.Contains(layer), layer == 0 || layer == 7 || layer == 31) << layer;
  // Bits 0, 7 and 31 are 0x1, 0x80 and 0x80000000.
  EXPECT_EQ(mask.Bits(), 0x80000081u);
  EXPECT_FALSE(LayerMask{}.Contains(0));
  EXPECT_TRUE(LayerMask::All().Contains(31));
  EXPECT_EQ(LayerMask::Of({1}) | LayerMask::Of({4}), LayerMask::Of({4, 1}));
}

}  // namespace
}  // namespace tandem::platform

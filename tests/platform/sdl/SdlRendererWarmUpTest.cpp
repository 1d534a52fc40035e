/*
 * Checks that the renderer warm-up leaves no trace: the draw colour and blend mode must come back
 * as they were, and whatever it drew must vanish with the next clear. The software target lets the
 * pixels be read back without a display.
 */
#include "platform/sdl/SdlRendererWarmUp.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

TEST(SdlRendererWarmUpTest, LeavesTheDrawStateAsItWasAndNothingAfterTheFramesClear) {
  testing::SoftwareTarget target(64, 48);
  SDL_Renderer* renderer = target.Renderer();
  // This mode and the colour below differ from SDL's defaults, so a warm-up that reset the state
  // instead of restoring it would fail.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);

  SdlRendererWarmUp::Draw(renderer);

  // Starts from a different mode, so a query that wrote nothing could not pass.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  SDL_Color colour{};
  SDL_GetRenderDrawColor(renderer, &colour.r, &colour.g, &colour.b, &colour.a);
  EXPECT_EQ((std::array{colour.r, colour.g, colour.b, colour.a}), (std::array<Uint8, 4>{1, 2, 3, 4}));

  // The scene's drawing starts with a clear, as every frame does.
  SDL_SetRenderDrawColor(renderer, 90, 80, 70, 255);
  SDL_RenderClear(renderer);
  // SDL may hold back drawing commands in a batch, so they are carried out before the surface is
  // read directly.
  SDL_RenderFlush(renderer);
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      const SDL_Color c = target.Pixel(x, y);
      ASSERT_EQ((std::array{c.r, c.g, c.b}), (std::array<Uint8, 3>{90, 80, 70})) << x << ", " << y;
    }
}

}  // namespace
}  // namespace tandem::platform

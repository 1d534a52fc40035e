#include "screens/PanelFit.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "screens/EndgameUI.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

struct FitCase {
  platform::Vector2 canvas;
  platform::Vector2 reach;
  float scale;
};

TEST(PanelFit, GrowsWithTheShorterSideAsFarAsTheContentsFit) {
  const FitCase cases[] = {
      {{1920.0f, 1080.0f}, {460.0f, 540.0f}, 1.0f},        // the reference: as laid out
      {{2560.0f, 1080.0f}, {460.0f, 540.0f}, 1.0f},        // wider: the height is the shorter side
      {{1920.0f, 1440.0f}, {460.0f, 330.0f}, 1440.0f / 1080.0f},
      {{1920.0f, 1440.0f}, {460.0f, 540.0f}, (720.0f - 30.0f) / 540.0f},  // its foot reaches the margin
      {{1920.0f, 3413.0f}, {460.0f, 540.0f}, 1920.0f / 1080.0f},           // portrait: the width is
      {{1920.0f, 3413.0f}, {725.0f, 505.0f}, (960.0f - 30.0f) / 725.0f},   // a wide card stops short
      {{1920.0f, 1080.0f}, {1000.0f, 600.0f}, 1.0f},       // never smaller than laid out
  };
  for (const FitCase& c : cases)
    EXPECT_NEAR(PanelFit::ScaleFor(c.canvas, c.reach), c.scale, 1e-4f) << c.canvas.x << "x" << c.canvas.y;
}

class PanelFitInGame : public test::ScreenFixture {};

// Fault pinned: in a portrait window the result panel was tiny: the canvas keeps the
// reference width, so a card laid out for 1080 high filled a third of the screen.
TEST_F(PanelFitInGame, TheResultCardTakesThePortraitWidthAsItTakesTheLandscapeHeight) {
  StartGame();
  Build(1);
  EndgameUI::Instance()->OnStart();
  runtime_.Display().SetSize(720, 1280);
  Frames(2);
  EXPECT_NEAR(At("EndGamePanel").transform().LocalScale().x, 1920.0f / 1080.0f, 1e-3f);
  EXPECT_FLOAT_EQ(At("HomePanel").transform().LocalScale().x, 1.0f) << "edge-anchored screens keep their layout";
  runtime_.Display().SetSize(1280, 720);
  Frames(2);
  EXPECT_FLOAT_EQ(At("EndGamePanel").transform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace tandem

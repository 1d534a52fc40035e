#include "app/tools/LayoutReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class LayoutReportTest : public test::GameFixture {};

TEST_F(LayoutReportTest, SaysWhereTheLevelItsPiecesAndTheButtonsWereDrawn) {
  runtime_.Display().SetSize(1920, 1080);
  Start({test::LevelSketch().Floor().Spawns({-2.0f, -9.0f}, {2.0f, -9.0f}, {15.0f, -8.0f}).Build()});
  Build();
  RunFor(0.2);
  const auto report = nlohmann::json::parse(LayoutReport::Describe(runtime_));
  EXPECT_EQ(report["screen"], nlohmann::json::array({1920, 1080}));
  // The level stands on the bottom edge with the button strip above it: 1080 px show
  // 29 world units, so the level's 26 are 968 px high from the bottom up.
  const auto& level = report["level"];
  EXPECT_NEAR(level[1].get<float>() + level[3].get<float>(), 1080.0f, 0.5f);
  EXPECT_NEAR(level[3].get<float>(), 1080.0f * 26.0f / 29.0f, 0.5f);
  EXPECT_NEAR(level[0].get<float>() * 2.0f + level[2].get<float>(), 1920.0f, 0.5f) << "centred across";
  // The door's picture (3 x 4 units) centred on its spawn point.
  const float pixelsPerUnit = 1080.0f / 29.0f;
  const auto& door = report["door"];
  EXPECT_NEAR(door[2].get<float>(), 3.0f * pixelsPerUnit, 0.5f);
  EXPECT_NEAR(door[0].get<float>() + door[2].get<float>() / 2.0f, 960.0f + 15.0f * pixelsPerUnit, 0.5f);
  EXPECT_EQ(report["characters"].size(), 2u);
  EXPECT_TRUE(report["buttons"].contains("IngamePanel/JumpButton"));
  EXPECT_TRUE(report["buttons"].contains("IngamePanel/PauseButton"));
  EXPECT_FALSE(report["buttons"].contains("PausePanel/ResumeButton")) << "hidden panels are not drawn";
  EXPECT_FALSE(report["ground"].empty());
}

// What the looks checks read: a body's world position placed by the world box onto the
// screen must land on the picture the report gives; the title says its colours.
TEST_F(LayoutReportTest, PlacesWorldPositionsOnTheScreenAndTellsTheLabelsColours) {
  runtime_.Display().SetSize(1024, 768);
  Start({test::LevelSketch().Floor().Spawns({-6.0f, -9.0f}, {8.0f, -9.0f}, {15.0f, -8.0f}).Build()});
  Build();
  RunFor(0.2);
  const auto report = nlohmann::json::parse(LayoutReport::Describe(runtime_));
  const auto& screen = report["level"];
  const auto& world = report["world"]["level"];
  for (int i = 0; i < 2; ++i) {
    const auto& body = report["world"]["characters"][i];
    const float centre = body["at"][0].get<float>() + body["picture"][0].get<float>();
    const float x = screen[0].get<float>() +
                    (centre - world[0].get<float>()) / world[2].get<float>() * screen[2].get<float>();
    const auto& drawn = report["characters"][i];
    EXPECT_NEAR(x, drawn[0].get<float>() + drawn[2].get<float>() / 2.0f, 0.5f) << "character " << i + 1;
    EXPECT_NEAR(body["picture"][2].get<float>() / world[2].get<float>() * screen[2].get<float>(),
                drawn[2].get<float>(), 0.5f);
  }
  const auto& title = report["labels"]["IngamePanel/LevelLabel"];
  EXPECT_EQ(title["fill"], "#fffaf2");
  EXPECT_EQ(title["outline"], "#3b2a33");
  EXPECT_GT(title["outlineWidth"].get<float>(), 1.5f) << "a ring too thin to see";
  EXPECT_TRUE(report["flames"].empty()) << "a level without fire";
}

}  // namespace
}  // namespace tandem

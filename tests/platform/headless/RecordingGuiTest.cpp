/*
 * Runs a component that draws one label through two frames and checks that the recorder holds both
 * calls with their rectangle, text and style.
 */
#include "platform/headless/RecordingGui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;

class RedCorner : public Component {
 public:
  using Component::Component;
  void OnGui(ImmediateGui& gui) override {
    gui.Label({0, 0, 200, 21}, "60 fps", {TextAlignment::UpperLeft, 21, Color::Red()});
  }
};

TEST(RecordingGui, KeepsEveryLabelOfEachGuiPass) {
  Runtime runtime;
  RecordingGui gui;
  runtime.SetGui(&gui);
  runtime.CreateGameObject("readout").AddComponent<RedCorner>();
  runtime.Frame(Seconds{1.0 / 60});
  runtime.Frame(Seconds{1.0 / 60});
  const RecordingGui::LabelCall expected{{0, 0, 200, 21}, "60 fps", {TextAlignment::UpperLeft, 21, Color::Red()}};
  // Two frames give two equal entries, so labels pile up across frames and a new pass does not
  // replace the last one.
  EXPECT_THAT(gui.Labels(), ElementsAre(expected, expected));
}

}  // namespace
}  // namespace tandem::platform

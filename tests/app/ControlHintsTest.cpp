#include "app/ControlHints.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/TextLabel.h"
#include "app/PlayerControls.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

class ControlHintsTest : public test::ScreenFixture {
 protected:
  std::string Hint(int child) {
    return At("IngamePanel/Tutorial/Hint" + std::to_string(child)).GetComponent<platform::TextLabel>()->Text();
  }
};

// Fault pinned: the hints said "arrow", "jump" and "push" but never named a key, though
// most desktop players hold a keyboard or a controller.
TEST_F(ControlHintsTest, TheHintsNameTheKeysOrButtonsOfWhatWasUsedLast) {
  using Device = platform::Input::Device;
  StartGame();
  Build(1);
  struct Case {
    Device device;
    const char* run;
    const char* jump;
    const char* door;
  };
  const Case cases[] = {
      {Device::Keyboard, "Hold ← or →: both of them run", "Tap Space for a hop, hold it to jump higher",
       "Both at the door? Press E!"},
      {Device::Controller, "Hold the d-pad or the stick: both of them run", "Tap A for a hop, hold it to jump higher",
       "Both at the door? Press X!"},
      // Touch and the mouse press the buttons as drawn: the words on them.
      {Device::Pointer, "Hold an arrow: both of them run", "Tap jump for a hop, hold it to jump higher",
       "Both at the door? Press push!"},
  };
  for (const Case& c : cases) {
    runtime_.Inputs().SetLastDevice(c.device);
    Frames(1);
    EXPECT_EQ(Hint(1), c.run);
    EXPECT_EQ(Hint(0), c.jump);
    EXPECT_EQ(Hint(3), c.door);
    EXPECT_EQ(Hint(2), "Run out at one edge, come back at the other") << "names no control";
  }
}

// Fault pinned: the hints named the game's own keys after the player had moved them.
TEST_F(ControlHintsTest, TheHintsNameTheKeysWhereThePlayerPutThem) {
  using Device = platform::Input::Device;
  StartGame();
  Build(1);
  auto& controls = *runtime_.FindComponent<PlayerControls>();
  controls.BeginWait(ControlAction::Jump, ControlMap::Device::Keyboard);
  controls.KeyPressed("J");
  controls.BeginWait(ControlAction::Left, ControlMap::Device::Controller);
  controls.ControllerButtonPressed("leftshoulder");
  runtime_.Inputs().SetLastDevice(Device::Keyboard);
  Frames(1);
  EXPECT_EQ(Hint(0), "Tap J for a hop, hold it to jump higher");
  runtime_.Inputs().SetLastDevice(Device::Controller);
  Frames(1);
  EXPECT_EQ(Hint(1), "Hold LB, d-pad → or the stick: both of them run");
  controls.ResetToDefaults();
  Frames(1);
  EXPECT_EQ(Hint(1), "Hold the d-pad or the stick: both of them run");
}

}  // namespace
}  // namespace tandem

#include "app/ControlHints.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/TextLabel.h"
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

}  // namespace
}  // namespace tandem

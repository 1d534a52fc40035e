/*
 * Checks the player's key and button assignments: what Assign changes or refuses, and how the map
 * is written to text by Encode and read back by Parse. Most tests start from the default map and
 * compare whole lists or whole maps. ShapeOf condenses a map to its list sizes and a flag for
 * doubled names, which lets the long random run check the rules after every step without
 * predicting the result.
 */
#include "app/ControlMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tandem {
namespace {

using Device = ControlMap::Device;

/// How many keys and buttons each action has, and whether any is on two actions.
struct Shape {
  // Number of names for each pair of action and device, both cast to int to serve as a map key.
  std::map<std::pair<int, int>, std::size_t> counts;
  bool shared = false;
};
Shape ShapeOf(const ControlMap& map) {
  Shape shape;
  for (const Device device : {Device::Keyboard, Device::Controller}) {
    // Starts empty for each device, so a key and a button of the same name would not count as
    // shared.
    std::set<std::string> used;
    for (const ControlAction action : kControlActions) {
      const auto& names = map.Names(action, device);
      shape.counts[{static_cast<int>(action), static_cast<int>(device)}] = names.size();
      // insert reports false for a name already seen on this device, whether on another action or
      // twice on the same one.
      for (const std::string& name : names) shape.shared = shape.shared || !used.insert(name).second;
    }
  }
  return shape;
}

TEST(ControlMap, AKeyAlreadyUsedSwapsPlacesSoNothingIsLost) {
  struct Case {
    const char* what;
    ControlAction action;
    Device device;
    const char* name;
    std::vector<std::string> own;    // the action's list after
    ControlAction other;
    std::vector<std::string> others;  // the other action's list after
  };
  // The new name takes the first place and the name it pushes out goes where the new one came
  // from. Jump has Space, W, Up and Push has E, Return: giving E to Jump makes them E, W, Up and
  // Space, Return. A free key has no such place to fill, so Left is simply dropped when J replaces
  // it.
  const Case cases[] = {
      {"another action's key", ControlAction::Jump, Device::Keyboard, "E", {"E", "W", "Up"}, ControlAction::Push,
       {"Space", "Return"}},
      {"its own second key moves first", ControlAction::Jump, Device::Keyboard, "Up", {"Up", "W", "Space"},
       ControlAction::Push, {"E", "Return"}},
      {"a free key", ControlAction::Left, Device::Keyboard, "J", {"J", "A"}, ControlAction::Right, {"Right", "D"}},
      {"a shortcut's only key", ControlAction::Push, Device::Keyboard, "R", {"R", "Return"}, ControlAction::Restart,
       {"E"}},
      {"another action's button", ControlAction::Push, Device::Controller, "a", {"a", "b"}, ControlAction::Jump, {"x"}},
      {"a free button", ControlAction::Right, Device::Controller, "rightshoulder", {"rightshoulder"},
       ControlAction::Left, {"dpleft"}},
  };
  for (const Case& c : cases) {
    ControlMap map = ControlMap::Defaults();
    ASSERT_TRUE(map.Assign(c.action, c.device, c.name)) << c.what;
    EXPECT_EQ(map.Names(c.action, c.device), c.own) << c.what;
    EXPECT_EQ(map.Names(c.other, c.device), c.others) << c.what;
    EXPECT_FALSE(ShapeOf(map).shared) << c.what;
  }
}

TEST(ControlMap, KeysTheGameKeepsAndButtonsAShortcutHasNoneOfAreRefused) {
  struct Case {
    ControlAction action;
    Device device;
    const char* name;
  };
  // Each row is refused for the reason beside it. The last two differ from a known name only in
  // case, which Assign does not forgive.
  const Case cases[] = {
      {ControlAction::Jump, Device::Keyboard, "Escape"},    // cancels a remapping, pauses
      {ControlAction::Jump, Device::Keyboard, "F3"},        // the frame-time readout
      {ControlAction::Jump, Device::Controller, "back"},    // cancels, pauses
      {ControlAction::Jump, Device::Controller, "start"},   // plays from home
      {ControlAction::Restart, Device::Controller, "y"},    // the shortcuts take keys only
      {ControlAction::Jump, Device::Keyboard, "NoSuchKey"},  // the backend knows no such key
      {ControlAction::Jump, Device::Keyboard, "space"},     // names are the backend's spelling
      {ControlAction::Jump, Device::Controller, "Y"},
  };
  for (const Case& c : cases) {
    ControlMap map = ControlMap::Defaults();
    EXPECT_FALSE(map.Assign(c.action, c.device, c.name)) << c.name;
    // A refusal must leave the map exactly as it was, not half changed.
    EXPECT_EQ(map, ControlMap::Defaults()) << c.name;
  }
  // Canonical does accept another case and returns the spelling Assign wants, or an empty string
  // for an unknown name.
  EXPECT_EQ(ControlMap::Canonical(Device::Keyboard, "space"), "Space");
  EXPECT_EQ(ControlMap::Canonical(Device::Controller, "Y"), "y");
  EXPECT_EQ(ControlMap::Canonical(Device::Keyboard, "NoSuchKey"), "");
}

// Whatever a player presses, in any order, every action keeps as many keys and buttons
// as it had and no key or button is ever on two actions.
TEST(ControlMap, AnyRunOfRemappingsKeepsEveryActionsKeysAndButtons) {
  // Mixes keys in use by default, free ones and ones the game keeps, so that swaps, replacements
  // and refusals all occur.
  const std::vector<std::string> keys = {"Space", "W", "Up", "E", "Return", "R", "N", "H", "Left", "A", "Right",
                                         "D", "J", "K", "Left Shift", "Escape", "Tab", "1", "F3"};
  const std::vector<std::string> pads = {"a", "b", "x", "y", "dpleft", "dpright", "leftshoulder", "back", "start"};
  // A fixed seed repeats the same sequence, so a failure comes back after the same number of
  // remappings.
  std::mt19937 random(7);
  ControlMap map = ControlMap::Defaults();
  const Shape start = ShapeOf(map);
  for (int i = 0; i < 2000; ++i) {
    const ControlAction action = kControlActions[random() % kControlActions.size()];
    const Device device = random() % 2 == 0 ? Device::Keyboard : Device::Controller;
    const auto& names = device == Device::Keyboard ? keys : pads;
    // The result is ignored because refusals are part of the run; they too must leave the shape as
    // it was.
    map.Assign(action, device, names[random() % names.size()]);
    const Shape now = ShapeOf(map);
    ASSERT_EQ(now.counts, start.counts) << "after " << i + 1 << " remappings";
    ASSERT_FALSE(now.shared) << "after " << i + 1 << " remappings";
  }
  std::string problem;
  // The much shuffled map must also survive being stored and read back.
  const auto read = ControlMap::Parse(map.Encode(), problem);
  ASSERT_TRUE(read) << problem << "\n" << map.Encode();
  EXPECT_EQ(*read, map);
}

TEST(ControlMap, TheStoredTextReadsBackWithNamesThatHoldItsSeparators) {
  ControlMap map = ControlMap::Defaults();
  // The names hold a space, a comma, an equals sign and a semicolon; the last three also separate
  // the parts of the stored text.
  ASSERT_TRUE(map.Assign(ControlAction::Jump, Device::Keyboard, "Left Shift"));
  ASSERT_TRUE(map.Assign(ControlAction::Push, Device::Keyboard, ","));
  ASSERT_TRUE(map.Assign(ControlAction::Restart, Device::Keyboard, "="));
  ASSERT_TRUE(map.Assign(ControlAction::Next, Device::Keyboard, ";"));
  const std::string text = map.Encode();
  EXPECT_NE(text.find("jump.keys=Left Shift,W,Up;"), std::string::npos) << text;
  // The comma is written as % and its hexadecimal code, 2C, or it would split the list into other
  // names. The space in "Left Shift" stays as it is.
  EXPECT_NE(text.find("push.keys=%2C,Return;"), std::string::npos) << text;
  std::string problem;
  const auto read = ControlMap::Parse(text, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, map);
  EXPECT_EQ(ControlMap::Defaults().Encode(),
            "left.keys=Left,A;left.pads=dpleft;right.keys=Right,D;right.pads=dpright;jump.keys=Space,W,Up;"
            "jump.pads=a;push.keys=E,Return;push.pads=x,b;restart.keys=R;next.keys=N;home.keys=H")
      << "the stored form is data: it must not change";
}

TEST(ControlMap, ADamagedStoredTextIsRefusedWithItsReason) {
  // A sound text to build on: with one entry added, that entry is the only thing wrong.
  const std::string good = ControlMap::Defaults().Encode();
  struct Case {
    std::string text;
    const char* problem;
  };
  // The long rows spell out every action with one fault among them: a key used twice, a missing
  // jump.keys or a key the game keeps. The short rows lack most actions as well, but the malformed
  // entry is what gets reported.
  const Case cases[] = {
      {"jump.keys", "an entry is not \"action.keys=...\""},
      {good + ";fly.keys=F", "unknown entry fly.keys"},
      {good + ";jump.keys=J", "jump.keys is given twice"},
      {"jump.keys=%4", "a name is badly escaped"},
      {"left.keys=Left;left.pads=dpleft;right.keys=Left;right.pads=dpright;jump.keys=Space;jump.pads=a;"
       "push.keys=E;push.pads=x;restart.keys=R;next.keys=N;home.keys=H",
       "'Left' is on two actions"},
      {"left.keys=Left;left.pads=dpleft;right.keys=Right;right.pads=dpright;jump.pads=a;"
       "push.keys=E;push.pads=x;restart.keys=R;next.keys=N;home.keys=H",
       "jump has no key"},
      {good + ";home.pads=y", "home has controller buttons"},
      {"left.keys=Escape;left.pads=dpleft;right.keys=Right;right.pads=dpright;jump.keys=Space;jump.pads=a;"
       "push.keys=E;push.pads=x;restart.keys=R;next.keys=N;home.keys=H",
       "'Escape' cannot be on left"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ControlMap::Parse(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace tandem

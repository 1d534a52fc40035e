/*
 * Makes a shifted copy of an input script, either with seeded random offsets or with one constant
 * delay; the script passed in stays as it was.
 */
#include "app/scripts/ScriptJitter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Random.h"

namespace tandem {
namespace {

/// Controls whose events must stay in order: the arrows, jump, push.
int Control(InputScript::Button button) {
  switch (button) {
    case InputScript::Button::Left:
    case InputScript::Button::Right: return 0;  // one release handler stops either arrow
    case InputScript::Button::Jump: return 1;
    case InputScript::Button::Push: return 2;
  }
  return 0;
}

}  // namespace

InputScript ScriptJitter::Apply(const InputScript& script, platform::Seconds spread, std::uint64_t seed) {
  platform::Random random(seed);
  std::vector<InputScript::Event> events = script.Events();
  std::array<double, 3> last{};
  for (auto& event : events) {
    // A draw of 0.75 gives +0.5 of the spread, one of 0.25 gives -0.5 of it.
    const double offset = (2.0 * static_cast<double>(random.Value()) - 1.0) * spread.Value();
    double& previous = last[static_cast<std::size_t>(Control(event.button))];
    // The control's last moved time is a floor too: with a press moved from 1.00 to 1.04, a
    // release moved from 1.02 to 0.98 is held at 1.04.
    const double moved = std::max({0.0, event.time.Value() + offset, previous});
    event.time = platform::Seconds{moved};
    previous = moved;
  }
  return InputScript(std::move(events));
}

InputScript ScriptJitter::Delay(const InputScript& script, platform::Seconds late) {
  std::vector<InputScript::Event> events = script.Events();
  for (auto& event : events) event.time = event.time + late;
  return InputScript(std::move(events));
}

}  // namespace tandem

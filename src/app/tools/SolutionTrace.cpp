#include "app/tools/SolutionTrace.h"

namespace tandem {

void SolutionTrace::AddInputs(const InputScript& script) {
  for (const auto& event : script.Events()) {
    const double time = event.time.Value();
    Mark mark{MarkKind::Input, time, {}, std::string(InputScript::ButtonName(event.button)) +
                                             (event.action == InputScript::Action::Press ? " press" : " release")};
    // The first step at or after the event: that is when the press takes hold.
    for (const auto& sample : samples) {
      mark.at = sample.alive[0] || !sample.alive[1] ? sample.at[0] : sample.at[1];
      if (sample.time + 1e-9 >= time) break;
    }
    marks.push_back(std::move(mark));
  }
}

}  // namespace tandem

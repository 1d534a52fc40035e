/*
 * Links a component to its object and the runtime's services. Delayed calls carry only an
 * operation's name: Invoke and InvokeRepeating queue it with the scheduler, which later comes back
 * through CallOperation to look up the registered body.
 */
#include "platform/scene/Component.h"

#include <string>

#include "platform/scene/CallScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/Log.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {

Transform& Component::transform() const { return owner_.transform(); }

Runtime& Component::runtime() const { return owner_.runtime(); }

// Both notices go out even when the value stays the same.
void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  runtime().NoteActivityChange();
  MarkChanged();
}

void Component::MarkChanged() const { owner_.MarkChanged(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_.ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return runtime().Routines().Start(*this, std::move(routine)); }

// The name is looked up when the call falls due, so the operation may be registered after this; a
// missing one is logged then.
void Component::Invoke(std::string_view operation, Seconds delay) {
  runtime().Scheduler().Schedule(*this, std::string(operation), runtime().Time().Now() + delay, Seconds{}, false);
}

// At time 3 with delay 1 and period 2, the calls fall due at 4, 6, 8 and so on.
void Component::InvokeRepeating(std::string_view operation, Seconds delay, Seconds period) {
  runtime().Scheduler().Schedule(*this, std::string(operation), runtime().Time().Now() + delay, period, true);
}

bool Component::CallOperation(std::string_view operation) {
  const auto it = operations_.find(operation);
  if (it == operations_.end()) {
    runtime().Logger().Error("no operation named \"" + std::string(operation) + "\" on object \"" +
                             owner_.Name() + "\"");
    return false;
  }
  // Copy: the operation may register or replace operations while it runs.
  const auto body = it->second;
  body();
  return true;
}

// Registering a name again replaces its body, and calls already queued under that name run the new
// one.
void Component::RegisterOperation(std::string operation, std::function<void()> body) {
  operations_.insert_or_assign(std::move(operation), std::move(body));
}

}  // namespace tandem::platform

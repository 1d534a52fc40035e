/*
 * Works out when a waiting routine is next due.
 */
#include "platform/scene/Routine.h"

#include "platform/scene/Clock.h"

namespace tandem::platform {

void WaitSeconds::Awaiter::await_suspend(Routine::Handle routine) const noexcept {
  auto& promise = routine.promise();
  // Awaited at 3 s, a 2 s wait is due at 5 s.
  promise.wakeAt = promise.clock->Now() + duration_;
}

}  // namespace tandem::platform

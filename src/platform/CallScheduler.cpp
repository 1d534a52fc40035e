/*
 * Keeps pending calls in an unsorted list; RunDue repeatedly picks the earliest due one, removes
 * it and invokes it on its owner by name. Owners are raw pointers, so DropOwner must run before a
 * component's memory goes away.
 */
#include "platform/CallScheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace tandem::platform {

void CallScheduler::Schedule(Component& owner, std::string operation, Seconds dueAt, Seconds period,
                             bool repeating) {
  calls_.push_back(Call{&owner, std::move(operation), dueAt, period, repeating, nextOrder_++});
}

void CallScheduler::RunDue(Seconds now) {
  // Repeats queued below get orders from this value up: one due at 1.0 with period 0.5 runs once
  // in RunDue(2.0), leaving 1.5 for the next RunDue.
  const std::uint64_t barrier = nextOrder_;
  for (;;) {
    auto next = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->order >= barrier || it->dueAt > now + kTimeEpsilon) continue;
      if (next == calls_.end() || it->dueAt < next->dueAt ||
          (it->dueAt == next->dueAt && it->order < next->order))
        next = it;
    }
    if (next == calls_.end()) return;
    // Copied out because the operation may schedule or drop calls, which would invalidate an
    // iterator into the list.
    Call call = *next;
    calls_.erase(next);
    if (call.repeating) {
      // The next occurrence counts from the due time, not from now, so a period never drifts.
      calls_.push_back(Call{call.owner, call.operation, call.dueAt + call.period, call.period, true,
                            nextOrder_++});
    }
    call.owner->CallOperation(call.operation);
  }
}

void CallScheduler::DropOwner(const Component& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

}  // namespace tandem::platform

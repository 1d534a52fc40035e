/*
 * Keeps delayed calls in a heap with the earliest at the front. RunDue pops those that are due,
 * requeues repeating ones and runs each by name on its component, while calls added during the
 * pass wait outside the heap.
 */
#include "platform/scene/CallScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"

namespace tandem::platform {
namespace {

/// std::push_heap and friends build a max-heap: the earliest call must compare greatest.
struct Later {
  template <class Call>
  bool operator()(const Call& a, const Call& b) const {
    return a.dueAt > b.dueAt || (a.dueAt == b.dueAt && a.order > b.order);
  }
};

}  // namespace

void CallScheduler::Push(Call call) {
  calls_.push_back(std::move(call));
  std::push_heap(calls_.begin(), calls_.end(), Later{});
}

void CallScheduler::Schedule(Component& owner, std::string operation, Seconds dueAt, Seconds period,
                             bool repeating) {
  Push(Call{&owner, std::move(operation), dueAt, period, repeating, nextOrder_++});
}

void CallScheduler::RunDue(Seconds now) {
  // Order numbers only rise, so a call numbered at or above this one was added during this pass.
  const std::uint64_t barrier = nextOrder_;
  heldBack_.clear();
  while (!calls_.empty() && calls_.front().dueAt <= now + kTimeEpsilon) {
    std::pop_heap(calls_.begin(), calls_.end(), Later{});
    // The call is moved out first because its operation may schedule others and reallocate calls_.
    Call call = std::move(calls_.back());
    calls_.pop_back();
    if (call.order >= barrier) {
      // Back in the heap it would still be due, and the loop would pop it again without end.
      heldBack_.push_back(std::move(call));
      continue;
    }
    if (call.repeating) {
      // The next occurrence counts from the due time, not from now, so a period never drifts.
      Push(Call{call.owner, call.operation, call.dueAt + call.period, call.period, true, nextOrder_++});
    }
    call.owner->CallOperation(call.operation);
  }
  for (Call& call : heldBack_) Push(std::move(call));
}

void CallScheduler::DropDestroyedOwners() {
  const auto before = calls_.size();
  std::erase_if(calls_, [](const Call& c) { return c.owner->IsDestroyed(); });
  // Erasing from the middle breaks the heap order, which the next pop relies on.
  if (calls_.size() != before) std::make_heap(calls_.begin(), calls_.end(), Later{});
}

}  // namespace tandem::platform

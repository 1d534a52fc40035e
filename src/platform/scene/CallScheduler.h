#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Seconds.h"

namespace tandem::platform {

class Component;

/// Calls of a component's named operations after a delay of game time, once or
/// repeating. Due calls run in step 6 of the frame, earliest first, ties in the order
/// they were scheduled. A call is dropped when its component is destroyed. Calls wait in
/// a queue by due time, so a frame costs nothing for a call that is not due.
class CallScheduler {
 public:
  void Schedule(Component& owner, std::string operation, Seconds dueAt, Seconds period, bool repeating);
  /// Runs every call due at or before `now`. Calls scheduled while running wait for the
  /// next frame, so a repeating call with period 0 cannot stall the frame.
  void RunDue(Seconds now);
  /// Drops the calls of every component marked destroyed.
  void DropDestroyedOwners();
  [[nodiscard]] std::size_t PendingCount() const { return calls_.size(); }

 private:
  struct Call {
    Component* owner;
    std::string operation;
    Seconds dueAt;
    Seconds period;
    bool repeating;
    std::uint64_t order;
  };
  void Push(Call call);
  /// A min-heap by due time, then scheduling order.
  std::vector<Call> calls_;
  /// Due calls scheduled during a pass, held back until it ends; reused by every pass.
  std::vector<Call> heldBack_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace tandem::platform

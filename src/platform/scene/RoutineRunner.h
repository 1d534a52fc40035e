#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace tandem::platform {

class Clock;
class Component;

/// Owns the running timed sequences and resumes those that are due in step 6 of a frame.
/// Waiting routines sit in a queue by wake time, so a frame costs nothing for a routine
/// until it is due: a level of a thousand fires pays for the ones that switch.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  /// Runs the routine to its first wait and keeps it if it has not finished.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Resumes every routine whose wait has ended by `now`, in the order they were started.
  /// A routine started during this pass is not resumed again in it.
  void ResumeDue(Seconds now);
  /// Destroys, mid-wait, the routines of every component marked destroyed.
  void DropDestroyedOwners();
  void Clear();
  [[nodiscard]] std::size_t RunningCount() const { return running_.size(); }

 private:
  struct Entry {
    Component* owner;
    Routine routine;
    std::shared_ptr<bool> running;
    /// Start order, which is also the order within running_.
    std::uint64_t order;
  };
  /// A routine's place in the wake queue. A dropped routine's stays behind until it
  /// comes up and finds no entry.
  struct Wake {
    Seconds at;
    std::uint64_t order;
  };
  /// The entry started as `order`, or null once it has ended or been dropped.
  [[nodiscard]] Entry* Find(std::uint64_t order) const;
  void Enqueue(const Entry& entry);

  const Clock& clock_;
  /// In start order.
  std::vector<std::unique_ptr<Entry>> running_;
  /// A min-heap by wake time, then start order.
  std::vector<Wake> wakes_;
  /// Reused by every pass, so that a frame allocates nothing for it.
  std::vector<Entry*> due_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace tandem::platform

#pragma once

#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace tandem::platform {

class Clock;
class Component;

/// Owns the running timed sequences and resumes those that are due in step 6 of a frame.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  /// Runs the routine to its first wait and keeps it if it has not finished.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Resumes every routine whose wait has ended by `now`, in the order they were started.
  /// A routine started during this pass is not resumed again in it.
  void ResumeDue(Seconds now);
  /// Destroys the routines of a destroyed component mid-wait.
  void DropOwner(const Component& owner);
  void Clear() { running_.clear(); }
  [[nodiscard]] std::size_t RunningCount() const { return running_.size(); }

 private:
  struct Entry {
    Component* owner;
    Routine routine;
    std::shared_ptr<bool> running;
  };
  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> running_;
};

}  // namespace tandem::platform

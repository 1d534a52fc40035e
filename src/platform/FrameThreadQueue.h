#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tandem::platform {

/// Hands work from any thread to the frame loop: Post from anywhere, Drain on the
/// frame-loop thread, where the work then runs in the order it was posted.
class FrameThreadQueue {
 public:
  void Post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  /// Runs everything posted so far; work posted meanwhile waits for the next drain.
  void Drain() {
    std::vector<std::function<void()>> due;
    {
      const std::lock_guard lock(mutex_);
      due.swap(pending_);
    }
    for (auto& work : due) work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace tandem::platform

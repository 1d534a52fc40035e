#pragma once

#include <atomic>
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
    posted_.store(true, std::memory_order_release);
  }
  /// Runs everything posted so far; work posted meanwhile waits for the next drain.
  void Drain() {
    // Drained every frame and empty nearly always: a flag read spares the lock.
    if (!posted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> due;
    {
      const std::lock_guard lock(mutex_);
      due.swap(pending_);
      posted_.store(false, std::memory_order_relaxed);
    }
    for (auto& work : due) work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  /// Set with the first work posted since the last drain, cleared by the drain, both
  /// under the lock; read without it.
  std::atomic<bool> posted_{false};
};

}  // namespace tandem::platform

#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/Coroutine.h"
#include "platform/Seconds.h"

namespace tandem::platform {

class Clock;

/// A timed sequence: a coroutine that waits in seconds of game time and is resumed by the
/// frame loop. Move-only; a Routine that is not handed to Component::StartRoutine is
/// destroyed unrun, which the [[nodiscard]] makes a warning (an error in CI).
///
///   Routine Door::WaitAndOpen(Seconds wait) {
///     const WaitSeconds pause{wait};   // name the wait first, see WaitSeconds
///     co_await pause;
///     ...
///   }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    /// Game time at which a suspended routine is due to resume.
    Seconds wakeAt{};
    /// Set by the runner before the first resume; waits read the game time from it.
    const Clock* clock = nullptr;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // A timed sequence has no caller to report to: a throw inside one is a bug.
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool Done() const { return !handle_ || handle_.done(); }
  [[nodiscard]] Seconds WakeAt() const { return handle_.promise().wakeAt; }
  /// Binds the game clock and runs the body up to its first wait.
  void Begin(const Clock& clock) {
    handle_.promise().clock = &clock;
    handle_.resume();
  }
  void Resume() { handle_.resume(); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// A wait of game time inside a Routine. g++ 12 destroys a temporary awaited in a
/// co_await expression one time too many, so awaiting an unnamed WaitSeconds does not
/// compile: name it on the line before and await the name.
class WaitSeconds {
 public:
  constexpr explicit WaitSeconds(Seconds duration) : duration_(duration) {}

  class Awaiter {
   public:
    explicit Awaiter(Seconds duration) : duration_(duration) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

   private:
    Seconds duration_;
  };

  [[nodiscard]] Awaiter operator co_await() const& { return Awaiter(duration_); }
  Awaiter operator co_await() const&& = delete;

  [[nodiscard]] constexpr Seconds Duration() const { return duration_; }

 private:
  Seconds duration_;
};

/// Observes a started routine without owning it; nothing can stop a routine through it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<const bool> running) : running_(std::move(running)) {}
  /// True while the routine has not yet run to its end and its owner lives.
  [[nodiscard]] bool IsRunning() const {
    const auto alive = running_.lock();
    return alive && *alive;
  }

 private:
  std::weak_ptr<const bool> running_;
};

}  // namespace tandem::platform

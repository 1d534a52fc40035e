#pragma once

#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace tandem::platform {

/// Whether this build may start threads. A web page may only when its server sends
/// cross-origin isolation headers, which the game's page does without.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

/// Runs `work` on a worker thread of its own where there are threads; elsewhere at once on
/// the calling thread, so that the future is ready when it is returned.
template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> RunOnWorker(Work&& work) {
  using Result = std::invoke_result_t<std::decay_t<Work>>;
  if constexpr (kHasWorkerThreads) {
    return std::async(std::launch::async, std::forward<Work>(work));
  } else {
    std::promise<Result> done;
    try {
      if constexpr (std::is_void_v<Result>) {
        work();
        done.set_value();
      } else {
        done.set_value(work());
      }
    } catch (...) {
      done.set_exception(std::current_exception());
    }
    return done.get_future();
  }
}

}  // namespace tandem::platform

#pragma once

// Coroutine support under one name. The browser build's standard library (libc++ 13) has
// it only as the experimental header, whose names live in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tandem::platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tandem::platform::coro
#else
#include <experimental/coroutine>
namespace tandem::platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tandem::platform::coro
#endif

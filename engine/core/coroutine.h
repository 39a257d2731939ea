#pragma once
// The coroutine support types, from <coroutine> where the standard library has it. The
// browser tool chain's library predates it and has only <experimental/coroutine>, which its
// compiler still drives; both spell the same handle and awaitable.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

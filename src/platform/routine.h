// Timed routines: C++20 coroutines that wait a number of seconds between their steps.
//
// Owns: the coroutine type, the wait awaitable and the runner that resumes routines.
// Must not touch: anything a routine does; a routine's body is the app's code.
//
// An operation returns a Routine; the caller starts it on the scene's runner, which runs its
// first step at once, then resumes it once per frame after each wait has elapsed. A routine
// dies with the object that started it.
#pragma once

#include "platform/handle.h"

#include "platform/coroutine.h"
#include <exception>
#include <vector>

namespace tv {

class Routine {
  public:
    struct promise_type {
        double wait_seconds = 0;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the routine up to its next wait; returns the seconds it now waits.
    double resume() {
        handle_.promise().wait_seconds = 0;
        handle_.resume();
        return handle_.promise().wait_seconds;
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// `co_await wait(0.4f);` suspends the routine for that many seconds of scene time.
struct wait {
    double seconds;
    explicit wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait_seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Keeps the started routines and resumes each in the first frame whose time has reached its
/// wake-up time.
class RoutineRunner {
  public:
    /// Runs the first step now; keeps the routine if it waits.
    void start(Object& owner, Routine routine, double now);
    /// Resumes every routine whose wait has elapsed; drops those whose owner is gone.
    void run(double now);
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        Handle owner;
        Routine routine;
        double wake_at = 0;
    };
    std::vector<Entry> entries_;
};

} // namespace tv

#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for. The scheduler reads it after every suspension.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::NextFrame;
    float seconds = 0.f;             // time left, counted down by the scheduler
    std::function<bool()> condition; // Until: resume once it returns true
};

// A timed routine: a C++20 coroutine owned by a component. Write it as a member function
// returning Routine and start it with Component::startRoutine. It runs at once up to its
// first co_await, then resumes on later frames after the components' updates. It is
// stopped, never resumed again, when its owner is disabled or destroyed.
//
//   Routine Door::open() {
//       co_await WaitSeconds{0.3f};
//       co_await WaitUntil{[this] { return settled(); }};
//   }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> parent;  // a routine awaiting this one
        bool finished = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits scaled seconds (frozen at time scale 0).
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
    }
};
// Waits real seconds, also while the game is paused.
struct WaitUnscaledSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::UnscaledSeconds, seconds, {}}};
    }
};
// Resumes after this frame's flush and rendering.
struct WaitEndOfFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::EndOfFrame, 0.f, {}}};
    }
};
// Resumes on the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::NextFrame, 0.f, {}}};
    }
};
// Resumes on the first frame on which the condition holds (checked once per frame).
//
// Capture by reference (to locals of the routine) or capture trivially copyable values
// only: GCC 12 destroys the temporaries of a co_await expression a second time when a
// suspended coroutine is destroyed, so a lambda that owns state by value (a shared_ptr,
// a string) would release it twice when the routine is stopped mid-wait.
//     auto loading = runtime().loadSceneAsync(name);
//     co_await WaitUntil{[&loading] { return loading->done; }};
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Until, 0.f, condition}};
    }
};

// Identifies a started routine so its owner can stop that one alone.
struct RoutineId {
    unsigned long long value = 0;
    bool isNull() const { return value == 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine

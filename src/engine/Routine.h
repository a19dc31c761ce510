#pragma once
// Resumable routines: C++20 coroutines owned by a component and advanced once per frame by the engine.
// The first step runs inside the call that starts the routine; each later step runs in the routine phase of a
// frame, once what it waits for holds. A routine stops when its component is disabled, deactivated or
// destroyed. Write routines as member functions or free functions taking arguments by value: a coroutine
// lambda's captures die with the lambda object.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // `co_await Child();` inside a routine starts the child on the same component and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// A weak handle to a started routine: it reads as not running once the routine ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

    // Waiting on a routine resumes when it finishes or is stopped.
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

enum class TimeSpace { Scaled, Unscaled };

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}
};

struct WaitSeconds {
    explicit WaitSeconds(double seconds, TimeSpace space = TimeSpace::Scaled)
        : seconds(seconds), space(space) {}
    double seconds;
    TimeSpace space;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}
};

inline WaitSeconds WaitUnscaledSeconds(double seconds) { return WaitSeconds(seconds, TimeSpace::Unscaled); }

// Checked once per frame in the routine phase; resumes the first time the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}
};

struct RoutineState {
    enum class Wait { None, Frame, Seconds, Routine, Until };

    Routine::Handle handle;
    Ref<Component> owner;
    Wait wait = Wait::None;
    TimeSpace space = TimeSpace::Scaled;
    uint64_t waitFrame = 0;  // frame in which the wait began
    double resumeAt = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> awaited;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component& owner);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    // The routine phase of one frame.
    void Step();
    size_t RunningCount() const;
    // Real seconds until a routine is due to resume: 0 for one waiting on a frame or a condition, infinity
    // for none.
    double SecondsUntilDue() const;
    const Time& time() const { return time_; }

    static RoutineScheduler& Current();

private:
    friend struct Routine::ChildAwaiter;
    std::shared_ptr<RoutineState> Launch(Routine::Handle handle, const Ref<Component>& owner);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state, bool resumeWaiters);
    bool Ready(const RoutineState& state) const;

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const {}
};

}  // namespace engine

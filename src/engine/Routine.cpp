/*
 * Drives coroutines from suspension to suspension. Launching one records its state in the
 * scheduler's list and runs its first step at once; the awaiters then write into that state what
 * must hold before the next step, and the per-frame step resumes those whose wait has come true. A
 * routine that ends resumes its waiters on the spot, while one that is stopped leaves them for the
 * frame step to notice. Finished entries stay in the list, without a coroutine frame, until the
 * frame step erases them.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// Swallows the exception after logging it, so the coroutine goes on to its final suspension and
// counts as ended: its waiters resume just as after a normal return.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineState* parentState = parent.promise().state;
    auto& scheduler = RoutineScheduler::Current();
    // Release hands the coroutine frame to the scheduler, so the child's Routine object no longer
    // destroys it. The child's first step runs inside this call, before the parent is registered
    // as its waiter.
    started = scheduler.Launch(child.Release(), parentState->owner);
    if (started->finished) return false;  // the child ended in its first step: carry on at once
    parentState->wait = RoutineState::Wait::Routine;
    parentState->awaited = started;
    started->waiters.push_back(parentState->self);
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    // The state outlives the routine until Step erases it, so a successful lock alone does not
    // mean running.
    return state && !state->finished;
}

namespace {
// Launch sets the promise's pointer before the first step, so it is valid whenever an awaiter
// runs.
RoutineState& StateOf(Routine::Handle waiter) { return *waiter.promise().state; }
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    auto awaited = state_.lock();
    RoutineState& self = StateOf(waiter);
    self.wait = RoutineState::Wait::Routine;
    self.awaited = awaited;
    if (awaited) awaited->waiters.push_back(self.self);
}

void NextFrame::await_suspend(Routine::Handle waiter) const {
    RoutineState& self = StateOf(waiter);
    self.wait = RoutineState::Wait::Frame;
    // Ready asks for a later frame than this one: a wait begun in frame 7 ends in frame 8 at the
    // earliest.
    self.waitFrame = RoutineScheduler::Current().time().frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle waiter) const {
    RoutineState& self = StateOf(waiter);
    const Time& t = RoutineScheduler::Current().time();
    self.wait = RoutineState::Wait::Seconds;
    self.space = space;
    self.waitFrame = t.frameCount;
    // A deadline on the chosen clock: at scaled time 10, a wait of 1.5 is due at 11.5. Even a wait
    // of 0 lasts until the next frame, because waitFrame is checked too.
    self.resumeAt = (space == TimeSpace::Scaled ? t.time : t.unscaledTime) + seconds;
}

void WaitUntil::await_suspend(Routine::Handle waiter) const {
    RoutineState& self = StateOf(waiter);
    self.wait = RoutineState::Wait::Until;
    self.until = condition;
}

RoutineScheduler::~RoutineScheduler() {
    // Finish clears the handle after destroying the frame, so only routines still suspended are
    // destroyed here.
    for (auto& state : routines_)
        if (state->handle) state->handle.destroy();
}

RoutineScheduler& RoutineScheduler::Current() { return Engine::Get().routines(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("Cannot start a routine on inactive component " + std::string(owner.TypeName()));
        // The body has not run yet, and the unreleased routine parameter destroys its frame on
        // return.
        return {};
    }
    return RoutineHandle(Launch(routine.Release(), Ref<Component>(&owner)));
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Routine::Handle handle, const Ref<Component>& owner) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    state->self = state;
    handle.promise().state = state.get();
    // Listed before the first step runs, so that StopAll can find the routine even from inside
    // that step.
    routines_.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // The old wait is cleared before resuming because the step may set a new one; clearing
    // afterwards would erase it.
    state->wait = RoutineState::Wait::None;
    state->awaited.reset();
    state->until = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // The frame stays suspended at its end, which is what allows done() to be read here. Ending
    // wins over a stop request made during the same step, so waiters then resume at once.
    if (state->handle.done())
        Finish(state, true);
    else if (state->stopRequested)
        Finish(state, false);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, bool resumeWaiters) {
    if (state->finished) return;
    // Set before the frame is destroyed, since destructors of the routine's locals may call back
    // into the scheduler and must find it finished.
    state->finished = true;
    state->handle.destroy();
    state->handle = {};
    auto waiters = std::move(state->waiters);
    if (!resumeWaiters) return;  // stopped: waiters notice in the next routine phase
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        // The waiter may have ended or moved on to another wait since it registered; it resumes
        // only if it still waits for this routine.
        if (waiter && !waiter->finished && !waiter->running && waiter->awaited == state) Resume(waiter);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished) return;
    // A frame cannot be destroyed while its code is executing, so a running routine is only
    // marked, and Resume finishes it at its next suspension.
    if (state->running)
        state->stopRequested = true;
    else
        Finish(state, false);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // A copy of the pointer, as the list can grow and reallocate while an entry is being
        // handled.
        auto state = routines_[i];
        if (state->finished || state->owner.Id() != owner.Id()) continue;
        if (state->running)
            state->stopRequested = true;
        else
            Finish(state, false);
    }
}

bool RoutineScheduler::Ready(const RoutineState& state) const {
    switch (state.wait) {
        case RoutineState::Wait::None:
            return false;
        case RoutineState::Wait::Frame:
            return time_.frameCount > state.waitFrame;
        case RoutineState::Wait::Seconds: {
            double now = state.space == TimeSpace::Scaled ? time_.time : time_.unscaledTime;
            // Both tests matter: the deadline on its clock, and a frame later than the one in
            // which the wait began.
            return time_.frameCount > state.waitFrame && now >= state.resumeAt;
        }
        case RoutineState::Wait::Routine:
            return !state.awaited || state.awaited->finished;
        case RoutineState::Wait::Until:
            return state.until && state.until();
    }
    return false;
}

void RoutineScheduler::Step() {
    // Routines started during this phase wait for the next frame: only those present now are visited.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        if (state->finished || state->running || !Ready(*state)) continue;
        Component* owner = state->owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            Finish(state, false);
            continue;
        }
        Resume(state);
    }
    // Erasing only after the loop keeps the indices above stable.
    std::erase_if(routines_, [](auto& s) { return s->finished; });
}

double RoutineScheduler::SecondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto& state : routines_) {
        if (state->finished) continue;
        switch (state->wait) {
            case RoutineState::Wait::None:
            case RoutineState::Wait::Routine:
                break;  // resumed by the routine it waits for
            case RoutineState::Wait::Frame:
            case RoutineState::Wait::Until:
                return 0;
            case RoutineState::Wait::Seconds:
                // Converts to real seconds: a scaled wait with 2 seconds left at timeScale 0.5 is
                // due in 4. At timeScale 0 the scaled clock stands still, so such a wait adds
                // nothing.
                if (state->space == TimeSpace::Unscaled)
                    due = std::min(due, state->resumeAt - time_.unscaledTime);
                else if (time_.timeScale > 0)
                    due = std::min(due, (state->resumeAt - time_.time) / time_.timeScale);
                break;
        }
    }
    return std::max(0.0, due);
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace engine

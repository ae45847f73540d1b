/*
 * Owns coroutine frames and turns whatever a routine awaits into a condition for the frame loop to
 * poll. Each wait goes through Until, which stores the condition and the current phase number in
 * the promise.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Rethrows to learn the exception's type. Once it is logged the coroutine reaches its final
// suspend point and counts as finished.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Exception in a routine of " + RoutineRunner::OwnerName(owner) + ": " + error.what());
    } catch (...) {
        Log::Error("Exception in a routine of " + RoutineRunner::OwnerName(owner) + ": unknown exception");
    }
}

Routine::Wait Routine::promise_type::Until(std::function<bool()> condition) {
    ready = std::move(condition);
    waitedInPhase = Engine::Exists() ? Engine::Get().Routines().Phase() : 0;
    return {};
}

Routine::Wait Routine::promise_type::await_transform(WaitForSeconds wait) {
    double until = (Engine::Exists() ? Engine::Get().Time() : 0) + wait.seconds;
    // The tiny margin keeps rounding in the frame time from delaying the routine by a frame.
    return Until([until] { return !Engine::Exists() || Engine::Get().Time() + 1e-9 >= until; });
}

Routine::Wait Routine::promise_type::await_transform(NextFrame) {
    return Until([] { return true; });
}

Routine::Wait Routine::promise_type::await_transform(Routine&& child) {
    auto* component = static_cast<Component*>(Object::Lookup(owner));
    // With the owner gone the child is never started, and its frame is freed with the Routine
    // object.
    if (component == nullptr) return Until([] { return true; });
    RoutineRef started = component->StartRoutine(std::move(child));
    return Until([started] { return !Engine::Exists() || !Engine::Get().Routines().IsRunning(started); });
}

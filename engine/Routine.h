#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

class Component;

// `co_await WaitForSeconds{s}`: resumes in the first routine phase whose frame time is at least `s`
// seconds after the wait began (never in the phase that began it).
struct WaitForSeconds {
    double seconds = 0;
};

// `co_await NextFrame{}`: resumes in the next routine phase.
struct NextFrame {};

// Anything with `bool IsDone() const` can be awaited (a web request, for one): the routine resumes in the
// first routine phase where IsDone() is true.
template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// The return type of a routine, a C++20 coroutine run by the frame loop on behalf of a component:
//     Routine ShowScore() { ...; co_await WaitForSeconds{0.5}; ... }
//     StartRoutine(ShowScore());
// A routine does nothing until started; it then runs at once up to its first co_await. It ends when its
// body returns, when it is stopped, or when its component is destroyed. It keeps running while its
// component is disabled or its node inactive, so that an answer it waits for is never dropped.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiter every co_await of a routine turns into: suspend, and let the frame loop poll `ready`.
    struct Wait {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::function<bool()> ready;  // polled in each routine phase after the one the routine waited in
        uint64_t waitedInPhase = 0;
        ObjectId owner;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Wait await_transform(WaitForSeconds wait);
        Wait await_transform(NextFrame);
        // Waits for a routine started on the same component.
        Wait await_transform(Routine&& child);
        template <Completable T>
        Wait await_transform(std::shared_ptr<T> object) {
            return Until([object] { return object && object->IsDone(); });
        }
        template <Completable T>
        Wait await_transform(T& object) {
            return Until([&object] { return object.IsDone(); });
        }
        template <Completable T>
        requires(!std::is_lvalue_reference_v<T>) Wait await_transform(T&& object) {
            auto kept = std::make_shared<std::decay_t<T>>(std::move(object));
            return Until([kept] { return kept->IsDone(); });
        }

        Wait Until(std::function<bool()> condition);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the frame loop (empty afterwards).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started routine; stays valid to pass to StopRoutine after the routine has ended.
struct RoutineRef {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

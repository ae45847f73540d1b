#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class Component;

// The engine's list of running routines. Game code uses Component::StartRoutine and StopRoutine.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Registers `routine` for `owner` and runs it up to its first co_await.
    RoutineRef Start(Component& owner, Routine routine);
    // Ends the routine at its current co_await (its frame is freed at the end of the frame).
    void Stop(RoutineRef routine);
    // Ends every routine of the component with identity `owner`.
    void StopAll(ObjectId owner);
    // True while the routine has neither finished nor been stopped.
    bool IsRunning(RoutineRef routine) const;
    // Resumes every routine whose wait is over; routines started during the phase wait for the next one.
    void RunPhase();
    // Frees the frames of finished and stopped routines.
    void Collect();
    // The routine phase in progress or last run; routines that wait record it.
    uint64_t Phase() const { return phase_; }
    size_t Count() const { return entries_.size(); }
    // Frees every routine frame without resuming it (engine teardown).
    void Clear();
    // The owner of a routine as messages name it: its type and node, or "a destroyed component".
    static std::string OwnerName(ObjectId owner);

private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    void Resume(Entry& entry);
    Entry* FindEntry(uint64_t id);

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t phase_ = 0;
};

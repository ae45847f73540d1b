/*
 * Keeps started coroutines in a list and resumes them phase by phase. Start runs a routine to its
 * first wait, RunPhase polls the stored conditions, and Stop only sets a flag; Collect later
 * destroys the frames. Entries are allocated singly, so a pointer to one survives growth of the
 * list when a resumed routine starts another.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

std::string RoutineRunner::OwnerName(ObjectId owner) {
    auto* component = static_cast<Component*>(Object::Lookup(owner));
    if (component == nullptr) return "a destroyed component";
    std::string name = component->TypeName();
    if (NodeRef node = component->GetNode()) name += " on " + node->Path();
    return name;
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

void RoutineRunner::Clear() {
    // Emptied first, because destroying a frame runs destructors that may call back into this
    // runner.
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    for (auto& entry : entries) {
        // A coroutine may be destroyed only while suspended, so one that is executing is skipped.
        if (entry->handle && !entry->running) entry->handle.destroy();
    }
}

RoutineRef RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Set before the first resume, since awaiting a child and logging an exception both look up
    // the owner.
    handle.promise().owner = owner.Id();
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner.Id();
    entry->handle = handle;
    Entry* raw = entry.get();
    RoutineRef ref{raw->id};
    entries_.push_back(std::move(entry));
    Resume(*raw);
    return ref;
}

RoutineRunner::Entry* RoutineRunner::FindEntry(uint64_t id) {
    for (auto& entry : entries_) {
        if (entry->id == id) return entry.get();
    }
    return nullptr;
}

void RoutineRunner::Resume(Entry& entry) {
    entry.running = true;
    entry.handle.promise().ready = nullptr;
    entry.handle.resume();  // exceptions end up in unhandled_exception
    entry.running = false;
    // A routine that stopped itself has its flag set already; it still ran on to its next co_await
    // or its end.
    if (entry.handle.done()) entry.stopped = true;
}

void RoutineRunner::Stop(RoutineRef routine) {
    if (Entry* entry = FindEntry(routine.id)) entry->stopped = true;
}

void RoutineRunner::StopAll(ObjectId owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) entry->stopped = true;
    }
}

// Ids are not reused, so one no longer in the list belongs to a routine that has been collected.
bool RoutineRunner::IsRunning(RoutineRef routine) const {
    for (const auto& entry : entries_) {
        if (entry->id == routine.id) return !entry->stopped;
    }
    return false;
}

void RoutineRunner::RunPhase() {
    ++phase_;
    // By id: routines started while this phase runs are not resumed until the next phase.
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& entry : entries_)
        ids.push_back(entry->id);
    for (uint64_t id : ids) {
        // Looked up afresh each time, because a routine resumed earlier in this loop may have
        // changed the list.
        Entry* entry = FindEntry(id);
        if (entry == nullptr || entry->stopped || entry->running) continue;
        if (Object::Lookup(entry->owner) == nullptr) {
            entry->stopped = true;
            continue;
        }
        Routine::promise_type& promise = entry->handle.promise();
        // A wait begun in phase 5 carries 5, so it is passed over in phase 5 and first polled in
        // phase 6.
        if (promise.waitedInPhase >= phase_) continue;
        bool ready = true;
        if (promise.ready) {
            try {
                ready = promise.ready();
            } catch (const std::exception& error) {
                Log::Error("Exception while a routine of " + OwnerName(entry->owner) +
                           " waited: " + error.what());
                entry->stopped = true;
                continue;
            }
        }
        if (ready) Resume(*entry);
    }
}

void RoutineRunner::Collect() {
    std::vector<std::unique_ptr<Entry>> finished;
    // The stable form preserves starting order, which is also the order of resuming.
    auto keep = std::stable_partition(
        entries_.begin(), entries_.end(),
        [](const std::unique_ptr<Entry>& entry) { return !entry->stopped || entry->running; });
    for (auto it = keep; it != entries_.end(); ++it)
        finished.push_back(std::move(*it));
    entries_.erase(keep, entries_.end());
    for (auto& entry : finished)
        entry->handle.destroy();
}

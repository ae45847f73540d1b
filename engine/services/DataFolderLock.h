#pragma once

#include <string>

// The lock that makes one running copy of the game the only writer of the user's data folder.
//
// Two copies on one folder would each save over the other's progress: the preferences store is
// locked only for the moment of a write, so a second copy would open it as usual, and an hour of play
// in one copy would be put back by the other's next autosave. The program takes this lock when it
// starts and holds it until it ends (the system lets go of it when the process ends in any way, a
// crash included); a copy that finds it taken opens the store read-only and saves nothing.
//
// Process-wide state. A process that never calls Take (the tests, the tools) is not refused anything.
class DataFolderLock {
public:
    enum class State {
        NotTaken,  // Take was not called
        Held,      // this process holds the lock
        Refused,   // another running copy holds it
        Unknown,   // the folder cannot be locked (a file system without locks): the copy runs unlocked
    };

    // Takes the lock of `folder` (created when missing) for the rest of the process, through a lock
    // file in it; a process holds at most one folder's lock, and a second call for another folder
    // lets go of the first. Never blocks: a lock held by another copy is Refused at once.
    static State Take(const std::string& folder);
    // What the last Take found; NotTaken before the first one.
    static State Current();
    // Whether another running copy holds the lock: this copy must write nothing into the folder.
    static bool Refused() { return Current() == State::Refused; }
    // Lets go of the lock (tests; the program keeps it until it ends).
    static void Release();

    // The lock file's name inside the folder.
    static constexpr const char* FileName = "velmora.lock";
};

/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open, because
 * closing it gives the lock up. Take records its outcome in one static Lock, which Current reads
 * without touching the file system. Release closes the descriptor and resets the record to
 * NotTaken.
 */
#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// fd is 0 or more exactly while state is Held; the other states keep no descriptor open.
struct Lock {
    int fd = -1;
    DataFolderLock::State state = DataFolderLock::State::NotTaken;
};

Lock& TheLock() {
    static Lock lock;
    return lock;
}

}  // namespace

DataFolderLock::State DataFolderLock::Take(const std::string& folder) {
    // Needed even for the same folder: flock belongs to the open file, so a second open would
    // collide with this process's own lock and read as Refused.
    Release();
    Lock& lock = TheLock();
    if (!Paths::EnsureDir(folder)) {
        Log::Error("The data folder " + folder + " cannot be made, so it is not locked");
        lock.state = State::Unknown;
        return lock.state;
    }
    const std::string path = folder + "/" + FileName;
    // The file itself holds nothing: the lock lives with the open file, and ends with the process.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("The lock file " + path + " cannot be opened: " + std::strerror(errno) +
                   "; another copy of the game would not be noticed");
        lock.state = State::Unknown;
        return lock.state;
    }
    int rc;
    do {
        // LOCK_NB turns a lock held elsewhere into EWOULDBLOCK instead of a wait; a call
        // interrupted by a signal is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        lock.fd = fd;
        lock.state = State::Held;
        return lock.state;
    }
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        Log::Error("Another copy of the game is running on the data folder " + folder +
                   "; this copy saves nothing");
        lock.state = State::Refused;
    } else {
        Log::Error("The data folder " + folder + " cannot be locked: " + std::strerror(error) +
                   "; another copy of the game would not be noticed");
        lock.state = State::Unknown;
    }
    return lock.state;
}

DataFolderLock::State DataFolderLock::Current() {
    return TheLock().state;
}

void DataFolderLock::Release() {
    Lock& lock = TheLock();
    if (lock.fd >= 0) ::close(lock.fd);
    lock.fd = -1;
    lock.state = State::NotTaken;
}

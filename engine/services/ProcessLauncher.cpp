/*
 * Starts helper programs without waiting for them and reports later which ones failed. Launch
 * records each child, ReapFinished drops the ended ones and queues the callbacks of those that
 * failed, and only Poll runs that queue. A failure noticed during a launch therefore waits for the
 * next Poll.
 */
#include "engine/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

extern char** environ;

namespace {

std::shared_ptr<ProcessLauncher>& Installed() {
    static std::shared_ptr<ProcessLauncher> launcher;
    return launcher;
}

}  // namespace

ProcessLauncher& ProcessLauncher::Current() {
    static SpawnLauncher spawn;
    std::shared_ptr<ProcessLauncher>& installed = Installed();
    return installed ? *installed : spawn;
}

void ProcessLauncher::Install(std::shared_ptr<ProcessLauncher> launcher) {
    Installed() = std::move(launcher);
}

SpawnLauncher::~SpawnLauncher() {
    // Callbacks queued here are dropped with the launcher, as no Poll follows.
    ReapFinished();
}

bool SpawnLauncher::Launch(const std::string& program, const std::vector<std::string>& arguments,
                           Failed failed) {
    ReapFinished();
    std::vector<char*> argv;
    // The array borrows the strings' own buffers, which outlive the spawn call. By convention the
    // first entry is the program's name, and a null pointer must end the list.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    int result = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so the message comes from the result and not
    // from errno.
    if (result != 0) {
        Log::Error("Cannot start " + program + ": " + std::strerror(result));
        return false;
    }
    children_.push_back({child, std::move(failed)});
    return true;
}

void SpawnLauncher::Poll() {
    ReapFinished();
    // Taken out first: a callback may launch again.
    std::vector<Failed> failures = std::move(failures_);
    failures_.clear();
    for (const Failed& failed : failures)
        failed();
}

void SpawnLauncher::ReapFinished() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [this](Child& child) {
                                       int status = 0;
                                       // WNOHANG gives 0 for a child that still runs, which keeps
                                       // it in the list. One that can no longer be waited for is
                                       // dropped without its callback.
                                       pid_t result = waitpid(child.pid, &status, WNOHANG);
                                       if (result == child.pid) {
                                           // An exit status of 1 or a death by signal both count
                                           // as failure.
                                           const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                                           if (!ok && child.failed)
                                               failures_.push_back(std::move(child.failed));
                                           return true;
                                       }
                                       // Not ours to wait for any more.
                                       return result < 0 && errno == ECHILD;
                                   }),
                    children_.end());
}

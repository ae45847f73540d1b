#pragma once

#include <sys/types.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Starts helper programs (the browser opener). Tests install a fake that records what it was asked.
class ProcessLauncher {
public:
    // Told, on the main thread, that a started program ended with a failure.
    using Failed = std::function<void()>;

    virtual ~ProcessLauncher() = default;
    // Starts `program` (looked up in PATH) with `arguments` as its arguments, each passed as it is and
    // never through a shell, without waiting for it. False, with a log line, when it cannot start
    // (`failed` is not run then). When the program later ends with a failure (an exit status other than
    // 0, or a signal), a Poll() runs `failed`, when given.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments,
                        Failed failed) = 0;
    // Collects the programs that have ended and runs the `failed` of each one that failed. The engine
    // calls it once a frame.
    virtual void Poll() {}

    // The installed launcher: the posix_spawn one unless a test installed another.
    static ProcessLauncher& Current();
    // Installs `launcher`; an empty pointer returns to the posix_spawn one.
    static void Install(std::shared_ptr<ProcessLauncher> launcher);
};

// Starts programs with posix_spawnp in a session of their own, so that a browser started by the game
// outlives it. Finished children are collected by Poll() and on later launches (their failures told at
// the next Poll()), and when the launcher goes away, without ever waiting for one that still runs.
class SpawnLauncher : public ProcessLauncher {
public:
    SpawnLauncher() = default;
    ~SpawnLauncher() override;
    SpawnLauncher(const SpawnLauncher&) = delete;
    SpawnLauncher& operator=(const SpawnLauncher&) = delete;

    bool Launch(const std::string& program, const std::vector<std::string>& arguments,
                Failed failed) override;
    void Poll() override;

private:
    struct Child {
        pid_t pid;
        Failed failed;
    };
    // Forgets the children that have ended, keeping the `failed` of those that failed for Poll().
    void ReapFinished();

    std::vector<Child> children_;
    std::vector<Failed> failures_;  // of children that failed, not yet told
};

#pragma once

#include <sys/types.h>
#include <memory>
#include <string>
#include <vector>

// Starts helper programs (the browser opener). Tests install a fake that records what it was asked.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts `program` (looked up in PATH) with `arguments` as its arguments, each passed as it is and
    // never through a shell, without waiting for it. False, with a log line, when it cannot start.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // The installed launcher: the posix_spawn one unless a test installed another.
    static ProcessLauncher& Current();
    // Installs `launcher`; an empty pointer returns to the posix_spawn one.
    static void Install(std::shared_ptr<ProcessLauncher> launcher);
};

// Starts programs with posix_spawnp in a session of their own, so that a browser started by the game
// outlives it. Finished children are collected on later launches and when the launcher goes away,
// without ever waiting for one that still runs.
class SpawnLauncher : public ProcessLauncher {
public:
    SpawnLauncher() = default;
    ~SpawnLauncher() override;
    SpawnLauncher(const SpawnLauncher&) = delete;
    SpawnLauncher& operator=(const SpawnLauncher&) = delete;

    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;

private:
    void ReapFinished();

    std::vector<pid_t> children_;
};

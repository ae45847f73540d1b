#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/ProcessLauncher.h"

// A launcher that starts nothing and records every program and its arguments.
class FakeLauncher : public ProcessLauncher {
public:
    struct Launched {
        std::string program;
        std::vector<std::string> arguments;
    };

    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override {
        launched.push_back({program, arguments});
        return succeeds;
    }

    std::vector<Launched> launched;
    // What Launch answers.
    bool succeeds = true;
};

// Installs a FakeLauncher for one test's lifetime.
class ScopedLauncher {
public:
    ScopedLauncher() : launcher(std::make_shared<FakeLauncher>()) { ProcessLauncher::Install(launcher); }
    ~ScopedLauncher() { ProcessLauncher::Install(nullptr); }
    ScopedLauncher(const ScopedLauncher&) = delete;
    ScopedLauncher& operator=(const ScopedLauncher&) = delete;

    std::shared_ptr<FakeLauncher> launcher;
};

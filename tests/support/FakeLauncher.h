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
        Failed failed;
    };

    bool Launch(const std::string& program, const std::vector<std::string>& arguments,
                Failed failed) override {
        // A program that did not start never tells of its end.
        launched.push_back({program, arguments, succeeds ? std::move(failed) : nullptr});
        return succeeds;
    }
    // With `endsWithFailure`, every program started tells of its failure at the next Poll, once.
    void Poll() override {
        if (!endsWithFailure) return;
        for (Launched& program : launched) {
            Failed failed = std::move(program.failed);
            program.failed = nullptr;
            if (failed) failed();
        }
    }

    std::vector<Launched> launched;
    // What Launch answers.
    bool succeeds = true;
    // Whether the programs started end with a failure (as xdg-open does without a browser).
    bool endsWithFailure = false;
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

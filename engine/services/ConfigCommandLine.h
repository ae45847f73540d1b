#pragma once

#include <string>
#include <vector>

#include "engine/services/Config.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

// The command-line side of the configuration: registers an option for every setting (and --config)
// on the program's CLI11 parser, which may hold the program's own options too. After parsing,
// Resolve() gives the defaults, overridden by the configuration file, overridden by the options given.
class ConfigCommandLine {
public:
    // Adds the options to `app`; `app` must outlive this object's Resolve().
    explicit ConfigCommandLine(CLI::App& app);
    // The parser keeps the addresses of this object's members.
    ConfigCommandLine(const ConfigCommandLine&) = delete;
    ConfigCommandLine& operator=(const ConfigCommandLine&) = delete;

    // The configuration after parsing. Problems in the file are logged with their lines and listed
    // in `problems` when it is given.
    Config Resolve(std::vector<std::string>* problems = nullptr) const;
    // Only the options that were given, applied over `config`.
    void ApplyTo(Config& config) const;
    // The configuration file to read: --config, else Config::DefaultPath().
    std::string ConfigPath() const;

private:
    struct TextOption {
        CLI::Option* option;
        std::string value;
        std::string Config::*field;
        bool slash;
    };
    struct SecondsOption {
        CLI::Option* option;
        double value;
        double Config::*field;
    };
    struct IntOption {
        CLI::Option* option;
        int value;
        int WindowConfig::*field;
    };

    CLI::Option* configOption_ = nullptr;
    std::string configPath_;
    std::vector<TextOption> texts_;
    std::vector<SecondsOption> seconds_;
    std::vector<IntOption> ints_;
    CLI::Option* fixedDtOption_ = nullptr;
    double fixedDt_ = 0;
    int fullScreen_ = 0;  // > 0 --fullscreen, < 0 --windowed, 0 not given
    int vsync_ = 0;       // > 0 --vsync, < 0 --no-vsync, 0 not given
};

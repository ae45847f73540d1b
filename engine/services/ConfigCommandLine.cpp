/*
 * Offers the configuration's settings as command-line options and lays the given ones over the
 * file's values. The constructor registers the options on a CLI11 app, which writes the parsed
 * values into members of this object, so the object must stay in place until parsing is done.
 * After the parse, Resolve starts from the defaults, reads the file and lets ApplyTo overwrite the
 * fields whose options were given.
 */
#include "engine/services/ConfigCommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iterator>

namespace {

// CLI11 runs checks on the text given: an empty answer accepts it.
CLI::Validator Checked(std::string (*check)(const std::string&), const std::string& name) {
    return CLI::Validator([check](std::string& value) { return check(value); }, "", name);
}

CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            double seconds = 0;
            // CLI11 hands a check the raw text, so the number is converted here before its range
            // can be tested. The limits are those of the file's time-outs, and nan fails the
            // negated test.
            if (!CLI::detail::lexical_cast(value, seconds) ||
                !(seconds > 0 && seconds <= Config::MaxTimeoutSeconds)) {
                return "must be more than 0 and at most 86400 seconds";
            }
            return "";
        },
        "SECONDS", "seconds");
}

}  // namespace

ConfigCommandLine::ConfigCommandLine(CLI::App& app) {
    configOption_ = app.add_option("--config", configPath_,
                                   "Configuration file (default: " + Config::DefaultPath() + ")");

    struct TextFlag {
        const char* flag;
        const char* help;
        std::string Config::*field;
        std::string (*check)(const std::string&);
        bool slash;
    };
    // The checks are the ones config.toml uses, so both sources accept the same values. The
    // wiki_name and test_mode_code settings have no option here.
    const TextFlag textFlags[] = {
        {"--time-server",
         "What measures the time away: \"local\" (the default) for this computer's clock, or the base "
         "address of a time server",
         &Config::TimeServerUrl, Config::CheckTimeServer, true},
        {"--save-server", "Base address of the online-save server", &Config::SaveServerUrl,
         Config::CheckServerUrl, true},
        {"--points-server", "Base address of the other game's points server", &Config::PointsServerUrl,
         Config::CheckServerUrl, true},
        {"--game-code", "The 36-character game code sent to the save server", &Config::GameCode,
         Config::CheckGameCode, false},
        {"--support-mail", "Support mail address", &Config::SupportMail, Config::CheckMailAddress, false},
        {"--wiki-url", "Address of the wiki", &Config::WikiUrl, Config::CheckLinkUrl, false},
        {"--chat-url", "Address of the chat invitation", &Config::ChatUrl, Config::CheckLinkUrl, false},
        {"--other-games-url", "Address of the maker's other games", &Config::OtherGamesUrl,
         Config::CheckLinkUrl, false},
        {"--platform", "Kongregate, Steam or Android", &Config::Platform, Config::CheckPlatform, false},
        {"--android-user-id", "User id of the phone's game-services account", &Config::AndroidUserId,
         Config::CheckUserId, false},
    };
    // Reserved up front, here and below: the options keep pointers into these vectors.
    texts_.reserve(std::size(textFlags));
    for (const TextFlag& flag : textFlags) {
        // The entry goes into the vector before its option is made, because add_option binds to
        // entry.value where it lies; a local copy would be gone by the time the app parses.
        texts_.push_back({nullptr, "", flag.field, flag.slash});
        TextOption& entry = texts_.back();
        entry.option = app.add_option(flag.flag, entry.value, flag.help)->check(Checked(flag.check, "TEXT"));
    }

    struct SecondsFlag {
        const char* flag;
        const char* help;
        double Config::*field;
    };
    const SecondsFlag secondsFlags[] = {
        {"--connect-timeout", "Seconds allowed to connect to a server", &Config::ConnectTimeoutSeconds},
        {"--request-timeout", "Seconds allowed for a whole request", &Config::RequestTimeoutSeconds},
    };
    seconds_.reserve(std::size(secondsFlags));
    for (const SecondsFlag& flag : secondsFlags) {
        // A 0 left here never reaches the configuration, as ApplyTo copies the value only when the
        // option was given.
        seconds_.push_back({nullptr, 0, flag.field});
        SecondsOption& entry = seconds_.back();
        entry.option = app.add_option(flag.flag, entry.value, flag.help)->check(PositiveSeconds());
    }

    struct IntFlag {
        const char* flag;
        const char* help;
        int WindowConfig::*field;
    };
    const IntFlag intFlags[] = {
        {"--width", "Window width in pixels", &WindowConfig::Width},
        {"--height", "Window height in pixels", &WindowConfig::Height},
        {"--fps", "Target frame rate", &WindowConfig::TargetFrameRate},
    };
    ints_.reserve(std::size(intFlags));
    for (const IntFlag& flag : intFlags) {
        ints_.push_back({nullptr, 0, flag.field});
        IntOption& entry = ints_.back();
        // Both ends are included, as in the file's range for these settings.
        entry.option = app.add_option(flag.flag, entry.value, flag.help)->check(CLI::Range(1, 100000));
    }

    fixedDtOption_ = app.add_option("--fixed-dt", fixedDt_, "Seconds per fixed step")
                         ->check(CLI::Validator(
                             [](std::string& value) -> std::string {
                                 double seconds = 0;
                                 if (!CLI::detail::lexical_cast(value, seconds))
                                     return "must be a number of seconds";
                                 return Config::CheckFixedDeltaTime(seconds);
                             },
                             "SECONDS", "seconds"));
    // The "!" makes the second name count negatively, which gives ApplyTo three states: above 0 is
    // on, below 0 is off, and 0 means neither was given.
    app.add_flag("--fullscreen,!--windowed", fullScreen_, "Full screen, or a window");
    app.add_flag("--vsync,!--no-vsync", vsync_, "Wait for the display's vertical sync");
}

// Meaningful only after the app has parsed: count() is 0 before that.
std::string ConfigCommandLine::ConfigPath() const {
    return configOption_->count() > 0 ? configPath_ : Config::DefaultPath();
}

void ConfigCommandLine::ApplyTo(Config& config) const {
    for (const TextOption& entry : texts_) {
        // Whether the option was given decides, not its value, so "--time-server local" beats a
        // server named in the file although it only spells out the default.
        if (entry.option->count() > 0)
            config.*entry.field = entry.slash ? Config::WithTrailingSlash(entry.value) : entry.value;
    }
    for (const SecondsOption& entry : seconds_) {
        if (entry.option->count() > 0) config.*entry.field = entry.value;
    }
    for (const IntOption& entry : ints_) {
        if (entry.option->count() > 0) config.Window.*entry.field = entry.value;
    }
    if (fixedDtOption_->count() > 0) config.Window.FixedDeltaTime = fixedDt_;
    if (fullScreen_ != 0) config.Window.FullScreen = fullScreen_ > 0;
    if (vsync_ != 0) config.Window.VSync = vsync_ > 0;
}

// The order sets the precedence, the last writer winning: with width = 800 in the file and --width
// 1024 the result is 1024, without the option 800, and without both the default 1200. A bad file
// stops nothing: its problems replace the contents of `problems`, or are only logged when that is
// null. The result is returned, not installed.
Config ConfigCommandLine::Resolve(std::vector<std::string>* problems) const {
    Config config;
    std::vector<std::string> found = config.ReadFile(ConfigPath());
    if (problems != nullptr) *problems = std::move(found);
    ApplyTo(config);
    return config;
}

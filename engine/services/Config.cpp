/*
 * Fills a Config from TOML text and checks each value on the way. ReadFile loads the bytes,
 * ReadToml parses them and looks up each section and key in the Keys table, and the matching entry
 * tests the value's kind, runs its check and stores the result. A check answers with an empty text
 * for yes, or with a phrase that can follow the setting's name in a message. Reading changes only
 * the object it is called on; Install copies a configuration over the shared one that Current
 * returns.
 */
#include "engine/services/Config.h"

#include <toml++/toml.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Utf8.h"

namespace {

// Built with the defaults on first use. Install assigns into this one object, so a reference taken
// from Current earlier shows the new values as well.
Config& Installed() {
    static Config config;
    return config;
}

bool HasControlOrSpace(const std::string& value) {
    // Read as unsigned because a plain char may be signed: the bytes of a non-ASCII character
    // would then be negative and count as below the space.
    for (unsigned char c : value) {
        if (c <= ' ' || c == 0x7f) return true;
    }
    return false;
}

bool StartsWithNoCase(const std::string& value, const std::string& prefix) {
    if (value.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != prefix[i]) return false;
    }
    return true;
}

std::string CheckWebAddress(const std::string& value) {
    size_t rest = 0;
    if (StartsWithNoCase(value, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(value, "http://")) {
        rest = 7;
    } else {
        return "must be an http:// or https:// address";
    }
    if (HasControlOrSpace(value)) return "must not contain spaces or control characters";
    if (rest >= value.size() || value[rest] == '/') return "must name a host";
    return "";
}

// One key of config.toml: its kind and how to check and store a value of that kind.
struct Setting {
    const char* section;
    const char* name;
    // Returns the empty text after storing the value, or the problem, with the configuration left
    // as it was.
    std::function<std::string(Config&, const toml::node&)> apply;
};

// The check sees the text as written; the slash is added only afterwards, to an accepted value.
std::function<std::string(Config&, const toml::node&)> Text(std::string Config::*field,
                                                            std::string (*check)(const std::string&),
                                                            bool slash = false) {
    return [field, check, slash](Config& config, const toml::node& node) -> std::string {
        const toml::value<std::string>* text = node.as_string();
        if (text == nullptr) return "must be a text in quotes";
        std::string value = text->get();
        std::string problem = check(value);
        if (!problem.empty()) return problem;
        config.*field = slash ? Config::WithTrailingSlash(value) : value;
        return "";
    };
}

std::function<std::string(Config&, const toml::node&)> Seconds(double Config::*field) {
    return [field](Config& config, const toml::node& node) -> std::string {
        std::optional<double> value = node.value<double>();
        if (!node.is_number() || !value) return "must be a number of seconds";
        // Written as a negated range because TOML can hold nan: each comparison with it is false,
        // so the negation refuses it. inf fails at the upper limit.
        if (!(*value > 0 && *value <= Config::MaxTimeoutSeconds))
            return "must be more than 0 and at most 86400 seconds";
        config.*field = *value;
        return "";
    };
}

std::function<std::string(Config&, const toml::node&)> WindowInt(int WindowConfig::*field) {
    return [field](Config& config, const toml::node& node) -> std::string {
        const toml::value<int64_t>* value = node.as_integer();
        if (value == nullptr) return "must be a whole number";
        // The range is tested on the 64-bit value, before the cast: a number too large for int
        // would be changed by the cast and might land inside the range.
        if (value->get() < 1 || value->get() > 100000) return "must be between 1 and 100000";
        config.Window.*field = static_cast<int>(value->get());
        return "";
    };
}

std::function<std::string(Config&, const toml::node&)> WindowBool(bool WindowConfig::*field) {
    return [field](Config& config, const toml::node& node) -> std::string {
        const toml::value<bool>* value = node.as_boolean();
        if (value == nullptr) return "must be true or false";
        config.Window.*field = value->get();
        return "";
    };
}

// Built once and never changed, so ReadToml may hold pointers to entries. A key missing from this
// table is reported as unknown, and each pair of section and name must be unique.
const std::vector<Setting>& Keys() {
    static const std::vector<Setting> keys = {
        {"servers", "time", Text(&Config::TimeServerUrl, Config::CheckTimeServer, true)},
        {"servers", "save", Text(&Config::SaveServerUrl, Config::CheckServerUrl, true)},
        {"servers", "points", Text(&Config::PointsServerUrl, Config::CheckServerUrl, true)},
        {"servers", "game_code", Text(&Config::GameCode, Config::CheckGameCode)},
        {"servers", "connect_timeout_seconds", Seconds(&Config::ConnectTimeoutSeconds)},
        {"servers", "request_timeout_seconds", Seconds(&Config::RequestTimeoutSeconds)},
        {"links", "support_mail", Text(&Config::SupportMail, Config::CheckMailAddress)},
        {"links", "wiki", Text(&Config::WikiUrl, Config::CheckLinkUrl)},
        {"links", "wiki_name", Text(&Config::WikiName, Config::CheckShortText)},
        {"links", "chat", Text(&Config::ChatUrl, Config::CheckLinkUrl)},
        {"links", "other_games", Text(&Config::OtherGamesUrl, Config::CheckLinkUrl)},
        {"game", "test_mode_code", Text(&Config::TestModeCode, Config::CheckShortText)},
        {"platform", "name", Text(&Config::Platform, Config::CheckPlatform)},
        {"platform", "android_user_id", Text(&Config::AndroidUserId, Config::CheckUserId)},
        {"window", "width", WindowInt(&WindowConfig::Width)},
        {"window", "height", WindowInt(&WindowConfig::Height)},
        {"window", "fullscreen", WindowBool(&WindowConfig::FullScreen)},
        {"window", "vsync", WindowBool(&WindowConfig::VSync)},
        {"window", "target_frame_rate", WindowInt(&WindowConfig::TargetFrameRate)},
        {"window", "fixed_dt",
         [](Config& config, const toml::node& node) -> std::string {
             std::optional<double> value = node.value<double>();
             if (!node.is_number() || !value) return "must be a number of seconds";
             std::string problem = Config::CheckFixedDeltaTime(*value);
             if (problem.empty()) config.Window.FixedDeltaTime = *value;
             return problem;
         }},
    };
    return keys;
}

std::string Where(const std::string& sourceName, const toml::source_region& source) {
    return sourceName + " line " + std::to_string(source.begin.line);
}

}  // namespace

const Config& Config::Current() {
    return Installed();
}

void Config::Install(const Config& config) {
    Installed() = config;
}

std::string Config::DefaultPath() {
    return Paths::ConfigDir() + "/config.toml";
}

std::vector<std::string> Config::ReadToml(std::string_view text, const std::string& sourceName) {
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& problem) {
        Log::Error(problem);
        problems.push_back(problem);
    };

    toml::table document;
    try {
        document = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        report(Where(sourceName, error.source()) + ", column " + std::to_string(error.source().begin.column) +
               ": " + std::string(error.description()) + "; the file is ignored and the defaults are used");
        return problems;
    }

    // Every value is checked on a copy first, so a bad value never leaves half a change behind.
    Config result = *this;
    for (const auto& [sectionName, sectionNode] : document) {
        std::string section(sectionName.str());
        const toml::table* table = sectionNode.as_table();
        // A key written above the first section header, such as width = 800, lands here: its node
        // is a number, not a table.
        if (table == nullptr) {
            report(Where(sourceName, sectionNode.source()) + ": \"" + section +
                   "\" is not a known section and is ignored");
            continue;
        }
        for (const auto& [keyName, node] : *table) {
            std::string name(keyName.str());
            const Setting* key = nullptr;
            for (const Setting& candidate : Keys()) {
                if (section == candidate.section && name == candidate.name) key = &candidate;
            }
            if (key == nullptr) {
                report(Where(sourceName, node.source()) + ": \"" + section + "." + name +
                       "\" is not a known setting and is ignored");
                continue;
            }
            // A refused value leaves `result` as it was for that key and the loop goes on, so the
            // other good values still take effect.
            std::string problem = key->apply(result, node);
            if (!problem.empty()) {
                report(Where(sourceName, node.source()) + ": " + section + "." + name + " " + problem +
                       "; the previous value is kept");
            }
        }
    }
    *this = result;
    return problems;
}

std::vector<std::string> Config::ReadFile(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        Log::Debug("No configuration file at " + path + "; the defaults are used");
        return {};
    }
    // A file that is there but cannot be read is a problem of its own, not a missing file.
    std::ifstream file(path, std::ios::binary);
    // On some systems a directory opens as a stream without an error, so it is tested for
    // separately.
    if (!file || std::filesystem::is_directory(path, code)) {
        std::string problem = path + " cannot be read; the defaults are used";
        Log::Error(problem);
        return {problem};
    }
    // An empty file gives an empty text, which is a valid document without keys and changes
    // nothing.
    std::ostringstream text;
    text << file.rdbuf();
    Log::Debug("Reading the configuration " + path);
    return ReadToml(text.str(), path);
}

// Request paths are appended to a base address; after a "?" or "#" they would fall into the query
// or the fragment.
std::string Config::CheckServerUrl(const std::string& value) {
    std::string problem = CheckWebAddress(value);
    if (problem.empty() && (value.find('?') != std::string::npos || value.find('#') != std::string::npos)) {
        problem = "must be a base address without \"?\" or \"#\"";
    }
    return problem;
}

// The clock word is compared exactly: "Local" goes on to the address check and gets its message,
// with the accepted word added as a hint.
std::string Config::CheckTimeServer(const std::string& value) {
    if (value == ComputerClock) return "";
    std::string problem = CheckServerUrl(value);
    return problem.empty() ? problem : problem + " (or \"" + ComputerClock + "\" for this computer's clock)";
}

std::string Config::CheckLinkUrl(const std::string& value) {
    return CheckWebAddress(value);
}

// Counts code points, not bytes, so a two-byte character is one of the 36.
std::string Config::CheckGameCode(const std::string& value) {
    if (Utf8::Count(value) != 36) return "must be 36 characters long";
    if (HasControlOrSpace(value)) return "must not contain spaces or control characters";
    return "";
}

std::string Config::CheckMailAddress(const std::string& value) {
    size_t at = value.find('@');
    // Exactly one "@", with something on both sides. For "name@", `at` is 4 and the size 5, so at
    // + 1 >= size refuses it.
    if (at == std::string::npos || at == 0 || at + 1 >= value.size() ||
        value.find('@', at + 1) != std::string::npos) {
        return "must be a mail address like name@example.org";
    }
    // Only plain address characters: the address goes into a "mailto:" link unescaped.
    for (unsigned char c : value) {
        // Characters such as "?", "&" and "%" have a meaning of their own in a link and would
        // change what it says.
        if (!(std::isalnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '+')) {
            return "must be a mail address like name@example.org";
        }
    }
    return "";
}

std::string Config::CheckPlatform(const std::string& value) {
    if (value == "Kongregate" || value == "Steam" || value == "Android") return "";
    return "must be \"Kongregate\", \"Steam\" or \"Android\"";
}

std::string Config::CheckShortText(const std::string& value) {
    // This keeps TestModeCode from being set to an empty text, which an empty entry would match.
    if (value.empty()) return "must not be empty";
    // size() counts bytes: 51 characters of two bytes each make 102 and are refused.
    if (value.size() > 100) return "must be at most 100 characters";
    for (unsigned char c : value) {
        if (c < ' ' || c == 0x7f) return "must not contain control characters";
    }
    return "";
}

// Empty is accepted here: it stands for having no account to sign in with.
std::string Config::CheckUserId(const std::string& value) {
    for (unsigned char c : value) {
        if (c < ' ' || c == 0x7f) return "must not contain control characters";
    }
    return "";
}

std::string Config::CheckFixedDeltaTime(double seconds) {
    // Negated so that nan is refused too.
    if (!(seconds >= Engine::MinFixedDeltaTime && seconds <= 1))
        return "must be at least 0.001 and at most 1 second";
    return "";
}

// Applying it twice changes nothing more. Without the test for ComputerClock, "local" would become
// "local/" and no longer be recognised as the clock.
std::string Config::WithTrailingSlash(const std::string& url) {
    if (url == ComputerClock) return url;
    return !url.empty() && url.back() == '/' ? url : url + "/";
}

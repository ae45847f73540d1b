/*
 * Builds folder paths from environment variables, falling back to the home folder or the source
 * tree. The environment is read again on each call, and only EnsureDir touches the disk.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string XdgDir(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths in these variables.
    if (value != nullptr && value[0] == '/') return std::string(value) + "/velmora";
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory, such as "./.config/velmora".
    std::string base = (home != nullptr && home[0] != '\0') ? home : ".";
    return base + "/" + fallbackBelowHome + "/velmora";
}

}  // namespace

std::string Paths::DataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}
std::string Paths::ConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}
std::string Paths::StateDir() {
    return XdgDir("XDG_STATE_HOME", ".local/state");
}

std::string Paths::ResourceDir() {
    const char* value = std::getenv("VELMORA_DATA_DIR");
    if (value != nullptr && value[0] != '\0') return value;
    return std::string(VELMORA_SOURCE_DIR) + "/data";
}

bool Paths::EnsureDir(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the error code and
    // this check decide instead.
    return !error && std::filesystem::is_directory(path, error);
}

#pragma once

#include <string>

// The folders the game reads and writes, after the XDG base directories.
// Every folder is returned without a trailing "/" and is not created here.
class Paths {
public:
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora: the preferences store and save files.
    static std::string DataDir();
    // $XDG_CONFIG_HOME/velmora, else ~/.config/velmora: config.toml.
    static std::string ConfigDir();
    // $XDG_STATE_HOME/velmora, else ~/.local/state/velmora: the log file.
    static std::string StateDir();
    // The game's own resources (data/ of the repository): $VELMORA_DATA_DIR when set, else the data
    // folder of the source tree the program was built from.
    static std::string ResourceDir();
    // Creates the folder and its parents; false when that fails.
    static bool EnsureDir(const std::string& path);
};

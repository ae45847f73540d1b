#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/Paths.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/RefusingServers.h"

// Starts the real `velmora` program built next to the tests, with its output in a private folder. Its
// configuration folder is a private one too, whose config.toml points every server at a refusing port
// on 127.0.0.1; a test with servers of its own sets env["XDG_CONFIG_HOME"] to a folder it fills.
struct ProgramRun {
    std::string folder;
    std::map<std::string, std::optional<std::string>> env;
    std::unique_ptr<ChildProcess> process;
    RefusingServers servers;

    ProgramRun() {
        folder = std::filesystem::temp_directory_path().string() + "/velmora-run-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) folder.clear();
        // SDL opens the desktop's message bus and leaves a little of it allocated at exit; that is the
        // library's, not the game's, so the leak check of sanitizer builds leaves it out.
        std::string suppressions = folder + "/lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\n";
        env["LSAN_OPTIONS"] = "suppressions=" + suppressions + ":print_suppressions=0";
        // No sound device is needed, and none is probed.
        env["SDL_AUDIODRIVER"] = "dummy";
        const char* data = std::getenv("VELMORA_DATA_DIR");
        env["VELMORA_DATA_DIR"] = data != nullptr ? std::string(data) : Paths::ResourceDir();
        std::filesystem::create_directories(folder + "/config/velmora");
        std::ofstream(folder + "/config/velmora/config.toml") << servers.ConfigToml();
        env["XDG_CONFIG_HOME"] = folder + "/config";
    }
    ~ProgramRun() {
        process.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    // Makes the run a player's installation of its own: data, state and cache folders below `folder`
    // (the save store in data/velmora), servers that refuse at once, and `configExtra` (more sections of
    // config.toml) after them.
    void AsPlayersInstallation(const std::string& configExtra = "") {
        env["XDG_DATA_HOME"] = folder + "/data";
        env["XDG_STATE_HOME"] = folder + "/state";
        env["XDG_CACHE_HOME"] = folder + "/cache";
        std::filesystem::create_directories(folder + "/data/velmora");
        std::ofstream(folder + "/config/velmora/config.toml") << servers.ConfigToml() << configExtra;
    }

    // The desktop store of a player's installation, and `game` stored in it as the autosave; false when
    // the store could not be written.
    std::string StorePath() const { return folder + "/data/velmora/" + SqlitePreferences::FileName; }
    bool InstallSave(GameState& game) const {
        SqlitePreferences store(StorePath());
        store.SetString(Storage::AutoSave, Storage::ToCompressedString(game));
        return store.Flush();
    }

    std::string StdoutPath() const { return folder + "/stdout.txt"; }
    std::string StderrPath() const { return folder + "/stderr.txt"; }
    std::string Stderr() const { return ReadWholeFile(StderrPath()); }

    // Starts `velmora` with `args`; false (with `error`) when it cannot be started.
    bool Start(const std::vector<std::string>& args, std::string& error) {
        ChildProcess::Options options;
        options.args = {VELMORA_PROGRAM};
        options.args.insert(options.args.end(), args.begin(), args.end());
        options.env = env;
        options.stdoutPath = StdoutPath();
        options.stderrPath = StderrPath();
        process = ChildProcess::Start(options, error);
        return process != nullptr;
    }
};

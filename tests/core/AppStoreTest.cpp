// Start-up on the real preferences store when its file is there but cannot be opened, or is no store
// at all. A file that may hold the player's game stays as it is, byte for byte, through a session that
// saves in every way it can and through the next start, which loads the game once the cause is gone;
// only a file that is plainly no store is moved aside, and kept as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/services/SessionSaves.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/FileFaults.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string SaveOf(const std::string& name) {
    GameState state;
    state.NewGame(Gender::Female, name, std::make_shared<Avatar>());
    return Storage::ToCompressedString(state);
}

// What lies at `path`: a file's bytes, or a folder's file names and their bytes.
std::string Snapshot(const std::string& path) {
    if (!fs::is_directory(path)) return Bytes(path);
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        all += entry.path().filename().string() + "=" + Bytes(entry.path().string()) + ";";
    return all;
}

// Everything the running game writes in a session, the autosave, the save at quit, the manual save and
// the scene it was in.
void PlayASession() {
    for (int i = 0; i < 4; ++i)
        App::SaveGameState();
    Storage::SaveGameState(*App::State, Storage::ManualSave);
    Preferences::SetString("LastScene", "Main");
    App::SaveGameState(true);
    Preferences::Flush();
}

}  // namespace

TEST(AppStore, AStoreThatIsThereButCannotBeOpenedStaysAsItIsAndTheNextStartLoadsIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;  // before the start
        bool wholeSession;  // the cause lasts the session (a file of another user), or the opening only
        bool setAside;      // plainly no store: moved aside, and a fresh store is started
    };
    auto mode = [](mode_t bits) { return [bits](const std::string& file) { ::chmod(file.c_str(), bits); }; };
    const Case cases[] = {
        {"this user may not read it", mode(0000), true, false},
        {"this user may not write it", mode(0444), true, false},
        {"too many files are open", [](const std::string&) {}, false, false},
        {"it is not a database",
         [](const std::string& file) { std::ofstream(file, std::ios::trunc) << "my notes, not a store\n"; },
         false, true},
        {"a folder stands in its place",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directories(file);
             std::ofstream(file + "/inside.txt") << "something of the player's";
         },
         false, true},
    };
    const std::string folder = Paths::DataDir() + "/store-faults";
    const std::string path = folder + "/" + SqlitePreferences::FileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            SqlitePreferences store(path);
            store.SetString(Storage::AutoSave, SaveOf("Ann"));
            ASSERT_TRUE(store.Flush());
        }
        c.spoil(path);
        const std::string before = Snapshot(path);

        // The session.
        ScopedGame game;
        LogCapture log;
        App::NewPlayerChoosesCook = true;
        std::shared_ptr<SqlitePreferences> store;
        {
            auto rights = std::make_unique<FileRightsEnforced>();
            {
                std::unique_ptr<FileDescriptorsExhausted> exhausted;
                if (std::string(c.name) == "too many files are open")
                    exhausted = std::make_unique<FileDescriptorsExhausted>();
                store = std::make_shared<SqlitePreferences>(path);
            }
            if (!c.wholeSession) rights.reset();
            Preferences::Install(store);
            App::Init(nullptr, 0);
            if (c.setAside) {
                // A fresh store: a first start, and the new player chooses a cook.
                EXPECT_TRUE(App::State->Player->Name().empty());
                EXPECT_TRUE(SessionSaves::Allowed());
                ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
                const std::string& told = UiMain::InfoDialogs.front().Text;
                EXPECT_NE(told.find(fs::path(store->SetAsidePath()).filename().string()), std::string::npos)
                    << told;
                EXPECT_NE(told.find("no save store"), std::string::npos) << told;
                App::State->NewGame(Gender::Female, "Bea", std::make_shared<Avatar>());
            } else {
                EXPECT_TRUE(store->LeftInPlace());
                EXPECT_TRUE(store->SetAsidePath().empty());
                EXPECT_FALSE(SessionSaves::Allowed());
                ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
                const std::string& told = UiMain::InfoDialogs.front().Text;
                EXPECT_NE(told.find("is there but could not be"), std::string::npos) << told;
                EXPECT_NE(told.find(path), std::string::npos) << told;
                EXPECT_NE(told.find("saves nothing"), std::string::npos) << told;
            }
            PlayASession();
            const std::string keptAt = c.setAside ? store->SetAsidePath() : path;
            store.reset();
            Preferences::Install(game.store);
            rights.reset();
            EXPECT_EQ(Snapshot(keptAt), before) << "after the session";
        }

        // The next start, once the player has mended the cause.
        ScopedGame::ResetStatics();
        if (!c.setAside) ::chmod(path.c_str(), 0644);
        store = std::make_shared<SqlitePreferences>(path);
        Preferences::Install(store);
        App::Init(nullptr, 0);
        EXPECT_EQ(App::State->Player->Name(), c.setAside ? "Bea" : "Ann");
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
        EXPECT_TRUE(SessionSaves::Allowed());
        std::vector<std::string> setAside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                setAside.push_back(entry.path().string());
        }
        ASSERT_EQ(setAside.size(), c.setAside ? 1u : 0u);
        EXPECT_EQ(Snapshot(c.setAside ? setAside[0] : path), before) << "after the next start";
        store.reset();
        Preferences::Install(game.store);
    }
    fs::remove_all(folder);
}

// A store file set aside as no store leaves the game a fresh store without an autosave until the game
// that runs is saved: a kill before the first autosave, or a player who closes the game in character
// selection, leaves none. Every next start is then a first start, and it must tell of the set-aside
// file and where it lies, as the start that set it aside did, until a game is saved.
TEST(AppStore, AStoreFileSetAsideIsToldOfAtEveryStartThatFindsNoSaveUntilAGameIsSaved) {
    const std::string folder = Paths::DataDir() + "/store-set-aside";
    const std::string path = folder + "/" + SqlitePreferences::FileName;
    const std::string notes = "my notes, not a store\n";
    // The start that sets the file aside: the new player chooses a cook, the store's notice says where
    // the file went, and nothing else is told.
    auto firstStart = [&](std::string& why) {
        auto store = std::make_shared<SqlitePreferences>(path);
        Preferences::Install(store);
        App::NewPlayerChoosesCook = true;
        App::Init(nullptr, 0);
        if (store->SetAsidePath().empty()) why = "nothing was set aside";
        if (!App::State->Player->Name().empty()) why = "a game started";
        if (UiMain::InfoDialogs.size() != 1 || UiMain::InfoDialogs.front().Header != "Saved data")
            why = "not told once by the store's notice";
        return store;
    };
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed before the first autosave" : "closed in character selection");
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(path, std::ios::binary) << notes;
        ScopedGame game;
        LogCapture log;
        if (killed) {
            // The store stays installed, and open, until the kill.
            const std::optional<char> started = RunUntilKilled([&] {
                std::string why;
                firstStart(why);
                return static_cast<char>(why.empty() ? 0 : 1);
            });
            ASSERT_TRUE(started) << "the child was not killed after its first start";
            EXPECT_EQ(*started, 0) << "the first start in the child";
        } else {
            std::string why;
            std::shared_ptr<SqlitePreferences> store = firstStart(why);
            EXPECT_EQ(why, "");
            for (int i = 0; i < 3; ++i)
                App::SaveGameState();
            App::SaveGameState(true);  // the quit
            store.reset();
            Preferences::Install(game.store);
        }
        std::vector<std::string> setAside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(SqlitePreferences::SetAsideInfix) != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                setAside.push_back(entry.path().string());
        }
        ASSERT_EQ(setAside.size(), 1u);

        for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE("start " + std::to_string(again + 2));
            ScopedGame::ResetStatics();
            App::NewPlayerChoosesCook = true;
            auto store = std::make_shared<SqlitePreferences>(path);
            Preferences::Install(store);
            App::Init(nullptr, 0);
            EXPECT_TRUE(store->SetAsidePath().empty()) << "the fresh store is a store";
            EXPECT_TRUE(App::State->Player->Name().empty()) << "a first start";
            ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
            EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Earlier saves kept");
            EXPECT_TRUE(UiMain::InfoDialogs.front().KeepOnReplace);
            const std::string& told = UiMain::InfoDialogs.front().Text;
            EXPECT_NE(told.find("\"" + setAside[0] + "\""), std::string::npos) << told;
            EXPECT_NE(told.find("nothing of them was deleted"), std::string::npos) << told;
            EXPECT_EQ(Bytes(setAside[0]), notes) << "kept as it was";
            if (again == 1) App::State->NewGame(Gender::Female, "Bea", std::make_shared<Avatar>());
            App::SaveGameState(true);
            store.reset();
            Preferences::Install(game.store);
        }

        // Once a game is saved, a start loads it and tells nothing more.
        ScopedGame::ResetStatics();
        App::NewPlayerChoosesCook = true;
        auto store = std::make_shared<SqlitePreferences>(path);
        Preferences::Install(store);
        App::Init(nullptr, 0);
        EXPECT_EQ(App::State->Player->Name(), "Bea");
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
        EXPECT_EQ(Bytes(setAside[0]), notes);
        store.reset();
        Preferences::Install(game.store);
    }
    fs::remove_all(folder);
}

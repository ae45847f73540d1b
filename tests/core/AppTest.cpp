#include "core/App.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Paths.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/SessionSaves.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/FakePortal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordFields.h"
#include "tests/support/ScopedGame.h"

namespace {

std::string SaveStringOf(const std::string& playerName) {
    GameState state;
    state.NewGame(Gender::Female, playerName, std::make_shared<Avatar>());
    return Storage::ToCompressedString(state);
}

ListText Join(const std::vector<std::string>& items, char separator) {
    ListText text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? std::string(1, separator) : "") + items[i];
    return text;
}

// The preference keys under which an unreadable autosave was kept aside.
// The bytes of the file at `path`.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A new start of the game in a window on the desktop store: the statics at their process-start values,
// then start-up part 1.
void StartOnTheDesktopStore() {
    ScopedGame::ResetStatics();
    App::CurrentPlatform = Platform::Steam;
    App::NewPlayerChoosesCook = true;
    App::Init(nullptr, 0);
}

std::vector<std::string> KeptAsideKeys(FakePreferences& store) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Values()) {
        if (key.rfind(App::UnreadableSavePrefix, 0) == 0) keys.push_back(key);
    }
    return keys;
}

}  // namespace

TEST(App, PartOneLoadsTheAutosaveOrStartsANewGame) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // nothing: no autosave key
        const char* playerName;
        bool newGame;  // "Gamestate is null!" and a new game for "Default"
    };
    const std::string good = SaveStringOf("Ann");
    const Case cases[] = {
        {"no save", std::nullopt, "Default", true},
        {"a good save", good, "Ann", false},
        {"the empty save of a first start", std::string(), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        LogCapture log;
        if (c.stored) game.store->SetString(Storage::AutoSave, *c.stored);

        App::Init(nullptr, 0);

        ASSERT_TRUE(App::State);
        EXPECT_EQ(App::State->Player->Name(), c.playerName);
        EXPECT_EQ(log.Contains("Gamestate is null!"), c.newGame);
        EXPECT_TRUE(KeptAsideKeys(*game.store).empty());
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
        EXPECT_FLOAT_EQ(App::InitPart2Timer, 0);
        EXPECT_TRUE(log.Contains("Init part 1"));
    }
}

TEST(App, InAWindowAFirstStartWaitsForTheNewPlayersCookAndSavesNothingMeanwhile) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        const char* playerName;
        bool saves;  // the running state is a game the next save stores
    };
    const Case cases[] = {
        {"no save: the player chooses a cook", std::nullopt, "", false},
        {"a good save", SaveStringOf("Ann"), "Ann", true},
        {"an unreadable save, kept aside: a new game", std::string("this is no save string!"), "Default",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        LogCapture log;
        App::NewPlayerChoosesCook = true;
        if (c.stored) game.store->SetString(Storage::AutoSave, *c.stored);

        App::Init(nullptr, 0);
        ASSERT_TRUE(App::State && App::State->Player);
        EXPECT_EQ(App::State->Player->Name(), c.playerName);
        EXPECT_FLOAT_EQ(App::InitPart2Timer, 0);
        // Thirty seconds on, the autosave comes.
        App::SaveGameState();
        std::optional<std::string> saved = Storage::LoadSaveString(Storage::AutoSave).text;
        EXPECT_EQ(saved.has_value(), c.stored.has_value() || c.saves);
        if (c.saves) {
            ASSERT_TRUE(saved);
            EXPECT_EQ(Storage::FromCompressedString(*saved)->Player->Name(), c.playerName);
        }
    }
}

TEST(App, PartOneFillsTheDishImagesAndTakesAGivenState) {
    ScopedGame game;
    LogCapture log;
    game.store->SetString(Storage::AutoSave, SaveStringOf("Stored"));
    auto given = std::make_shared<GameState>();
    given->NewGame(Gender::Male, "Given", std::make_shared<Avatar>());

    App::Init(given, 600);

    EXPECT_EQ(App::State, given);
    EXPECT_EQ(App::TimeOfflineSecForInit, 600);
    ASSERT_EQ(App::FoodImages.size(), 72u);
    EXPECT_EQ(App::FoodImages[0], "dish_01");
    EXPECT_EQ(App::FoodImages[51], "dish_52");
    EXPECT_EQ(App::FoodImages[52], "soup_01");
    EXPECT_EQ(App::FoodImages[63], "soup_12");
    EXPECT_EQ(App::FoodImages[64], "drink_01");
    EXPECT_EQ(App::FoodImages[71], "drink_08");
}

TEST(App, AnUnreadableAutosaveIsKeptAsideBeforeTheNewGameSavesOverIt) {
    ScopedGame game;
    LogCapture log;
    const std::string unreadable = "this is no save string!";
    game.store->SetString(Storage::AutoSave, unreadable);

    App::Init(nullptr, 0);
    EXPECT_EQ(App::State->Player->Name(), "Default");
    std::vector<std::string> kept = KeptAsideKeys(*game.store);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(game.store->GetString(kept[0], ""), unreadable);
    EXPECT_TRUE(log.Contains("kept aside under " + kept[0]));
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_NE(UiMain::InfoDialogs.front().Text.find(kept[0]), std::string::npos);

    // The new game's saves replace the autosave only; the kept text stays, and the player is told once.
    App::SaveGameState();
    App::SaveGameState();
    EXPECT_NE(game.store->GetString(Storage::AutoSave, ""), unreadable);
    EXPECT_EQ(game.store->GetString(kept[0], ""), unreadable);
    EXPECT_EQ(UiMain::InfoDialogs.size(), 1u);

    // Started again, the game loads the new save and keeps nothing more aside.
    ScopedGame::ResetStatics();
    App::Init(nullptr, 0);
    EXPECT_EQ(App::State->Player->Name(), "Default");
    EXPECT_EQ(KeptAsideKeys(*game.store).size(), 1u);
    EXPECT_TRUE(UiMain::InfoDialogs.empty());
}

TEST(App, AnAutosaveThatDoesNotLoadWholeIsKeptAsideAndTheGameRunsOnWhatLoaded) {
    GameState fresh;
    fresh.NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
    fresh.Money = 500;
    std::string record = GameState(fresh.Serialize()).Serialize();
    // Field 12 (the upgrades) and, deeper, the first recipe's quality research made unreadable.
    std::vector<std::string> fields = RecordFields(record);
    std::vector<std::string> upgradesLost = fields;
    upgradesLost[11] = "not Base64!";
    std::vector<std::string> researchLost = fields;
    FieldArray recipeList = {fields[9]};
    std::vector<std::string> recipes = Conv::PartToStringArrayFromList(recipeList);
    std::vector<std::string> recipe = RecordFields(recipes[0]);
    recipe[2] = "%%%";
    recipes[0] = RecordOfFields(recipe);
    researchLost[9] = Join(recipes, '&');
    GameState empty;
    struct Case {
        const char* name;
        std::string stored;
        const char* playerName;  // of the state the game then runs on
    };
    const Case cases[] = {
        {"a save of three pieces", Storage::CompressString("a-9001-b-9001-c"), ""},
        {"a save without a player", Storage::ToCompressedString(empty), ""},
        {"a nested record lost", Storage::CompressString(RecordOfFields(upgradesLost) + "-9001-HelloCheater"),
         "Ann"},
        {"a record lost deep inside a list",
         Storage::CompressString(RecordOfFields(researchLost) + "-9001-HelloCheater"), "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        LogCapture log;
        game.store->SetString(Storage::AutoSave, c.stored);

        App::Init(nullptr, 0);

        EXPECT_EQ(App::State->Player->Name(), c.playerName);
        EXPECT_FALSE(log.Contains("Gamestate is null!"));
        if (std::string(c.playerName) == "Ann") {
            EXPECT_EQ(App::State->Money, CDouble(500));
        }
        std::vector<std::string> kept = KeptAsideKeys(*game.store);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(game.store->GetString(kept[0], ""), c.stored);
        ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Save could not be read");
        EXPECT_NE(UiMain::InfoDialogs.front().Text.find(kept[0]), std::string::npos);

        // Moved aside: the autosave is gone until the game that runs is saved in its place. A state
        // without a player is no game and is never saved. The kept copy stays either way.
        EXPECT_FALSE(game.store->HasKey(Storage::AutoSave));
        App::SaveGameState();
        EXPECT_EQ(game.store->HasKey(Storage::AutoSave), !std::string(c.playerName).empty());
        EXPECT_NE(game.store->GetString(Storage::AutoSave, ""), c.stored);
        EXPECT_EQ(game.store->GetString(kept[0], ""), c.stored);
    }
}

TEST(App, TwoUnreadableAutosavesInOneSecondAreBothKept) {
    ScopedGame game;
    LogCapture log;
    game.store->SetString(Storage::AutoSave, "first bad text");
    App::Init(nullptr, 0);
    game.store->SetString(Storage::AutoSave, "second bad text");
    App::Init(nullptr, 0);

    std::vector<std::string> kept = KeptAsideKeys(*game.store);
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts = {game.store->GetString(kept[0], ""), game.store->GetString(kept[1], "")};
    EXPECT_NE(std::find(texts.begin(), texts.end(), "first bad text"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "second bad text"), texts.end());
}

// An autosave that is there but cannot be read (a store that fails to read it, a file the game cannot
// open or read) is neither a first start nor a save to replace: it stays as it is, the player is told,
// and the session saves nothing over it, locally or by hand.
TEST(App, AnAutosaveThatIsThereButCannotBeReadStaysAsItIsAndNothingIsSavedOverIt) {
    namespace fs = std::filesystem;
    const std::string stored = SaveStringOf("Ann");
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(FakePreferences&)> make;
        std::function<bool(FakePreferences&)> unchanged;
    };
    const std::string file = Paths::DataDir() + "/Velmora/" + Storage::AutoSave;
    const Case cases[] = {
        {"the store fails to read it", Platform::Android,
         [&](FakePreferences& store) {
             store.SetString(Storage::AutoSave, stored);
             store.unreadable.insert(Storage::AutoSave);
         },
         [&](FakePreferences& store) {
             return store.Values().size() == 1 && store.Values().at(Storage::AutoSave) == stored;
         }},
        {"its file gives an input/output error", Platform::Steam,
         [&](FakePreferences&) {
             fs::create_directories(fs::path(file).parent_path());
             fs::create_symlink("/proc/self/mem", file);
         },
         [&](FakePreferences&) {
             return fs::is_symlink(file) && fs::read_symlink(file) == "/proc/self/mem" &&
                    !fs::exists(Paths::DataDir() + "/Saves");
         }},
        {"a folder stands in its file's place", Platform::Steam,
         [&](FakePreferences&) { fs::create_directories(file); },
         [&](FakePreferences&) { return fs::is_directory(file) && fs::is_empty(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Paths::DataDir(), ignored);
        ScopedGame game;
        LogCapture log;
        App::CurrentPlatform = c.platform;
        App::NewPlayerChoosesCook = true;
        c.make(*game.store);

        App::Init(nullptr, 0);
        EXPECT_EQ(App::State->Player->Name(), "Default") << "not a new player's first start";
        ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Save could not be read");
        EXPECT_TRUE(UiMain::InfoDialogs.front().KeepOnReplace);
        EXPECT_NE(UiMain::InfoDialogs.front().Text.find("saves nothing"), std::string::npos);
        EXPECT_FALSE(SessionSaves::Allowed());

        App::SaveGameState();
        App::SaveGameState(true);
        EXPECT_EQ(Storage::SaveGameState(*App::State, Storage::ManualSave), "");
        EXPECT_TRUE(c.unchanged(*game.store));
        fs::remove_all(Paths::DataDir(), ignored);
    }
}

// On the desktop store no save file is a first start, every time: the new player's state is not
// saved, so the next start finds no file either, and reports no damaged save.
TEST(App, OnTheDesktopStoreNoSaveFileIsAFirstStartEveryTime) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(Paths::DataDir(), ignored);
    ScopedGame game;
    LogCapture log;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        StartOnTheDesktopStore();
        EXPECT_TRUE(App::State->Player->Name().empty()) << "the new player chooses a cook";
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
        EXPECT_TRUE(SessionSaves::Allowed());
        App::SaveGameState();
        EXPECT_FALSE(fs::exists(Paths::DataDir() + "/Velmora/" + Storage::AutoSave));
    }
    EXPECT_FALSE(log.Contains("could not be read"));
}

// A save file that does not load whole is moved aside as it lies on the disk, line breaks and all, so
// that the next start, which would find it again, finds no save.
TEST(App, OnTheDesktopStoreADamagedSaveFileIsMovedAsideByteForByte) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(Paths::DataDir(), ignored);
    ScopedGame game;
    LogCapture log;
    const std::string folder = Paths::DataDir() + "/Velmora/";
    const std::string save = Storage::CompressString("a-9001-b-9001-c");  // decodes to no cook
    const std::string bytes = save.substr(0, 8) + "\r\n" + save.substr(8) + "\r\n";
    fs::create_directories(folder);
    std::ofstream(folder + Storage::AutoSave, std::ios::binary) << bytes;

    StartOnTheDesktopStore();
    EXPECT_TRUE(App::State->Player->Name().empty());
    EXPECT_FALSE(fs::exists(folder + Storage::AutoSave));
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::path(kept[0]).filename().string().rfind(App::UnreadableSavePrefix, 0), 0u) << kept[0];
    EXPECT_EQ(ReadWhole(kept[0]), bytes);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_NE(UiMain::InfoDialogs.front().Text.find(kept[0]), std::string::npos);

    // No cook chosen yet, nothing saved: the next start is a first start, which tells of the kept copy
    // again, as it is the only trace of the old game.
    App::SaveGameState();
    StartOnTheDesktopStore();
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Earlier saves kept");
    EXPECT_NE(UiMain::InfoDialogs.front().Text.find(kept[0]), std::string::npos);
    EXPECT_EQ(ReadWhole(kept[0]), bytes);
    fs::remove_all(Paths::DataDir(), ignored);
}

// A damaged autosave is moved aside at once, but the game that runs in its place is saved only by the
// next autosave: a kill before it, or a player who closes character selection after a save that held no
// cook, leaves no autosave. The next start must not hide the kept copy as a plain first start would.
TEST(App, AStartThatFindsNoAutosaveTellsOfTheKeptCopiesOfDamagedSaves) {
    namespace fs = std::filesystem;
    GameState noCook;
    struct Case {
        const char* name;
        Platform platform;
        std::string stored;
        bool killed;  // before its next save; else closed (in character selection: nothing is saved)
    };
    const Case cases[] = {
        {"a damaged save, the game killed before its next save", Platform::Android, "this is no save string!",
         true},
        {"a save that held no cook, closed in character selection", Platform::Android,
         Storage::ToCompressedString(noCook), false},
        {"a damaged save file, the game killed before its next save", Platform::Steam,
         "this is no save string!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Paths::DataDir(), ignored);
        ScopedGame game;
        LogCapture log;
        auto start = [&] {
            ScopedGame::ResetStatics();
            App::CurrentPlatform = c.platform;
            App::NewPlayerChoosesCook = true;
            App::Init(nullptr, 0);
        };
        if (c.platform == Platform::Steam) {
            fs::create_directories(Storage::GetFilePath(true));
            std::ofstream(Storage::GetFilePath(true) + Storage::AutoSave) << c.stored;
        } else {
            game.store->SetString(Storage::AutoSave, c.stored);
        }
        start();
        ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Save could not be read");
        // Killed, or closed before a cook was chosen: nothing was saved in the autosave's place.
        if (!c.killed) App::SaveGameState(true);

        for (int again = 0; again < 2; ++again) {
            start();
            const std::vector<std::string> kept = Storage::KeptDamagedSaves();
            ASSERT_EQ(kept.size(), 1u);
            ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
            EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Earlier saves kept");
            const std::string& told = UiMain::InfoDialogs.front().Text;
            EXPECT_NE(told.find(kept[0]), std::string::npos) << told;
            EXPECT_NE(told.find("nothing of them was deleted"), std::string::npos) << told;
            EXPECT_TRUE(SessionSaves::Allowed());
        }

        // Once a game is saved, a start is no first start and tells nothing more.
        App::State->NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
        App::SaveGameState();
        start();
        EXPECT_EQ(App::State->Player->Name(), "Ann");
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
        EXPECT_EQ(Storage::KeptDamagedSaves().size(), 1u);
        fs::remove_all(Paths::DataDir(), ignored);
    }
}

// A session that saves nothing says why once, and again only when the reason changes, not at every
// autosave.
TEST(App, AHeldSessionLogsItsReasonOnceAndAgainWhenItChanges) {
    ScopedGame game;
    LogCapture log;
    const std::string stored = SaveStringOf("Ann");
    game.store->SetString(Storage::AutoSave, stored);
    game.store->unreadable.insert(Storage::AutoSave);
    App::Init(nullptr, 0);
    const std::string reason = SessionSaves::Reason();
    ASSERT_FALSE(reason.empty());
    for (int i = 0; i < 20; ++i)
        App::SaveGameState();
    Storage::SaveGameState(*App::State, Storage::ManualSave);
    auto linesNaming = [&](const std::string& part) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(linesNaming(reason), 1);

    SessionSaves::Hold("Another reason.");
    for (int i = 0; i < 20; ++i)
        App::SaveGameState();
    EXPECT_EQ(linesNaming("Another reason."), 1);
    EXPECT_EQ(game.store->Values().at(Storage::AutoSave), stored);
}

// A save on the desktop store goes through a temporary file beside the save, which a crash in the middle
// leaves behind. The start removes those of earlier runs, while it holds the data folder: a copy that
// does not may start while another one writes its temporary file.
TEST(App, TheStartRemovesTheTemporarySaveFilesThatEarlierRunsLeft) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool anotherCopy;  // holds the data folder
        bool removed;
    };
    const Case cases[] = {
        {"this copy holds the data folder", false, true},
        {"another copy holds the data folder", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Paths::DataDir(), ignored);
        ScopedGame game;
        LogCapture log;
        const std::string autosaves = Storage::GetFilePath(true);
        const std::string saves = Storage::GetFilePath(false);
        fs::create_directories(autosaves);
        fs::create_directories(saves);
        ASSERT_TRUE(Storage::WriteFileAtomic(autosaves + Storage::AutoSave, SaveStringOf("Ann")));
        const std::vector<std::string> leftovers = {autosaves + "AutoSave.txt.tmp-a1B2c3",
                                                    autosaves + "AutoSave.txt.tmp-ZZZZZZ",
                                                    saves + "ManualSave.txt.tmp-q9w8e7"};
        const std::vector<std::string> others = {autosaves + "AutoSave.txt.tmp-short",
                                                 autosaves + "Notes.txt", autosaves + "Other.txt.tmp-abcdef",
                                                 saves + "ManualSave.txt"};
        for (const std::string& file : leftovers)
            std::ofstream(file) << "half a save";
        for (const std::string& file : others)
            std::ofstream(file) << "not ours to remove";

        int otherCopy = -1;
        if (c.anotherCopy) {
            otherCopy = ::open((Paths::DataDir() + "/" + DataFolderLock::FileName).c_str(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
        }
        const DataFolderLock::State lock = DataFolderLock::Take(Paths::DataDir());
        ASSERT_EQ(lock, c.anotherCopy ? DataFolderLock::State::Refused : DataFolderLock::State::Held);
        StartOnTheDesktopStore();
        EXPECT_EQ(App::State->Player->Name(), "Ann");
        for (const std::string& file : leftovers)
            EXPECT_EQ(fs::exists(file), !c.removed) << file;
        for (const std::string& file : others)
            EXPECT_TRUE(fs::exists(file)) << file;
        DataFolderLock::Release();
        if (otherCopy >= 0) ::close(otherCopy);
        fs::remove_all(Paths::DataDir(), ignored);
    }
}

TEST(App, TheStoresOwnNoticeIsPassedToThePlayerOnce) {
    ScopedGame game;
    LogCapture log;
    game.store->notice = "The preferences store could not be read and was set aside.";
    App::Init(nullptr, 0);
    App::Init(nullptr, 0);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Text, "The preferences store could not be read and was set aside.");
}

TEST(App, PartTwoRunsOnceInTheFirstCallPastOneSecond) {
    ScopedGame game;
    LogCapture log;
    App::Init(nullptr, 0);
    App::InitPart2Timer = 1.0f;
    App::InitPart2();
    EXPECT_FALSE(log.Contains("Init part 2"));
    EXPECT_EQ(UiMain::NextAction, Actions::None);

    App::InitPart2Timer = 1.02f;
    App::InitPart2();
    EXPECT_TRUE(log.Contains("Init part 2"));
    EXPECT_EQ(UiMain::NextAction, Actions::SetAvatar);
    EXPECT_FLOAT_EQ(App::InitPart2Timer, -1);

    UiMain::NextAction = Actions::None;
    App::InitPart2();
    EXPECT_EQ(UiMain::NextAction, Actions::None);
}

TEST(App, PartTwoCatchesUpTheHandedTimeOrTheTimeSinceClosing) {
    struct Case {
        const char* name;
        int64_t handedSeconds;
        int64_t serverTime;
        int64_t closedAt;
        int64_t caughtUpSeconds;
        bool checked;  // the catch-up is done: a known clock or handed seconds measured the time away
    };
    const Case cases[] = {
        {"handed seconds win over a known clock", 600, 1700000000, 1699990000, 600, true},
        {"a known clock gives the time since closing", 0, 1700000000, 1699999000, 1000, true},
        {"an unknown clock catches up nothing", 0, 0, 1699999000, 0, false},
        // A state new to the run starts at the clock's time.
        {"no closing time recorded", 0, 1700000000, 0, 0, true},
        // An online load's count comes from the server: far beyond 14 days, it is cut to 14 days.
        {"handed seconds beyond 14 days", 4000000000000000000, 0, 1699999000, 1209600, true},
        // A damaged save's closing time may lie anywhere; the time away is held at the 64-bit limit.
        {"a closing time at the 64-bit minimum", 0, 1800000000, std::numeric_limits<int64_t>::min(), 1209600,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        auto state = std::make_shared<GameState>();
        state->NewGame(Gender::Male, "Timer", std::make_shared<Avatar>());
        state->TimeSecGameClosed = c.closedAt;
        App::Init(state, c.handedSeconds);
        App::ServerTimeSec = c.serverTime;
        App::InitPart2Timer = 1.5f;

        App::InitPart2();

        // The middle step of a catch-up adds the whole time to the play time.
        EXPECT_EQ(App::State->Statistic->TimePlayed, CDouble(c.caughtUpSeconds * 1000));
        EXPECT_EQ(App::OfflineStatsChecked, c.checked);
        if (c.serverTime > 0) {
            EXPECT_EQ(App::State->TimeSecGameClosed, c.serverTime);
        }
    }
}

TEST(App, TheIncomeMultiplierNeverDropsBelowOne) {
    ScopedGame game;
    LogCapture log;
    App::Init(nullptr, 0);
    for (auto [income, multi] : {std::pair<double, double>{50, 1}, {100, 1}, {250, 2.5}}) {
        App::State->Upgrades->Income = income;
        App::BuyCostMulti = 3;
        App::UpdateIncomeMulti();
        EXPECT_EQ(App::IncomeMulti, CDouble(multi)) << income;
        EXPECT_EQ(App::BuyCostMulti, CDouble(1));
    }
}

TEST(App, SavingStoresTheLiveStateUnlessSuspended) {
    ScopedGame game;
    LogCapture log;
    App::Init(nullptr, 0);
    App::State->Money = 4321;

    UpdateStats::StopAutoSave = true;
    App::SaveGameState();
    EXPECT_FALSE(game.store->HasKey(Storage::AutoSave));

    UpdateStats::StopAutoSave = false;
    App::SaveGameState();
    std::shared_ptr<GameState> loaded = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Money, CDouble(4321));
}

// The process starts with a placeholder state, no game at all. A pause, a quit or a timer that saved it
// before start-up part 1 ran would replace the stored game with an empty one.
TEST(App, TheProcessStartPlaceholderIsNeverSaved) {
    ScopedGame game;
    LogCapture log;
    App::ResetStatics();
    const std::string stored = SaveStringOf("Kept");
    game.store->SetString(Storage::AutoSave, stored);

    App::SaveGameState();
    App::State->Money = 5;  // changed or not, it is still no game
    App::SaveGameState();
    EXPECT_EQ(game.store->GetString(Storage::AutoSave, ""), stored);
    EXPECT_TRUE(log.Contains("nothing is saved"));

    // Once part 1 has made a game live, it is saved.
    App::Init(nullptr, 0);
    App::State->Money = 77;
    App::SaveGameState();
    std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Player->Name(), "Kept");
    EXPECT_EQ(saved->Money, CDouble(77));
}

TEST(App, TheWeightUnitFollowsTheUnitSetting) {
    ScopedGame game;
    LogCapture log;
    App::State->GameSettings->UnitType = Units::Imperial;
    EXPECT_EQ(App::WeightUnit(), "oz");
    App::State->GameSettings->UnitType = Units::Metric;
    EXPECT_EQ(App::WeightUnit(), "gram");
}

TEST(App, WebsitesOpenThroughThePageOnThePortalAndTheBrowserElsewhere) {
    ScopedGame game;
    LogCapture log;
    ScopedPortal page;
    ScopedLauncher launcher;

    App::CurrentPlatform = Platform::Kongregate;
    App::OpenWebsite("https://wiki.example/");
    App::OpenWebsite("https://x.example/');alert('1");
    ASSERT_EQ(page.portal->scripts.size(), 2u);
    EXPECT_EQ(page.portal->scripts[0], "window.open('https://wiki.example/','_blank')");
    // A quote in the address stays inside the script string.
    EXPECT_EQ(page.portal->scripts[1], "window.open('https://x.example/\\');alert(\\'1','_blank')");
    EXPECT_TRUE(launcher.launcher->launched.empty());

    for (Platform platform : {Platform::Android, Platform::Steam}) {
        App::CurrentPlatform = platform;
        App::OpenWebsite("https://wiki.example/");
    }
    EXPECT_EQ(page.portal->scripts.size(), 2u);
    ASSERT_EQ(launcher.launcher->launched.size(), 2u);
    EXPECT_EQ(launcher.launcher->launched[0].arguments, std::vector<std::string>{"https://wiki.example/"});
}

TEST(App, TheInitialOnlineLoadIsAskedForWhenAnIdentityIsKnown) {
    struct Case {
        const char* name;
        Platform platform;
        int64_t kongUserId;
        bool signedIn;
        bool asked;
    };
    const Case cases[] = {
        {"phone, signed in", Platform::Android, 0, true, true},
        {"phone, not signed in", Platform::Android, 0, false, false},
        {"portal id in the state", Platform::Kongregate, 42, false, true},
        {"no portal id", Platform::Kongregate, 0, false, false},
        {"desktop store", Platform::Steam, 42, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        App::CurrentPlatform = c.platform;
        App::State->KongUserId = c.kongUserId;
        game.account->signedIn = c.signedIn;
        App::LoadOnlineAfterInit();
        EXPECT_EQ(UiMain::NextAction, c.asked ? Actions::InitialLoadOnline : Actions::None);
    }
}

TEST(App, ThePortalConnectionTakesTheUserIntoAGuestStateAndAsksForTheLoadOnce) {
    ScopedGame game;
    LogCapture log;
    App::CurrentPlatform = Platform::Kongregate;
    Kongregate::APILoaded = true;
    Kongregate::m_UserId = "12345";
    Kongregate::m_Username = "Portal;User";
    App::State->KongUserName = "Guest";

    App::ConnectToKongregate();
    EXPECT_EQ(App::State->KongUserId, 12345);
    EXPECT_EQ(App::State->KongUserName, "PortalUser");
    EXPECT_TRUE(log.Contains("userIdOk: True"));
    EXPECT_EQ(UiMain::NextAction, Actions::InitialLoadOnline);
    EXPECT_TRUE(App::IsInitialized);

    UiMain::NextAction = Actions::None;
    App::ConnectToKongregate();
    EXPECT_EQ(UiMain::NextAction, Actions::None);

    // Another portal user than the state's.
    Kongregate::m_UserId = "999";
    EXPECT_FALSE(App::CheckForUserId());
    App::ConnectToKongregate();
    EXPECT_TRUE(log.Contains("userIdOk: False"));
}

TEST(App, OnlyTheDesktopStoreSubmitsTheLeaderboardsAtStartUp) {
    for (Platform platform : {Platform::Steam, Platform::Android, Platform::Kongregate}) {
        SCOPED_TRACE(ToString(platform));
        ScopedGame game;
        LogCapture log;
        App::CurrentPlatform = platform;
        GameState stored;
        stored.NewGame(Gender::Male, "Stored", std::make_shared<Avatar>());
        Storage::SaveGameState(stored, Storage::AutoSave);

        App::Init(nullptr, 0);
        EXPECT_EQ(App::State->Player->Name(), "Stored");
        EXPECT_EQ(log.Contains("InitialLeaderboardSubmit"), platform == Platform::Steam);
    }
}

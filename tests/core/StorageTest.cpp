#include "core/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/OnlineRequests.h"
#include "core/Statistics.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordFields.h"

namespace {

// Keeps preferences in memory and counts flushes.
class MemoryPreferences : public PreferencesBackend {
public:
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    bool Flush() override {
        ++flushes;
        return true;
    }

    std::map<std::string, std::string> values;
    int flushes = 0;
};

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// A valid LZF stream that uses only literal runs: what any other encoder may write for the same text.
std::string LiteralOnlyLzf(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size(); at += 32) {
        size_t n = std::min<size_t>(32, text.size() - at);
        out.push_back(static_cast<char>(n - 1));
        out += text.substr(at, n);
    }
    return out;
}

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_shared<MemoryPreferences>();
        Preferences::Install(prefs);
        App::CurrentPlatform = Platform::Kongregate;
        std::filesystem::remove_all(Paths::DataDir());
    }
    void TearDown() override {
        Preferences::Install(nullptr);
        App::CurrentPlatform = Platform::Kongregate;
        std::filesystem::remove_all(Paths::DataDir());
    }

    std::shared_ptr<MemoryPreferences> prefs;
};

TEST_F(StorageTest, CompressionRoundTrips) {
    std::string large;
    for (int i = 0; i < 20000; ++i)
        large += "Recipe" + std::to_string(i % 97) + ";&";
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 131) % 256));
    const std::string texts[] = {"",
                                 "a",
                                 "abc;5;1;;2.5;;",
                                 std::string(100000, 'x'),
                                 large,
                                 binary,
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e -9001-HelloCheater"};
    for (const std::string& text : texts) {
        std::string compressed = Storage::CompressString(text);
        std::optional<std::string> back = Storage::DecompressString(compressed);
        ASSERT_TRUE(back.has_value()) << text.size();
        EXPECT_EQ(*back, text);
    }
    // Highly repetitive text expands far beyond twice its compressed size: the buffer must grow.
    EXPECT_LT(Storage::CompressString(std::string(100000, 'x')).size(), 2000u);
}

// Bytes written by hand after the LZF format, so that saves from any other LZF encoder load too:
// control byte 000LLLLL = a literal run of L + 1 bytes; LLLooooo oooooooo = a back reference of L + 2
// bytes at distance o + 1; 111ooooo LLLLLLLL oooooooo = a back reference of L + 9 bytes.
TEST_F(StorageTest, HandMadeLzfStreamsDecode) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz012345";  // 32 bytes
    struct Case {
        const char* name;
        std::string lzf;
        std::string text;
    };
    std::string literal32 = Bytes({31}) + alphabet;
    const Case cases[] = {
        {"one literal run of 32", literal32, alphabet},
        {"two literal runs", literal32 + Bytes({2}) + "xyz", alphabet + "xyz"},
        // Distance 32, 264 bytes (the longest reference): overlapping copy of the alphabet.
        {"longest back reference", literal32 + Bytes({0xE0, 255, 31}),
         [&] {
             std::string t = alphabet;
             while (t.size() < 32 + 264)
                 t += alphabet;
             return t.substr(0, 32 + 264);
         }()},
        // Distance 1: a run of one byte repeated.
        {"run of one byte", Bytes({0, 'z', 0xE0, 91, 0}), std::string(101, 'z')},
        // Short references: 3 bytes at distance 32 ("abc" again), then 8 bytes at distance 3.
        {"short back references", literal32 + Bytes({0x20, 31, 0xC0, 2}), alphabet + "abc" + "abcabcab"},
        // A reference reaching back more than 256 bytes uses the high bits of the control byte.
        {"far back reference", Bytes({31}) + alphabet + Bytes({0xE0, 255, 31, 0xE0, 255, 31, 0x21, 0x1F}),
         [&] {
             std::string t = alphabet;
             while (t.size() < 32 + 264 + 264)
                 t += alphabet;
             t = t.substr(0, 32 + 264 + 264);
             return t + t.substr(t.size() - 288, 3);
         }()},
    };
    for (const Case& c : cases) {
        std::optional<std::string> text = Storage::DecompressString(Conv::ToBase64(c.lzf));
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.text) << c.name;
    }
}

TEST_F(StorageTest, InvalidDataGivesNothingWithoutGrowingMemory) {
    std::mt19937 generator(1234);
    std::string random(4000, '\0');
    for (char& b : random)
        b = static_cast<char>(generator() & 0xFF);
    struct Case {
        const char* name;
        std::string text;  // the save string
    };
    const Case cases[] = {
        {"not Base64", "this is !!not** base64"},
        {"Base64 with stray bits", "YR=="},
        {"Base64 short of its padding", "QQ="},
        {"Base64 with text after the padding", "QQ==QQ=="},
        {"back reference before the start", Conv::ToBase64(Bytes({0xE0, 0x10, 0x05}))},
        {"reference past the output", Conv::ToBase64(Bytes({1, 'a', 'b', 0x20, 0x05}))},
        {"truncated literal run", Conv::ToBase64(Bytes({5, 'a', 'b'}))},
        {"truncated back reference", Conv::ToBase64(Bytes({0, 'a', 0xE0, 4}))},
        {"random bytes", Conv::ToBase64(random)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Storage::DecompressString(c.text, &error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;

        LogCapture log;
        EXPECT_EQ(Storage::FromCompressedString(c.text), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("\nFailed to load GameState")) << c.name;
    }
}

TEST_F(StorageTest, ExpansionIsBoundedByTheFormat) {
    // 1 literal and 1000 longest references: 264001 bytes from 3002 bytes, 88 times the input.
    std::string lzf = Bytes({0, 'q'});
    for (int i = 0; i < 1000; ++i)
        lzf += Bytes({0xE0, 255, 0});
    std::optional<std::string> text = Storage::DecompressString(Conv::ToBase64(lzf));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, std::string(264001, 'q'));
}

TEST_F(StorageTest, StreamsBeyondTheSizeLimitAreRefused) {
    struct Case {
        int references;       // of 264 bytes each, after one literal byte
        const char* expands;  // the size the error names
    };
    // 32 MB and 290 MB from 0.4 and 3.3 MB of data; a late-game save is about 230 KB.
    for (const Case& c : {Case{127100, "33554401"}, Case{1100000, "290400001"}}) {
        std::string lzf = Bytes({0, 'q'});
        for (int i = 0; i < c.references; ++i)
            lzf += Bytes({0xE0, 255, 0});
        std::string error;
        EXPECT_FALSE(Storage::DecompressString(Conv::ToBase64(lzf), &error).has_value());
        EXPECT_NE(error.find(c.expands), std::string::npos) << error;
    }
    // Well above any real save, well below the limit: still read.
    std::string large(4u << 20, 'y');
    EXPECT_EQ(Storage::DecompressString(Storage::CompressString(large)), large);
}

TEST_F(StorageTest, TellsWhetherASaveLoadedWhole) {
    GameState fresh;
    fresh.NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
    const std::string record = GameState(fresh.Serialize()).Serialize();
    // The same record with one nested record (the upgrades, field 12) that is not Base64.
    std::vector<std::string> fields = RecordFields(record);
    fields[11] = "not Base64!";
    const std::string damagedRecord = RecordOfFields(fields);
    GameState empty;
    struct Case {
        const char* name;
        std::string saveString;
        bool state;
        const char* playerName;
        bool damaged;
    };
    const Case cases[] = {
        {"the empty text of a first start", "", true, "", false},
        {"a whole save", Storage::CompressString(record + "-9001-HelloCheater"), true, "Ann", false},
        {"a text that is no save", "no save!", false, "", true},
        {"three pieces", Storage::CompressString("a-9001-b-9001-c"), true, "", true},
        {"a state without a player", Storage::ToCompressedString(empty), true, "", true},
        {"a damaged nested record", Storage::CompressString(damagedRecord + "-9001-HelloCheater"), true,
         "Ann", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Storage::DecodedSave decoded = Storage::DecodeSaveString(c.saveString);
        ASSERT_EQ(decoded.state != nullptr, c.state);
        if (decoded.state) {
            EXPECT_EQ(decoded.state->Player->Name(), c.playerName);
        }
        EXPECT_EQ(decoded.damaged, c.damaged);
    }
}

TEST_F(StorageTest, QuantitiesThatPassTheLargestDoubleSaveAndReadBackWhole) {
    constexpr double largest = std::numeric_limits<double>::max();
    GameState state;
    state.NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
    // Sums and products of the game that would pass the largest double stop at it.
    state.Money = CDouble(largest);
    state.Money += state.Money;
    state.Statistic->TimePlayed = CDouble(largest) * CDouble(10);
    state.Player->Speed = CDouble(largest) + CDouble(largest);  // a field kept at full precision
    state.Upgrades->TrainingSpeed = CDouble(-largest) - CDouble(largest);

    Storage::DecodedSave decoded = Storage::DecodeSaveString(Storage::ToCompressedString(state));
    ASSERT_TRUE(decoded.state);
    EXPECT_FALSE(decoded.damaged);
    EXPECT_EQ(decoded.state->Money.Value(), largest);
    EXPECT_EQ(decoded.state->Statistic->TimePlayed.Value(), largest);
    EXPECT_EQ(decoded.state->Player->Speed.Value(), largest);
    EXPECT_EQ(decoded.state->Upgrades->TrainingSpeed, CDouble(100)) << "lifted to its minimum";
}

TEST_F(StorageTest, EmptyTextGivesAnEmptyState) {
    std::shared_ptr<GameState> state = Storage::FromCompressedString("");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Player->Name(), "");
}

TEST_F(StorageTest, PiecesOtherThanTwoGiveAnEmptyState) {
    struct Case {
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"abc-9001-def-9001-HelloCheater", "Something went wrong3new gamestate is returned"},
        {"a record without its trailer", "Something went wrong1new gamestate is returned"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::shared_ptr<GameState> state = Storage::FromCompressedString(Storage::CompressString(c.text));
        ASSERT_NE(state, nullptr) << c.text;
        EXPECT_EQ(state->Player->Name(), "") << c.text;
        EXPECT_TRUE(log.Contains(c.line)) << c.text;
    }
}

TEST_F(StorageTest, SaveStringOfAStateRoundTrips) {
    GameState fresh;
    fresh.NewGame(Gender::Female, "Mira", std::make_shared<Avatar>());
    fresh.Money = 12345.67;
    // Loading repairs a few values of a brand-new game, so compare a state that was read once.
    GameState state(fresh.Serialize());
    std::string record = state.Serialize();

    std::string saveString = Storage::ToCompressedString(state);
    EXPECT_EQ(*Storage::DecompressString(saveString), record + "-9001-HelloCheater");
    std::shared_ptr<GameState> back = Storage::FromCompressedString(saveString);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Serialize(), record);
    EXPECT_EQ(back->Player->Name(), "Mira");

    // The same text written by a plainer LZF encoder loads the same way.
    std::string other = Conv::ToBase64(LiteralOnlyLzf(record + "-9001-HelloCheater"));
    ASSERT_NE(other, saveString);
    std::shared_ptr<GameState> fromOther = Storage::FromCompressedString(other);
    ASSERT_NE(fromOther, nullptr);
    EXPECT_EQ(fromOther->Serialize(), record);
}

TEST_F(StorageTest, PreferencesStoreKeepsSavesUnderTheirKeys) {
    GameState fresh;
    fresh.NewGame(Gender::Male, "Ode", std::make_shared<Avatar>());
    GameState state(fresh.Serialize());

    std::string saveString = Storage::SaveGameState(state, "");
    EXPECT_EQ(prefs->values.at("AutoSave.txt"), saveString);
    EXPECT_EQ(prefs->flushes, 1);
    Storage::SaveGameState(state, Storage::ManualSave);
    EXPECT_EQ(prefs->values.at("ManualSave.txt"), saveString);

    std::shared_ptr<GameState> loaded = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Serialize(), state.Serialize());

    prefs->values.erase("ManualSave.txt");
    EXPECT_EQ(Storage::LoadGameState(Storage::ManualSave), nullptr);
    prefs->values["ManualSave.txt"] = "";
    ASSERT_NE(Storage::LoadGameState(Storage::ManualSave), nullptr);
    EXPECT_EQ(Storage::LoadGameState(Storage::ManualSave)->Player->Name(), "");
    prefs->values["ManualSave.txt"] = "garbage!";
    EXPECT_EQ(Storage::LoadGameState(Storage::ManualSave), nullptr);
}

TEST_F(StorageTest, ASaveThatWouldNotLoadAgainIsNeitherStoredNorUploaded) {
    for (Platform platform : {Platform::Android, Platform::Steam}) {
        SCOPED_TRACE(static_cast<int>(platform));
        App::CurrentPlatform = platform;
        GameState fresh;
        fresh.NewGame(Gender::Female, "Gina", std::make_shared<Avatar>());
        GameState state(fresh.Serialize());
        state.SetAndroidId("g-1");
        ASSERT_FALSE(Storage::SaveGameState(state, Storage::AutoSave).empty());
        const std::string good = *Storage::LoadSaveString(Storage::AutoSave).text;
        ASSERT_TRUE(OnlineRequests::UploadFields(state, "code"));

        // A name that came in uncut (from an older build): the save text grows past what loading
        // accepts, and every later start would begin a new game.
        state.KongUserName = std::string(13u << 20, 'n');
        LogCapture log;
        EXPECT_EQ(Storage::SaveGameState(state, Storage::AutoSave), "");
        EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, good) << "the last good save stays";
        EXPECT_TRUE(log.Contains("more than a save can hold"));
        EXPECT_TRUE(log.Contains("the last save that loads is kept"));
        EXPECT_FALSE(OnlineRequests::UploadFields(state, "code")) << "nor does it replace the online one";
        std::shared_ptr<GameState> loaded = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Player->Name(), "Gina");
        for (const std::string& line : log.lines)
            EXPECT_LT(line.size(), 1000u);
    }
}

TEST_F(StorageTest, DesktopStoreWritesTheFileItReads) {
    App::CurrentPlatform = Platform::Steam;
    GameState fresh;
    fresh.NewGame(Gender::Female, "Sana", std::make_shared<Avatar>());
    GameState state(fresh.Serialize());

    EXPECT_EQ(Storage::GetFilePath(true), Paths::DataDir() + "/Velmora/");
    EXPECT_EQ(Storage::GetFilePath(false), Paths::DataDir() + "/Saves/");

    // Nothing saved yet: no file is no save (a first start), not an empty one.
    Storage::StoredSave missing = Storage::LoadSaveString(Storage::AutoSave);
    EXPECT_FALSE(missing.text);
    EXPECT_FALSE(missing.Unreadable());
    EXPECT_EQ(Storage::LoadGameState(Storage::AutoSave), nullptr);
    EXPECT_EQ(Storage::LoadGameState(""), nullptr);

    std::string saveString = Storage::SaveGameState(state, "");
    EXPECT_TRUE(prefs->values.empty());
    EXPECT_EQ(Storage::LoadFile(Paths::DataDir() + "/Velmora/AutoSave.txt"), saveString);
    std::shared_ptr<GameState> loaded = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Player->Name(), "Sana");
    EXPECT_EQ(loaded->Serialize(), state.Serialize());

    // Saving again replaces the file and leaves no temporary file behind.
    state.Money = 77;
    Storage::SaveGameState(state, Storage::AutoSave);
    EXPECT_EQ(Storage::LoadGameState(Storage::AutoSave)->Money, CDouble(77));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::DataDir() + "/Velmora")) {
        EXPECT_EQ(entry.path().filename(), "AutoSave.txt");
        ++files;
    }
    EXPECT_EQ(files, 1);

    Storage::SaveGameState(state, Storage::ManualSave);
    EXPECT_TRUE(std::filesystem::exists(Paths::DataDir() + "/Saves/ManualSave.txt"));
    EXPECT_EQ(Storage::LoadGameState(Storage::ManualSave)->Serialize(), state.Serialize());
}

TEST_F(StorageTest, LoadFileJoinsLinesAndReadsFailuresAsEmpty) {
    Paths::EnsureDir(Paths::DataDir());
    std::string path = Paths::DataDir() + "/lines.txt";
    std::ofstream(path, std::ios::binary) << "abc\ndef\r\nghi";
    EXPECT_EQ(Storage::LoadFile(path), "abcdefghi");

    LogCapture log;
    EXPECT_EQ(Storage::LoadFile(Paths::DataDir() + "/missing.txt"), "");
    EXPECT_EQ(Storage::LoadFile(Paths::DataDir()), "");
    EXPECT_TRUE(log.Contains(Paths::DataDir())) << "a file that is there but cannot be read is logged";
}

// The desktop store's autosave file: only a file that is not there is no save. One that is there but
// cannot be opened or read is a save that cannot be read, which start-up must neither take for a first
// start nor save over. The tests run as root, so the failures are made without file permissions.
TEST_F(StorageTest, OnlyAMissingSaveFileIsNoSave) {
    App::CurrentPlatform = Platform::Steam;
    namespace fs = std::filesystem;
    const std::string folder = Storage::GetFilePath(true);
    const std::string file = folder + Storage::AutoSave;
    struct Case {
        const char* name;
        std::function<void()> make;
        bool text;        // a save string was read
        bool unreadable;  // a save is there but cannot be read
    };
    const Case cases[] = {
        {"no folder", [] {}, false, false},
        {"no file", [&] { fs::create_directories(folder); }, false, false},
        {"a readable file",
         [&] {
             fs::create_directories(folder);
             std::ofstream(file) << "text";
         },
         true, false},
        // The file cannot be read: a folder in its place.
        {"a folder in its place", [&] { fs::create_directories(file); }, false, true},
        // The file cannot be opened: its folder is a file.
        {"a file in the folder's place",
         [&] {
             fs::create_directories(Paths::DataDir());
             std::ofstream(Paths::DataDir() + "/Velmora") << "x";
         },
         false, true},
        // An input/output error at the first read.
        {"an input/output error",
         [&] {
             fs::create_directories(folder);
             fs::create_symlink("/proc/self/mem", file);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Paths::DataDir(), ignored);
        c.make();
        Storage::StoredSave stored = Storage::LoadSaveString(Storage::AutoSave);
        EXPECT_EQ(stored.text.has_value(), c.text);
        EXPECT_EQ(stored.Unreadable(), c.unreadable) << stored.error;
        if (c.unreadable) {
            EXPECT_NE(stored.error.find(file), std::string::npos) << stored.error;
        }
    }
}

TEST_F(StorageTest, AtomicWriteKeepsTheOldFileWhenItCannotWrite) {
    Paths::EnsureDir(Paths::DataDir());
    std::string path = Paths::DataDir() + "/save.txt";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "second"));
    EXPECT_EQ(Storage::LoadFile(path), "second");

    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(Paths::DataDir() + "/no/such/folder/save.txt", "x"));
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(Storage::LoadFile(path), "second");
}

}  // namespace

#include "core/LoadLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

constexpr int64_t kNow = 1700000000;

// An engine whose three game scenes are tiny stand-ins, running "Main".
struct Scenes3 {
    Scenes3() {
        for (const char* name : {"Main", "Battle", "Afk"})
            kit.resources->AddTemplate(std::string("scenes/") + name,
                                       std::string("nodes:\n  - name: In") + name + "\n");
        kit.engine.LoadScene("Main");
        kit.Frame();
    }
    std::string Running() {
        kit.Frame();
        return kit.engine.SceneName();
    }

    TestKit kit;
    ScopedGame game;
    LogCapture log;
};

}  // namespace

TEST(LoadLevel, ASceneChangeRecordsTheSceneLeftAndGoingBackReturnsToIt) {
    Scenes3 s;
    ASSERT_EQ(s.kit.engine.SceneName(), "Main");
    LoadLevel::Load(Scenes::Battle, false);
    EXPECT_EQ(Preferences::GetString("LastScene"), "Main");
    EXPECT_TRUE(LoadLevel::BackStack.empty());
    EXPECT_EQ(s.Running(), "Battle");

    LoadLevel::GoBack();
    EXPECT_EQ(s.Running(), "Main");
    // Going back records nothing.
    EXPECT_EQ(Preferences::GetString("LastScene"), "Main");
}

// A scene change records the closing time of the moment: the one recorded moved on by the frames run
// since (none here), whether or not the clock is known, so that time away yet to be caught up stays; with
// none recorded, the clock's.
TEST(LoadLevel, TheClosingTimeIsRecordedAsTheMomentOfTheChange) {
    struct Case {
        int64_t closed;
        int64_t serverTime;
        int64_t expected;
    };
    const Case cases[] = {
        {kNow - 600, kNow, kNow - 600},
        {kNow - 600, 0, kNow - 600},
        {0, kNow, kNow},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.closed) + " " + std::to_string(c.serverTime));
        Scenes3 s;
        App::State->TimeSecGameClosed = c.closed;
        App::ServerTimeSec = c.serverTime;
        LoadLevel::Load(Scenes::Battle, false);
        EXPECT_EQ(App::State->TimeSecGameClosed, c.expected);
    }
}

TEST(LoadLevel, TheBackStackGoesToThePreviousEntry) {
    Scenes3 s;
    LoadLevel::Load(Scenes::Afk, true);
    EXPECT_EQ(s.Running(), "Afk");
    LoadLevel::Load(Scenes::Battle, true);
    EXPECT_EQ(s.Running(), "Battle");
    ASSERT_EQ(LoadLevel::BackStack.size(), 2u);

    LoadLevel::GoBack();
    EXPECT_EQ(s.Running(), "Afk");
    EXPECT_EQ(LoadLevel::BackStack.size(), 1u);
    // One entry left: "LastScene" decides, and it names the scene left last (Afk).
    LoadLevel::GoBack();
    EXPECT_EQ(s.Running(), "Afk");
}

TEST(LoadLevel, GoingBackWithoutAnyRecordLoadsNothing) {
    Scenes3 s;
    LoadLevel::GoBack();
    EXPECT_FALSE(s.kit.engine.SceneLoadPending());
    EXPECT_EQ(s.Running(), "Main");
}

TEST(LoadLevel, AStoredNameThatIsNoSceneOfTheGameIsNotFollowed) {
    Scenes3 s;
    s.kit.resources->AddTemplate("scenes/../Other", "nodes:\n  - name: Elsewhere\n");
    Preferences::SetString("LastScene", "../Other");
    LoadLevel::GoBack();
    EXPECT_FALSE(s.kit.engine.SceneLoadPending());
    EXPECT_TRUE(s.log.Contains("LastScene names no scene of the game: ../Other"));
}

TEST(LoadLevel, LoadSceneOfTheShellLoadsWithoutBookkeeping) {
    Scenes3 s;
    App::ServerTimeSec = kNow;
    App::LoadScene(Scenes::Afk);
    EXPECT_EQ(s.Running(), "Afk");
    EXPECT_FALSE(Preferences::HasKey("LastScene"));
    EXPECT_EQ(App::State->TimeSecGameClosed, 0);
}

#include "core/Kongregate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Conv.h"
#include "core/OnlineRequests.h"
#include "core/Storage.h"
#include "engine/Node.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/FakePortal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

// The portal's page hosting a game on the web-portal platform, with the bridge in the scene under the
// name the page addresses.
struct PortalGame {
    PortalGame() {
        UiBase::ScreenPlatform = Platform::Kongregate;
        bridge = Node::Create("KongregateBridge");
        bridge->Add<Kongregate>();
        kit.Frame();
    }
    // A call from the page.
    bool Page(const std::string& method, const std::string& argument) {
        return page.portal->Call("KongregateBridge", method, argument);
    }

    TestKit kit;
    ScopedGame game;
    ScopedPortal page;
    LogCapture log;
    NodeRef bridge;
};

std::string RepeatedReplacement(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "\xEF\xBF\xBD";
    return text;
}

}  // namespace

TEST(Kongregate, TheLoadedInterfaceNamesTheUserOrAGuest) {
    struct Case {
        const char* name;
        std::string userInfo;
        bool guest;
        std::string userName;
        int64_t userId;
    };
    const Case cases[] = {
        {"a signed-in user", "12345|Alice|token-1", false, "Alice", 12345},
        {"an id beyond 32 bits", "3000000000|Bob|token-2", false, "Bob", 3000000000},
        {"the guest's id 0", "0|Guest|", true, "", 0},
        {"an id that is no number", "abc|Eve|x", true, "", 0},
        {"an id below 0", "-1|Mallory|x", true, "", 0},
        {"no pieces at all", "", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalGame s;
        App::State->NewGame(Gender::Female, "Cook", std::make_shared<Avatar>());

        ASSERT_TRUE(s.Page("OnKongregateAPILoaded", c.userInfo));

        EXPECT_TRUE(s.log.Contains("[Kongregate] API Loaded"));
        EXPECT_TRUE(Kongregate::APILoaded);
        EXPECT_EQ(Kongregate::IsGuest(), c.guest);
        EXPECT_EQ(Kongregate::m_Username, c.userName);
        EXPECT_EQ(Kongregate::UserIdLong(), c.userId);
        // The portal connection took the user into the state and asked for the first online load (which
        // finds no identity for a guest).
        EXPECT_EQ(App::State->KongUserId, c.userId);
        EXPECT_EQ(App::State->KongUserName, c.userName);
        EXPECT_EQ(UiMain::NextAction, Actions::InitialLoadOnline);
        if (!c.guest) {
            EXPECT_EQ(Kongregate::GameToken(), c.userInfo.substr(c.userInfo.rfind('|') + 1));
            // Everything was delivered, so reading the properties asks the page nothing.
            EXPECT_TRUE(s.page.portal->scripts.empty());
        }
    }
}

TEST(Kongregate, ALoginAfterAGuestStartTakesTheUserAndConnectsAgain) {
    PortalGame s;
    App::State->NewGame(Gender::Female, "Cook", std::make_shared<Avatar>());
    s.Page("OnKongregateAPILoaded", "0||");
    ASSERT_TRUE(Kongregate::IsGuest());
    ASSERT_TRUE(App::IsInitialized);

    // The portal's names may hold the record's separators; they enter the state without them.
    s.Page("OnLogin", "4000000001|Al;ic:e&|token-9");

    EXPECT_TRUE(s.log.Contains("Logged in to kong"));
    EXPECT_FALSE(Kongregate::IsGuest());
    EXPECT_EQ(Kongregate::UserIdLong(), 4000000001);
    EXPECT_EQ(Kongregate::GameToken(), "token-9");
    EXPECT_EQ(App::State->KongUserId, 4000000001);
    EXPECT_EQ(App::State->KongUserName, "Alice");
    EXPECT_EQ(App::State->Player->Name(), "Cook") << "a running game is not started again";
    EXPECT_TRUE(s.log.Contains("userIdOk: True"));
}

TEST(Kongregate, AnIdIsAUserOnlyAboveZero) {
    struct Case {
        const char* name;
        std::string loaded;  // what the page reports when its interface loads
        int64_t savedId;     // the portal id the running game holds
        std::string savedName;
        bool connected;  // the first connection (and its online load) happened before
    };
    const Case cases[] = {
        {"the page reports -1 at first", "-1|Mallory|x", 0, "", false},
        {"the page reports 0 at first", "0|Mallory|x", 0, "", false},
        {"a game saved with the id -1", "0||", -1, "Mallory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalGame s;
        App::State->NewGame(Gender::Female, "Cook", std::make_shared<Avatar>());
        App::State->SetKongUser(c.savedId, c.savedName);
        App::IsInitialized = c.connected;
        s.Page("OnKongregateAPILoaded", c.loaded);
        EXPECT_LE(App::State->KongUserId, 0);
        EXPECT_FALSE(OnlineRequests::HasIdentity(*App::State)) << "no request goes out under it";
        // A login without an id above 0 leaves a guest.
        s.Page("OnLogin", "-5|Mallory|y");
        EXPECT_TRUE(Kongregate::IsGuest());
        EXPECT_LE(App::State->KongUserId, 0);

        s.Page("OnLogin", "12345|Alice|token-1");

        EXPECT_EQ(App::State->KongUserId, 12345) << "the real sign-in replaces it";
        EXPECT_EQ(App::State->KongUserName, "Alice");
        EXPECT_TRUE(s.log.Contains("userIdOk: True"));
    }
}

TEST(Kongregate, AGuestKeepsNoUserIdOfTheUserBeforeWhicheverCallReportsIt) {
    for (const char* method : {"OnKongregateAPILoaded", "OnLogin"}) {
        SCOPED_TRACE(method);
        PortalGame s;
        App::State->NewGame(Gender::Female, "Cook", std::make_shared<Avatar>());
        Kongregate::APILoaded = true;
        s.Page("SetUserId", "555");
        s.Page("SetUsername", "Alice");

        s.Page(method, "0|Guest|");

        EXPECT_TRUE(Kongregate::IsGuest());
        EXPECT_EQ(Kongregate::m_UserId, "");
        EXPECT_EQ(Kongregate::m_Username, "");
        EXPECT_EQ(App::State->KongUserId, 0) << "no online load goes out under the user before";
        EXPECT_FALSE(OnlineRequests::HasIdentity(*App::State));
    }
}

TEST(Kongregate, ALoginBeforeAnyGameRunsStartUpPartOneFirst) {
    PortalGame s;
    ASSERT_EQ(App::State->Player->Name(), "");
    Kongregate::APILoaded = true;

    s.Page("OnLogin", "77|Walter|t");

    EXPECT_TRUE(s.log.Contains("Init part 1"));
    EXPECT_EQ(App::State->Player->Name(), "Default");
    EXPECT_EQ(App::State->KongUserId, 77);
    EXPECT_EQ(App::State->KongUserName, "Walter");
    EXPECT_EQ(UiMain::NextAction, Actions::InitialLoadOnline);
}

// Start-up part 1 runs again at a sign-in while the new player still chooses a cook. The kept copies of
// damaged saves are told of once per run of the program: the sign-in tells nothing more, whether the start
// itself kept a damaged save aside or told of copies kept at an earlier run, and the next run tells again.
TEST(Kongregate, ASignInWhileACookIsChosenTellsNothingMoreOfTheKeptCopies) {
    PortalGame s;
    Kongregate::APILoaded = true;
    // A new run of the program on the same save store, the new player choosing a cook.
    auto start = [] {
        ScopedGame::ResetStatics();
        UiBase::ScreenPlatform = Platform::Kongregate;
        App::NewPlayerChoosesCook = true;
        App::Init(nullptr, 0);
    };
    auto headers = [] {
        std::string all;
        for (const auto& dialog : UiMain::InfoDialogs)
            all += dialog.Header + ";";
        return all;
    };
    GameState noCook;
    s.game.store->SetString(Storage::AutoSave, Storage::ToCompressedString(noCook));

    start();
    ASSERT_EQ(headers(), "Save could not be read;") << "the damaged save was kept aside";
    for (const char* run : {"the run that kept the save aside", "the next run, which tells of the copy"}) {
        SCOPED_TRACE(run);
        ASSERT_EQ(Storage::KeptDamagedSaves().size(), 1u);
        ASSERT_TRUE(App::State->Player->Name().empty()) << "the cook is still being chosen";
        UiMain::InfoDialogs.clear();  // shown
        Kongregate::APILoaded = true;
        s.log.lines.clear();

        s.Page("OnLogin", "77|Walter|t");

        EXPECT_TRUE(s.log.Contains("Init part 1")) << "start-up part 1 ran again";
        EXPECT_EQ(headers(), "");
        EXPECT_EQ(UiMain::NextAction, Actions::InitialLoadOnline) << "the sign-in goes on as before";
        start();
        EXPECT_EQ(headers(), "Earlier saves kept;");
    }
}

TEST(Kongregate, SingleValuesFromThePage) {
    struct Case {
        const char* text;
        bool guest;
    };
    const Case cases[] = {{"true", true},   {"TRUE", true}, {" True ", true},
                          {"false", false}, {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PortalGame s;
        s.Page("SetUsername", "Alice");
        s.Page("SetIsGuest", c.text);
        EXPECT_EQ(Kongregate::m_IsGuest, c.guest);
        EXPECT_EQ(Kongregate::m_Username, c.guest ? "" : "Alice") << "a guest has no name";
    }

    PortalGame s;
    s.Page("SetUserId", "555");
    EXPECT_EQ(Kongregate::UserId(), "555");
    EXPECT_EQ(Kongregate::UserIdLong(), 555);
    s.Page("LogMessage", "hello from the page");
    EXPECT_TRUE(s.log.Contains("hello from the page"));
}

TEST(Kongregate, UnknownValuesAreAskedOfThePageOnlyOnceItsInterfaceHasLoaded) {
    PortalGame s;
    EXPECT_FALSE(Kongregate::IsGuest());
    EXPECT_EQ(Kongregate::Username(), "");
    EXPECT_EQ(Kongregate::UserId(), "");
    EXPECT_TRUE(s.page.portal->scripts.empty());

    Kongregate::APILoaded = true;
    s.page.portal->Answer("kongregate.services.getUsername()", "KongregateBridge", "SetUsername", "Alice");
    EXPECT_FALSE(Kongregate::IsGuest());
    EXPECT_EQ(Kongregate::Username(), "") << "the page answers later";
    EXPECT_EQ(Kongregate::UserIdLong(), 0);
    EXPECT_EQ(s.page.portal->scripts,
              (std::vector<std::string>{"kongregate.services.isGuest()", "kongregate.services.getUsername()",
                                        "kongregate.services.getUserId()"}));
    s.page.portal->DeliverCalls();
    EXPECT_EQ(Kongregate::Username(), "Alice");
}

TEST(Kongregate, TheBridgeIsGoneForThePageWithItsObject) {
    PortalGame s;
    EXPECT_EQ(App::CurrentPlatform, Platform::Kongregate);
    s.bridge->Destroy();
    s.kit.Frame();
    EXPECT_FALSE(s.Page("SetUsername", "Alice"));
    EXPECT_EQ(Kongregate::m_Username, "");
}

TEST(Kongregate, WhatThePageHandsOverIsBoundedAndNamesAreOneLineOfPlainText) {
    const size_t tenMegabytes = 10 << 20;
    const std::string bars(tenMegabytes, '|');
    const std::string longName(tenMegabytes, 'n');
    const std::string longDigits(tenMegabytes, '7');
    struct Case {
        const char* what;
        const char* method;
        std::string argument;
        std::string userName;  // what the bridge keeps
        std::string logged;    // a log line holds this
    };
    const Case cases[] = {
        {"ten megabytes of bars", "OnKongregateAPILoaded", bars, "", "handed over 10485760 bytes"},
        {"a ten-megabyte name", "SetUsername", longName, std::string(64, 'n'), ""},
        {"a ten-megabyte name at login", "OnLogin", "12345|" + longName + "|token", std::string(64, 'n'),
         "Logged in to kong"},
        // The call's text is cut to 4 KB first, and the log line keeps the head of that.
        {"a ten-megabyte log message", "LogMessage", longName, "", "nnn... (4096 bytes)"},
        {"control characters and markup in a name", "SetUsername", "Eve\x01\n<b>", "Eve b", ""},
        {"the same at login", "OnLogin", "12345|Eve\x01\n<b>|token", "Eve b", ""},
        {"ill-formed bytes in a name", "SetUsername", "Jo\xC3", "Jo\xEF\xBF\xBD", ""},
        // The call's 4 KB cut keeps every character before it, each stray byte being one.
        {"a name of stray bytes past the call's bound", "OnLogin", "12345|Z" + std::string(5000, '\x80'),
         "Z" + RepeatedReplacement(63), "only the first 4096 are taken"},
        {"a log message of several lines", "LogMessage", "one\ntwo\r\nthree", "", "one two three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortalGame s;
        App::State->NewGame(Gender::Female, "Cook", std::make_shared<Avatar>());
        Kongregate::APILoaded = true;
        ASSERT_TRUE(s.Page(c.method, c.argument));
        EXPECT_EQ(Kongregate::m_Username, c.userName);
        if (std::string(c.method) == "OnLogin") {
            EXPECT_EQ(Kongregate::UserIdLong(), 12345);
            EXPECT_EQ(App::State->KongUserName, c.userName) << "the game state takes the name so";
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(s.log.Contains(c.logged));
        }
        for (const std::string& line : s.log.lines)
            EXPECT_LT(line.size(), 1000u) << Conv::LogExcerpt(line);
    }

    // A value the page sets alone is bounded too.
    PortalGame s;
    ASSERT_TRUE(s.Page("SetUserId", longDigits));
    EXPECT_LE(Kongregate::m_UserId.size(), 32u);
    EXPECT_EQ(Kongregate::UserIdLong(), 0) << "no 64-bit number has so many digits";
    ASSERT_TRUE(s.Page("OnLogin", "9|name|" + longName));
    EXPECT_LE(Kongregate::GameToken().size(), 256u);
}

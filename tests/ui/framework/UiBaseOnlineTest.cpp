/*
 * Drives the online save and load of a running game through the main screen's ServerAction and
 * compares what the server received and stored with what the player and the log are told. A
 * request is answered while frames run, so a test starts an action, then calls Settle, AwaitToast
 * or RunUntil before it looks at the outcome. Much of the checked state is static (App::State,
 * App::TimeOfflineSecForInit, UiBase::TimeSinceLastOnlineRequest), which is why it is set up after
 * the scene is built and read at chosen moments. The SaveServer is declared before the OnlineScene
 * that uses it, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/services/SessionSaves.h"
#include "tests/support/RawServer.h"
#include "tests/support/SavedQuantities.h"
#include "tests/ui/framework/OnlineScene.h"
#include "ui/framework/UiBase.h"

namespace {

using Names = std::vector<std::string>;
// Starts the toast of a load whose request failed or whose reply does not split into two pieces. A
// reply that splits but holds no usable save gets "Failed to load the gamestate!" instead, without
// this prefix.
const std::string kFailedLoad = "Failed to load gamestate from server!\n";

// The phone account that OnlineScene signs in.
std::shared_ptr<GameState> SignedInGame(const std::string& name) {
    // The same id is the key under which the tests store and look up saves on the server, so the
    // two must stay equal.
    return PhoneGame(name, "g-phone-1");
}

}  // namespace

TEST(UiBaseOnline, AnUploadSendsEachIdentityTheGameHasInTheServersOrder) {
    // An identity the game lacks adds no fields at all, not empty ones. Those present come in a
    // fixed order: portal, store, phone, then Points and last the save.
    struct Case {
        const char* name;
        // 0 stands for no portal user, and the upload then leaves out both portal fields.
        int64_t kongId;
        std::string steamId;
        std::string androidId;
        // Decides whether Points is sent, after rounding to two decimals: 29.999 becomes 30.00 and
        // reaches 30, while 29.99 stays below it.
        double highestArea;
        Names fields;
    };
    const Case cases[] = {
        {"phone only", 0, "", "g-77", 1, {"GameCode", "AndroidId", "UserSave"}},
        {"portal only", 7, "", "", 1, {"GameCode", "KongUserId", "KongUserName", "UserSave"}},
        {"store only", 0, "76561198000000001", "", 1, {"GameCode", "SteamId", "SteamName", "UserSave"}},
        {"all three from area 30 on",
         7,
         "76561198000000001",
         "g-77",
         30,
         {"GameCode", "KongUserId", "KongUserName", "SteamId", "SteamName", "AndroidId", "Points",
          "UserSave"}},
        {"area 29.999 is area 30 at two decimals",
         0,
         "",
         "g-77",
         29.999,
         {"GameCode", "AndroidId", "Points", "UserSave"}},
        {"area 29.99 is not", 0, "", "g-77", 29.99, {"GameCode", "AndroidId", "UserSave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        std::shared_ptr<GameState> state = NamedGame("Uploader");
        // The names are given only along with an id, as a signed-in account would have them.
        state->SetKongUser(c.kongId, c.kongId > 0 ? "Ann" : "");
        state->SetSteamUser(c.steamId, c.steamId.empty() ? "" : "Steamer");
        state->SetAndroidId(c.androidId);
        state->Statistic->HighestAreaOwned = c.highestArea;
        OnlineScene s(server, state);

        s.Main()->ServerAction(ServerActions::AutoSaveOnline);
        // The upload must be finished before the server's list of requests is read, or the list
        // could still be empty.
        ASSERT_TRUE(s.Settle());

        std::vector<SaveServer::Received> uploads = s.RequestsFor("insertsave.php");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].Status, 200);
        // Compares names and order together, so an extra, missing or moved field fails here even
        // if its value would be right.
        EXPECT_EQ(OnlineScene::FieldNames(uploads[0]), c.fields);
        EXPECT_EQ(OnlineScene::Field(uploads[0], "GameCode"), UiBase::GameCode);
        // Field gives an empty string for a field that was not sent, so the rows without this
        // identity pass through the same comparison.
        EXPECT_EQ(OnlineScene::Field(uploads[0], "KongUserId"), c.kongId > 0 ? "7" : "");
        EXPECT_EQ(OnlineScene::Field(uploads[0], "SteamId"), c.steamId);
        EXPECT_EQ(OnlineScene::Field(uploads[0], "AndroidId"), c.androidId);
        // Decodes the uploaded text again, which shows that the field carries a whole loadable
        // save and not just some text.
        std::shared_ptr<GameState> uploaded =
            Storage::FromCompressedString(OnlineScene::Field(uploads[0], "UserSave"));
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(uploaded->Player->Name(), "Uploader");
        EXPECT_EQ(s.Toast(), "") << "an automatic upload shows nothing";
    }
}

TEST(UiBaseOnline, TheScoreGoesWithTheUploadAsAWholeNumber) {
    SaveServer server;
    std::shared_ptr<GameState> state = SignedInGame("Scorer");
    Statistics& stats = *state->Statistic;
    // Past area 30, as the score is left out of the upload below it.
    stats.HighestAreaOwned = 31;
    stats.TotalWins = 50;
    stats.TotalDishesSold = 1e6;
    stats.ChallengersDefeated = 4;
    stats.SecretsGainedTotal = 300;
    stats.TimePlayed = 3.6e6;
    OnlineScene s(server, state);
    // Taken from the running state right before the upload, so both sides come from the same
    // statistics.
    std::string expected = std::to_string(state->GetKeshScore().ToLong(false));
    // Keeps the comparison meaningful: a score of 0 or a few points would hardly show a wrongly
    // formatted number, such as one with separators or an exponent.
    ASSERT_GT(state->GetKeshScore(), CDouble(1000));

    s.Main()->ServerAction(ServerActions::AutoSaveOnline);
    ASSERT_TRUE(s.Settle());

    ASSERT_EQ(s.RequestsFor("insertsave.php").size(), 1u);
    EXPECT_EQ(OnlineScene::Field(s.RequestsFor("insertsave.php")[0], "Points"), expected);
    // The score is checked twice, as the text in the form and as the number the server read from
    // it.
    std::optional<SaveServer::StoredSave> stored =
        server.FindSave(SaveServer::Identity::Android, "g-phone-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::to_string(stored->Points), expected);
}

TEST(UiBaseOnline, ThePlayersOwnUploadShowsTheServersReply) {
    SaveServer server;
    OnlineScene s(server, SignedInGame("Saver"));

    s.Main()->ServerAction(ServerActions::SaveOnline);

    // No frame has run since the call, so this and the wait below show what ServerAction sets at
    // once, before any reply. A frame in between would already have added to the wait.
    EXPECT_EQ(s.Main()->CurrentServerAction, ServerActions::SaveOnline);
    EXPECT_EQ(UiBase::TimeSinceLastOnlineRequest, CDouble(0));
    EXPECT_EQ(s.AwaitToast(), "Your game was saved online.");
    EXPECT_TRUE(s.scene.log.Contains("Your game was saved online."));
    ASSERT_TRUE(server.FindSave(SaveServer::Identity::Android, "g-phone-1"));
}

// The online save's closing time stands for the moment it is made: the one recorded moved on by the
// frames run since, clock or no clock.
TEST(UiBaseOnline, TheClosingTimeIsTheMomentOfTheOnlineSave) {
    struct Case {
        const char* name;
        // 0 stands for a server clock that is not known.
        int64_t serverTime;
        int64_t closedBefore;
    };
    const Case cases[] = {
        {"a known clock after the catch-up", 1700000500, 1700000500},
        {"an unknown clock", 0, 1699990000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        OnlineScene s(server, SignedInGame("Closer"));
        // Set once the scene is up, so that the start-up cannot overwrite the values the case
        // begins with.
        App::State->TimeSecGameClosed = c.closedBefore;
        // No seconds run since the recorded closing time, so only the frames below may move it on.
        App::State->RanSinceClosedSec = 0;
        App::ServerTimeSec = c.serverTime;
        UpdateStats::ServerTimeAgeSec = 0;
        UpdateStats::AutoSaveTimer = 0;  // no 30 s step comes between
        // Read before the frames run, so that the difference taken later covers the play before
        // the save and the frames of the upload.
        const int64_t startedMs = s.scene.kit.clock->UtcMilliseconds();
        s.scene.kit.RunFor(12, 0.25);  // played on before the save

        s.Main()->ServerAction(ServerActions::AutoSaveOnline);
        ASSERT_TRUE(s.Settle());

        // Includes the frames that Settle needed, which makes it an upper bound for the moment of
        // the save and not its exact time.
        const double ran = static_cast<double>(s.scene.kit.clock->UtcMilliseconds() - startedMs) / 1000;
        std::optional<SaveServer::StoredSave> stored =
            server.FindSave(SaveServer::Identity::Android, "g-phone-1");
        ASSERT_TRUE(stored);
        std::shared_ptr<GameState> uploaded = Storage::FromCompressedString(stored->Save);
        ASSERT_TRUE(uploaded);
        // Moved on by the 12 s played before it (to the second), and by no more than the frames ran.
        EXPECT_GE(uploaded->TimeSecGameClosed, c.closedBefore + 11);
        EXPECT_LE(static_cast<double>(uploaded->TimeSecGameClosed),
                  static_cast<double>(c.closedBefore) + ran);
    }
}

TEST(UiBaseOnline, WithoutAnIdentityOrAGameNothingIsSent) {
    SaveServer server;
    // This game has no portal, store or phone id, so both of the player's own requests are refused
    // before anything is sent.
    OnlineScene s(server, NamedGame("Nobody"));

    s.Main()->ServerAction(ServerActions::SaveOnline);
    EXPECT_EQ(s.AwaitToast(), "You need to be logged in to be able to save online!");
    // Fills the 30 s wait by hand, so that the load is answered for its missing login and not for
    // coming too soon.
    UiBase::TimeSinceLastOnlineRequest = 30;
    s.Main()->ServerAction(ServerActions::LoadOnline);
    EXPECT_EQ(s.AwaitToast(), "You need to be logged in to kongregate to be able to load online!");

    // A phone identity, but no game: character selection is open after a save that held nothing.
    App::State = std::make_shared<GameState>();
    App::State->SetAndroidId("g-phone-1");
    // The automatic upload is used here because it is not subject to the wait and so reaches the
    // check for a running game.
    s.Main()->ServerAction(ServerActions::AutoSaveOnline);
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.scene.log.Contains("No game is running, so nothing is saved online"));

    ASSERT_TRUE(s.Settle());
    // Covers all three actions above: neither refusal nor the skipped upload reached the server.
    EXPECT_TRUE(s.RequestsFor("insertsave.php").empty());
    EXPECT_TRUE(s.RequestsFor("getsave.php").empty());
}

// A session that holds its saves (its autosave is there but could not be read) would replace the
// player's online game with the one it runs instead: nothing is uploaded, and the player's own save says
// why.
TEST(UiBaseOnline, ASessionThatHoldsItsSavesUploadsNothing) {
    SaveServer server;
    OnlineScene s(server, SignedInGame("Holder"));
    // The reason given here is shown to the player word for word, behind a sentence saying that
    // the game was not saved online.
    SessionSaves::Hold("Your saved game is there but could not be read, and saving would replace it.");

    s.Main()->ServerAction(ServerActions::SaveOnline);
    EXPECT_EQ(s.AwaitToast(),
              "The game was not saved online. Your saved game is there but could not be read, and saving "
              "would replace it.");
    // The automatic upload is held back as well. It is started only after the toast was read, so
    // that the toast can only belong to the player's own save.
    s.Main()->ServerAction(ServerActions::AutoSaveOnline);
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.RequestsFor("insertsave.php").empty());
    EXPECT_FALSE(server.FindSave(SaveServer::Identity::Android, "g-phone-1"));
}

TEST(UiBaseOnline, ThePlayersOwnRequestsGoAtMostOnceInThirtySeconds) {
    SaveServer server;
    OnlineScene s(server, SignedInGame("Patient"));
    s.Main()->ServerAction(ServerActions::SaveOnline);
    // The reply first: arriving later, its toast would take the place of the refusal's.
    EXPECT_EQ(s.AwaitToast(), "Your game was saved online.");
    // The wait started at the first save, so at least 10.5 s have passed and at most 19.5 s are
    // left, which the message gives as 19. Starting in the middle of a second leaves room for the
    // few frames until each toast is read.
    s.scene.kit.RunFor(10.5);

    s.Main()->ServerAction(ServerActions::SaveOnline);
    EXPECT_EQ(s.Main()->CurrentServerAction, ServerActions::SaveOnline) << "set also when refused";
    EXPECT_EQ(s.AwaitToast(), "You need to wait another 19 seconds until you can save or load online.");
    s.Main()->ServerAction(ServerActions::LoadOnline);
    // Still 19 and not 30: a refused request does not start the wait again.
    EXPECT_EQ(s.AwaitToast(), "You need to wait another 19 seconds until you can save or load online.");
    const CDouble waited = UiBase::TimeSinceLastOnlineRequest;

    // The automatic requests go at once and leave the wait as it is.
    s.Main()->ServerAction(ServerActions::AutoSaveOnline);
    // Compared before another frame runs, since the frames themselves add to the wait.
    EXPECT_EQ(UiBase::TimeSinceLastOnlineRequest, waited);
    ASSERT_TRUE(s.Settle());
    // The first save and the automatic one; the refused save and the refused load sent nothing.
    EXPECT_EQ(s.RequestsFor("insertsave.php").size(), 2u);
    EXPECT_TRUE(s.RequestsFor("getsave.php").empty());

    // Runs just past the 30 s. With 11 s already waited this is 30 - 11 + 0.1 = 19.1 s.
    s.scene.kit.RunFor(30 - UiBase::TimeSinceLastOnlineRequest.Value() + 0.1);
    s.Main()->ServerAction(ServerActions::SaveOnline);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.RequestsFor("insertsave.php").size(), 3u);
}

TEST(UiBaseOnline, ALoadReplacesTheRunningGameWithTheOnlineSaveAndItsTimeAway) {
    SaveServer server;
    OnlineScene s(server, SignedInGame("Local"));
    // Stored as made 12 s ago by the server's own clock. The reply carries that as its time away,
    // in front of the save.
    server.PutSave(SaveServer::Identity::Android, "g-phone-1", SaveOf("Online"), server.Now() - 12);

    s.Main()->ServerAction(ServerActions::LoadOnline);
    // The new name marks the moment at which the loaded state has replaced the running one; the
    // checks below rely on it.
    ASSERT_TRUE(s.RunUntil([] { return App::State->Player->Name() == "Online"; }));

    EXPECT_EQ(App::TimeOfflineSecForInit, 12) << "caught up by start-up part 2";
    EXPECT_TRUE(s.scene.log.Contains("timeOffline:12"));
    EXPECT_TRUE(s.scene.log.Contains("Online save is newer, so use online save."));
    // The load must also replace the autosave on the device, or the next start would bring back
    // the game that was running before.
    std::shared_ptr<GameState> local = OnlineScene::LocalSave();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Player->Name(), "Online");
    std::vector<SaveServer::Received> loads = s.RequestsFor("getsave.php");
    ASSERT_EQ(loads.size(), 1u);
    // A load names the game and the player's identity and nothing else: no score and no save.
    EXPECT_EQ(OnlineScene::FieldNames(loads[0]), (Names{"GameCode", "AndroidId"}));
    EXPECT_EQ(OnlineScene::Field(loads[0], "AndroidId"), "g-phone-1");
}

TEST(UiBaseOnline, TimeAwayThatIsNoNumberIsNone) {
    SaveServer server;
    OnlineScene s(server, SignedInGame("Local"));
    server.SetMode(SaveServer::Mode::Garbage);
    // A load reply has the form "time away;save". Here only the first piece is unreadable: it
    // counts as 0 and the save behind it is still taken.
    server.SetGarbageText("abc;" + SaveOf("Online"));

    s.Main()->ServerAction(ServerActions::LoadOnline);
    ASSERT_TRUE(s.RunUntil([] { return App::State->Player->Name() == "Online"; }));
    EXPECT_EQ(App::TimeOfflineSecForInit, 0);
    EXPECT_TRUE(s.scene.log.Contains("timeOffline:0"));
}

TEST(UiBaseOnline, AtStartUpTheOnlineSaveIsTakenOnlyWhenItWasPlayedLonger) {
    // The play times are compared without the time away. In the last row the online save has
    // 7200000 - 5400000 = 1800000 ms of real play, less than the 3600000 ms of the local game, so
    // the local one stays although its total is smaller.
    struct Case {
        const char* name;
        double onlinePlayed;
        double onlineOffline;
        bool taken;
    };
    const Case cases[] = {
        {"played longer", 7200000, 0, true},
        {"played less", 1800000, 0, false},
        {"longer only by the time away", 7200000, 5400000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        server.SetTime(1700000000);
        server.PutSave(SaveServer::Identity::Android, "g-phone-1",
                       SaveOf("Online",
                              [&c](GameState& online) {
                                  online.SetAndroidId("g-phone-1");
                                  online.Statistic->TimePlayed = c.onlinePlayed;
                                  online.Statistic->TimeOffline = c.onlineOffline;
                              }),
                       1700000000 - 60);
        // Has no phone id of its own, so the id found later can only come from the account that
        // signs in or from a save of that account.
        std::shared_ptr<GameState> local = NamedGame("Local");
        local->Statistic->TimePlayed = 3600000;
        // The phone's account signs in at start-up, which asks for the initial load.
        OnlineScene s(server, local, {Platform::Android, true, {}});
        // Waits for the load request first. It is sent only after the sign-in, so Settle alone
        // could return before there is anything to wait for.
        ASSERT_TRUE(s.RunUntil([&s] { return !s.RequestsFor("getsave.php").empty(); }));
        ASSERT_TRUE(s.Settle());

        EXPECT_EQ(App::State->AndroidId, "g-phone-1") << "the signed-in account's id";
        EXPECT_EQ(App::State->Player->Name(), c.taken ? "Online" : "Local");
        EXPECT_EQ(s.scene.log.Contains("Online save is older, so use local save."), !c.taken);
        // The load at start-up is not the player's doing, so it stays silent whichever save wins.
        EXPECT_EQ(s.Toast(), "");

        // The player's own load always takes it.
        s.Main()->ServerAction(ServerActions::LoadOnline);
        ASSERT_TRUE(s.RunUntil([] { return App::State->Player->Name() == "Online"; }));
    }
}

// The player reads what went wrong in plain words; the library's or the server's own text is for the
// log.
TEST(UiBaseOnline, EveryServerFaultIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        // How the server behaves once it is reached. A refused connection never gets that far, so
        // it has its own flag and leaves the mode at Normal.
        SaveServer::Mode mode;
        bool refused;
        ServerActions action;
        std::string toast;
        std::string logged;  // what the log names besides the address
    };
    const std::string saveFailed = "Failed to save online! ";
    const std::string unreachable = "Could not reach the save server. Check your connection and try again.";
    const std::string status500 =
        "Something went wrong on the save server (error 500). Please try again later.";
    const std::string statusLine = "HTTP/1.1 500 Internal Server Error";
    // "onnect" matches the library's wording with a capital or a small c. A server that does not
    // answer and one that never finishes both end in the timeout, so the player reads the same
    // text as for a refused connection.
    const Case cases[] = {
        {"upload, refused connection", SaveServer::Mode::Normal, true, ServerActions::SaveOnline,
         saveFailed + unreachable, "onnect"},
        {"upload, 500", SaveServer::Mode::Fail, false, ServerActions::SaveOnline, saveFailed + status500,
         statusLine},
        {"upload, no answer", SaveServer::Mode::Hang, false, ServerActions::SaveOnline,
         saveFailed + unreachable, "Timeout"},
        {"upload, a reply that never ends", SaveServer::Mode::Endless, false, ServerActions::SaveOnline,
         saveFailed + unreachable, "Timeout"},
        {"automatic upload, 500", SaveServer::Mode::Fail, false, ServerActions::AutoSaveOnline,
         saveFailed + status500, statusLine},
        {"load, refused connection", SaveServer::Mode::Normal, true, ServerActions::LoadOnline,
         kFailedLoad + unreachable, "onnect"},
        {"load, 500", SaveServer::Mode::Fail, false, ServerActions::LoadOnline, kFailedLoad + status500,
         statusLine},
        {"load, a garbage body", SaveServer::Mode::Garbage, false, ServerActions::LoadOnline,
         kFailedLoad + "<html><body>Service temporarily unavailable</body></html>", ""},
        {"load, no answer", SaveServer::Mode::Hang, false, ServerActions::LoadOnline,
         kFailedLoad + unreachable, "Timeout"},
        {"load, a reply that never ends", SaveServer::Mode::Endless, false, ServerActions::LoadOnline,
         kFailedLoad + unreachable, "Timeout"},
        {"initial load, 500", SaveServer::Mode::Fail, false, ServerActions::InitialLoadOnline,
         kFailedLoad + status500, statusLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        server.PutSave(SaveServer::Identity::Android, "g-phone-1", SaveOf("Online"), 1700000000);
        OnlineScene s(server, SignedInGame("Local"));
        const bool unanswered = c.mode == SaveServer::Mode::Hang || c.mode == SaveServer::Mode::Endless;
        // Shortens the timeout for the two modes that end only by it, so that these cases do not
        // wait out the usual one.
        if (unanswered) s.TimeOutRequestsAfter(1500);
        // Writes the autosave first, so that there is a text to compare with after the fault.
        App::SaveGameState();
        std::shared_ptr<GameState> running = App::State;
        const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
        const std::string onlineBefore = server.FindSave(SaveServer::Identity::Android, "g-phone-1")->Save;
        // Faults are switched on only when the scene is up and the saves on both sides are
        // recorded, so they hit nothing but the action under test.
        if (c.refused) s.RefuseConnections();
        server.SetMode(c.mode);

        s.Main()->ServerAction(c.action);
        std::string toast = s.AwaitToast();

        EXPECT_EQ(toast, c.toast);
        if (!c.logged.empty()) {
            bool named = false;
            // Both parts must stand in the same line, as an address in one and an error in another
            // would not tell which request failed.
            for (const std::string& line : s.scene.log.lines)
                named = named || (line.find("The request to " + UiBase::BaseUrl) != std::string::npos &&
                                  line.find(c.logged) != std::string::npos);
            EXPECT_TRUE(named) << "the log names the address and the error";
        }
        // Compares the pointers: the running game must be the very same object, not an equal one
        // loaded again.
        EXPECT_EQ(App::State, running);
        EXPECT_EQ(App::State->Player->Name(), "Local");
        EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
        // No follow-up action is queued, so the fault does not lead to a reload later either.
        EXPECT_EQ(UiMain::NextAction, Actions::None);
        // Read while the server still holds a request it never answered: let go, it would store the
        // upload that the game already gave up on.
        EXPECT_EQ(server.FindSave(SaveServer::Identity::Android, "g-phone-1")->Save, onlineBefore);
        // Lets a held request go, which is harmless now that the stored save has been compared.
        server.SetMode(SaveServer::Mode::Normal);
    }
}

TEST(UiBaseOnline, ASaveReplyThatHoldsNoGameChangesNothing) {
    struct Case {
        std::string name;
        std::string reply;
        std::string toast;
    };
    // The separator at the end makes a third, empty piece. That is enough for the reply to be
    // refused as a whole, although its first two pieces would load.
    const std::string threePieces = "12;" + SaveOf("Online") + ";";
    // Not constant, since the saves with odd numbers are appended below. The toast tells the two
    // kinds apart: a reply of the wrong form is quoted to the player, while a save that does not
    // load gets a fixed sentence.
    std::vector<Case> cases = {
        {"no separator", "12", kFailedLoad + "12"},
        {"three pieces", threePieces, kFailedLoad + Conv::ReplyExcerpt(threePieces)},
        // A reply of the right form whose save does not load whole (more kinds in the info screen's
        // tests of saves from outside).
        {"a save that does not decode", "12;not a save", "Failed to load the gamestate!"},
        {"an empty save", "12;", "Failed to load the gamestate!"},
    };
    // A number the game never writes: not a number, or an infinity (a NaN play time would always win
    // the start-up's comparison of play times).
    for (const OddNumberSave& odd : OddNumberSaves("Online"))
        cases.push_back({odd.name, "12;" + odd.saveString, "Failed to load the gamestate!"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        OnlineScene s(server, SignedInGame("Local"));
        App::SaveGameState();
        const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
        // Kept to compare the object itself, which shows that no half-loaded state was put in its
        // place.
        std::shared_ptr<GameState> running = App::State;
        server.SetMode(SaveServer::Mode::Garbage);
        server.SetGarbageText(c.reply);

        s.Main()->ServerAction(ServerActions::LoadOnline);

        EXPECT_EQ(s.AwaitToast(), c.toast);
        EXPECT_EQ(App::State, running);
        EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
    }
}

TEST(UiBaseOnline, AnotherUsersOnlineSaveIsRefused) {
    // Only the id that belongs to the current platform decides. The save is refused when it holds
    // such an id and it differs from the running game's; a save without one is taken, and ids of
    // other platforms are not looked at. On the portal and in the store the refusal gives the
    // account's name, on the phone the cook's name.
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(GameState&)> running;
        std::function<void(GameState&)> online;
        std::string refusal;  // "" when the save is taken
    };
    const Case cases[] = {
        {"phone, another phone account", Platform::Android, [](GameState& g) { g.SetAndroidId("g-phone-1"); },
         [](GameState& g) { g.SetAndroidId("g-phone-2"); },
         "This is a save from Online.\nYou can't load saves from other people!"},
        {"portal, another portal user", Platform::Kongregate, [](GameState& g) { g.SetKongUser(7, "Ann"); },
         [](GameState& g) { g.SetKongUser(8, "Bea"); },
         "This is a save from Bea.\nYou can't load saves from other people!"},
        {"store, another store user", Platform::Steam,
         [](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); },
         [](GameState& g) { g.SetSteamUser("76561198000000002", "Stig"); },
         "This is a save from Stig.\nYou can't load saves from other people!"},
        // The refusal names the save's owner as the save holds the name: any markup in it shows.
        {"phone, another phone account whose cook's name is markup", Platform::Android,
         [](GameState& g) { g.SetAndroidId("g-phone-1"); },
         [](GameState& g) {
             g.SetAndroidId("g-phone-2");
             g.Player->SetName("<size=300>Eve");
         },
         "This is a save from <size=300>Eve.\nYou can't load saves from other people!"},
        {"phone, a save without a phone id", Platform::Android,
         [](GameState& g) { g.SetAndroidId("g-phone-1"); }, [](GameState& g) { g.SetKongUser(8, "Bea"); },
         ""},
        {"phone, another portal user counts only on the portal", Platform::Android,
         [](GameState& g) {
             // The phone ids agree and the portal ids differ, 7 against 8. On the portal this pair
             // would be refused, on the phone it is not.
             g.SetAndroidId("g-phone-1");
             g.SetKongUser(7, "Ann");
         },
         [](GameState& g) {
             g.SetAndroidId("g-phone-1");
             g.SetKongUser(8, "Bea");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        std::shared_ptr<GameState> local = NamedGame("Local");
        c.running(*local);
        // Without a sign-in at start-up, so the game keeps the ids the case gave it.
        OnlineScene s(server, local, {c.platform, false, {}});
        App::SaveGameState();
        const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
        server.SetMode(SaveServer::Mode::Garbage);
        server.SetGarbageText("5;" + SaveOf("Online", c.online));

        s.Main()->ServerAction(ServerActions::LoadOnline);

        if (c.refusal.empty()) {
            ASSERT_TRUE(s.RunUntil([] { return App::State->Player->Name() == "Online"; }));
        } else {
            EXPECT_EQ(s.AwaitShownToast(), c.refusal);
            // The scene runs the object it was given, so after a refusal that same object must
            // still be the running game.
            EXPECT_EQ(App::State, local);
            EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
        }
    }
}

TEST(UiBaseOnline, AFreshStartTakesThePhoneAccountThatSignedInBeforeTheGameWasLoaded) {
    SaveServer server;
    // Stored before the scene is built, because the load is asked for during the start-up itself.
    server.PutSave(SaveServer::Identity::Android, "g-phone-1",
                   SaveOf("Online",
                          [](GameState& online) {
                              online.SetAndroidId("g-phone-1");
                              // Ten minutes, more than a game just started can have, so the
                              // start-up's comparison of play times picks the online save.
                              online.Statistic->TimePlayed = 600000;
                          }),
                   1700000000 - 60);
    // No game on the device yet: start-up part 1 starts one for "Default" after the account signed in.
    OnlineScene s(server, nullptr, {Platform::Android, true, {}});
    ASSERT_TRUE(s.RunUntil([&s] { return !s.RequestsFor("getsave.php").empty(); }));
    ASSERT_TRUE(s.Settle());

    // The sign-in came before there was a game to hold the id, so it must have been kept and
    // handed on once the game existed.
    EXPECT_EQ(App::State->AndroidId, "g-phone-1");
    EXPECT_EQ(App::State->Player->Name(), "Online");
    EXPECT_EQ(s.Toast(), "");
}

TEST(UiBaseOnline, AReplyIsHandledAsTheRequestThatSentIt) {
    // Each request is followed at once by the 15-minute upload, which starts before its reply is in.
    auto scene = [] {
        std::shared_ptr<GameState> local = SignedInGame("Local");
        local->Statistic->TimePlayed = 3600000;
        // Uses scripted replies in place of a real server, so that two requests can be under way
        // together and their replies come in within a known number of frames.
        auto main = std::make_unique<MainScene>(local, [] {});
        main->game.account->signedIn = true;
        main->game.http->Reply("servertime.php", 200, "1700000000");
        main->game.http->Reply("insertsave.php", 200, "Your game was saved online.");
        // An online save played less than the local game.
        main->game.http->Reply("getsave.php", 200, "5;" + SaveOf("Online", [](GameState& online) {
                                                       online.Statistic->TimePlayed = 600000;
                                                   }));
        return main;
    };
    {
        SCOPED_TRACE("the start-up load stays a start-up load");
        std::unique_ptr<MainScene> s = scene();
        std::shared_ptr<GameState> running = App::State;
        // The upload that follows changes the current action before this reply is handled. The
        // reply must therefore go by the action its own request was sent with: handled as the
        // player's own load, it would replace the game without comparing play times.
        s->Main()->ServerAction(ServerActions::InitialLoadOnline);
        s->Main()->ServerAction(ServerActions::AutoSaveOnline);
        s->kit.RunFor(1, 0.1);

        EXPECT_EQ(App::State, running) << "the older online save is not taken";
        EXPECT_TRUE(s->log.Contains("Online save is older, so use local save."));
    }
    {
        SCOPED_TRACE("the player's own upload still shows its reply");
        std::unique_ptr<MainScene> s = scene();
        s->Main()->ServerAction(ServerActions::SaveOnline);
        s->Main()->ServerAction(ServerActions::AutoSaveOnline);
        // Short enough that the toast is still on the screen when it is read.
        s->kit.RunFor(0.5, 0.1);

        ASSERT_TRUE(s->Active("Canvas/_BaseTools/Toast"));
        EXPECT_EQ(s->kit.Get<Text>("Canvas/_BaseTools/Toast/Text")->GetText(), "Your game was saved online.");
    }
}

TEST(UiBaseOnline, AServersLongTextIsShownAndLoggedByItsHeadAndLength) {
    const std::string head = "Saved under your name. ";
    // 23 + 1048576 = 1048599 bytes, so the length looked for in the toast is "(1048599 bytes)".
    const std::string longText = head + std::string(1u << 20, 'x');
    const std::string length = "(" + std::to_string(longText.size()) + " bytes)";
    // An error status whose status line runs on for 50 KB.
    const std::string statusLine = "HTTP/1.1 500 " + std::string(50000, 'y');
    // Answers below the level of an ordinary server in order to send a status line of this length:
    // 13 + 50000 = 50013 bytes. The body is only two bytes long, so the length in the log can come
    // from nothing but the status line.
    RawServer raw([&statusLine](int connection) {
        std::string request;
        if (ReadRequest(connection, request))
            WriteAll(connection, statusLine + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno");
    });
    struct Case {
        const char* name;
        ServerActions action;
        bool error;  // the server answers with the long status line
        // Empty marks the reply whose save does not decode; it also decides below which text the
        // server sends.
        std::string toastStart;
    };
    const Case cases[] = {
        {"the player's own upload", ServerActions::SaveOnline, false, head},
        {"a load reply that is no save", ServerActions::LoadOnline, false, kFailedLoad + head},
        {"a load reply whose save does not decode", ServerActions::LoadOnline, false, ""},
        {"an upload with an error status", ServerActions::SaveOnline, true,
         "Failed to save online! Something went wrong on the save server (error 500). Please try again "
         "later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        OnlineScene s(server, SignedInGame("Local"));
        server.SetMode(SaveServer::Mode::Garbage);
        // With "12;" in front the text has the form of a save reply and fails only when it is
        // decoded. Without it there is no separator, and the text is quoted as the server's
        // message.
        server.SetGarbageText(c.toastStart.empty() ? "12;" + longText : longText);
        if (c.error) UiBase::BaseUrl = raw.Url();

        s.Main()->ServerAction(c.action);
        const std::string toast = s.AwaitToast();

        // Far below the megabyte sent. On failure the message itself is cut to an excerpt, so that
        // the test's output stays readable.
        EXPECT_LT(toast.size(), 300u) << Conv::LogExcerpt(toast);
        if (c.toastStart.empty()) {
            EXPECT_EQ(toast, "Failed to load the gamestate!");
        } else if (c.error) {
            // The status line is the server's; the log keeps its head and length.
            EXPECT_EQ(toast, c.toastStart);
            EXPECT_TRUE(s.scene.log.Contains("(50013 bytes)"));
        } else {
            // True only if the toast begins with the expected text; finding it further in would
            // not do.
            EXPECT_EQ(toast.rfind(c.toastStart, 0), 0u) << Conv::LogExcerpt(toast);
            EXPECT_NE(toast.find(length), std::string::npos) << toast;
        }
        // Goes through the whole log, so a long text written by any step of the request is found,
        // not just one in the line that reports the fault.
        for (const std::string& line : s.scene.log.lines)
            EXPECT_LT(line.size(), 1000u) << Conv::LogExcerpt(line);
    }
}

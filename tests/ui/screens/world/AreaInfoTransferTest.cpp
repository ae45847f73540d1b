/*
 * Drives the info tab's save transfer from start to end against a local test server: one platform
 * asks for a code, another sends it back and is offered the save behind it. InfoScreen builds the
 * scene on a given game and platform, starts the panel's routines and reads dialogs, while the
 * server records the requests and can be switched to faulty or scripted replies. The tests read
 * the result from the recorded requests, the toast, the static App::State and the autosave slot.
 * Since App::State is shared, a scene has to exist before a test looks at it, and two platforms in
 * one test run one after the other in their own blocks. Loads that skip the code, such as files
 * handed over by the page or saves from the device, are held to their own owner and format checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Paths.h"
#include "model/progression/Tutorial.h"
#include "tests/support/FakePortal.h"
#include "tests/support/RecordFields.h"
#include "tests/support/SavedQuantities.h"
#include "tests/ui/framework/OnlineScene.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaInfo.h"

namespace {

// `state` with its first tutorial read and its goals reached, so that no page of them covers the panel.
std::shared_ptr<GameState> Quiet(std::shared_ptr<GameState> state) {
    // The state is changed in place and the same pointer is returned, so a test that kept its own
    // pointer can still compare it with App::State later.
    state->Tutorial->InitialShown = true;
    state->Tutorial->AllGoalsReached = true;
    return state;
}

using Names = std::vector<std::string>;
// The common first line of a failed code request or code check. It ends in a line break because
// the reason is appended to it, for example "Please try again later."
const std::string kCodeFailed = "Failed to get convert code from server!\n";
const std::string kNoConnectedSave =
    "Failed to get the connected save!\nEither your code was wrong or it was too late. Please get a new "
    "code.";

// The info tab opened on a running game.
struct InfoScreen {
    // The state is made quiet before the scene gets it, so the first frame already runs without
    // tutorial pages. The server is taken by reference and must outlive the screen; a test can
    // therefore open several screens in turn on the same stored codes and saves.
    InfoScreen(SaveServer& server, std::shared_ptr<GameState> state, Platform platform,
               OnlineScene::Options options = {})
        : s(server, Quiet(std::move(state)), OnlineScene::Options::On(platform, options)) {
        info = s.OpenTab<AreaInfo>(Tabs::Info, "InfoArea");
        s.scene.kit.Frame();
    }

    // Opens the character selection, as after a save that held nothing: an accepted save closes it.
    void OpenCharacterSelection() {
        UiHelper::GetChildObject(s.scene.Find("Canvas"), "AreaSelectChar")->SetActive(true);
    }

    // Opens the connect dialog with the info panel's button.
    ::testing::AssertionResult OpenConnect() {
        ::testing::AssertionResult clicked = s.scene.kit.Click("Canvas/InfoArea/BtnConnect");
        // One frame runs between the click and the test's next look, so that the scene is updated
        // by then. The click's own result is kept and returned, because a button that could not be
        // clicked should fail the test at the call.
        s.scene.kit.Frame();
        return clicked;
    }
    ::testing::AssertionResult Click(const std::string& name) {
        // A name of the canvas, or a path below it.
        NodeRef node = name.find('/') == std::string::npos
                           ? UiHelper::GetChildObject(s.scene.Find("Canvas"), name)
                           : s.scene.Find("Canvas/" + name);
        ::testing::AssertionResult clicked = s.scene.kit.Click(node);
        // As in OpenConnect, a frame passes before the caller checks what the click did.
        s.scene.kit.Frame();
        return clicked;
    }
    // A node that is not found counts as inactive. A false answer therefore does not tell a hidden
    // dialog from a wrong name, which is why several tests first expect the same name to be
    // active.
    bool Active(const std::string& name) const {
        NodeRef node = s.scene.Find(name);
        return node && node->ActiveInTree();
    }
    // The text `name` of the transfer's dialogs or of the overlay.
    std::string TextOf(const std::string& name) const {
        // The roots are tried in this order and the first hit wins. When a name exists in both
        // dialogs, the timer dialog's text is returned, even if that dialog is closed at the
        // moment.
        for (const char* root : {"Canvas/DialogConnectTimer", "Canvas/DialogConnect", "Canvas/_BaseTools"}) {
            if (Ref<Text> text = UiHelper::GetText(s.scene.Find(root), name)) return text->GetText();
        }
        // A readable placeholder instead of a null access: the comparison in the test then fails
        // and names the text that was not found.
        return "<no text " + name + ">";
    }
    // A text of the timer dialog: the challengers of the trainings screen have a "TimerValue" too.
    std::string TimerText(const std::string& name) const {
        // Unlike TextOf, this looks below one root and uses the result unchecked, so `name` must
        // exist in the timer dialog.
        return UiHelper::GetText(s.scene.Find("Canvas/DialogConnectTimer"), name)->GetText();
    }
    // Presses the button object directly instead of clicking through the scene, and runs no frame
    // afterwards. A test that needs a later frame has to run it itself.
    void Press(const std::string& name) {
        UiHelper::GetButton(s.scene.Find("Canvas/DialogConnectTimer"), name)->Press();
    }
    // Asks for a code and waits for the answer and the upload it starts.
    void GetCode() {
        // The routine is started as the connect buttons would cause it, without opening the
        // connect dialog. A failed ASSERT_TRUE here leaves only this helper, not the test that
        // called it, so the caller's expectations still run.
        info->StartRoutine(info->GetConvertCode());
        ASSERT_TRUE(s.Settle());
    }

    // Declared before `info` because members are built in this order and destroyed in reverse: the
    // scene exists before the tab is looked up, and the reference to the tab goes before the scene
    // does.
    OnlineScene s;
    Ref<AreaInfo> info;
};

// The running game "Local" with the identities `identities` gives it.
std::shared_ptr<GameState> LocalGame(const std::function<void(GameState&)>& identities) {
    // The identities are set before the game reaches a screen, so the scene starts with them in
    // place.
    std::shared_ptr<GameState> state = NamedGame("Local");
    identities(*state);
    return state;
}

// A game of portal user 7 with 5400000 ms of play, which is 90 minutes. The transfer test expects
// exactly this time in the question that offers the save, so changing the number here means
// changing it there.
std::shared_ptr<GameState> PortalGame(const std::string& name) {
    std::shared_ptr<GameState> state = NamedGame(name);
    state->SetKongUser(7, "Ann");
    state->Statistic->TimePlayed = 5400000;
    return state;
}

}  // namespace

// Follows one save through both halves of a transfer. The first block uploads the game and leaves
// with nothing but the code; the second opens another platform on the same server and redeems it.
// The portal's screen is gone before the phone's is built, because both run on the one App::State.
TEST(AreaInfoTransfer, ASaveMovesToAnotherPlatformByItsCode) {
    SaveServer server;
    int64_t code = 0;
    {
        InfoScreen portal(server, PortalGame("Traveller"), Platform::Kongregate);
        portal.GetCode();

        std::vector<SaveServer::Received> asked = portal.s.RequestsFor("get_convert_code.php");
        ASSERT_EQ(asked.size(), 1u);
        // The names are compared as an ordered list, so an extra field, a lost one or a changed
        // order fails here.
        EXPECT_EQ(OnlineScene::FieldNames(asked[0]), (Names{"GameCode", "KongId", "KongName"}));
        EXPECT_EQ(OnlineScene::Field(asked[0], "KongId"), "7");
        code = portal.info->ConnectCode;
        // The same limit the code check applies: a number up to 1550000000 is not sent to the
        // server at all, so a code at or below it could never be redeemed.
        EXPECT_GT(code, 1550000000);
        // The running game went online for the code.
        ASSERT_EQ(portal.s.RequestsFor("insertsave.php").size(), 1u);
        EXPECT_EQ(portal.info->CurrentServerAction, ServerActions::AutoSaveOnline);
        EXPECT_TRUE(portal.Active("DialogConnectTimer"));
        EXPECT_EQ(portal.TextOf("CodeValue"), std::to_string(code));
        EXPECT_TRUE(portal.info->ConnectTimer);
    }
    {
        // On the phone the save keeps its portal identity and takes the phone's.
        InfoScreen phone(server, PhoneGame("Phone", "g-9"), Platform::Android);
        // The connect dialog and the character selection are both opened on purpose. Only then do
        // the later expectations that they are closed show that accepting the save closed them.
        ASSERT_TRUE(phone.OpenConnect());
        phone.OpenCharacterSelection();
        phone.info->StartRoutine(phone.info->CheckConvertCodeGetOnlineSave(code));
        // The check only leads to a question. The test waits for that dialog rather than for the
        // end of the requests, since nothing may be replaced until the player answers.
        ASSERT_TRUE(phone.s.RunUntil([&phone] { return phone.Active("Canvas/_BaseTools/BgDialog"); }));

        std::vector<SaveServer::Received> checks = phone.s.RequestsFor("check_convert_code.php");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(OnlineScene::FieldNames(checks[0]), (Names{"GameCode", "TimeStamp", "Id", "Platform"}));
        EXPECT_EQ(OnlineScene::Field(checks[0], "TimeStamp"), std::to_string(code));
        EXPECT_EQ(OnlineScene::Field(checks[0], "Id"), "g-9");
        EXPECT_EQ(OnlineScene::Field(checks[0], "Platform"), "3");
        EXPECT_EQ(phone.TextOf("TextHeader"), "Replace Save");
        EXPECT_EQ(phone.TextOf("TextMessage"),
                  "Do you want to replace your current save with the online save?\nPlaytime = " +
                      Conv::MsToGuiText(int64_t{5400000}, true));
        EXPECT_EQ(App::State->Player->Name(), "Phone") << "nothing changes before the answer";

        ASSERT_TRUE(phone.s.scene.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
        EXPECT_EQ(App::State->Player->Name(), "Traveller");
        // The two identities come from different sides: portal id 7 travelled inside the save,
        // while "g-9" belongs to the phone's running game and was written into the save when it
        // was taken.
        EXPECT_EQ(App::State->KongUserId, 7);
        EXPECT_EQ(App::State->AndroidId, "g-9");
        EXPECT_EQ(UiMain::NextAction, Actions::Init);
        EXPECT_FALSE(phone.Active("DialogConnect"));
        EXPECT_FALSE(phone.Active("AreaSelectChar"));
        // Reads the stored autosave back, not the game in memory. Taking the save has to write it
        // to the device as well, otherwise a restart would bring the old game back.
        std::shared_ptr<GameState> local = OnlineScene::LocalSave();
        ASSERT_TRUE(local);
        EXPECT_EQ(local->Player->Name(), "Traveller");

        // A code works once.
        phone.info->StartRoutine(phone.info->CheckConvertCodeGetOnlineSave(code));
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix. The reason after the first line is left open here.
        EXPECT_EQ(phone.s.AwaitToast().rfind(kCodeFailed, 0), 0u);
    }
}

// Walks one code through its whole life: shown, hidden, shown again, run out and replaced. The
// request counts are the proof, because reusing a code must cause neither a second code request
// nor a second upload.
TEST(AreaInfoTransfer, ACodeIsShownForFiveMinutesAndOnlyThenIsANewOneAskedFor) {
    SaveServer server;
    InfoScreen screen(server, PortalGame("Traveller"), Platform::Kongregate);
    screen.GetCode();
    // Copied now, because the panel overwrites ConnectCode when it gets the next code at the end
    // of the test.
    const int64_t code = screen.info->ConnectCode;
    // Five minutes from the code's arrival; the upload it started took a few frames since.
    const float left = screen.info->ConnectTimeLeft;
    // Five minutes are 300000 ms. The tolerance of 2000 covers the time that ran while the upload
    // was settling; the later checks count from the measured `left` and can be much tighter.
    EXPECT_NEAR(left, 300000, 2000);

    screen.s.scene.kit.RunFor(60, 0.25);
    EXPECT_NEAR(screen.info->ConnectTimeLeft, left - 60000, 50);
    EXPECT_EQ(screen.TimerText("TimerValue"), Conv::MsToGuiText(CDouble(screen.info->ConnectTimeLeft), true));

    // Closing the dialog does not stop the countdown; the connect buttons only show the same code again.
    screen.Press("BtnBack");
    EXPECT_FALSE(screen.Active("DialogConnectTimer"));
    screen.s.scene.kit.RunFor(60, 0.25);
    EXPECT_NEAR(screen.info->ConnectTimeLeft, left - 120000, 50);
    // The same call as at the start, but the countdown is still running, so it only opens the
    // dialog again with the code it has.
    screen.GetCode();
    EXPECT_TRUE(screen.Active("DialogConnectTimer"));
    EXPECT_EQ(screen.info->ConnectCode, code);
    EXPECT_EQ(screen.s.RequestsFor("get_convert_code.php").size(), 1u);
    EXPECT_EQ(screen.s.RequestsFor("insertsave.php").size(), 1u);

    screen.Press("BtnBack");
    // Waits out the rest plus half a second. With 299000 ms measured at first, 299 - 120 + 0.5
    // gives 179.5 seconds, just past the 179 that remain after the two minutes already spent.
    screen.s.scene.kit.RunFor(left / 1000 - 120 + 0.5, 0.25);
    EXPECT_EQ(screen.TimerText("TimerValue"), "The time is up, the code is invalid.");
    EXPECT_FALSE(screen.info->ConnectTimer);
    // ConnectTimer is off now, so the same call goes to the server again. It brings a new code and
    // a new upload, which raises both counts to 2.
    screen.GetCode();
    EXPECT_EQ(screen.s.RequestsFor("get_convert_code.php").size(), 2u);
    EXPECT_EQ(screen.s.RequestsFor("insertsave.php").size(), 2u);
    EXPECT_NE(screen.info->ConnectCode, code);
}

TEST(AreaInfoTransfer, TheTimerDialogLoadsTheOnlineSaveWhateverTheWait) {
    SaveServer server;
    InfoScreen screen(server, PortalGame("Traveller"), Platform::Kongregate);
    screen.GetCode();
    // The stored save has the running game's portal id but another name. The name is what shows
    // that the online save really replaced the game.
    server.PutSave(SaveServer::Identity::Kong, "7",
                   SaveOf("Online", [](GameState& g) { g.SetKongUser(7, "Ann"); }), server.Now());
    // Set right before the button is pressed, after GetCode has made its own requests, so the load
    // has to go out with the counter at this value.
    UiBase::TimeSinceLastOnlineRequest = 3;

    screen.Press("LoadOnline");

    EXPECT_FALSE(screen.Active("DialogConnectTimer"));
    EXPECT_EQ(screen.info->CurrentServerAction, ServerActions::LoadOnline);
    ASSERT_TRUE(screen.s.RunUntil([] { return App::State->Player->Name() == "Online"; }));
}

TEST(AreaInfoTransfer, ACodeReplyThatIsNoCodeAsksToTryAgain) {
    struct Case {
        const char* reply;
        bool code;
    };
    // The reply must be a positive number, and 1234 is enough: the limit of 1550000000 applies to
    // a code that is typed in and checked, not to what the server hands out.
    const Case cases[] = {{"0", false}, {"-5", false}, {"text", false}, {"1234", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        SaveServer server;
        InfoScreen screen(server, PortalGame("Traveller"), Platform::Kongregate);
        server.SetMode(SaveServer::Mode::Garbage);
        server.SetGarbageText(c.reply);

        screen.GetCode();

        if (c.code) {
            EXPECT_EQ(screen.info->ConnectCode, 1234);
            EXPECT_EQ(screen.TextOf("CodeValue"), "1234");
            EXPECT_EQ(screen.s.RequestsFor("insertsave.php").size(), 1u);
            EXPECT_EQ(screen.s.Toast(), "");
        } else {
            EXPECT_EQ(screen.s.AwaitToast(), kCodeFailed + "Please try again later.");
            EXPECT_FALSE(screen.info->ConnectTimer);
            EXPECT_FALSE(screen.Active("DialogConnectTimer"));
            // The upload follows an accepted code. Without one there is nothing to redeem the save
            // with, so the game must not go online either.
            EXPECT_TRUE(screen.s.RequestsFor("insertsave.php").empty());
        }
    }
}

TEST(AreaInfoTransfer, ACodeNeedsAnIdentityAndSendsEveryOneTheGameHas) {
    SaveServer server;
    {
        // No identity has been set, so the request must stop on the device: a toast appears and
        // the server sees nothing. The block ends this screen before the next one takes over
        // App::State.
        InfoScreen screen(server, NamedGame("Nobody"), Platform::Android);
        screen.GetCode();
        EXPECT_EQ(screen.s.AwaitToast(), "You need to be logged in to be able to connect saves!");
        EXPECT_TRUE(screen.s.RequestsFor("get_convert_code.php").empty());
    }
    std::shared_ptr<GameState> state = PortalGame("Everyone");
    // Together with the portal user this gives the game three identities. The code request carries
    // them regardless of the current platform, unlike the code check, which sends one. Steam and
    // the portal add a user name, the phone has only its id.
    state->SetSteamUser("76561198000000001", "Sten");
    state->SetAndroidId("g-9");
    InfoScreen screen(server, state, Platform::Android);
    screen.GetCode();
    std::vector<SaveServer::Received> asked = screen.s.RequestsFor("get_convert_code.php");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(OnlineScene::FieldNames(asked[0]),
              (Names{"GameCode", "SteamId", "SteamName", "KongId", "KongName", "AndroidId"}));
    EXPECT_EQ(OnlineScene::Field(asked[0], "SteamId"), "76561198000000001");
    EXPECT_EQ(OnlineScene::Field(asked[0], "AndroidId"), "g-9");
}

TEST(AreaInfoTransfer, TheCheckSendsTheIdentityOfTheCurrentPlatformOnly) {
    struct Case {
        const char* name;
        Platform platform;
        int64_t code;
        Names fields;
        std::string id;
        std::string platformCode;
    };
    // The first two rows fix the limit from both sides: 1550000000 is dropped without a request,
    // 1550000001 is sent. The remaining rows keep the code and vary the platform, which changes
    // the id and the platform number: 1 for the portal, 2 for the store, 3 for the phone.
    const Case cases[] = {
        {"the lowest number is no code", Platform::Android, 1550000000, {}, "", ""},
        {"phone", Platform::Android, 1550000001, {"GameCode", "TimeStamp", "Id", "Platform"}, "g-9", "3"},
        {"portal", Platform::Kongregate, 1550000001, {"GameCode", "TimeStamp", "Id", "Platform"}, "7", "1"},
        {"store",
         Platform::Steam,
         1550000001,
         {"GameCode", "TimeStamp", "Id", "Platform"},
         "76561198000000001",
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        // The portal id 7 and the phone id "g-9" are present in every row. A check that sent the
        // wrong identity, or more than one, would therefore show up in the fields.
        std::shared_ptr<GameState> state = PortalGame("Checker");
        state->SetAndroidId("g-9");
        state->SetSteamUser(c.platform == Platform::Steam ? "76561198000000001" : "", "Sten");
        InfoScreen screen(server, state, c.platform);
        // The reply holds no save on purpose. Only the request matters here, and a reply that
        // cannot be used ends in a known toast without opening the question.
        server.SetMode(SaveServer::Mode::Garbage);
        server.SetGarbageText("no save here");

        screen.info->StartRoutine(screen.info->CheckConvertCodeGetOnlineSave(c.code));
        ASSERT_TRUE(screen.s.Settle());

        std::vector<SaveServer::Received> checks = screen.s.RequestsFor("check_convert_code.php");
        // An empty field list marks the row whose code must not be sent. The panel also stays
        // silent there; the hint to type a proper code comes from the dialog's button, not from
        // this routine.
        if (c.fields.empty()) {
            EXPECT_TRUE(checks.empty());
            EXPECT_EQ(screen.s.Toast(), "");
            continue;
        }
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(OnlineScene::FieldNames(checks[0]), c.fields);
        EXPECT_EQ(OnlineScene::Field(checks[0], "TimeStamp"), "1550000001");
        EXPECT_EQ(OnlineScene::Field(checks[0], "Id"), c.id);
        EXPECT_EQ(OnlineScene::Field(checks[0], "Platform"), c.platformCode);
        EXPECT_EQ(screen.s.AwaitToast(), kNoConnectedSave);
    }

    // Without an identity of the current platform the check goes out with the code alone.
    SaveServer server;
    // A phone identity on the portal: the game has an id, but not one of the current platform. The
    // id and platform fields are then left out together instead of being sent with the phone's
    // values.
    InfoScreen screen(server, PhoneGame("Portal player", "g-9"), Platform::Kongregate);
    screen.info->StartRoutine(screen.info->CheckConvertCodeGetOnlineSave(1550000001));
    ASSERT_TRUE(screen.s.Settle());
    ASSERT_EQ(screen.s.RequestsFor("check_convert_code.php").size(), 1u);
    EXPECT_EQ(OnlineScene::FieldNames(screen.s.RequestsFor("check_convert_code.php")[0]),
              (Names{"GameCode", "TimeStamp"}));
}

// The player reads in plain words what went wrong; the library's own text goes to the log.
TEST(AreaInfoTransfer, EveryServerFaultIsReportedAndChangesNothing) {
    // A refused connection is its own flag rather than a server mode, because it is set on the
    // client's scene. The server itself stays in its normal mode in those rows.
    struct Case {
        const char* name;
        SaveServer::Mode mode;
        bool refused;
        bool check;  // the code check, else the code request
        std::string toast;
    };
    const std::string unreachable =
        kCodeFailed + "Could not reach the save server. Check your connection and try again.";
    const std::string status500 =
        kCodeFailed + "Something went wrong on the save server (error 500). Please try again later.";
    const Case cases[] = {
        {"code, refused connection", SaveServer::Mode::Normal, true, false, unreachable},
        {"code, 500", SaveServer::Mode::Fail, false, false, status500},
        {"code, no answer", SaveServer::Mode::Hang, false, false, unreachable},
        {"code, a reply that never ends", SaveServer::Mode::Endless, false, false, unreachable},
        {"check, refused connection", SaveServer::Mode::Normal, true, true, unreachable},
        {"check, 500", SaveServer::Mode::Fail, false, true, status500},
        {"check, a garbage body", SaveServer::Mode::Garbage, false, true, kNoConnectedSave},
        {"check, no answer", SaveServer::Mode::Hang, false, true, unreachable},
        {"check, a reply that never ends", SaveServer::Mode::Endless, false, true, unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        InfoScreen screen(server, PortalGame("Local"), Platform::Kongregate);
        const bool unanswered = c.mode == SaveServer::Mode::Hang || c.mode == SaveServer::Mode::Endless;
        // Neither a hanging nor an endless reply ever completes, so only the request's timeout
        // ends these rows. It is shortened here to keep the wait brief, and must be set before the
        // routine starts.
        if (unanswered) screen.s.TimeOutRequestsAfter(1500);
        // Fills the autosave slot before the fault. The text read below is used without a check,
        // and there has to be something to compare with afterwards.
        App::SaveGameState();
        std::shared_ptr<GameState> running = App::State;
        const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
        if (c.refused) screen.s.RefuseConnections();
        server.SetMode(c.mode);

        screen.info->StartRoutine(c.check ? screen.info->CheckConvertCodeGetOnlineSave(1550000001)
                                          : screen.info->GetConvertCode());
        std::string toast = screen.s.AwaitToast();

        EXPECT_EQ(toast, c.toast);
        if (unanswered) {
            // The toast uses the same words as for a refused connection. The log is the one place
            // where a timeout can still be told apart.
            EXPECT_TRUE(screen.s.scene.log.Contains("Timeout")) << "the log names the library's error";
        }
        // Compares pointers, so even an equal copy of the game would fail. Together with the
        // stored text this shows that neither the memory nor the device was touched.
        EXPECT_EQ(App::State, running);
        EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
        EXPECT_FALSE(screen.Active("DialogConnectTimer"));
        EXPECT_FALSE(screen.Active("Canvas/_BaseTools/BgDialog"));
        EXPECT_EQ(screen.info->ConnectCode, 0);
        server.SetMode(SaveServer::Mode::Normal);
        EXPECT_TRUE(screen.s.RequestsFor("insertsave.php").empty());
    }
}

TEST(AreaInfoTransfer, ATransferredSaveIsOfferedWhateverIdOfThisPlatformItCarriesAndTakesTheRunningOnes) {
    // The code proves the save the player's own: back on a platform under a new account, the save still
    // carries the old account's id.
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(GameState&)> running;
        std::function<void(GameState&)> saved;
        std::function<void(const GameState&)> check;  // the identities of the game taken
    };
    // In each row the save carries a different account of the same platform than the running game.
    // The running one must win, name included. The store row adds a phone id the running game does
    // not have, and that one must survive from the save.
    const Case cases[] = {
        {"phone", Platform::Android, [](GameState& g) { g.SetAndroidId("g-9"); },
         [](GameState& g) { g.SetAndroidId("g-8"); },
         [](const GameState& g) { EXPECT_EQ(g.AndroidId, "g-9"); }},
        {"portal", Platform::Kongregate, [](GameState& g) { g.SetKongUser(7, "Ann"); },
         [](GameState& g) { g.SetKongUser(8, "Bea"); },
         [](const GameState& g) {
             EXPECT_EQ(g.KongUserId, 7);
             EXPECT_EQ(g.KongUserName, "Ann");
         }},
        {"store", Platform::Steam, [](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); },
         [](GameState& g) {
             g.SetSteamUser("76561198000000002", "Stig");
             g.SetAndroidId("g-8");
         },
         [](const GameState& g) {
             EXPECT_EQ(g.SteamId, "76561198000000001");
             EXPECT_EQ(g.SteamName, "Sten");
             EXPECT_EQ(g.AndroidId, "g-8") << "an id the running game lacks stays as the save has it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        InfoScreen screen(server, LocalGame(c.running), c.platform);
        ASSERT_TRUE(screen.OpenConnect());
        server.SetMode(SaveServer::Mode::Garbage);
        // A reply from the save server has a number and a semicolon in front of the save text. A
        // save file fetched for the page has no such prefix.
        server.SetGarbageText("30;" + SaveOf("Mine", c.saved));

        screen.info->StartRoutine(screen.info->CheckConvertCodeGetOnlineSave(1550000001));

        ASSERT_TRUE(screen.s.RunUntil([&screen] { return screen.Active("Canvas/_BaseTools/BgDialog"); }));
        EXPECT_EQ(screen.TextOf("TextHeader"), "Replace Save");
        // The owner check used for device and file saves would refuse these ids with a toast. An
        // empty toast shows that the transfer does not go through it.
        EXPECT_EQ(screen.s.Toast(), "");
        ASSERT_TRUE(screen.s.scene.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
        EXPECT_EQ(App::State->Player->Name(), "Mine");
        c.check(*App::State);
        EXPECT_FALSE(screen.Active("DialogConnect"));
    }
}

// The counterpart to the accepted transfer: the same kind of reply, answered with the cancel
// button. The game in memory, its id and the stored text must stay as they were before the code
// was sent.
TEST(AreaInfoTransfer, NoToATransferredSaveKeepsTheRunningGame) {
    SaveServer server;
    InfoScreen screen(server, PhoneGame("Local", "g-9"), Platform::Android);
    ASSERT_TRUE(screen.OpenConnect());
    App::SaveGameState();
    const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
    std::shared_ptr<GameState> running = App::State;
    server.SetMode(SaveServer::Mode::Garbage);
    server.SetGarbageText("30;" + SaveOf("Mine", [](GameState& g) { g.SetAndroidId("g-8"); }));

    screen.info->StartRoutine(screen.info->CheckConvertCodeGetOnlineSave(1550000001));
    ASSERT_TRUE(screen.s.RunUntil([&screen] { return screen.Active("Canvas/_BaseTools/BgDialog"); }));
    ASSERT_TRUE(screen.s.scene.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));

    EXPECT_EQ(App::State, running);
    EXPECT_EQ(App::State->AndroidId, "g-9");
    EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
    // Declining leaves the connect dialog open, whereas accepting closes it.
    EXPECT_TRUE(screen.Active("DialogConnect"));
}

TEST(AreaInfoTransfer, TheOwnerCheckOfASaveFromTheDeviceOrAFile) {
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(GameState&)> running;
        std::function<std::shared_ptr<GameState>()> save;
        std::string refusal;  // "" when the save is taken
    };
    // Returns a function that builds the save, so each row creates its state only when
    // InitGameState is called, after the scene is up. `edit` is captured by copy because the
    // parameter is gone by the time the returned function runs.
    auto game = [](std::function<void(GameState&)> edit) {
        return [edit] {
            std::shared_ptr<GameState> state = NamedGame("Loaded");
            edit(*state);
            return state;
        };
    };
    auto nothing = [](GameState&) {};
    // The portal id is compared on other platforms too: a running game of portal user 7 refuses a
    // save of user 8 on the phone, and also one without a portal id, where the name in the message
    // is empty. A running game without a portal id accepts any on the portal. The message names
    // the portal or store user; a phone account has no user name, so the player's name is used.
    // Names with markup must appear letter by letter.
    const Case cases[] = {
        {"no state", Platform::Android, nothing, [] { return std::shared_ptr<GameState>(); },
         "Failed to load the gamestate!"},
        {"a state without a game", Platform::Android, nothing, [] { return std::make_shared<GameState>(); },
         "Failed to load the gamestate!"},
        {"phone, a save without ids", Platform::Android, nothing, game(nothing), ""},
        {"store, a save with only a portal id", Platform::Steam, nothing,
         game([](GameState& g) { g.SetKongUser(8, "Bea"); }),
         "This game seems to be from a different user. If you want to import a save from a different "
         "platform, please use the connect button and follow instructions."},
        {"portal id of the running game, another in the save", Platform::Android,
         [](GameState& g) { g.SetKongUser(7, "Ann"); }, game([](GameState& g) { g.SetKongUser(8, "Bea"); }),
         "This is a save from Bea.\nYou can't load saves from other people!"},
        {"portal id of the running game, another of markup in the save", Platform::Android,
         [](GameState& g) { g.SetKongUser(7, "Ann"); },
         game([](GameState& g) { g.SetKongUser(8, "<size=300>Bea"); }),
         "This is a save from <size=300>Bea.\nYou can't load saves from other people!"},
        {"phone, another phone account whose cook's name is markup", Platform::Android,
         [](GameState& g) { g.SetAndroidId("g-9"); }, game([](GameState& g) {
             g.SetAndroidId("g-8");
             g.Player->SetName("<b>Eve");
         }),
         "This is a save from <b>Eve.\nYou can't load saves from other people!"},
        {"portal id of the running game, none in the save", Platform::Android,
         [](GameState& g) { g.SetKongUser(7, "Ann"); }, game(nothing),
         "This is a save from .\nYou can't load saves from other people!"},
        {"the same portal user", Platform::Kongregate, [](GameState& g) { g.SetKongUser(7, "Ann"); },
         game([](GameState& g) { g.SetKongUser(7, "Ann"); }), ""},
        {"no portal id in the running game", Platform::Kongregate, nothing,
         game([](GameState& g) { g.SetKongUser(8, "Bea"); }), ""},
        {"phone, another phone account", Platform::Android, [](GameState& g) { g.SetAndroidId("g-9"); },
         game([](GameState& g) { g.SetAndroidId("g-8"); }),
         "This is a save from Loaded.\nYou can't load saves from other people!"},
        {"store, another store account", Platform::Steam,
         [](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); },
         game([](GameState& g) { g.SetSteamUser("76561198000000002", "Stig"); }),
         "This is a save from Stig.\nYou can't load saves from other people!"},
        {"store, the same store account", Platform::Steam,
         [](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); },
         game([](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); }), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        std::shared_ptr<GameState> local = LocalGame(c.running);
        InfoScreen screen(server, local, c.platform);
        // Cleared first, so that finding Init afterwards proves this call requested it and not the
        // start of the scene.
        UiMain::NextAction = Actions::None;

        screen.info->InitGameState(c.save());

        // Expected for both outcomes: a refusal also asks for a new initialisation, only with the
        // running game still in place.
        EXPECT_EQ(UiMain::NextAction, Actions::Init);
        if (c.refusal.empty()) {
            EXPECT_EQ(App::State->Player->Name(), "Loaded");
            EXPECT_EQ(App::TimeOfflineSecForInit, 0);
        } else {
            // The same object as before, not just a game of the same name. The reason for the
            // refusal has to reach the player as a toast.
            EXPECT_EQ(App::State, local);
            EXPECT_EQ(screen.s.AwaitShownToast(), c.refusal);
        }
    }
}

TEST(AreaInfoTransfer, ThePageHandsOverASaveFileByItsAddress) {
    SaveServer server;
    ScopedPortal page;
    // The running game has no portal id, so the owner check has nothing to compare and lets a file
    // without ids through.
    InfoScreen screen(server, NamedGame("Local"), Platform::Kongregate);
    server.SetMode(SaveServer::Mode::Garbage);
    server.SetGarbageText(SaveOf("From file"));

    // The page passes an address, not the file's content. The panel fetches the text itself, so
    // the new game only appears some frames after this call returns.
    ASSERT_TRUE(page.portal->Call("InfoArea", "FileSelected", server.BaseUrl() + "picked-save.txt"));
    ASSERT_TRUE(screen.s.RunUntil([] { return App::State->Player->Name() == "From file"; }));
    EXPECT_TRUE(screen.s.scene.log.Contains("Loaded text: "));

    // An address the server does not answer, and a text that is no save, leave the running game alone.
    std::shared_ptr<GameState> running = App::State;
    server.SetMode(SaveServer::Mode::Fail);
    page.portal->Call("InfoArea", "FileSelected", server.BaseUrl() + "missing.txt");
    EXPECT_EQ(screen.s.AwaitToast(),
              "Failed to load the save file!\nSomething went wrong on the save file's server (error 500). "
              "Please try again later.");
    // Lets the previous toast disappear, otherwise the next wait could return its text instead of
    // the new one.
    screen.s.scene.kit.RunFor(4);
    server.SetMode(SaveServer::Mode::Garbage);
    server.SetGarbageText("<html>no save</html>");
    page.portal->Call("InfoArea", "FileSelected", server.BaseUrl() + "save.txt");
    EXPECT_EQ(screen.s.AwaitToast(), "Failed to load the gamestate!");
    EXPECT_EQ(App::State, running);
}

TEST(AreaInfoTransfer, ThePageCanHandOverWebAddressesOnly) {
    SaveServer server;
    ScopedPortal page;
    InfoScreen screen(server, NamedGame("Local"), Platform::Kongregate);
    // A loadable save is really placed at this path. If the panel read local files, the first
    // addresses would succeed, so the refusal must come from the kind of address and not from an
    // absent file.
    Paths::EnsureDir(Paths::DataDir());
    const std::string path = Paths::DataDir() + "/picked-save.txt";
    std::ofstream(path) << SaveOf("From file");
    std::shared_ptr<GameState> running = App::State;
    const size_t requestsBefore = server.Requests().size();

    // Covers a file scheme in both letter cases, a bare path, two other network schemes and an
    // http address without a host. The last shows that the right scheme alone is not enough.
    const std::string addresses[] = {"file://" + path,           "FILE://" + path,      path,
                                     "ftp://127.0.0.1/save.txt", "gopher://127.0.0.1/", "http:///save.txt"};
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        screen.s.scene.kit.RunFor(4);  // the toast before has gone
        ASSERT_TRUE(page.portal->Call("InfoArea", "FileSelected", address));
        EXPECT_EQ(screen.s.AwaitToast(),
                  "Failed to load the save file!\nOnly web addresses (http, https) can be loaded.");
        EXPECT_EQ(App::State, running);
    }
    // Counted against the number from before the loop, because opening the screen may have caused
    // requests of its own.
    EXPECT_EQ(server.Requests().size(), requestsBefore) << "nothing was fetched";
    std::filesystem::remove(path);
}

// Runs four unusable saves through the three ways a save can come in from outside, twelve runs
// with a fresh server, page and screen each. Whichever way is taken, the result must be the same
// toast, no question, and an untouched game in memory and on the device.
TEST(AreaInfoTransfer, ASaveFromOutsideThatDoesNotLoadWholeIsRefusedOnEveryRoad) {
    // The running game and every save here belong to the same portal user, so no owner check stands in
    // the way.
    auto portalSave = [](GameState& g) { g.SetKongUser(7, "Ann"); };
    // A save of the user whose upgrades record (field 12) is damaged: it would run on the upgrades'
    // defaults, and the next autosave would overwrite the local game with that.
    const std::string damagedNested = [&portalSave] {
        std::shared_ptr<GameState> state = NamedGame("Damaged");
        portalSave(*state);
        std::vector<std::string> fields = RecordFields(GameState(state->Serialize()).Serialize());
        // Index 11 is field 12 counted from one. The other fields stay valid and the record is
        // packed again as a save, so the outer text still decodes and only the nested record
        // fails. A loader that checked just the outer layer would accept it.
        fields[11] = "not Base64!";
        return Storage::CompressString(RecordOfFields(fields) + "-9001-HelloCheater");
    }();
    // A state with the right portal id but no player in it. It passes as the user's own and has to
    // be refused for its content.
    const std::string noPlayer = [] {
        GameState empty;
        empty.SetKongUser(7, "Ann");
        return Storage::ToCompressedString(empty);
    }();
    struct Save {
        const char* name;
        std::string text;
    };
    const Save saves[] = {
        {"a damaged nested record", damagedNested},
        {"no player", noPlayer},
        {"a text that does not decode", "bm90IGEgc2F2ZQ=="},
        // Money that is not a number: a number the game never writes.
        {"a number that is not finite",
         OddNumberSaves("Odd", [](GameState& g) { g.SetKongUser(7, "Ann"); }).front().saveString},
    };
    enum class Road { OnlineLoad, TransferCode, PageFile };
    // The road is the outer loop and its number goes into the trace: 0 is the online load, 1 the
    // transfer code and 2 the page's file.
    for (Road road : {Road::OnlineLoad, Road::TransferCode, Road::PageFile}) {
        for (const Save& save : saves) {
            SCOPED_TRACE(std::string(save.name) + ", road " + std::to_string(static_cast<int>(road)));
            SaveServer server;
            ScopedPortal page;
            InfoScreen screen(server, PortalGame("Local"), Platform::Kongregate);
            // An accepted save closes this selection, so finding it still open below is one more
            // sign that nothing was taken.
            screen.OpenCharacterSelection();
            App::SaveGameState();
            const std::string localBefore = *Storage::LoadSaveString(Storage::AutoSave).text;
            std::shared_ptr<GameState> running = App::State;
            server.SetMode(SaveServer::Mode::Garbage);
            // The two roads through the save server expect the number and semicolon before the
            // save, the file road expects the bare text. With the wrong form the refusal would be
            // about the wrapping, not about the damage under test.
            server.SetGarbageText(road == Road::PageFile ? save.text : "30;" + save.text);

            switch (road) {
                case Road::OnlineLoad:
                    screen.s.Main()->ServerAction(ServerActions::LoadOnline);
                    break;
                case Road::TransferCode:
                    screen.info->StartRoutine(screen.info->CheckConvertCodeGetOnlineSave(1550000001));
                    break;
                case Road::PageFile:
                    page.portal->Call("InfoArea", "FileSelected", server.BaseUrl() + "save.txt");
                    break;
            }

            EXPECT_EQ(screen.s.AwaitToast(), "Failed to load the gamestate!");
            EXPECT_FALSE(screen.Active("Canvas/_BaseTools/BgDialog")) << "nothing is offered";
            EXPECT_EQ(App::State, running);
            EXPECT_EQ(App::State->Player->Name(), "Local");
            EXPECT_EQ(*Storage::LoadSaveString(Storage::AutoSave).text, localBefore);
            EXPECT_TRUE(screen.Active("AreaSelectChar"));
            // Stands in for the next autosave. A half-loaded save left in memory would only do its
            // harm now, by being written over the local game, so the slot is read back once more.
            App::SaveGameState();
            std::shared_ptr<GameState> stored = OnlineScene::LocalSave();
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->Player->Name(), "Local") << "the next autosave keeps the local game";
        }
    }
}

TEST(AreaInfoTransfer, TheConnectDialogShowsTheIdentitiesAndOffersOnlyThePlatformsTheGameLacks) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> identities;
        const char* kong;
        const char* steam;
        const char* android;
    };
    // A connected platform is shown as "name, id", the phone by its id alone. The current platform
    // is the phone in each row, so the rows differ only in the identities the game has.
    const Case cases[] = {
        {"none", [](GameState&) {}, "Not connected", "Not connected", "Not connected"},
        {"phone", [](GameState& g) { g.SetAndroidId("g-9"); }, "Not connected", "Not connected", "g-9"},
        {"portal", [](GameState& g) { g.SetKongUser(7, "Ann"); }, "Ann, 7", "Not connected", "Not connected"},
        {"store", [](GameState& g) { g.SetSteamUser("76561198000000001", "Sten"); }, "Not connected",
         "Sten, 76561198000000001", "Not connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        std::shared_ptr<GameState> state = NamedGame("Traveller");
        c.identities(*state);
        InfoScreen screen(server, state, Platform::Android);
        ASSERT_TRUE(screen.OpenConnect());
        ASSERT_TRUE(screen.Active("DialogConnect"));
        const std::pair<const char*, const char*> shown[] = {
            {"KongValue", c.kong}, {"SteamValue", c.steam}, {"AndroidValue", c.android}};
        for (const auto& [value, text] : shown) {
            EXPECT_EQ(screen.TextOf(value), text) << value;
            // Builds the button's name from the label's by cutting the five letters of "Value":
            // "KongValue" becomes "Kong" and then "BtnConnectKong". New labels have to keep this
            // pairing.
            const std::string button =
                "BtnConnect" + std::string(value).substr(0, std::string(value).size() - 5);
            // The button is visible exactly when the label says "Not connected": a platform the
            // game already has must not be offered again.
            EXPECT_EQ(screen.Active(button), std::string(text) == "Not connected") << button;
        }
        // Given as a path because the timer dialog has a "BtnBack" too, and a search by name alone
        // could hit that one.
        ASSERT_TRUE(screen.Click("DialogConnect/Panel/BtnBack"));
        EXPECT_FALSE(screen.Active("DialogConnect"));
    }
}

TEST(AreaInfoTransfer, AConnectButtonGetsACodeAndTheTypedCodeMustBeOne) {
    SaveServer server;
    InfoScreen screen(server, PortalGame("Traveller"), Platform::Kongregate);
    ASSERT_TRUE(screen.OpenConnect());
    // The game has a portal id but no store id, so this button is on offer. Pressing it starts the
    // same code request that other tests start through GetCode.
    ASSERT_TRUE(screen.Click("BtnConnectSteam"));
    ASSERT_TRUE(screen.s.Settle());
    EXPECT_EQ(screen.s.RequestsFor("get_convert_code.php").size(), 1u);
    EXPECT_TRUE(screen.Active("DialogConnectTimer"));
    EXPECT_EQ(screen.TextOf("CodeValue"), std::to_string(screen.info->ConnectCode));
    screen.s.scene.kit.RunFor(2);
    // After two seconds the label must match the remaining time as it is now, so the text is being
    // refreshed and was not written just once on opening.
    EXPECT_EQ(screen.TextOf("TimerValue"), Conv::MsToGuiText(CDouble(screen.info->ConnectTimeLeft), true));
    screen.Press("BtnBack");

    struct Case {
        const char* typed;
        bool sent;
    };
    // The first and last rows sit on either side of the limit, 1550000000 and 1550000001. The
    // negative row has the digits of a good code, so dropping the sign while reading would wrongly
    // send it.
    for (const Case& c : {Case{"1550000000", false}, Case{"code", false}, Case{"", false},
                          Case{"-1550000001", false}, Case{"1550000001", true}}) {
        SCOPED_TRACE(c.typed);
        // One screen serves all the rows and its recorded requests add up, so each row is measured
        // against the count just before it: plus one if the code is sent, otherwise unchanged.
        const size_t before = screen.s.RequestsFor("check_convert_code.php").size();
        screen.s.scene.kit.RunFor(4);  // the toast before has gone
        UiHelper::GetInputField(screen.s.scene.Find("Canvas/DialogConnect"), "InputField")->SetText(c.typed);
        ASSERT_TRUE(screen.Click("DialogConnect/Panel/BtnOk"));
        ASSERT_TRUE(screen.s.Settle());
        EXPECT_EQ(screen.s.RequestsFor("check_convert_code.php").size(), before + (c.sent ? 1 : 0));
        if (!c.sent) {
            EXPECT_EQ(screen.s.AwaitToast(),
                      "Please input the code you can see in Velmora on the other platform.");
        }
    }
}

// The info panel on the real main scene: its buttons and tooltips by platform, the version line and
// the test mode, the feedback mail and the links through the launcher, the legal texts and credits,
// the reset, and saves on the device and against the loopback save server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Storage.h"
#include "engine/InputField.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneLint.h"
#include "engine/services/Config.h"
#include "engine/services/Device.h"
#include "engine/services/SessionSaves.h"
#include "model/progression/Tutorial.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/FakePortal.h"
#include "tests/support/RecordFields.h"
#include "tests/support/SavedQuantities.h"
#include "tests/ui/framework/OnlineScene.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/Links.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaInfo.h"

namespace {

// `state` with its first tutorial read and its goals reached, so that no page of them covers the panel.
std::shared_ptr<GameState> Quiet(std::shared_ptr<GameState> state) {
    // Changes the game passed in and returns the same pointer, so a test that kept its own pointer
    // sees these flags too.
    state->Tutorial->InitialShown = true;
    state->Tutorial->AllGoalsReached = true;
    return state;
}

// Ends with a slash so that a widget's name can be appended directly: Panel + "BtnSave" gives
// "Canvas/InfoArea/BtnSave".
const std::string Panel = "Canvas/InfoArea/";

// The info tab of a running game on `platform`, talking to a loopback save server.
struct InfoPanel {
    // The server is taken by reference and has to outlive the panel, so the tests declare it
    // first. The game is made quiet before the scene is built on it.
    InfoPanel(SaveServer& server, std::shared_ptr<GameState> state, Platform platform)
        : s(server, Quiet(std::move(state)), OnlineScene::Options::On(platform, {})) {
        info = s.OpenTab<AreaInfo>(Tabs::Info, "InfoArea");
        s.scene.kit.Frame();
    }
    // Takes a full path, while Tooltip below puts the panel's prefix in front itself. The widget
    // has to exist, as the result of the lookup is used unchecked. The method hides the
    // component's name, hence ::Text.
    std::string Text(const std::string& path) const { return s.scene.kit.Get<::Text>(path)->GetText(); }
    std::string Tooltip(const std::string& button) const {
        Ref<MouseOver> tooltip = s.scene.kit.Get<MouseOver>(Panel + button);
        return tooltip ? tooltip->ToolTipHeader + " | " + tooltip->ToolTipText : "";
    }
    ::testing::AssertionResult Press(const std::string& path) {
        ::testing::AssertionResult clicked = s.scene.kit.Click(path);
        // The frame lets the screens act on the click before the caller looks at them. A test that
        // has to see the state between the click and that frame calls kit.Click itself.
        s.scene.kit.Frame();
        return clicked;
    }
    // Only fills the field. The code takes effect when the feedback button is pressed afterwards.
    void TypeCode(const std::string& text) {
        s.scene.kit.Get<InputField>(Panel + "InputTestMode")->SetText(text);
    }
    // What the launcher was asked to open, oldest first.
    std::vector<std::string> Opened() const {
        // The address is the last argument of each launch. A launch without arguments adds an
        // empty entry, so the size of the result equals the number of launches.
        std::vector<std::string> addresses;
        for (const FakeLauncher::Launched& launched : launcher.launcher->launched)
            addresses.push_back(launched.arguments.empty() ? "" : launched.arguments.back());
        return addresses;
    }

    // Members are built in the order they are declared and destroyed in reverse, so the fake
    // launcher is in place before the scene starts and stays until the scene is gone.
    ScopedLauncher launcher;
    OnlineScene s;
    Ref<AreaInfo> info;
};

}  // namespace

TEST(AreaInfo, EveryNameTheScreenLooksUpResolvesToTheNodeItMeans) {
    // A plain scene without a save server is enough, since only names are resolved and nothing is
    // pressed.
    MainScene s;
    ASSERT_TRUE(s.loaded);
    for (const std::string& problem : SceneLint::Check(AreaInfo::SceneLookups()))
        ADD_FAILURE() << problem;
}

// Builds a new server and panel for each platform and compares the tooltips. Texts that differ by
// platform come from the table; the others must be the same on all three.
TEST(AreaInfo, ThePanelNamesTheWikiAndTheSaveFolderAsThePlatformHasThem) {
    struct Case {
        Platform platform;
        std::string save;  // the Save button's tooltip
        bool portalHints;  // the wiki, online-save and other-games tooltips carry the portal's hints
    };
    // Shared by Android and Steam. The Steam case appends a line with the folder.
    const std::string device = "Save | This will save your current game to your device.";
    const Case cases[] = {
        {Platform::Android, device, false},
        {Platform::Steam, device + "\nThe savelocation is in: " + Storage::GetFilePath(false), false},
        {Platform::Kongregate,
         "Save | This will save your current game to a textfile and downloads it to your download folder. On "
         "some browsers you might need to click ok to save it first.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.platform));
        SaveServer server;
        InfoPanel panel(server, NamedGame("Reader"), c.platform);
        EXPECT_EQ(panel.Tooltip("BtnSave"), c.save);
        EXPECT_FALSE(panel.s.scene.Active(Panel + "BtnExport"));
        EXPECT_TRUE(panel.s.scene.Active(Panel + "BtnDiscord"));
        // The node called "BtnImport" serves as the wiki button: its label, its tooltip and the
        // address it opens are the wiki's.
        EXPECT_EQ(panel.Text(Panel + "BtnImport/Text"), "Wiki");
        // Version and date are written out here, and the version again in the test mode's line
        // further down, so both expectations have to follow a change of version.
        EXPECT_EQ(panel.Text(Panel + "TextVersion"), "Velmora - Version: 0.9.1022 - Date: 2019-06-01");

        const Config& config = Config::Current();
        const std::string wiki = panel.Tooltip("BtnImport");
        // rfind with position 0 can only match at the very start, so a result of 0 means "begins
        // with". What follows the line break depends on the platform and is checked next.
        EXPECT_EQ(wiki.rfind("Wiki | The game also has a site on " + config.WikiName +
                                 " which provides a beginner guide and other useful info.\n",
                             0),
                  0u)
            << wiki;
        // Comparing the search result with the flag checks both directions: the address must be
        // there when the flag is set and must be absent when it is not.
        EXPECT_EQ(wiki.find(config.WikiUrl) != std::string::npos, c.portalHints);
        const std::string host = "127.0.0.1";
        const std::string online = panel.Tooltip("BtnSaveOnline");
        // The expected text has a full stop right after the host, so a tooltip that also gave the
        // server's port would fail.
        EXPECT_NE(online.find("This saves your game online to a data base at " + host + ". The game"),
                  std::string::npos)
            << online;
        EXPECT_EQ(
            online.find("If you use a script blocker, make sure to exclude " + host) != std::string::npos,
            c.portalHints);
        EXPECT_EQ(panel.Tooltip("BtnLoadOnline"),
                  "Load Online | This will load a game which was previously saved to the database at " +
                      host + " and overwrites your current game.");
        EXPECT_EQ(panel.Tooltip("BtnOtherGames").find(config.OtherGamesUrl) != std::string::npos,
                  c.portalHints);
        // Unlike the wiki's address, the chat's address must appear in the tooltip on each of the
        // three platforms.
        EXPECT_NE(panel.Tooltip("BtnDiscord").find(config.ChatUrl), std::string::npos);
        EXPECT_NE(panel.Tooltip("BtnFeedback")
                      .find("send an email to " + config.SupportMail + " with a webclient."),
                  std::string::npos);
    }
}

TEST(AreaInfo, TheFeedbackMailNamesThePlatformInItsEscapedSubjectAndOpens) {
    struct Case {
        Platform platform;
        const char* subject;
    };
    // The subjects are written in escaped form. %20 is a space, so the first one reads "Velmora -
    // Feedback - Android", with two spaces before "Feedback".
    const Case cases[] = {
        {Platform::Android, "Velmora%20-%20%20Feedback%20-%20Android"},
        {Platform::Kongregate, "Velmora%20-%20%20Feedback%20-%20Kongregate"},
        {Platform::Steam, "Velmora%20-%20%20Feedback%20-%20Steam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const std::string url = AreaInfo::FeedbackMailUrl(c.platform);
        // The body decodes to "Hello" with a comma (%2C), a space (%20) and a line feed (%0A).
        EXPECT_EQ(url, "mailto:" + Config::Current().SupportMail + "?subject=" + c.subject +
                           "&body=Hello%2C%20%0A");
        EXPECT_EQ(Device::CheckOpenableUrl(url), "") << "the opener takes it";
    }
    // A plus must become %2B and a space %20. Left as it is, a plus could be read as a space by a
    // program that decodes the address like form data.
    EXPECT_EQ(AreaInfo::MyEscapeURL("a+b c"), "a%2Bb%20c");

    // The button opens it through the device, on every platform, the web portal's included.
    SaveServer server;
    // Stands in for the portal's page and records the scripts run in it, so the last check can
    // show that the mail did not go that way.
    ScopedPortal page;
    InfoPanel panel(server, NamedGame("Writer"), Platform::Kongregate);
    ASSERT_TRUE(panel.Press(Panel + "BtnFeedback"));
    // Comparing the whole list also proves that one press makes exactly one launch.
    EXPECT_EQ(panel.Opened(), (std::vector<std::string>{AreaInfo::FeedbackMailUrl(Platform::Kongregate)}));
    EXPECT_TRUE(page.portal->scripts.empty());
}

TEST(AreaInfo, TheTestModeCodeSwitchesTheTestModeOnInsteadOfTheMailAndRenamesThePlayerAtEveryBuild) {
    SaveServer server;
    InfoPanel panel(server, NamedGame("Writer"), Platform::Android);
    // Refers to the game running now. That holds for this test because nothing in it loads or
    // resets a game.
    GameState& state = *App::State;
    // Three wrong entries, the empty field among them. Each press opens the mail, which gives the
    // count of 3 expected after the loop.
    for (const char* wrong : {"", "wrong", "VELMORA-TESTMODE-1022"}) {
        SCOPED_TRACE(wrong);
        panel.TypeCode(wrong);
        ASSERT_TRUE(panel.Press(Panel + "BtnFeedback"));
        EXPECT_FALSE(state.IsTestMode);
    }
    EXPECT_EQ(panel.Opened().size(), 3u) << "every wrong code opens the mail";

    // Switched on beforehand, so that finding it off afterwards can only be the effect of the
    // code.
    state.GameSettings->SubmitHighscore = true;
    panel.TypeCode(Config::Current().TestModeCode);
    ASSERT_TRUE(panel.Press(Panel + "BtnFeedback"));
    // The count is still the 3 of the wrong codes, so this press opened nothing.
    EXPECT_EQ(panel.Opened().size(), 3u) << "no mail for the code";
    EXPECT_TRUE(state.IsTestMode);
    EXPECT_FALSE(state.GameSettings->SubmitHighscore);
    EXPECT_EQ(panel.Text(Panel + "TextVersion"), "Version: 0.9.1022 - TestMode, 50 x speed, no highscores");
    EXPECT_EQ(state.Player->Name(), "Testplayer");

    // Writes the name directly and then shows the panel again. Building the panel in test mode has
    // to put the test name back.
    state.Player->name = "Renamed";
    AreaInfo::Show();
    panel.s.scene.kit.Frame();
    EXPECT_EQ(state.Player->Name(), "Testplayer");
}

TEST(AreaInfo, TheTestModeCodeIsASettingThatCannotBeEmpty) {
    // A local object with the default settings, so reading into it leaves Config::Current() as it
    // is for other tests.
    Config config;
    EXPECT_EQ(Config::CheckShortText(config.TestModeCode), "");
    std::vector<std::string> problems = config.ReadToml("[game]\ntest_mode_code = \"\"\n", "config.toml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("must not be empty"), std::string::npos) << problems[0];
    // A refused value must not be stored: the code is still the default one.
    EXPECT_EQ(config.TestModeCode, Config().TestModeCode);
    // The second read goes into the same object, which shows that the earlier refusal does not
    // stop a valid value. It also sets a key of another section.
    EXPECT_TRUE(config
                    .ReadToml("[game]\ntest_mode_code = \"open sesame\"\n[links]\nwiki_name = \"Our Wiki\"\n",
                              "config.toml")
                    .empty());
    EXPECT_EQ(config.TestModeCode, "open sesame");
    EXPECT_EQ(config.WikiName, "Our Wiki");
}

TEST(AreaInfo, TheLinksOpenTheirAddressesFromTheSettings) {
    SaveServer server;
    InfoPanel panel(server, NamedGame("Reader"), Platform::Steam);
    // The order matters: Opened() lists the oldest launch first, and the comparison below expects
    // the three addresses in this order and nothing besides.
    for (const char* button : {"BtnImport", "BtnDiscord", "BtnOtherGames"})
        ASSERT_TRUE(panel.Press(Panel + button)) << button;
    const Config& config = Config::Current();
    EXPECT_EQ(panel.Opened(),
              (std::vector<std::string>{config.WikiUrl, config.ChatUrl, config.OtherGamesUrl}));
}

// Without a browser (or mail program) an address cannot open; the player is told so and can still reach
// it: the toast names the address. The opener may be missing, or start and find nothing to open with.
TEST(AreaInfo, ALinkOrMailThatCannotOpenSaysSoAndNamesTheAddress) {
    const Config& config = Config::Current();
    // Each button with the toast it must lead to. The mail has its own wording and names the
    // support address instead of a link.
    const std::pair<const char*, std::string> buttons[] = {
        {"BtnImport", Links::NotOpenedText(config.WikiUrl)},
        {"BtnDiscord", Links::NotOpenedText(config.ChatUrl)},
        {"BtnOtherGames", Links::NotOpenedText(config.OtherGamesUrl)},
        {"BtnFeedback", Links::MailNotOpenedText(config.SupportMail)},
    };
    // Runs all four buttons twice: first with an opener that does not start, then with one that
    // starts but ends with a failure.
    for (const bool openerStarts : {false, true}) {
        SaveServer server;
        InfoPanel panel(server, NamedGame("Reader"), Platform::Steam);
        panel.launcher.launcher->succeeds = openerStarts;
        panel.launcher.launcher->endsWithFailure = true;
        for (const auto& [button, toast] : buttons) {
            SCOPED_TRACE(std::string(button) + (openerStarts ? ", the opener fails" : ", no opener"));
            // Clears the toast of the previous button; otherwise the wait below could pick up the
            // old one.
            BaseTools::HideToast();
            panel.s.scene.kit.Frame();
            ASSERT_TRUE(panel.Press(Panel + button));
            EXPECT_EQ(panel.s.AwaitToast(), toast);
        }
    }
    // The loop compares the toasts with these same two functions, so it would not notice a text
    // that lacks the address. These two checks do.
    EXPECT_NE(Links::NotOpenedText(config.WikiUrl).find(config.WikiUrl), std::string::npos);
    EXPECT_NE(Links::MailNotOpenedText(config.SupportMail).find(config.SupportMail), std::string::npos);

    // A link that opens says nothing.
    SaveServer server;
    // A new panel brings a new fake launcher, without the failures set in the loop above.
    InfoPanel panel(server, NamedGame("Reader"), Platform::Steam);
    ASSERT_TRUE(panel.Press(Panel + "BtnImport"));
    // A failure may be reported some time after the click, so half a second passes before the
    // absence of a toast is checked.
    panel.s.scene.kit.RunFor(0.5);
    EXPECT_EQ(panel.s.Toast(), "");
}

TEST(AreaInfo, TheLegalTextsAndTheCreditsOpenInTheInfoView) {
    struct Case {
        const char* button;
        const char* header;
        const char* resource;
    };
    // Each button with the header it shows and the resource its text comes from.
    const Case cases[] = {{"BtnLegals", "Legals", "Text/legals"},
                          {"BtnTOU", "Terms of Use", "Text/tou"},
                          {"BtnPrivacy", "Privacy", "Text/privacy"},
                          {"BtnCredits", "Credits", "Text/credits"}};
    SaveServer server;
    InfoPanel panel(server, NamedGame("Reader"), Platform::Android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(panel.Press(Panel + c.button));
        EXPECT_TRUE(panel.s.scene.Active("Canvas/_BaseTools/InfoView"));
        EXPECT_EQ(panel.Text("Canvas/_BaseTools/InfoView/TextHeader"), c.header);
        std::optional<std::string> text = Resources::LoadText(c.resource);
        // A missing or empty resource ends the test here; otherwise an empty view would match an
        // empty text.
        ASSERT_TRUE(text && !text->empty());
        EXPECT_EQ(panel.Text("Canvas/_BaseTools/InfoView/Scroll/Viewport/Content"), *text);
        // The view is closed before the next button is pressed, which also tries its back button
        // once for each text.
        ASSERT_TRUE(panel.Press("Canvas/_BaseTools/InfoView/BtnBack"));
    }
}

// Looks for each entry literally in the credits, so a name and its licence have to stand together
// exactly as written here. The list is kept by hand: a library newly linked has to be added to it.
TEST(AreaInfo, TheCreditsNameEveryLibraryTheGameLinksWithItsLicence) {
    TestKit kit;
    std::optional<std::string> credits = Resources::LoadText("Text/credits");
    ASSERT_TRUE(credits);
    // The libraries of CMakeLists.txt's targets of the game and the program (and the C and C++ runtimes
    // they stand on), the fonts, and the music's tool.
    for (const char* library :
         {"SDL2 and SDL2_mixer (zlib License)", "Dear ImGui (MIT License)", "stb_image", "stb_truetype",
          "libcurl (curl License)", "SQLite (public domain)", "liblzf", "OpenSSL (Apache License 2.0)",
          "spdlog and fmt (MIT License)", "yaml-cpp (MIT License)", "toml++ (MIT License)",
          "CLI11 (BSD 3-clause License)", "GCC Runtime Library Exception",
          "The GNU C Library (GNU Lesser General Public License version 2.1 or later)",
          "SoX, the Sound eXchange (GNU General Public License version 2 or later)",
          "DejaVu Sans, by the DejaVu fonts project (Bitstream Vera Fonts licence)",
          "Noto Color Emoji, by Google (SIL Open Font License 1.1)"})
        EXPECT_NE(credits->find(library), std::string::npos) << library;
}

TEST(AreaInfo, ThePatchNotesOpenAndResetStartsANewGameThroughCharacterSelection) {
    SaveServer server;
    InfoPanel panel(server, NamedGame("Reader"), Platform::Android);
    // This is static and may hold a value from before, so it is cleared to make sure that what is
    // read next comes from the click.
    UiMain::NextAction = Actions::None;
    // Clicks without running a frame, because the main screen handles the requested action in the
    // next frame and the request has to be seen before that.
    ASSERT_TRUE(panel.s.scene.kit.Click(Panel + "BtnPatchNotes"));
    EXPECT_EQ(UiMain::NextAction, Actions::PatchNotes) << "the main screen opens them";
    panel.s.scene.kit.Frame();
    EXPECT_TRUE(panel.s.scene.Active("Canvas/PatchNotes"));
    ASSERT_TRUE(panel.Press("Canvas/PatchNotes/Panel/BtnBack"));
    ASSERT_FALSE(panel.s.scene.Active("Canvas/PatchNotes"));
    // Closing the first patch notes of a run leads to the training tab: back to the info tab.
    ASSERT_TRUE(panel.Press("Canvas/AreaTabs/BtnInfo"));

    ASSERT_TRUE(panel.Press(Panel + "BtnResetGame"));
    EXPECT_EQ(panel.Text("Canvas/_BaseTools/BgDialog/TextHeader"), "Reset Game");
    EXPECT_EQ(panel.Text("Canvas/_BaseTools/BgDialog/TextMessage"),
              "Do you really want to reset your game? You will lose everything and this can't be reverted!");
    ASSERT_TRUE(panel.Press("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));
    EXPECT_FALSE(panel.s.scene.Active("Canvas/AreaSelectChar")) << "Cancel only closes";
    EXPECT_EQ(App::State->Player->Name(), "Reader");

    // An amount that marks the old game, for the comparison at the end.
    App::State->Money = 4242;
    // Holding the old game keeps it alive, so a new one cannot be created at the same address and
    // the pointer comparisons below stay meaningful.
    std::shared_ptr<GameState> old = App::State;
    ASSERT_TRUE(panel.Press(Panel + "BtnResetGame"));
    // This confirms only the reset and leads to the character selection. The game is replaced
    // after the second confirmation, the one that follows the start button.
    ASSERT_TRUE(panel.Press("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(panel.s.scene.Active("Canvas/AreaSelectChar")) << "a new game starts with its cook";
    EXPECT_EQ(App::State, old) << "nothing is lost before the new cook is accepted";
    panel.s.scene.kit.Get<InputField>("Canvas/AreaSelectChar/Panel/InputName")->SetText("Fresh");
    ASSERT_TRUE(panel.Press("Canvas/AreaSelectChar/Panel/BtnStart"));
    ASSERT_TRUE(panel.Press("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    EXPECT_FALSE(panel.s.scene.Active("Canvas/AreaSelectChar"));
    EXPECT_NE(App::State, old);
    EXPECT_EQ(App::State->Player->Name(), "Fresh");
    // Checks only for less than the old amount, so the test does not depend on how much money a
    // new game starts with.
    EXPECT_LT(App::State->Money, CDouble(4242)) << "the old game's money is gone";
}

TEST(AreaInfo, TheDeviceSlotSavesAndLoadsTheGame) {
    for (Platform platform : {Platform::Android, Platform::Steam}) {
        SCOPED_TRACE(ToString(platform));
        SaveServer server;
        InfoPanel panel(server, NamedGame("Keeper"), platform);
        std::filesystem::remove(Storage::GetFilePath(false) + Storage::ManualSave);
        ASSERT_TRUE(panel.Press(Panel + "BtnLoad"));
        EXPECT_EQ(panel.s.AwaitToast(), "Failed to load the gamestate!") << "an empty slot";
        EXPECT_EQ(App::State->Player->Name(), "Keeper");

        // Saved with 4242 and then changed to 1, so finding 4242 after loading proves that the
        // amount came from the slot and not from the running game.
        App::State->Money = 4242;
        ASSERT_TRUE(panel.Press(Panel + "BtnSave"));
        if (platform == Platform::Steam) {
            EXPECT_TRUE(std::filesystem::exists(Storage::GetFilePath(false) + "ManualSave.txt"))
                << "the desktop store keeps it in the folder the tooltip names";
        }
        App::State->Money = 1;
        std::shared_ptr<GameState> before = App::State;
        // Clicked without a frame so that the requested action can be seen. The frame after it
        // lets the main screen carry it out.
        ASSERT_TRUE(panel.s.scene.kit.Click(Panel + "BtnLoad"));
        EXPECT_EQ(UiMain::NextAction, Actions::Init) << "the main screen rebuilds on the game loaded";
        panel.s.scene.kit.Frame();
        EXPECT_NE(App::State, before);
        EXPECT_EQ(App::State->Player->Name(), "Keeper");
        EXPECT_EQ(App::State->Money, CDouble(4242));
    }
}

// A session that holds its saves refuses the device slot's save too, and says why.
TEST(AreaInfo, TheDeviceSlotSaysWhyItSavesNothingInASessionThatHoldsItsSaves) {
    SaveServer server;
    InfoPanel panel(server, NamedGame("Keeper"), Platform::Android);
    // On Android the slot is kept in the preferences, so the test can put a known text there and
    // compare it after the refused save.
    Preferences::SetString(Storage::ManualSave, "the slot as it was");
    // The reason given here is shown to the player: the toast expected below is "The game was not
    // saved." followed by this sentence.
    SessionSaves::Hold("Your saved game is there but could not be read, and saving would replace it.");
    ASSERT_TRUE(panel.Press(Panel + "BtnSave"));
    EXPECT_EQ(panel.s.AwaitToast(),
              "The game was not saved. Your saved game is there but could not be read, and saving would "
              "replace it.");
    EXPECT_EQ(Preferences::GetString(Storage::ManualSave), "the slot as it was");
}

TEST(AreaInfo, ADeviceSaveThatDoesNotLoadWholeIsRefusedAndChangesNothing) {
    // A save whose upgrades record (field 12) is damaged would run on the upgrades' defaults, and the
    // next autosave would store that over the game; a save without a player holds no game at all.
    const std::string damaged = [] {
        // Takes a sound game apart into its fields, spoils one of them and joins them again, so
        // the damaged field is the only thing wrong with the save.
        std::shared_ptr<GameState> state = NamedGame("Damaged");
        std::vector<std::string> fields = RecordFields(GameState(state->Serialize()).Serialize());
        // Fields count from 0, so index 11 is field 12. The blank and the exclamation mark are not
        // in the Base64 alphabet, so the text cannot be decoded.
        fields[11] = "not Base64!";
        return Storage::CompressString(RecordOfFields(fields) + "-9001-HelloCheater");
    }();
    GameState empty;
    const std::string noPlayer = Storage::CompressString(empty.Serialize() + "-9001-HelloCheater");
    // A number the game never writes (money NaN) is a record that did not decode whole.
    const std::string oddNumber = OddNumberSaves("Odd").front().saveString;
    // Each stored text gets a server and a panel of its own, so a failure with one does not affect
    // the next.
    for (const std::string& stored : {damaged, noPlayer, oddNumber, std::string("bm90IGEgc2F2ZQ==")}) {
        SaveServer server;
        InfoPanel panel(server, NamedGame("Keeper"), Platform::Android);
        Preferences::SetString(Storage::ManualSave, stored);
        // Comparing the pointer afterwards shows that the running game was not even exchanged for
        // an equal one.
        std::shared_ptr<GameState> running = App::State;
        ASSERT_TRUE(panel.Press(Panel + "BtnLoad"));
        EXPECT_EQ(panel.s.AwaitToast(), "Failed to load the gamestate!");
        EXPECT_EQ(App::State, running);
        EXPECT_EQ(Preferences::GetString(Storage::ManualSave), stored) << "the slot is kept";
    }
}

TEST(AreaInfo, TheOnlineButtonsSaveAndLoadOnTheServerAtMostOnceInThirtySeconds) {
    SaveServer server;
    std::shared_ptr<GameState> state = PhoneGame("Traveller", "g-9");
    InfoPanel panel(server, state, Platform::Android);
    // The wait is counted in a static shared by the online buttons. Setting it to the full 30
    // seconds allows a request at once, whatever ran before.
    UiBase::TimeSinceLastOnlineRequest = 30;
    ASSERT_TRUE(panel.Press(Panel + "BtnSaveOnline"));
    // The answer comes over a real connection, so the scene has to run until the request is done
    // before the server's record is read.
    ASSERT_TRUE(panel.s.Settle());
    ASSERT_EQ(panel.s.RequestsFor("insertsave.php").size(), 1u);
    EXPECT_EQ(OnlineScene::Field(panel.s.RequestsFor("insertsave.php")[0], "AndroidId"), "g-9");

    // At once again: refused for the wait.
    panel.s.scene.kit.RunFor(4);
    // Only 4 seconds have passed since the save, and loading shares its wait with saving, so this
    // press is refused.
    ASSERT_TRUE(panel.Press(Panel + "BtnLoadOnline"));
    // The rest of the toast gives the remaining time, which varies, so only its beginning is
    // compared.
    EXPECT_EQ(panel.s.AwaitToast().rfind("You need to wait another ", 0), 0u);
    EXPECT_TRUE(panel.s.RequestsFor("getsave.php").empty());

    // Stores a game under the same id but with another player name, so the name alone tells
    // whether the server's game has replaced the running one.
    server.PutSave(SaveServer::Identity::Android, "g-9",
                   SaveOf("Online", [](GameState& g) { g.SetAndroidId("g-9"); }), server.Now());
    UiBase::TimeSinceLastOnlineRequest = 30;
    ASSERT_TRUE(panel.Press(Panel + "BtnLoadOnline"));
    // Reads App::State anew on each check, because a load puts another game object there and a
    // reference taken earlier would still show the old one.
    ASSERT_TRUE(panel.s.RunUntil([] { return App::State->Player->Name() == "Online"; }));
}

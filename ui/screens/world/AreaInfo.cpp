// The info screen's panel: settings and patch notes, saves on the device and online, the legal texts and
// credits, the links, the feedback mail with its hidden test-mode entry, and the reset.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Storage.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "engine/services/Config.h"
#include "engine/services/Device.h"
#include "engine/services/SessionSaves.h"
#include "model/progression/Cook.h"
#include "ui/framework/Links.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/world/AreaInfo.h"

namespace Widgets = RecipeWidgets;

namespace {

// The host of a server address ("https://api.example/games/kesh/php/" gives "api.example").
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/:?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TextResource(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    // A missing resource becomes an empty text, so its dialog still opens, only without content.
    return text ? *text : std::string();
}

// The mail subject names the platform the feedback comes from.
std::string PlatformSuffix(Platform platform) {
    switch (platform) {
        case Platform::Android:
            return " - Android";
        case Platform::Kongregate:
            return " - Kongregate";
        case Platform::Steam:
            return " - Steam";
    }
    return "";
}

}  // namespace

// Fills the info panel from one table: the texts are put together for the platform first, then
// each entry is bound to its button. Feedback calls this again after switching the test mode on,
// so it must stay repeatable on a panel that is already set up.
void AreaInfo::ShowInfos() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef panel = UiHelper::GetChildObject(Canvas, "InfoArea");
    if (!state || !panel) return;
    const Config& config = Config::Current();
    const Platform platform = App::CurrentPlatform;
    const bool portal = platform == Platform::Kongregate;
    const std::string host = HostOf(BaseUrl);
    // The button actions run long after this method has returned. They hold this handle and test
    // it before use, so a click does nothing once the screen is gone.
    Ref<AreaInfo> self(this);

    // Each entry: the button, what it does, and its tooltip (none when the header is empty).
    struct Entry {
        const char* button;
        Action action;
        std::string header;
        std::string tooltip;
    };
    // The addresses are copied so that the link actions can capture them by value and do not
    // depend on the local `config` reference.
    const std::string wiki = config.WikiUrl;
    const std::string chat = config.ChatUrl;
    const std::string games = config.OtherGamesUrl;
    std::string saveTip = "This will save your current game to your device.";
    if (platform == Platform::Steam) saveTip += "\nThe savelocation is in: " + Storage::GetFilePath(false);
    // On the portal saving is a download, so its text replaces the tip instead of extending it.
    // The Steam line above cannot be lost by this, as only one platform is current.
    if (portal)
        saveTip =
            "This will save your current game to a textfile and downloads it to your download folder. On "
            "some "
            "browsers you might need to click ok to save it first.";
    std::string wikiTip = "The game also has a site on " + config.WikiName +
                          " which provides a beginner guide and other useful info.\n";
    if (portal)
        wikiTip +=
            "You need to allow popups to open the site, or you can just type it into the browser: " + wiki;
    std::string saveOnlineTip =
        "This saves your game online to a data base at " + host +
        ". The game will also automatically do this every 15 minutes and it helps you to prevent losing your "
        "save "
        "for some other reason and you will be able to get your save automatically even if you switch "
        "platforms.";
    if (portal)
        saveOnlineTip += "\nIf you use a script blocker, make sure to exclude " + host + " or it won't work!";
    std::string gamesTip =
        "Opens my website to show the other games I made. Who knows maybe you find something you like.";
    if (portal)
        gamesTip +=
            "\nBecause it only works as either a popup or it would replace the page, it is shown as a popup. "
            "So "
            "make sure to view blocked popups if your browser blocks it.\nIf you don't want that, you can "
            "also "
            "just type " +
            games + " into the browser.";

    const Entry entries[] = {
        {"BtnSettings",
         [self] {
             if (self) self->ShowSettingsDialog();
         },
         "", ""},
        {"BtnPatchNotes", [] { UiMain::NextAction = Actions::PatchNotes; }, "", ""},
        {"BtnImport", [wiki] { Links::OpenWebsite(wiki); }, "Wiki", wikiTip},
        {"BtnDiscord", [chat] { Links::OpenWebsite(chat); }, "Discord",
         "This redirects you to the official dirscord chat. You can talk to other players about this or my "
         "other "
         "games there: " +
             chat},
        {"BtnSave",
         [self] {
             if (self) self->Save();
         },
         "Save", saveTip},
        {"BtnLoad",
         [self] {
             if (self) self->Load();
         },
         "Load", "With this you can load a textfile which was previously saved with the save button."},
        {"BtnSaveOnline",
         [self] {
             if (self) self->ServerAction(ServerActions::SaveOnline);
         },
         "Save Online", saveOnlineTip},
        {"BtnLoadOnline",
         [self] {
             if (self) self->ServerAction(ServerActions::LoadOnline);
         },
         "Load Online",
         "This will load a game which was previously saved to the database at " + host +
             " and overwrites your current game."},
        {"BtnLegals",
         [self] {
             // The text is read on the click and not when the panel is shown, so opening the panel
             // loads none of the long texts.
             if (self) self->ShowInfoText("Legals", TextResource("Text/legals"));
         },
         "", ""},
        {"BtnTOU",
         [self] {
             if (self) self->ShowInfoText("Terms of Use", TextResource("Text/tou"));
         },
         "", ""},
        {"BtnPrivacy",
         [self] {
             if (self) self->ShowInfoText("Privacy", TextResource("Text/privacy"));
         },
         "", ""},
        {"BtnFeedback",
         [self] {
             if (self) self->Feedback();
         },
         "Feeback",
         "This opens your email-client so you can send an email to the developer to give feedback or report "
         "bugs. Only works if you have an email-client installed.\nIf you don't have that, you can also just "
         "send an email to " +
             config.SupportMail + " with a webclient."},
        {"BtnCredits",
         [self] {
             if (self) self->ShowInfoText("Credits", TextResource("Text/credits"));
         },
         "", ""},
        {"BtnConnect",
         [self] {
             if (self) self->ShowConnectDialog();
         },
         "Connect",
         "Connect your game from this platform to another one so you can switch platforms without losing "
         "your "
         "save.\nThis will keep this save and overwrite the online save for the other platform."},
        {"BtnOtherGames", [games] { Links::OpenWebsite(games); }, "My Other Games", gamesTip},
        {"BtnResetGame",
         [self] {
             if (!self) return;
             // The reset is only requested from the OK action of this dialog; Cancel has no
             // action, so the game stays as it is.
             self->ShowDialog(
                 "Reset Game",
                 "Do you really want to reset your game? You will lose everything and this can't be "
                 "reverted!",
                 [] { UiMain::NextAction = Actions::Reset; }, nullptr, "OK", "Cancel");
         },
         "Reset game",
         "This will completely reset your game like you never played it. Usually not recommented to do "
         "unless "
         "you feel like you are the best cook alive and want to have a challenge again."},
    };
    for (const Entry& entry : entries) {
        // GetButton binds the action and returns the button. A button the scene lacks is skipped
        // without stopping the loop, and an entry with an empty header, such as BtnSettings, gets
        // its action but no tooltip.
        Ref<Button> button = UiHelper::GetButton(panel, entry.button, entry.action);
        if (button && !entry.header.empty()) SetMouseOver(button->GetNode(), entry.header, entry.tooltip);
    }
    // BtnExport has no entry in the table, so it is hidden rather than left without an action.
    Widgets::SetActive(panel, "BtnExport", false);
    Widgets::SetActive(panel, "BtnDiscord", true);
    // The object is called BtnImport, but its entry opens the wiki, so the label is set to match.
    Widgets::SetText(UiHelper::GetChildObject(panel, "BtnImport"), "Text", "Wiki");
    UiHelper::GetInputField(panel, "InputTestMode");

    if (state->IsTestMode) {
        Widgets::SetText(panel, "TextVersion", TestModeVersion);
        // This changes the player in the running game, not just a label on the panel.
        state->Player->name = "Testplayer";
    } else {
        Widgets::SetText(panel, "TextVersion", Version);
    }
}

// The toast needs both an empty result from SaveGameState and a session that forbids saving, since
// the reason it shows comes from SessionSaves.
void AreaInfo::Save() {
    if (!App::State) return;
    // A save that the session refuses says why; one that goes ahead writes without a word.
    if (Storage::SaveGameState(*App::State, Storage::ManualSave).empty() && !SessionSaves::Allowed())
        ShowToast("The game was not saved. " + SessionSaves::Reason(), nullptr, 3.5);
}

void AreaInfo::Load() {
    // Only a save that loads whole: one running on the defaults of a damaged record would be saved over
    // the stored game by the next autosave.
    Storage::StoredSave stored = Storage::LoadSaveString(Storage::ManualSave);
    // A slot without a text is passed on as no game. InitGameState refuses that with its own
    // toast, so the failure needs no message here.
    InitGameState(stored.text ? Storage::DecodeWholeSave(*stored.text) : nullptr);
}

// The feedback button has two uses: with the test-mode code in the input field it switches the
// test mode on and opens no mail, otherwise it opens the mail to the support address.
void AreaInfo::Feedback() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    NodeRef panel = UiHelper::GetChildObject(Canvas, "InfoArea");
    Ref<InputField> entry = UiHelper::GetInputField(panel, "InputTestMode");
    const std::string& code = Config::Current().TestModeCode;
    // The test for an empty code keeps the entry closed when none is configured; without it an
    // empty input field would equal the empty code and every feedback click would start the test
    // mode. The comparison is exact, so case and blanks count.
    if (entry && !code.empty() && entry->GetText() == code) {
        state->IsTestMode = true;
        // Highscores are switched off together with the test mode, so that test play is not
        // submitted. ShowInfos then refreshes the version line and the player's name.
        state->GameSettings->SubmitHighscore = false;
        ShowInfos();
        return;
    }
    Links::OpenMail(FeedbackMailUrl(App::CurrentPlatform), Config::Current().SupportMail);
}

// Form-style escaping writes a blank as "+", which a mail program may show as a plus sign, so each
// "+" left after escaping becomes "%20": "a b" turns into "a+b" and then "a%20b".
std::string AreaInfo::MyEscapeURL(const std::string& text) {
    std::string escaped = Device::EscapeUrl(text);
    // The search goes on 3 characters later, just past the inserted "%20". In "a+b" the plus is at
    // 1, and the next search starts at 4, on the "b".
    for (size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    return escaped;
}

// Only the values of subject and body are escaped. "?subject=" and "&body=" must stay as they are,
// because they separate the parts of the address; escaped, they would become part of the text.
std::string AreaInfo::FeedbackMailUrl(Platform platform) {
    // The platform goes into the subject before it is escaped: its blanks unescaped, the address would
    // be refused by the mail opener, and the mail would never open.
    return "mailto:" + Config::Current().SupportMail +
           "?subject=" + MyEscapeURL("Velmora -  Feedback" + PlatformSuffix(platform)) +
           "&body=" + MyEscapeURL("Hello, \n");
}

// Names objects this screen looks up, each with its parent path and the component expected on it;
// an empty third field asks for the object alone. The names are plain strings here and in the
// lookups, so renaming an object means changing both.
std::vector<::Lookup> AreaInfo::SceneLookups() {
    std::vector<::Lookup> lookups = {
        {"Canvas", "InfoArea", "", ""},
        {"Canvas/InfoArea", "TextVersion", "Text", ""},
        {"Canvas/InfoArea", "InputTestMode", "InputField", ""},
        {"Canvas", "DialogConnect", "", ""},
        {"Canvas", "DialogConnectTimer", "", ""},
        {"Canvas/DialogConnect", "InputField", "InputField", ""},
        {"Canvas/DialogConnect", "BtnOk", "Button", ""},
        {"Canvas/DialogConnect", "BtnBack", "Button", ""},
        {"Canvas/DialogConnectTimer", "BtnBack", "Button", ""},
        {"Canvas/DialogConnectTimer", "LoadOnline", "Button", ""},
        {"Canvas/DialogConnectTimer", "CodeValue", "Text", ""},
        {"Canvas/DialogConnectTimer", "TimerValue", "Text", ""},
    };
    // These are the buttons of the table in ShowInfos plus BtnExport, which is only hidden there.
    // A button added to that table belongs here too.
    for (const char* button :
         {"BtnSettings", "BtnPatchNotes", "BtnExport", "BtnImport", "BtnDiscord", "BtnSave", "BtnLoad",
          "BtnSaveOnline", "BtnLoadOnline", "BtnLegals", "BtnTOU", "BtnPrivacy", "BtnFeedback", "BtnCredits",
          "BtnConnect", "BtnOtherGames", "BtnResetGame"}) {
        lookups.push_back({"Canvas/InfoArea", button, "Button", ""});
        lookups.push_back({"Canvas/InfoArea/" + std::string(button), "Text", "Text", ""});
    }
    // Each platform gives a button and a value text: "Kong" yields "BtnConnectKong" and
    // "KongValue", the names ShowConnectDialog uses.
    for (const char* platform : {"Kong", "Steam", "Android"}) {
        lookups.push_back({"Canvas/DialogConnect", "BtnConnect" + std::string(platform), "Button", ""});
        lookups.push_back({"Canvas/DialogConnect", platform + std::string("Value"), "Text", ""});
    }
    return lookups;
}

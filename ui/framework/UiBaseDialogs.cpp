// The screen base's three small canvas dialogs: the settings, the tutorial pages and the OK info. They
// are scene objects below Canvas, switched on and off; every showing binds their widgets anew.
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/NumberDisplay.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/progression/Tutorials.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace {

// The dialogs' main text colour (#4A3426).
constexpr Color MainText{74 / 255.0f, 52 / 255.0f, 38 / 255.0f, 1};

// The settings of the running game; null before there is one. Handlers read it when they run, so a
// dialog left open across a new game writes into the game that is running then.
Settings* LiveSettings() {
    // The returned pointer is borrowed: the local handle lets go of the game state on return, so
    // callers use the pointer at once and look it up again later instead of storing it.
    std::shared_ptr<GameState> state = App::State;
    return state ? state->GameSettings.get() : nullptr;
}

// Takes an empty handle, so a lookup's result or a node captured by a click handler can be passed
// without a check, even after its scene is gone.
void SetActive(const NodeRef& node, bool active) {
    if (node) node->SetActive(active);
}

// A choice button's action: the option `field` of the running game becomes `value`, the dialog is drawn
// again, then `after` runs.
template <class T>
Action Choose(Ref<UiBase> self, T Settings::*field, T value, Action after = nullptr) {
    // The member pointer is captured, not an address inside the settings, so the write goes to
    // whichever game is current at the click. The write comes before the redraw because the redraw
    // reads the setting to mark the buttons. Clicking "BtnResearch10", for example, sets
    // ResearchElements to 10, the redraw then selects that button and deselects "BtnResearch5",
    // and `after` rebuilds the research rows with 10 already stored.
    return [self, field, value, after] {
        if (Settings* live = LiveSettings()) live->*field = value;
        if (self) self->ShowSettingsDialog();
        if (after) after();
    };
}

// The tab look of a choice button. Unselected, the tab look leaves the label's colour as it is, which
// after a selection is white on the light tab picture: the label takes the dialog's text colour back.
void ChoiceLook(const Ref<Button>& button, bool selected) {
    UiHelper::SetButtonSelected(button, selected);
    if (!button || selected) return;
    if (Ref<Text> label = UiHelper::GetText(button->GetNode(), "Text")) label->SetColor(MainText);
}

}  // namespace

void UiBase::ShowSettingsDialog() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSettings");
    Settings* settings = LiveSettings();
    // Leaves before anything is switched on, so the dialog does not open without a running game to
    // show.
    if (!dialog || settings == nullptr) return;
    // The choice handlers hold this handle instead of `this`, since they can still be bound when
    // the component is gone; they test it before drawing again.
    Ref<UiBase> self(this);
    dialog->SetActive(true);
    // Back only hides the dialog: each change has been stored at its own click, so nothing is left
    // to save here.
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { SetActive(dialog, false); });

    // One row per on/off option: the toggle's object name, the setting it drives, and its
    // tooltip's header and text. A new toggle also needs its name in DialogLookups.
    struct Switch {
        const char* name;
        bool Settings::*field;
        const char* header;
        const char* text;
    };
    const Switch switches[] = {
        {"ToggleTooltips", &Settings::ShowTooltips, "Tooltips",
         "If this is on, you will see tooltips with informations for a lot of things. If this is off, then "
         "not."},
        {"ToggleHighscore", &Settings::SubmitHighscore, "Highscore",
         "If this is on, your Highscore will be submitted. Please turn it of if you script or cheat in the "
         "game."},
        {"ToggleMoneyDialog", &Settings::ShowMoneyDialogs, "Show Confirm Dialog",
         "If this is on, you will see confirm dialogs before you spend money on advertisment, area "
         "buildings, training buildings.\nIf this is off, you will buy them without the need to confirm"},
        {"ToggleAutoHire", &Settings::AutoHireStaff, "Auto Hire Staff",
         "If this is on, the game will automatically hire Staff in empty slots of your restaurants.\nThis "
         "will also disable the 'Fire' button."},
        {"ToggleLagReduce", &Settings::LowPerformance, "Lag Reduce",
         "If your battles don't progress at full speed, turn this on to remove some of the more cpu "
         "intensive calculations from the battles. It also removed most percental text from progress bars "
         "in the game because they can be quite cpu intensive."},
    };
    for (const Switch& entry : switches) {
        // Comparing member pointers picks out the one toggle whose handler has an extra condition.
        const bool highscore = entry.field == &Settings::SubmitHighscore;
        // Copied out of the row because the handler outlives this call, while `entry` refers to an
        // array that is gone when the call returns.
        bool Settings::*field = entry.field;
        Ref<Toggle> toggle =
            UiHelper::SetToggle(dialog, entry.name, settings->*field, [field, highscore](bool on) {
                // In test mode submission stays off, whatever the toggle shows.
                if (highscore && App::State && App::State->IsTestMode) return;
                if (Settings* live = LiveSettings()) live->*field = on;
            });
        // The offsets 125 and 150 stand the tooltip at (125.5, 150) of the overlay.
        if (toggle) SetMouseOver(toggle->GetNode(), entry.header, entry.text, 125, 150);
    }
    SetMouseOver(UiHelper::GetChildObject(dialog, "TextResearch"), "Research Elements",
                 App::CurrentPlatform == Platform::Kongregate
                     ? "How many recipes researches you will have in one scrollbar in the research page. On "
                       "some browsers 10 recipes might be laggy, so 5 is reccomended.(this can make the "
                       "Research-button click laggy on chrome)."
                     : "How many recipes researches you will have in one scrollbar in the research page.",
                 125, 150);

    // The count is both the value stored and the end of the button's name, so 5 binds
    // "BtnResearch5". A stored count other than 5 or 10 leaves both buttons unselected.
    for (int32_t count : {5, 10}) {
        Ref<Button> button = UiHelper::GetButton(dialog, "BtnResearch" + std::to_string(count),
                                                 Choose(self, &Settings::ResearchElements, count, [] {
                                                     // The research rows are made anew for the new count.
                                                     AreaResearch::Init();
                                                 }));
        ChoiceLook(button, settings->ResearchElements == count);
    }
    BtnSuffix =
        UiHelper::GetButton(dialog, "BtnSuffix", Choose(self, &Settings::Numbers, NumberDisplay::Suffix));
    BtnScientific = UiHelper::GetButton(dialog, "BtnScientific",
                                        Choose(self, &Settings::Numbers, NumberDisplay::Scientfific));
    BtnEngineering = UiHelper::GetButton(dialog, "BtnEngineering",
                                         Choose(self, &Settings::Numbers, NumberDisplay::Engineering));
    BtnMetric = UiHelper::GetButton(dialog, "BtnMetric", Choose(self, &Settings::UnitType, Units::Metric));
    BtnImperial =
        UiHelper::GetButton(dialog, "BtnImperial", Choose(self, &Settings::UnitType, Units::Imperial));

    // The screen base's GUI step stores a moved slider's value and applies it to the music.
    if (NodeRef slider = UiHelper::GetChildObject(dialog, "SliderVolume"))
        SliderVolume = slider->Get<Slider>();
    // The slider runs from 0 to 1, the scale the volume is stored in, so the value goes in
    // unconverted: 0.5 stands in the middle.
    if (SliderVolume) {
        SliderVolume->SetMinValue(0);
        SliderVolume->SetMaxValue(1);
        SliderVolume->SetValue(settings->Volume);
    }

    // Every button gets its look at each draw, not just the chosen one, so the button selected
    // before loses its mark. The values within a group differ, so at most one button per group is
    // selected.
    ChoiceLook(BtnSuffix, settings->Numbers == NumberDisplay::Suffix);
    ChoiceLook(BtnScientific, settings->Numbers == NumberDisplay::Scientfific);
    ChoiceLook(BtnEngineering, settings->Numbers == NumberDisplay::Engineering);
    ChoiceLook(BtnMetric, settings->UnitType == Units::Metric);
    ChoiceLook(BtnImperial, settings->UnitType == Units::Imperial);
}

// Walks the list by calling itself with one page fewer at each OK. With pages {A, B}, A shows
// "BtnOk" and a "Skip" button; OK hides A and calls again with {B}. B is the last, so "BtnOk" is
// hidden and the skip button, now reading "Ok", closes everything.
void UiBase::ShowTutorial(const std::vector<Tutorials>& pages) {
    if (pages.empty()) return;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogTutorialFairy");
    NodeRef page = UiHelper::GetChildObject(Canvas, ToString(pages.front()));
    if (!page) {
        // Without its page the dialog would stand open with nothing to close it.
        Log::Error("The tutorial page " + ToString(pages.front()) + " is missing from the scene");
        // The dialog can still be open from the page before this one, whose OK hides only its own
        // page.
        SetActive(dialog, false);
        return;
    }
    SetActive(dialog, true);
    page->SetActive(true);
    Ref<Button> ok = UiHelper::GetButton(page, "BtnOk");
    Ref<Button> skip = UiHelper::GetButton(page, "BtnSkip");
    Ref<Text> skipText = skip ? UiHelper::GetText(skip->GetNode(), "Text") : Ref<Text>();
    if (!ok) return;
    const bool last = pages.size() == 1;
    ok->GetNode()->SetActive(!last);
    // Written in both cases because the page object is reused: a page that ended one list may
    // stand in the middle of another.
    if (skipText) skipText->SetText(last ? "Ok" : "Skip");

    Ref<UiBase> self(this);
    // An own copy, since `pages` may be gone by the time of the click. The list is not empty here,
    // so begin() + 1 is valid; for a single page the rest is empty.
    std::vector<Tutorials> rest(pages.begin() + 1, pages.end());
    UiHelper::AddListener(ok, [self, page, rest] {
        SetActive(page, false);
        if (self) self->ShowTutorial(rest);
    });
    // Page and dialog are switched off separately, as each was switched on by itself. The handler
    // needs no handle to this component: it touches only the two nodes and a static request.
    UiHelper::AddListener(skip, [page, dialog] {
        SetActive(page, false);
        SetActive(dialog, false);
        UiMain::NextAction = Actions::Init;
    });
}

void UiBase::ShowOKInfo(const std::string& header, const std::string& text, bool centerText) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogTutorial");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnOk", [dialog] { SetActive(dialog, false); });
    if (Ref<Text> title = UiHelper::GetText(UiHelper::GetChildObject(dialog, "Header"), "Text"))
        title->SetText(header);
    if (Ref<Text> info = UiHelper::GetText(dialog, "InfoText")) {
        info->SetText(text);
        // Set on every call, because the dialog is reused and would otherwise keep the alignment
        // of the info shown before.
        info->SetAlignment(centerText ? TextAlignment::MiddleCenter : TextAlignment::MiddleLeft);
    }
}

// Each record gives a parent path, the name looked up below it and the component expected there,
// empty when the object alone is enough. The names repeat those used by the drawing code and the
// dialogs, so a widget renamed or added there has to be changed here too.
std::vector<::Lookup> UiBase::DialogLookups(const std::vector<Tutorials>& pages) {
    std::vector<::Lookup> lookups = {
        {"Canvas", "DialogSettings", "", ""},
        {"Canvas/DialogSettings", "BtnBack", "Button", ""},
        {"Canvas/DialogSettings", "TextResearch", "Text", ""},
        {"Canvas/DialogSettings", "SliderVolume", "Slider", ""},
        {"Canvas", "DialogTutorialFairy", "", ""},
        {"Canvas", "DialogTutorial", "", ""},
        {"Canvas/DialogTutorial", "Header", "", ""},
        {"Canvas/DialogTutorial/Header", "Text", "Text", ""},
        {"Canvas/DialogTutorial", "InfoText", "Text", ""},
        {"Canvas/DialogTutorial", "BtnOk", "Button", ""},
        // Character selection holds a figure of its own, further down.
        {"Canvas", "AvatarMale", "", "Hud/AreaAvatar/Figure/AvatarMale"},
        {"Canvas", "AvatarFemale", "", "Hud/AreaAvatar/Figure/AvatarFemale"},
    };
    for (const char* toggle :
         {"ToggleTooltips", "ToggleHighscore", "ToggleMoneyDialog", "ToggleAutoHire", "ToggleLagReduce"}) {
        lookups.push_back({"Canvas/DialogSettings", toggle, "Toggle", ""});
    }
    // Each choice button is listed with its "Text" label, which ChoiceLook recolours when the
    // button is not selected.
    for (const char* button : {"BtnResearch5", "BtnResearch10", "BtnSuffix", "BtnScientific",
                               "BtnEngineering", "BtnMetric", "BtnImperial"}) {
        lookups.push_back({"Canvas/DialogSettings", button, "Button", ""});
        lookups.push_back({"Canvas/DialogSettings/" + std::string(button), "Text", "Text", ""});
    }
    // Both figures have the seven common layers, and the female one adds the two alternatives that
    // Draw switches between: 7 + 9 = 16 records.
    for (const char* figure : {"AvatarMale", "AvatarFemale"}) {
        std::vector<std::string> layers = {"hair", "head", "acc", "bottom", "shoes", "top", "top_arm"};
        // Wrapped in a std::string so that the text is compared; two plain character pointers
        // would compare addresses.
        if (std::string(figure) == "AvatarFemale") layers.insert(layers.end(), {"bottom2", "top2"});
        for (const std::string& layer : layers)
            lookups.push_back({"Canvas/" + std::string(figure), layer, "TextureImage", ""});
    }
    // Page names come from the same ToString that ShowTutorial uses, so the check and the lookup
    // at run time cannot drift apart. Each page adds four records.
    for (Tutorials page : pages) {
        const std::string name = ToString(page);
        lookups.push_back({"Canvas", name, "", ""});
        lookups.push_back({"Canvas/" + name, "BtnOk", "Button", ""});
        lookups.push_back({"Canvas/" + name, "BtnSkip", "Button", ""});
        lookups.push_back({"Canvas/" + name + "/BtnSkip", "Text", "Text", ""});
    }
    return lookups;
}

// The trainings screen's frame: the sub-tab bar, the help pages and the Trainings sub-tab with its rows,
// the advanced-options switch and the automatic moving on.
#include "ui/screens/cook/AreaTrainings.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorials.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Both limits are in seconds and are compared with the time StepScreen has gathered from its frame
// steps. A limit has to be exceeded, not just reached, before its work runs.
constexpr double RefreshSeconds = 0.05;
constexpr double ChallengerRedrawSeconds = 5;

// The sub-tab panels below the canvas, in TrainingArea order.
const char* const kPanels[] = {"AreaTrainings", "AreaBuildings", "AreaChallenger"};

// The four automatic moving-on buttons and the setting each one chooses.
struct AutoMoveButton {
    // The node name of the button, looked up below "TrainingArea".
    const char* name;
    // Written to the AutoMove setting on a click, and compared with that setting to decide which
    // button looks selected.
    TrainingAutoMove value;
};
// ShowTrainings walks this table twice, once to bind the clicks and once to mark and show the
// buttons, and SceneLookups walks it again for the lint. A new entry therefore needs only its line
// here and a button of that name in the scene.
const AutoMoveButton kAutoMove[] = {
    {"BtnAutoMoveOff", TrainingAutoMove::Off},
    {"BtnAutoMove", TrainingAutoMove::One},
    {"BtnAutoMove5", TrainingAutoMove::Five},
    {"BtnAutoMove10", TrainingAutoMove::Ten},
};

// The row's name tooltip: the description, the level with the building's bonus and the level times.
std::string TrainingTooltip(const Training& training, const GameState& state) {
    // Level takes the game state because it is more than the stored level, while the row itself
    // prints BaseLevel; the two figures can differ. TimeDescription is appended without a
    // separator, so a line break before it has to come from that text itself.
    return training.Description + "\nTotal Level: " + training.Level(state).GuiText() +
           training.TimeDescription();
}

// The line under the heading: what the trainings screen offers now, and which area each sub-tab that is
// still hidden waits for (the challengers the sixth area of the map, the training centre the twelfth).
std::string IntroText(const std::vector<std::shared_ptr<Area>>& areas) {
    // A map with too few areas gives a null pointer here instead of a read past the end, and the
    // sentence then says nothing about that sub-tab. The indexes 5 and 11 are repeated in the
    // BindLockedTab calls of ShowArea and must change together with them, or the intro and the
    // tabs would wait for different areas.
    const std::shared_ptr<Area> challengerArea = areas.size() > 5 ? areas[5] : nullptr;
    const std::shared_ptr<Area> centreArea = areas.size() > 11 ? areas[11] : nullptr;
    const bool challengers = challengerArea && challengerArea->IsPlayerProperty;
    const bool centre = centreArea && centreArea->IsPlayerProperty;
    std::string text = "Train your cook's seven stats";
    // The case with both comes first, since either of the single cases would also match it and
    // drop half of the sentence.
    if (centre && challengers)
        text += ", raise the training buildings and duel the challengers";
    else if (centre)
        text += " and raise the training buildings";
    else if (challengers)
        text += " and duel the challengers";
    text += ".";
    // Collects one clause for each area that exists on the map but is not owned yet. With neither
    // owned the result reads "Train your cook's seven stats. Challengers come once you own A, the
    // training centre opens once you own B."
    std::vector<std::string> waiting;
    if (challengerArea && !challengers)
        waiting.push_back("challengers come once you own " + RichText::Escape(challengerArea->Name));
    if (centreArea && !centre)
        waiting.push_back("the training centre opens once you own " + RichText::Escape(centreArea->Name));
    for (size_t i = 0; i < waiting.size(); ++i) {
        std::string part = waiting[i];
        // Only the first clause starts a sentence, so only it gets a capital. The cast to unsigned
        // char is needed because toupper is undefined for negative char values.
        if (i == 0) part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
        text += (i == 0 ? " " : ", ") + part;
    }
    // The first sentence already has its full stop; a second one is due only when waiting clauses
    // were added.
    return waiting.empty() ? text : text + ".";
}

// Accepts an empty reference, so callers can pass a widget that was not found in the row.
void SetColor(const Ref<Text>& text, const Color& color) {
    if (text) text->SetColor(color);
}

}  // namespace

// Runs each frame from OnFrame. A requested rebuild comes first, so that the timed refresh after
// it already works on the new rows.
void AreaTrainings::StepScreen(double dt) {
    if (show) {
        Build();
        show = false;
    }
    // Both counters are static, so the gathered time belongs to the class and not to one screen
    // object.
    TimeProgressed = TimeProgressed + CDouble(dt);
    TimeProgressedChallenger = TimeProgressedChallenger + CDouble(dt);
    if (TimeProgressed > CDouble(RefreshSeconds)) {
        // The limit is subtracted instead of setting the counter to zero, so the surplus counts
        // toward the next refresh: 0.04 s plus a frame of 0.03 s gives 0.07, which refreshes once
        // and leaves 0.02. A long frame still causes one refresh only, and the rest is worked off
        // one refresh per frame.
        TimeProgressed = TimeProgressed - CDouble(RefreshSeconds);
        UpdateElements();
    }
    if (TimeProgressedChallenger > CDouble(ChallengerRedrawSeconds)) {
        TimeProgressedChallenger = TimeProgressedChallenger - CDouble(ChallengerRedrawSeconds);
        // The counter runs on every sub-tab, but the redraw happens on the Challenger one alone.
        // After a switch to it, the first timed redraw can therefore come sooner than five
        // seconds.
        if (CurrentArea == TrainingArea::Challenger) ShowArea();
    }
}

// Loads the two button looks once and then draws. BtnBg stands for both sprites in the test, so
// they have to be loaded together.
void AreaTrainings::Build() {
    if (!BtnBg) {
        BtnBg = UiHelper::SpriteFromRes("Images/Ui/Plank_04");
        BtnBgSelected = UiHelper::SpriteFromRes("Images/Ui/Plank_04_selected");
    }
    ShowArea();
}

// Draws the frame around the sub-tabs and then hands over to the method of the current one. Tab
// clicks, the moving-on buttons and the timed redraw of the challengers all come through here, so
// it must bear being called again at any time.
void AreaTrainings::ShowArea() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef trainingArea = UiHelper::GetChildObject(Canvas, "TrainingArea");
    if (!state || !trainingArea) return;
    trainingArea->SetActive(true);
    // The index into kPanels is compared with the numeric value of CurrentArea, so the array and
    // the TrainingArea enum must keep the same order. Exactly the matching panel is switched on.
    for (size_t i = 0; i < std::size(kPanels); ++i)
        Kit::SetActive(Canvas, kPanels[i], static_cast<int>(i) == static_cast<int>(CurrentArea));

    Ref<AreaTrainings> self(this);
    // Bound before the check of the areas below, so this tab reacts even when the map has none.
    // The handler sets the static CurrentArea first, because ShowArea reads it to choose what to
    // draw.
    Ref<Button> trainings = UiHelper::GetButton(trainingArea, "BtnTrainings", [self] {
        if (!self) return;
        CurrentArea = TrainingArea::Trainings;
        self->ShowArea();
    });
    // BindLockedTab dereferences state->Areas without a check of its own and relies on this line.
    // Without areas the sub-tab's content is not drawn either.
    if (!state->Areas || state->Areas->AllAreas.empty()) return;

    BindLockedTab(trainingArea, "BtnChallenger", 5, TrainingArea::Challenger, "Challenger",
                  " before other cooks can challenge you.");
    BindLockedTab(trainingArea, "BtnBuildings", 11, TrainingArea::Upgrades, "Upgrades",
                  " to be able to use the upgrades.");
    if (Ref<Text> intro = UiHelper::GetText(trainingArea, "TextIntro"))
        intro->SetText(IntroText(state->Areas->AllAreas));
    // The marks are set on every draw, for the chosen tab and the others alike, so the tab left
    // behind loses its mark.
    Kit::MarkChoice(trainings, CurrentArea == TrainingArea::Trainings);
    Kit::MarkChoice(UiHelper::GetButton(trainingArea, "BtnBuildings"), CurrentArea == TrainingArea::Upgrades);
    Kit::MarkChoice(UiHelper::GetButton(trainingArea, "BtnChallenger"),
                    CurrentArea == TrainingArea::Challenger);

    // Filled by the switch and then copied into the help button's handler. The button thus opens
    // the pages of the sub-tab that was drawn last.
    std::vector<Tutorials> help;
    switch (CurrentArea) {
        case TrainingArea::Trainings:
            help = {Tutorials::Training1, Tutorials::Training2};
            ShowTrainings(trainingArea);
            break;
        case TrainingArea::Upgrades:
            help = {Tutorials::Training4};
            ShowTrainingCenter(UiHelper::GetChildObject(Canvas, "AreaBuildings"));
            break;
        case TrainingArea::Challenger:
            help = {Tutorials::Training3};
            ShowChallenger(UiHelper::GetChildObject(Canvas, "AreaChallenger"));
            break;
    }
    UiHelper::GetButton(trainingArea, "BtnHelp", [self, help] {
        if (self) self->ShowTutorial(help);
    });
}

void AreaTrainings::BindLockedTab(NodeRef trainingArea, const std::string& button, size_t index,
                                  TrainingArea area, const std::string& header, const std::string& needs) {
    // Needs a game state with areas; ShowArea has checked both before it calls.
    const std::vector<std::shared_ptr<Area>>& areas = App::State->Areas->AllAreas;
    // An index beyond the map counts as an area that is not owned, and the tab stays locked.
    const std::shared_ptr<Area> needed = index < areas.size() ? areas[index] : nullptr;
    Ref<AreaTrainings> self(this);
    if (needed && needed->IsPlayerProperty) {
        // The tab is shown again explicitly, because an earlier draw may have hidden it while the
        // area was not yet owned. As ShowArea binds the tabs on every draw, a newly owned area
        // opens its tab at the next one.
        Ref<Button> tab = UiHelper::GetButton(trainingArea, button, [self, area] {
            if (!self) return;
            CurrentArea = area;
            self->ShowArea();
        });
        if (tab) tab->GetNode()->SetActive(true);
        return;
    }
    // The locked tab gets a handler that does nothing, so it cannot choose its sub-tab.
    Ref<Button> tab = UiHelper::GetButton(trainingArea, button, [] {});
    if (!tab) return;
    tab->GetNode()->SetActive(false);
    SetMouseOver(tab->GetNode(), header,
                 "You need to own " + (needed ? RichText::Escape(needed->Name) : std::string()) + needs, 40,
                 165);
}

// Makes one row per player training and records its widgets in TrainingElements, which
// UpdateElements later walks to refresh the figures without looking the widgets up again.
void AreaTrainings::ShowTrainings(NodeRef trainingArea) {
    // Existing rows are kept while init is false. Once init is set, each call passes this line,
    // and the setting handlers below then get their rows drawn anew.
    if (!TrainingElements.empty() && !init) return;
    std::shared_ptr<GameState> state = App::State;
    if (!state || !trainingArea) return;
    Settings& settings = *state->GameSettings;
    NodeRef list = UiHelper::GetChildObject(trainingArea, "SvElements");
    // The nodes and their records go together: a record left behind would make the next refresh
    // work on widgets of a destroyed row.
    DestroyChildElements(list);
    TrainingElements.clear();

    Ref<AreaTrainings> self(this);
    for (const AutoMoveButton& entry : kAutoMove) {
        const TrainingAutoMove value = entry.value;
        UiHelper::GetButton(trainingArea, entry.name, [self, value] {
            // The handler reads App::State at the click and does not keep the one from the draw,
            // so the setting lands in the game that is current by then.
            if (!self || !App::State) return;
            App::State->GameSettings->AutoMove = value;
            self->ShowArea();
        });
    }
    UiHelper::SetToggle(trainingArea, "ToggleAdvTraining", settings.AdvTrainingOptions,
                        [self, trainingArea](bool on) {
                            if (!self || !App::State) return;
                            Settings& now = *App::State->GameSettings;
                            // A call that carries the value already stored ends here. The rebuild
                            // below calls SetToggle again, and this test keeps such a call from
                            // starting another rebuild.
                            if (on == now.AdvTrainingOptions) return;
                            now.AdvTrainingOptions = on;
                            self->ShowTrainings(trainingArea);
                        });
    SetMouseOver(
        UiHelper::GetChildObject(Canvas, "ToggleAdvTraining"), "Advanced options",
        "If this is selected, it will show you advanced next at settings. Most players don't need them, "
        "some find them confusing, but others might want them.",
        -20, 100);
    SetMouseOver(UiHelper::GetChildObject(Canvas, "BtnAutoMoveOff"), "Automove",
                 "If this is not off, it ignores the next at inputs and will automatically move to the next "
                 "training after 1,5 or 10 levels.",
                 -20, 100);
    // Turning the advanced options off only hides the moving-on buttons and the next-at parts; the
    // AutoMove value itself is left as it was.
    const bool advanced = settings.AdvTrainingOptions;
    for (const AutoMoveButton& entry : kAutoMove) {
        Ref<Button> button = UiHelper::GetButton(trainingArea, entry.name);
        if (advanced) UiHelper::SetQuadButtonSelected(button, settings.AutoMove == entry.value);
        if (button) button->GetNode()->SetActive(advanced);
    }
    Kit::SetActive(trainingArea, "NextAt", advanced);

    for (const std::shared_ptr<Training>& training : state->PlayerTrainings) {
        NodeRef row = Kit::AddRow("Training", list);
        // A training whose row could not be made gets no record, so TrainingElements can be
        // shorter than PlayerTrainings and its indexes must not be used for the other list.
        if (!row) continue;
        Kit::SetActive(row, "InputFieldNext", advanced);
        Kit::SetActive(row, "BtnStart", advanced);

        TrainingUiElement element;
        element.Training = training;
        element.TextName = UiHelper::GetText(row, "TextTraining");
        element.TextLevel = UiHelper::GetText(row, "TextLevel");
        element.TextProgress = UiHelper::GetText(row, "TextProgress");
        if (NodeRef slider = UiHelper::GetChildObject(row, "SliderProgress"))
            element.SliderProgress = slider->Get<Slider>();
        element.BtnStart = UiHelper::GetButton(row, "BtnStart");
        if (element.BtnStart) element.BtnStartImage = element.BtnStart->GetImage();
        // The label is looked up inside the button, hence the test: without a button there is no
        // node to search.
        element.BtnStartText =
            element.BtnStart ? UiHelper::GetText(element.BtnStart->GetNode(), "Text") : Ref<Text>();

        if (element.TextName) {
            element.TextName->SetText("Base " + training->Name);
            element.TextName->SetColor(training->IsActive ? Color::Yellow() : Color::White());
        }
        // The target is taken when the edit ends: taken on every keystroke, typing "150" would set 1
        // and move the training on at once.
        UiHelper::ShowTypedValue(UiHelper::BindTypedValue(row, "InputFieldNext",
                                                          [self, training](const std::string& text) {
                                                              return self ? self->TakeNextAt(training, text)
                                                                          : text;
                                                          }),
                                 std::to_string(training->NextAt.ToLong()));
        // The target goes into the input as a whole number, through the same ToLong conversion
        // that TakeNextAt compares with. The two must stay alike for an untouched input to be
        // recognised.
        if (element.TextLevel) element.TextLevel->SetText(training->BaseLevel.GuiText());
        if (element.TextProgress) {
            element.TextProgress->SetText(training->PercentText());
            // With low performance on, the percent text is hidden here and UpdateElements leaves
            // it alone; the slider goes on moving.
            if (settings.LowPerformance) element.TextProgress->GetNode()->SetActive(false);
        }
        if (element.SliderProgress) element.SliderProgress->SetValue(training->Progress());
        element.MouseOver = SetMouseOver(UiHelper::GetChildObject(row, "TextTraining"), training->Name,
                                         TrainingTooltip(*training, *state), 120, 50);
        if (element.MouseOver) {
            // Held weakly, so the tooltip does not keep a training alive after a load or a new
            // game has replaced it. When the training or the game is gone, the tooltip's text is
            // empty.
            const std::weak_ptr<Training> shown = training;
            element.MouseOver->TextOnOpen = [shown]() -> std::string {
                std::shared_ptr<Training> now = shown.lock();
                std::shared_ptr<GameState> game = App::State;
                return now && game ? TrainingTooltip(*now, *game) : std::string();
            };
        }
        training->UpdateSpeedMulti(*state);

        // Gives the row its first look; from then on ShowRowState repeats it at each refresh. An
        // idle row keeps the sprite of its template until then.
        if (training->IsActive) {
            if (BtnBgSelected && element.BtnStartImage) element.BtnStartImage->SetSprite(BtnBgSelected);
            if (element.BtnStartText) {
                element.BtnStartText->SetText("Stop");
                element.BtnStartText->SetColor(Color::Yellow());
            }
        } else if (element.BtnStartText) {
            element.BtnStartText->SetText("Start");
        }
        // Added once to each row, which is always newly made at this point, so repeated draws do
        // not pile up listeners on one button.
        UiHelper::AddListener(element.BtnStart, [self, training] {
            if (self) self->StartOrStop(training);
        });
        TrainingElements.push_back(element);
    }
}

// Changes only the IsActive flags. The button, its label and the name's colour follow at the next
// refresh through ShowRowState.
void AreaTrainings::StartOrStop(const std::shared_ptr<Training>& training) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !training) return;
    if (training->IsActive) {
        training->IsActive = false;
        return;
    }
    // All trainings are cleared before the chosen one is set, which keeps at most one running.
    // Stopping the running one leaves none.
    for (const std::shared_ptr<Training>& other : state->PlayerTrainings)
        other->IsActive = false;
    training->IsActive = true;
}

std::string AreaTrainings::TakeNextAt(const std::shared_ptr<Training>& training, const std::string& text) {
    if (!training) return text;
    // An edit that ends on the text the row showed (the focus only passing through) keeps the target as
    // it is, a fraction included.
    if (text == std::to_string(training->NextAt.ToLong())) return text;
    // Whatever was typed is replaced in the input by the text of the stored number, so the player
    // sees the target that really counts.
    training->NextAt = UiHelper::TypedNumber(text);
    return training->NextAt.ToString();
}

// Writes new values into the widgets of the last draw and makes no rows. It needs ShowTrainings or
// ShowChallenger to have run before; without their widgets it has nothing to write to.
void AreaTrainings::UpdateElements() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    switch (CurrentArea) {
        case TrainingArea::Trainings: {
            const bool lowPerformance = state->GameSettings->LowPerformance;
            for (TrainingUiElement& element : TrainingElements) {
                // ShowRowState dereferences the training unchecked and relies on this test.
                if (!element.Training) continue;
                const Training& training = *element.Training;
                element.LevelShown.Show(element.TextLevel, training.BaseLevel,
                                        [](const CDouble& level) { return level.GuiText(); });
                if (element.SliderProgress) element.SliderProgress->SetValue(training.Progress());
                if (!lowPerformance && element.TextProgress)
                    element.TextProgress->SetText(training.PercentText());
                // Nobody reads a closed tooltip: it is made anew as it opens.
                if (element.MouseOver && element.MouseOver->IsShowing())
                    element.MouseOver->ToolTipText = TrainingTooltip(training, *state);
                ShowRowState(element);
            }
            break;
        }
        case TrainingArea::Challenger:
            // Empty until the sub-tab has been drawn once, so there is no text to write yet.
            if (!ChallengerTimer) break;
            // The statistic counts up toward one hour while the text shows what is left: at 45
            // minutes gathered it reads as 15 minutes.
            if (state->Statistic->ChallengerTimer < CDouble(Conv::OneHourMs)) {
                ChallengerTimer->SetText(
                    Conv::MsToGuiText(CDouble(Conv::OneHourMs) - state->Statistic->ChallengerTimer, true));
            } else if (ChallengerTimer->GetText() != "Now!") {
                // The text doubles as the mark that the hour's end has been handled. It is set
                // before the redraw, so the next refresh finds "Now!" and does not redraw again; a
                // timer back under the hour overwrites it with a countdown and the change can
                // happen once more.
                ChallengerTimer->SetText("Now!");
                ShowArea();
            }
            break;
        // Nothing here moves with time; the training centre changes through its own draws.
        case TrainingArea::Upgrades:
            break;
    }
}

void AreaTrainings::ShowRowState(const TrainingUiElement& element) const {
    const bool active = element.Training->IsActive;
    const Color color = active ? Color::Yellow() : Color::White();
    // Before the sprites are loaded the template's look stays.
    const SpritePtr& look = active ? BtnBgSelected : BtnBg;
    if (look && element.BtnStartImage) element.BtnStartImage->SetSprite(look);
    if (element.BtnStartText) {
        element.BtnStartText->SetText(active ? "Stop" : "Start");
        element.BtnStartText->SetColor(color);
    }
    SetColor(element.TextName, color);
}

// Lists parent path, node name and required component, with an empty component where the node
// alone is enough. A name newly looked up in the scene belongs here too, under the parent the code
// searches from: "ToggleAdvTraining" appears twice because the tooltip finds it from the canvas
// and the switch from "TrainingArea".
std::vector<::Lookup> AreaTrainings::SceneLookups() {
    const std::string area = "Canvas/TrainingArea";
    std::vector<::Lookup> lookups = {
        {"Canvas", "TrainingArea", "", ""},
        {"Canvas", "AreaTrainings", "", ""},
        {"Canvas", "AreaBuildings", "", ""},
        {"Canvas", "AreaChallenger", "", ""},
        {"Canvas", "ToggleAdvTraining", "MouseOver", ""},
        {"Canvas", "BtnAutoMoveOff", "MouseOver", ""},
        {area, "BtnTrainings", "Button", ""},
        {area, "BtnBuildings", "Button", ""},
        {area, "BtnBuildings", "MouseOver", ""},
        {area, "BtnChallenger", "Button", ""},
        {area, "BtnChallenger", "MouseOver", ""},
        {area, "BtnHelp", "Button", ""},
        {area, "TextIntro", "Text", ""},
        {area, "ToggleAdvTraining", "Toggle", ""},
        {area, "NextAt", "", ""},
        // The name repeats in the training centre and the challengers: the trainings' list comes first.
        {area, "SvElements", "VerticalLayout", "AreaTrainings/Scroll/Viewport/SvElements"},
        {"Canvas/AreaBuildings", "SvElements", "VerticalLayout", ""},
        {"Canvas/AreaBuildings", "InputField", "InputField", ""},
        {"Canvas/AreaBuildings", "Boost", "MouseOver", ""},
    };
    // Taken from the table itself, so the lint checks the very names that ShowTrainings binds.
    for (const AutoMoveButton& entry : kAutoMove)
        lookups.push_back({area, entry.name, "Button", ""});
    const std::string challenger = "Canvas/AreaChallenger";
    for (const auto& [name, component] :
         std::vector<std::pair<const char*, const char*>>{{"SvElements", "VerticalLayout"},
                                                          {"InfoText", "Text"},
                                                          {"BgAutoBattle", ""},
                                                          {"AutoInfo", "Text"},
                                                          {"ToggleAutobattle", "Toggle"},
                                                          {"Difficulty", "MouseOver"},
                                                          {"TimerValue", "Text"},
                                                          {"InfoCost", "Text"}})
        lookups.push_back({challenger, name, component, ""});
    return lookups;
}

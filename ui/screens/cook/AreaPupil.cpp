/*
 * Draws a panel that sets the master bonuses in force beside those a retirement now would give,
 * and leads from there into a retirement or one of two challenges. StepScreen redraws through
 * ShowArea, which also binds the buttons. The buttons reach a retirement through StartRetire,
 * whose questions end in StartChallenge(challenge), where App::Retire is called. SelectedChallenge
 * links the challenges dialog to the start: hovering or clicking a choice sets it and
 * StartChallenge() reads it. Methods that need the run fetch it from App::State instead of keeping
 * it, because retiring puts another state there.
 */
#include "ui/screens/cook/AreaPupil.h"

#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/progression/Cook.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"

namespace {

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

constexpr double ToastSeconds = 3.5;
// Seconds between two rebuilds of the panel.
const CDouble RebuildPeriod = 0.2;

const char* const kIntro =
    "Retire and start again as a pupil. You will lose most of what you had, but you will gain speed boosts "
    "from the stats you had before, so you will level them up faster.\nYou will also keep your permanent "
    "upgrades and cooking medals.";
// Ends in an open multiplication: ShowArea appends the row's own formula, so the Speed tooltip
// closes with "* Base Speed / 2". The wording mirrors the factor k in ShowArea, so a change to one
// needs the same change in the other.
const char* const kCalculation = "Calculation:\n(Area Boost / 100 + 1) * (Fairy Boost / 100 + 1) * ";

// Takes a value that is already in percent, so 90 means 90 % and nothing is multiplied by 100
// here.
std::string Percent(const CDouble& value) {
    return value.ToGuiText(false) + " %";
}

// The choice buttons of the challenges dialog.
struct ChallengeButton {
    const char* name;
    ChallengeType challenge;
};
// DrawChallenge and ShowChallengesDialog both loop over this table, so a further choice gets its
// look and its handlers from one entry. SceneLookups spells the button names out again and has to
// be extended by hand.
const ChallengeButton kChallengeButtons[] = {
    {"BtnPPC", ChallengeType::PupilPupilChallenge},
    {"BtnCC", ChallengeType::ChallengerChallenge},
};

// Draws the selected challenge into the open dialog: its texts, the info text as tall as it is (its
// top at the top of its scroll frame) and the selected look of the two choices.
void DrawChallenge(const NodeRef& dialog, const Statistics& statistic, ChallengeType selected) {
    SetText(dialog, "CurrentChallenge", statistic.CurrentChallengeText());
    SetText(dialog, "ChallengeHeader", statistic.ChallengeHeader(selected));
    NodeRef infoNode = UiHelper::GetChildObject(dialog, "ChallengeInfo");
    // The new text goes in before the height is measured below, otherwise the box would be sized
    // for the challenge shown before.
    if (Ref<Text> info = UiHelper::GetText(dialog, "ChallengeInfo")) {
        info->SetText(statistic.ChallengeInfo(selected));
        Ref<RectTransform> rect = infoNode->Rect();
        NodeRef frameNode = infoNode->Parent();
        Ref<RectTransform> frame = frameNode ? frameNode->Rect() : Ref<RectTransform>();
        if (rect && frame) {
            const Vec2 frameSize = frame->Size();
            rect->SetAnchoredPosition3D({0, 0, 0});
            rect->SetLocalScale({1, 1, 1});
            rect->SetOffsetMax({-60, 0});
            // The margins of 5 on the left and 60 on the right are the 65 taken off the width at
            // which the text is measured. The lower offset is the frame height minus the text
            // height: a text 450 tall in a frame of 300 gives -150, so the box reaches 150 below
            // the frame and can be scrolled, while a text of 200 gives 100 and ends above the
            // frame's bottom.
            rect->SetOffsetMin({5, frameSize.y - info->PreferredHeightAt(frameSize.x - 65)});
        }
    }
    for (const ChallengeButton& choice : kChallengeButtons)
        RecipeWidgets::SetTabLook(UiHelper::GetButton(dialog, choice.name), choice.challenge == selected);
}

}  // namespace

void AreaPupil::StepScreen(double dt) {
    // The request is cleared once it is served, so one Show leads to one extra rebuild. It does
    // not touch the timer, so the periodic rebuild below can still fall in the same frame.
    if (show) {
        ShowArea();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (TimeProgressed > RebuildPeriod) {
        // Subtracting the period instead of resetting to zero keeps the remainder, so the average
        // rate holds at uneven frame times. After a frame of 0.5 s one rebuild runs and 0.3 s
        // stay; the next frame is over the limit again and rebuilds once more. A long frame is
        // thus caught up over several frames, one rebuild in each.
        TimeProgressed = TimeProgressed - RebuildPeriod;
        ShowArea();
    }
}

void AreaPupil::ShowArea() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef area = UiHelper::GetChildObject(Canvas, "PupilArea");
    // Every part dereferenced further down is tested here, before anything is changed, so a run
    // that is not complete leaves the panel as it was.
    if (!state || !state->Player || !state->Statistic || !state->Master || !area) return;
    area->SetActive(true);
    const Statistics& statistic = *state->Statistic;
    const Cook& player = *state->Player;

    // The handlers run long after this method has returned, so they hold a Ref to the screen and
    // test it before use. Each rebuild binds them again, which replaces the earlier handler
    // instead of adding a second one.
    Ref<AreaPupil> self(this);
    UiHelper::GetButton(area, "BtnRetire", [self] {
        if (self) self->StartRetire(ChallengeType::None);
    });
    Ref<Button> challenges = UiHelper::GetButton(area, "BtnChallenges", [self] {
        if (self) self->ShowChallengesDialog();
    });
    Ref<Button> hard = UiHelper::GetButton(area, "BtnHard", [self] {
        if (self) self->ShowToast("Not implemented yet.", nullptr, ToastSeconds);
    });
    // The comparison is strict: at 29 both buttons stay hidden, at 30 they appear. They are
    // switched on each rebuild, so they show up without the screen being opened again.
    const bool lateGame = statistic.HighestAreaOwned > CDouble(29);
    if (challenges) challenges->GetNode()->SetActive(lateGame);
    if (hard) hard->GetNode()->SetActive(lateGame);

    NodeRef challengeText = UiHelper::GetChildObject(area, "TextChallenge");
    const bool inChallenge = statistic.CurrentChallenge != ChallengeType::None;
    // The introduction and the challenge text take turns: the first is emptied while a challenge
    // runs, the second is hidden while none does.
    SetText(area, "TextName", inChallenge ? "" : kIntro);
    if (challengeText) {
        challengeText->SetActive(inChallenge);
        if (inChallenge) {
            // The timer is counted in milliseconds. Because the whole panel is rebuilt
            // periodically, the elapsed time moves on without a handler of its own.
            SetText(area, "TextChallenge",
                    statistic.CurrentChallengeText() +
                        "\nTime since started: " + Conv::MsToGuiText(statistic.ChallengeTimer, true));
            SetMouseOver(challengeText, Statistics::ChallengeName(statistic.CurrentChallenge),
                         statistic.ChallengeInfo(statistic.CurrentChallenge));
        }
    }

    NodeRef rows = UiHelper::GetChildObject(area, "AreaStats");
    // The rows are made anew below, so the old ones must go first; without this each rebuild would
    // add ten more.
    DestroyChildElements(rows);

    const CDouble fairy = state->FairyBoost(FairySkill::Pupil);
    const CDouble areas = state->AreaRebirthBoostPercent();
    SetText(area, "FairyBoostValue", Percent(fairy));
    SetText(area, "AreaBoostValue", Percent(areas));
    SetMouseOver(
        UiHelper::GetChildObject(area, "FairyBoost"), "Fairy Boost",
        "Each fairy with the pupil skill will contribute to the stats of your pupil after you retire.");
    SetMouseOver(UiHelper::GetChildObject(area, "AreaBoost"), "Area Boost",
                 "For each area you own, the stats of your pupil will multiply by 1.1.");

    // The preview works on rounded copies: looking at the screen changes nothing of the run.
    const CDouble k = (areas / CDouble(100) + CDouble(1)) * (fairy / CDouble(100) + CDouble(1));
    const Master& master = *state->Master;
    const CDouble half = 2;
    struct Row {
        const char* name;
        CDouble current;
        CDouble next;
        const char* formula;
    };
    // One entry per row, in display order. With k = 1.8 a base speed of 100 previews 1.8 * 100 / 2
    // = 90 %. Research and Fame are not halved: 500 research levels give 1.8 * 500 / 250 = 3.6 %,
    // and 3 battles won give 1.8 * 3 * 100 = 540 %. The formula text is only shown, never
    // evaluated, so it must be kept in step with the expression beside it.
    const Row table[] = {
        {"Speed", master.Speed, k * player.BaseSpeed.Rounded() / half, "Base Speed / 2"},
        {"Precision", master.Precision, k * player.BasePrecision.Rounded() / half, "Base Precision / 2"},
        {"Sense", master.Sense, k * player.BaseSense.Rounded() / half, "Base Sense / 2"},
        {"Instinct", master.Instinct, k * player.BaseInstinct.Rounded() / half, "Base Instinct / 2"},
        {"Taste", master.Taste, k * player.BaseTaste.Rounded() / half, "Base Taste / 2"},
        {"Intelligence", master.Intelligence, k * player.BaseIntelligence.Rounded() / half,
         "Base Intelligence / 2"},
        {"Idea", master.Idea, k * player.BaseIdea.Rounded() / half, "Base Idea / 2"},
        {"Experience", master.Experience, k * player.BaseIntelligence.Rounded() / half,
         "Base Intelligence / 2"},
        {"Research", master.Research / CDouble(50), k * state->TotalResearchLevels() / CDouble(250),
         " Top 10 Research levels / 250"},
        {"Fame", master.Fame, k * player.BattlesWon * CDouble(100), "battles won * 100"},
    };
    for (const Row& row : table)
        CreateStatsElement(rows, row.name, Percent(row.current), Percent(row.next),
                           std::string(kCalculation) + row.formula);
}

void AreaPupil::CreateStatsElement(const NodeRef& container, const std::string& name,
                                   const std::string& current, const std::string& next,
                                   const std::string& tooltip) {
    NodeRef row = RecipeWidgets::MakeRow("PupilLine", container);
    // Without a row there is nothing to fill; the caller simply goes on with the next bonus.
    if (!row) return;
    SetText(row, "TextName", name);
    SetMouseOver(UiHelper::GetChildObject(row, "TextName"), name, tooltip);
    SetText(row, "TextStatCurrent", current);
    SetText(row, "TextStatPupil", next);
}

void AreaPupil::StartRetire(ChallengeType challenge) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    const std::string name = Statistics::ChallengeName(challenge);
    std::string header = "Retire";
    std::string text =
        "Are you sure you want to retire and start out as a pupil? You will keep your permanent upgrades, "
        "recipes (with a research level of 0), cooking medals and recive the shown boosts. You will lose "
        "everything else.";
    // Only the wording depends on the challenge here. The difficulty named is one above the number
    // already completed, so after 2 completed challenges the text asks for difficulty 3.
    if (challenge == ChallengeType::ChallengerChallenge) {
        header = "Start " + name;
        text = "Are you sure you want to start a " + name +
               "?\nThis is like a normal retirement. You need to defeat a challenger of each theme with the "
               "difficulty " +
               (state->Statistic->CompletedCCs + CDouble(1)).GuiText() + " to win.";
    } else if (challenge == ChallengeType::PupilPupilChallenge) {
        header = "Start " + name;
        text = "Are you sure you want to start a " + name +
               "?\nThis is no normal retirement. Your pupil multipliers will reset and you need to defeat "
               "Zarod Uvuro to finish this challenge.";
    }

    Ref<AreaPupil> self(this);
    // Kept as a function because it runs either at once or as the "Yes" of an earlier dialog. By
    // then this method may have returned, so header and text are captured as copies.
    auto confirm = [self, header, text, challenge] {
        if (!self) return;
        self->ShowDialog(
            header, text,
            [self, challenge] {
                if (self) self->StartChallenge(challenge);
            },
            "Yes");
    };
    // With nothing left to do the player answers one question, otherwise two: the "Yes" to the
    // list opens the final one. Nothing has been changed in the run until that last answer.
    const std::string leftToDo = state->CheckThingsLeftToDo();
    if (leftToDo.empty()) {
        confirm();
        return;
    }
    ShowDialog("Things to do", leftToDo + "\nDo you really want to retire?", confirm, "Yes");
}

void AreaPupil::StartChallenge(ChallengeType challenge) {
    App::Retire();
    // Retiring replaced the whole state; the challenge belongs to the new run's statistics.
    if (challenge == ChallengeType::PupilPupilChallenge) App::Retire();
    // Must be read after the last retirement; a pointer fetched earlier would still refer to the
    // old run, and the challenge would be noted there and lost.
    std::shared_ptr<GameState> state = App::State;
    if (challenge != ChallengeType::None && state && state->Statistic) {
        Statistics& statistic = *state->Statistic;
        // The count of themes won belongs to one attempt, so a new attempt at this challenge
        // starts from zero.
        if (challenge == ChallengeType::ChallengerChallenge) statistic.CCThemesWon = 0;
        statistic.CurrentChallenge = challenge;
        statistic.ChallengeTimer = 0;
    }
    SetActive(Canvas, "DialogChallenges", false);
}

void AreaPupil::StartChallenge() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Statistic) return;
    // Without a running challenge there is nothing to give up, so the first question is skipped.
    if (state->Statistic->CurrentChallenge == ChallengeType::None) {
        StartRetire(SelectedChallenge);
        return;
    }
    Ref<AreaPupil> self(this);
    ShowDialog(
        "You are already in a challenge",
        "Do you want to cancel your current challenge and start a new one?\nThis will result in no reward!",
        [self] {
            // The selection is read when "Yes" is pressed, not when the question opens. The
            // running challenge is not cancelled here: StartRetire still asks its own questions,
            // and declining those leaves it running.
            if (self) self->StartRetire(self->SelectedChallenge);
        },
        nullptr, "Yes", "No");
}

void AreaPupil::SetChallenge(ChallengeType challenge) {
    // Stored before the checks, so the choice is kept even when there is no dialog to draw and
    // shows the next time it opens.
    SelectedChallenge = challenge;
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogChallenges");
    // The dialog's handlers stay: the pointer entering a choice calls this from inside its own handler,
    // which a rebinding would replace while it runs.
    if (state && state->Statistic && dialog) DrawChallenge(dialog, *state->Statistic, SelectedChallenge);
}

void AreaPupil::ShowChallengesDialog() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogChallenges");
    if (!state || !state->Statistic || !dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    Ref<AreaPupil> self(this);
    for (const ChallengeButton& choice : kChallengeButtons) {
        const ChallengeType challenge = choice.challenge;
        // A click both selects and starts. Selecting first matters, because StartChallenge() takes
        // no argument and uses SelectedChallenge, and a click need not follow a hover.
        Ref<Button> button = UiHelper::GetButton(dialog, choice.name, [self, challenge] {
            if (!self) return;
            self->SetChallenge(challenge);
            self->StartChallenge();
        });
        Ref<MouseOver> hover = button ? button->GetNode()->Get<MouseOver>() : Ref<MouseOver>();
        if (hover) {
            // Hovering only selects, so the player can read about a challenge before starting it
            // with "BtnStart".
            hover->OnEnterAction = [self, challenge](Vec3) {
                if (self) self->SetChallenge(challenge);
            };
        }
    }
    UiHelper::GetButton(dialog, "BtnStart", [self] {
        if (self) self->StartChallenge();
    });
    DrawChallenge(dialog, *state->Statistic, SelectedChallenge);
}

// Repeats by hand the scene names used by the methods above; a name added, renamed or dropped
// there has to be changed here too. A node needed for two components, such as "TextChallenge" with
// its text and its tooltip, has one entry for each.
std::vector<::Lookup> AreaPupil::SceneLookups() {
    const std::string area = "Canvas/PupilArea";
    std::vector<::Lookup> lookups = {
        {"Canvas", "PupilArea", "", "PupilArea"}, {area, "AreaStats", "VerticalLayout", ""},
        {area, "BtnRetire", "Button", ""},        {area, "BtnChallenges", "Button", ""},
        {area, "BtnHard", "Button", ""},  // The rows hold texts of this name too, below "AreaStats".
        {area, "TextName", "Text", "TextName"},   {area, "TextChallenge", "Text", ""},
        {area, "TextChallenge", "MouseOver", ""}, {area, "FairyBoostValue", "Text", ""},
        {area, "AreaBoostValue", "Text", ""},     {area, "FairyBoost", "MouseOver", ""},
        {area, "AreaBoost", "MouseOver", ""},     {"Canvas", "DialogChallenges", "", ""},
    };
    const std::string dialog = "Canvas/DialogChallenges";
    for (const char* button : {"BtnBack", "BtnPPC", "BtnCC", "BtnStart"})
        lookups.push_back({dialog, button, "Button", ""});
    for (const char* hover : {"BtnPPC", "BtnCC"})
        lookups.push_back({dialog, hover, "MouseOver", ""});
    for (const char* text : {"CurrentChallenge", "ChallengeHeader", "ChallengeInfo"})
        lookups.push_back({dialog, text, "Text", ""});
    return lookups;
}

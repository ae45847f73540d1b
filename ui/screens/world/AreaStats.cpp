// The statistics screen's two pages and the title dialog.
#include "ui/screens/world/AreaStats.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Title.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"

namespace Widgets = RecipeWidgets;

namespace {

// The seven stats as the cook page lists them, each with its explanation (the base value follows it).
struct StatRow {
    const char* name;
    // Pointers to members rather than values: the table is fixed, and ShowCookPage applies them to
    // the current player on each rebuild, so the rows show the stats of that moment.
    CDouble Cook::*value;
    CDouble Cook::*base;
    // Has to end with the label of the base value, because ShowCookPage appends the number
    // directly to it.
    const char* description;
};
// The order here is the order on the page. Rows stand two to a line, and Preparation follows as
// the eighth, so an added stat shifts everything after it by half a line.
const StatRow kStatRows[] = {
    {"Speed", &Cook::Speed, &Cook::BaseSpeed,
     "The higher the speed, the faster you cut ingredients. So less time to burn something.\nIt affects the "
     "prepare time in cooking duels, sell speed on restaurants you work at, increases the battle points you "
     "gain from preparing in duels, and the pupil speed multiplier increases the training speed of your "
     "staff.\nBase Speed: "},
    {"Precision", &Cook::Precision, &Cook::BasePrecision,
     "The higher your precision, the better you can slice your ingredients into the same sizes which results "
     "into a better uniformity, and they are all cooked the same way.\nIt gives a high boost to the stat "
     "multi "
     "in cooking duels and increases the battle points you gain from preparing in duels.\nBase Precision: "},
    {"Instinct", &Cook::Instinct, &Cook::BaseInstinct,
     "A higher instinct means you do the right thing without thinking about it.\nIt gives a small boost to "
     "the stat multi in cooking battles, increases the damage you do with taunting, and increases the battle "
     "points you gain from cooking in duels.\nBase Instinct: "},
    {"Sense", &Cook::Sense, &Cook::BaseSense,
     "A higher sense gives you a better idea at how to present your food. If your food looks better, people "
     "will more likely to eat it, and it tastes better.\nIt affects the sell price and sell speed in "
     "restaurants if you are cook in there, it gives a normal boost to the stat multi in cooking duels, and "
     "increases the battle points you get when you present your dishes.\nBase Sense: "},
    {"Taste", &Cook::Taste, &Cook::BaseTaste,
     "A higher taste means you can smell and taste even the slightest difference between foods.\nIt gives a "
     "high boost to the stat multi in cooking duels, and increases the battle points you gain from cooking "
     "in "
     "duels.\nBase Taste: "},
    {"Intelligence", &Cook::Intelligence, &Cook::BaseIntelligence,
     "A higher intelligence means you know what you do. You are more likely to cook your food just the way "
     "the customers wants them.\nIt affects the experience you gain from cooking duels and the retirement "
     "multiplier for experience, increases the prices in restaurants you work as a cook, increases the "
     "cooking speed in duels, and increases the damage you do with manipulating in duels.\nBase "
     "Intelligence: "},
    {"Idea", &Cook::Idea, &Cook::BaseIdea,
     "With a higher idea, you are more likely to think of new, good food combinations.\nIt gives a high "
     "boost "
     "to the stat multi in cooking duels, increases the points you get from presenting a dish in duels, "
     "increases the presenting speed in duels, and increases the damage you do when you demotivate in "
     "duels.\nBase Idea: "},
};

// log2 of `value` kept from 1 to the largest double, x 100: the figure the highscores use.
CDouble HighscoreValue(const CDouble& value) {
    // The lower bound keeps log2 away from zero and negative values, so an income of 0 counts as 1
    // and shows 0. The upper bound keeps the conversion to double finite and the result at no more
    // than about 102400.
    const CDouble clamped = Check::MinMax(value, CDouble(1), CDouble(std::numeric_limits<double>::max()));
    // For 1024 this gives 10 * 100 = 1000.
    return CDouble(std::log2(clamped.Double()) * 100);
}

// Replaces every occurrence from left to right. The search goes on behind the inserted text, which
// matters when `to` contains `from`: with "God" and "Goddess" it would otherwise find its own
// result again and never end. `from` must not be empty, because an empty string is found at every
// position.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void AreaStats::StepScreen(double dt) {
    // A requested rebuild happens in this frame instead of waiting for the timer, and clearing the
    // flag keeps it to one rebuild per request.
    if (show) {
        ShowStats();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (TimeProgressed > CDouble(1)) {
        // Subtracting the second instead of resetting to 0 carries the rest over, so the rebuilds
        // keep to one per second on average: 1.02 leaves 0.02. A long frame still rebuilds once; a
        // step of 3.5 from 0 leaves 2.5, which the next frames work off one at a time.
        TimeProgressed = TimeProgressed - CDouble(1);
        ShowStats();
    }
}

// The one place that fills the screen: the frame step, the two tabs and the title dialog all come
// here. It sets up the buttons and fixed texts, then throws the rows away and creates those of the
// page chosen by CookStats, so nothing kept in a row survives a rebuild.
void AreaStats::ShowStats() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef panel = UiHelper::GetChildObject(Canvas, "StatsArea");
    // ShowCookPage and ShowStatisticsPage read App::State and its player without testing them, so
    // they may only be called after this check.
    if (!state || !panel || !state->Player) return;

    Ref<AreaStats> self(this);
    // Both tab handlers store the choice first and then rebuild, so the page changes at once and
    // the timed rebuilds stay on it.
    Ref<Button> cook = UiHelper::GetButton(panel, "BtnCook", [self] {
        if (!self) return;
        self->CookStats = true;
        self->ShowStats();
    });
    Ref<Button> statistics = UiHelper::GetButton(panel, "BtnStatistics", [self] {
        if (!self) return;
        self->CookStats = false;
        self->ShowStats();
    });
    // The two tabs get opposite values from the same flag, so their looks cannot both be on.
    Widgets::SetTabLook(cook, CookStats);
    Widgets::SetTabLook(statistics, !CookStats);

    // Name and title are escaped one by one, so that markup characters in either are shown as text
    // and not read as tags.
    Widgets::SetText(panel, "TextName",
                     RichText::Escape(state->Player->Name()) + ", " + RichText::Escape(state->CurrentTitle));
    if (Ref<Button> edit = UiHelper::GetButton(panel, "BtnEdit", [self] {
            if (self) self->ShowTitleDialog();
        }))
        SetMouseOver(edit->GetNode(), "Change Title", "Here you can change your title.", 20, 160);

    // The two score areas belong to the cook page. Their values and tooltips below are set on both
    // pages all the same, which is harmless while the areas are hidden.
    Widgets::SetActive(panel, "OmbraArea", CookStats);
    Widgets::SetActive(panel, "KeshArea", CookStats);
    // The check runs as a routine started on this screen, so the click returns without waiting for
    // its end.
    if (Ref<Button> check = UiHelper::GetButton(panel, "BtnCheckPoints", [self] {
            if (self) self->StartRoutine(self->CheckPoints());
        }))
        SetMouseOver(
            check->GetNode(), "Check Score",
            "If you played Ombra and finished at least one Ultimate Gorm Challenge, you check for points "
            "there.\nIf you have points you will receive one Magic Token and a few cooking medals "
            "depending on your score!\nThis only works if you play both games with the same account.",
            120, -160);
    Widgets::SetText(panel, "OmbraScoreValue", state->Statistic->OmbraScore.GuiText());
    Widgets::SetText(panel, "KeshScoreValue", state->GetKeshScore().GuiText());
    SetMouseOver(
        UiHelper::GetChildObject(panel, "KeshScore"), "Velmora",
        "If you have beaten area 30 at least once, you will see your game points here. After that, the "
        "points will be added to your online save and you can check it on Ombra for a reward. \nThis "
        "only works if you use the same account to play it.",
        100, 0);

    NodeRef rows = UiHelper::GetChildObject(panel, "AreaStats");
    // The old rows have to go first: the pages only append, so each rebuild would otherwise add
    // another full set. The stripes also depend on the number of children in the container.
    DestroyChildElements(rows);
    Widgets::SetActive(panel, "BtnEdit", CookStats);
    Widgets::SetActive(panel, "TextName", CookStats);
    if (CookStats) {
        ShowCookPage(rows);
    } else {
        ShowStatisticsPage(rows);
    }
}

void AreaStats::ShowCookPage(NodeRef rows) {
    const Cook& player = *App::State->Player;
    // Spaces fill half a line each, so a pair of them makes one empty line. Here one stands above
    // the stats, the seven stats and Preparation fill four lines, and another pair separates
    // Experience and Fame, which share the last line.
    CreateSpace(rows);
    CreateSpace(rows);
    for (const StatRow& stat : kStatRows)
        CreateStatsElement(rows, stat.name, (player.*stat.value).GuiText(),
                           stat.description + (player.*stat.base).GuiText(), false);
    CreateStatsElement(
        rows, "Preparation", player.Preparation.GuiText(),
        "A good preparation means you won already half of the battle! It resets after every "
        "cooking battle, and you can increase it after knowing your next opponent.\nIncreases the "
        "points you gain in cooking duels by 1% up to 100%.",
        false);
    CreateSpace(rows);
    CreateSpace(rows);
    CreateStatsElement(
        rows, "Experience", player.Experience.GuiText(),
        "Experience has effect on all your abilities to cook. You can gain experience from winning "
        "and losing cooking duels.",
        false);
    CreateStatsElement(
        rows, "Fame", player.Fame.ToGuiText(false),
        "You get fame for winning cooking battles, selling food and having happy customers. With a "
        "higher fame, you can fight tougher opponents and customers are more likely to visit your "
        "restaurants.",
        false);
}

void AreaStats::ShowStatisticsPage(NodeRef rows) {
    GameState& state = *App::State;
    Statistics& stats = *state.Statistic;
    const Cook& player = *state.Player;
    // The three time rows stand in the first lines of the page and are the ones that ask for the
    // raised tooltip.
    CreateStatsElement(rows, "Time current", Conv::MsToGuiText(stats.TimePlayedThisRun, true),
                       "How long you played this with this cook.", true);
    CreateStatsElement(rows, "Time total", Conv::MsToGuiText(stats.TimePlayed, true),
                       "How long you played this game while it was open in total.", true);
    CreateStatsElement(rows, "Time offline", Conv::MsToGuiText(stats.TimeOffline, true),
                       "How long you were offline since you started this game.", true);
    // Three spaces, not two: the first fills the half line beside "Time offline", the other two
    // make the empty line. This also puts each following "current" row on the left with its
    // "total" on the right, so rows below should be added or removed in pairs.
    CreateSpace(rows);
    CreateSpace(rows);
    CreateSpace(rows);
    CreateStatsElement(rows, "Income current", stats.TotalIncomeThisRun.DollarText(),
                       "The total income you made with all your restaurants with the current cook.", false);
    // The tooltip gives the highscore figure next to the plain sum, with the bounds of
    // HighscoreValue applied: a total of 0 shows 0 there.
    CreateStatsElement(
        rows, "Income total", stats.TotalIncome.DollarText(),
        "The total income you made since you started the game.\nLog2 * 100 which is used for the "
        "highscore: " +
            HighscoreValue(stats.TotalIncome).GuiText(),
        false);
    CreateStatsElement(rows, "Dishes sold current", stats.TotalDishesSoldThisRun.GuiText(),
                       "The number of dishes you sold in all your restaurants with the current cook.", false);
    CreateStatsElement(rows, "Dishes sold total", stats.TotalDishesSold.GuiText(),
                       "The number of dishes you sold since you started the game.", false);
    CreateStatsElement(rows, "Battles won current", player.BattlesWon.GuiText(),
                       "The number of cooking battles you won with this cook.", false);
    CreateStatsElement(rows, "Battles won total", stats.TotalWins.GuiText(),
                       "The number of cooking battles you won.", false);
    CreateStatsElement(rows, "Battles lost current", player.BattlesLost.GuiText(),
                       "The number of cooking battles you lost with this cook.", false);
    CreateStatsElement(rows, "Battles lost total", stats.TotalLosses.GuiText(),
                       "The number of cooking battles you lost.", false);
    CreateStatsElement(rows, "Challenger defeated", stats.ChallengersDefeated.GuiText(),
                       "How often you won a battle against a challenger.", false);
    CreateStatsElement(rows, "Challenger losses", stats.ChallengerLosses.GuiText(),
                       "How often you lost in a battle against a challenger.", false);
    CreateStatsElement(rows, "Secrets gained current", stats.SecretsGainedThisRun.GuiText(),
                       "How many secrets you gained with this pupil.\nThe maximum this pupil can get is " +
                           state.Upgrades->MaxSecretsPupil.GuiText() + ".",
                       false);
    CreateStatsElement(rows, "Secrets gained total", stats.SecretsGainedTotal.GuiText(),
                       "How many secrets you gained total.\nThe divider for one recipe is " +
                           state.SecretsDivider.GuiText() + ".\nEach recipe has the bonus of " +
                           state.SecretsOneRecipe.GuiText() + " secrets.",
                       false);
    CreateStatsElement(rows, "Happiness", Statistics::Happiness(state).GuiText(),
                       "The happiness of all your restaurants combined.", false);
    // The record of every run: this run's stats raise it as soon as this page shows them.
    const CDouble thisRun =
        Check::MinMax(player.TotalStats(), CDouble(1), CDouble(std::numeric_limits<double>::max()));
    // The record only ever rises here, and it has to be raised before the row below prints it. As
    // thisRun is at least 1, the record is too from here on, so its log2 cannot fall below 0.
    if (thisRun > stats.TotalStatsAllTime) stats.TotalStatsAllTime = thisRun;
    // Shows the record, not this run's value, which stands at the end of the tooltip. A record of
    // 4096 gives 12 * 100 = 1200 for the highscore.
    CreateStatsElement(
        rows, "Total Stats", stats.TotalStatsAllTime.GuiText(),
        "All your stats combined, highest value of all retirements.\nLog2 * 100 which is used for "
        "the highscore: " +
            CDouble(std::log2(stats.TotalStatsAllTime.Double()) * 100).GuiText() +
            "\nTotal Stats this run: " + thisRun.GuiText(),
        false);
    CreateSpace(rows);
    CreateSpace(rows);
    CreateStatsElement(rows, "Pupils", stats.Pupils.GuiText(), "How often you started with a new pupil.",
                       false);
    CreateStatsElement(rows, "Medals spent", stats.MedalsSpent.GuiText(),
                       "How many cooking medals you spent for upgrades in total.", false);
}

// Uses the same row as a stat and hides its contents instead of the row itself, so that it still
// takes up its place in the layout. It also counts as a child when CreateStatsElement works out
// the stripes.
void AreaStats::CreateSpace(NodeRef area) {
    NodeRef row = Widgets::MakeRow("StatsElement", area);
    if (!row) return;
    Widgets::SetActive(row, "TextName", false);
    Widgets::SetActive(row, "TextStat", false);
    // An empty row shows no stripe either.
    if (Ref<Image> background = row->Get<Image>()) background->SetColor({0, 0, 0, 0});
}

void AreaStats::CreateStatsElement(NodeRef area, const std::string& name, const std::string& value,
                                   const std::string& description, bool upperMouseOver) {
    NodeRef row = Widgets::MakeRow("StatsElement", area);
    if (!row) return;
    // Two rows stand side by side: the stripes go by line, not by row.
    if (Ref<Image> background = row->Get<Image>())
        background->SetColor((area->ChildCount() - 1) / 2 % 2 == 0 ? Widgets::RowLight : Widgets::RowDark);
    Widgets::SetText(row, "TextName", name);
    Widgets::SetText(row, "TextStat", value);
    // The tooltip hangs on the name only, not on the value or the whole row. The flag lifts it by
    // 100, from 55 to 155.
    SetMouseOver(UiHelper::GetChildObject(row, "TextName"), name, description, 100,
                 upperMouseOver ? 155 : 55);
}

std::string AreaStats::TitleText(Title title, Gender sex) {
    // The enumerator's name is the source of the text, so renaming a title in the enum changes
    // what the player reads. A name of the form KingOfX is split at its capitals, and then "Of"
    // becomes "of". The match is on letters and their case, not on whole words.
    std::string text = Replaced(Conv::SpaceBeforeUppercase(ToString(title)), "Of", "of");
    // Turns "King of X" into "Queen of X". The order of the two replacements does not matter, as
    // neither result contains the word the other looks for.
    if (sex == Gender::Female) text = Replaced(Replaced(text, "King", "Queen"), "God", "Goddess");
    return text;
}

// The list is emptied and filled from AvailableTitles at each opening, so titles gained since the
// last time appear. It is not refreshed while the dialog stays open.
void AreaStats::ShowTitleDialog() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogTitle");
    if (!state || !dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    NodeRef list = UiHelper::GetChildObject(dialog, "AreaElements");
    DestroyChildElements(list);
    Ref<AreaStats> self(this);
    for (Title title : state->AvailableTitles) {
        NodeRef row = Widgets::MakeRow("RecipeLine", list);
        if (!row) continue;
        // This finished text, with the gender already applied, is what the button stores as the
        // current title, not the enum value.
        const std::string text = TitleText(title, state->Player->Sex);
        Widgets::SetText(row, "Name", text);
        // Titles have no picture, so the image of the borrowed recipe row is switched off.
        Widgets::SetActive(row, "Image", false);
        Widgets::SetText(UiHelper::GetChildObject(row, "BtnSelect"), "Text", "Select");
        // The handler reads App::State at the click instead of holding on to the state from the
        // opening, so the title goes to the game then current. ShowStats runs last, which shows
        // the new title without waiting for the next timed rebuild.
        UiHelper::GetButton(row, "BtnSelect", [self, dialog, text] {
            if (App::State) App::State->CurrentTitle = text;
            if (dialog) dialog->SetActive(false);
            if (self) self->ShowStats();
        });
    }
}

// Has to follow the names used in the methods above: a node renamed in the scene or a new lookup
// needs its entry here. The children of the rows are left out, because MakeRow creates those rows
// while the game runs.
std::vector<::Lookup> AreaStats::SceneLookups() {
    std::vector<::Lookup> lookups = {
        {"Canvas", "StatsArea", "", "StatsArea"},
        {"Canvas/StatsArea", "AreaStats", "", ""},
        {"Canvas/StatsArea", "TextName", "Text", "TextName"},  // the rows have theirs
        {"Canvas/StatsArea", "OmbraArea", "", ""},
        {"Canvas/StatsArea", "KeshArea", "", ""},
        {"Canvas/StatsArea", "OmbraScoreValue", "Text", ""},
        {"Canvas/StatsArea", "KeshScoreValue", "Text", ""},
        {"Canvas/StatsArea", "KeshScore", "MouseOver", ""},
        {"Canvas", "DialogTitle", "", ""},
        {"Canvas/DialogTitle", "AreaElements", "", ""},
        {"Canvas/DialogTitle", "BtnBack", "Button", ""},
    };
    // Each button adds two entries, itself and its label: BtnCook gives "BtnCook" below the panel
    // and "Text" below "Canvas/StatsArea/BtnCook". With the 11 entries above, the four buttons
    // bring the list to 19.
    for (const char* button : {"BtnCook", "BtnStatistics", "BtnEdit", "BtnCheckPoints"}) {
        lookups.push_back({"Canvas/StatsArea", button, "Button", ""});
        lookups.push_back({"Canvas/StatsArea/" + std::string(button), "Text", "Text", ""});
    }
    return lookups;
}

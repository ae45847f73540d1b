// The magic screen's list page: the fairies with their status, unlocking with a magic token, the magic
// bag and Feed All.
#include "ui/screens/cook/AreaMagic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Recipe.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Rebuilds the list of fairies from the shared game state and keeps its status texts live between
// rebuilds. ShowArea creates the rows and wires the buttons, and it records the unlocked rows in
// FairyElements, which StepScreen then rewrites on a timer. An action changes the model first and
// calls ShowArea afterwards, because averages, tooltips and row labels are fixed at build time.
// Visiting or unlocking a fairy goes through OpenFairy, which swaps the list for the fairy page;
// since ShowArea swaps it back, a call to it has to come before OpenFairy.
constexpr double RefreshSeconds = 0.02;
// The average good feedings at which the magic bag gives its best reward.
constexpr int64_t BestFeedings = 8;

// A light green that reads on the dark box of the average feedings.
constexpr Color Green{0x8E / 255.f, 0xE0 / 255.f, 0x7A / 255.f};

// The list row's status text of an unlocked fairy.
std::string StatusText(const Fairy& fairy) {
    // The meditating line comes and goes with the fairy's state, so the text has two or three
    // lines; it is put together anew at each refresh.
    return std::string(fairy.IsMeditating ? "Is meditating\n" : "") +
           "Satiation: " + fairy.PercentTextHunger() + "\n" + AreaMagic::SkillLine(fairy, fairy.Skill1);
}

// The dish Feed All gives `fairy` from `byQuality` (the recipes, best first): the best of the theme it
// wants without a Mandragora, else the best of all; none without recipes.
std::shared_ptr<Recipe> DishFor(const Fairy& fairy, const std::vector<std::shared_ptr<Recipe>>& byQuality) {
    // The recipes come best first, so the first match is also the best match and the search can
    // stop there.
    for (const std::shared_ptr<Recipe>& recipe : byQuality) {
        if (recipe->Theme == fairy.WantedDish && !CookingBattle::HasMandragora(*recipe)) return recipe;
    }
    // Reached when no recipe fits the wanted theme. The null result means that there are no
    // recipes at all, and FeedAll relies on that meaning for its message.
    return byQuality.empty() ? nullptr : byQuality.front();
}

}  // namespace

// Runs once per frame. A requested rebuild comes before the timed refresh, so the refresh writes
// into the new rows and not into those just destroyed.
void AreaMagic::StepScreen(double dt) {
    UiBase::StepScreen();
    if (show) {
        ShowArea();
        // Cleared after the rebuild, so one request gives one rebuild and not one per frame.
        show = false;
    }
    // Frame times add up until they exceed 0.02 s. With frames of 0.016 s the first gives 0.016
    // and returns; the second gives 0.032, refreshes and leaves 0.012 for the next.
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (!(TimeProgressed > CDouble(RefreshSeconds))) return;
    // Subtracts the interval instead of setting zero, so the time beyond it counts toward the next
    // refresh. A frame does at most one refresh, however long it was.
    TimeProgressed = TimeProgressed - CDouble(RefreshSeconds);
    for (const FairyUiElement& element : FairyElements) {
        // The record can lack its text when the row has no "Description" node, so both pointers
        // are tested before the write.
        if (element.Fairy && element.Fairy->IsUnlocked && element.TextProgress)
            element.TextProgress->SetText(StatusText(*element.Fairy));
    }
    // Does not ask which page is visible: once a fairy was visited, its page values are rewritten
    // behind the list too.
    if (SelectedFairy) RefreshFairy();
}

// Medals, Secret and Defender are described by a fixed sentence without a percentage; the other
// skills show the boost computed from the fairy as it is now, so the line has to be built again
// when her values change.
std::string AreaMagic::SkillLine(const Fairy& fairy, FairySkill skill) {
    switch (skill) {
        case FairySkill::Medals:
            return "Gives Medals on feeding";
        case FairySkill::Secret:
            return "Gives Secrets on feeding";
        case FairySkill::Defender:
            return "Auto defends in battles";
        default:
            return ToString(skill) + " boost: " + fairy.SkillBoost(skill).ToGuiText(false) + "%";
    }
}

// Can be called at any time to bring the list up to date. It also closes the fairy page, which
// makes it the way back from there. Without a game state or the "MagicArea" node it changes
// nothing.
void AreaMagic::ShowArea() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef magicArea = UiHelper::GetChildObject(Canvas, "MagicArea");
    if (!state || !magicArea) return;
    NodeRef listArea = UiHelper::GetChildObject(magicArea, "ListArea");
    Kit::SetActive(magicArea, "ListArea", true);
    Kit::SetActive(magicArea, "FairyArea", false);

    // Taken once and used for the label, its color and the bag's tooltip, so the three agree until
    // the next rebuild.
    const int64_t good = state->AvgGoodFeedings().ToLong();
    if (Ref<Text> average = UiHelper::GetText(magicArea, "AvgFeedings")) {
        average->SetText("Average good feedings: " + std::to_string(good));
        average->SetColor(good >= BestFeedings ? Green : Color::White());
        SetMouseOver(
            average->GetNode(), "Average good feedings",
            "A good feeding means you fed a creature with the dish it wanted. Average means that each of "
            "your fairy received a good feeding.The magic bag will give you the best rewards if you have at "
            "least 8 average good feedings.",
            150, 150);
    }

    // The callbacks below capture this reference and test it before use, so a click does nothing
    // once the reference is empty.
    Ref<AreaMagic> self(this);
    if (Ref<Button> bag = UiHelper::GetButton(listArea, "BtnReceiveBag", [self] {
            if (!self) return;
            self->ShowDialog(
                "Receive Magic Bag",
                "Do you want to receive the magic bag? This will reset your average feedings.",
                [self] {
                    // The dialog answers later than the click that opened it, so the reference is
                    // tested again. The list is rebuilt after the bag because the averages on it
                    // have started again.
                    if (!self) return;
                    self->ReceiveFairyBag();
                    self->ShowArea();
                },
                nullptr, "OK", "Cancel");
        })) {
        // The numbers are written into the tooltip here and not refreshed by the timer; they show
        // the state at the last ShowArea.
        SetMouseOver(
            bag->GetNode(), "Magic Bag",
            "You can receive a magic bag from your creatures. The reward is better the more often you feed "
            "your creatures at average (maxed at 8 good feedings). It also depends on the total magic "
            "gained since you received the last bag.\nYou need to feed your creatures at average at least "
            "4 times to be able to open it.\nYou fed each of your creature " +
                state->AvgFeedings().GuiText() + " times, " + std::to_string(good) +
                " with the right theme (" + state->Statistic->FairyFeedsInTimer.ToString() +
                " total feedings).\nMagic gained: " + state->MagicSinceBag().GuiText());
    }
    if (Ref<Button> feedAll = UiHelper::GetButton(listArea, "BtnFeedAll", [self] {
            if (self) self->FeedAll();
        })) {
        // The button stays hidden until the upgrade is owned. FeedAll itself does not check the
        // upgrade, so this line is what keeps it out of reach.
        feedAll->GetNode()->SetActive(state->Upgrades->HasFeedAll);
        SetMouseOver(
            feedAll->GetNode(), "Feed All",
            "If you click this, your fairies with a satiation of 87.5% or less will be fed once with the "
            "dish of the best quality of the theme they want if you have it.",
            150, 150);
    }

    NodeRef rows = UiHelper::GetChildObject(magicArea, "AreaElements");
    // Rows and records go together: a record left in FairyElements would point StepScreen at the
    // text of a destroyed row.
    DestroyChildElements(rows);
    FairyElements.clear();
    // Sorts a copy, so the order of the fairies in the game state stays as it is; ShowFairy walks
    // that order for its previous and next buttons.
    std::vector<std::shared_ptr<Fairy>> fairies = state->Fairies;
    // The stable sort keeps the game's order inside each group. With A locked, B unlocked, C
    // locked and D unlocked the list reads B, D, A, C.
    std::stable_sort(fairies.begin(), fairies.end(),
                     [](const std::shared_ptr<Fairy>& a, const std::shared_ptr<Fairy>& b) {
                         return a->IsUnlocked && !b->IsUnlocked;
                     });
    for (const std::shared_ptr<Fairy>& fairy : fairies) {
        NodeRef row = Kit::AddRow("FairyElement", rows);
        if (!row) continue;
        // The player can type this name on the fairy page, so it is escaped before it goes into a
        // rich text.
        Kit::SetText(row, "Name", RichText::Escape(fairy->Name));
        // For an unlocked fairy this text lasts only until the next timed refresh, which replaces
        // it with the status text.
        Kit::SetText(row, "Description", fairy->BaseSkillDescription(fairy->Skill1));
        UiHelper::SetSprite(UiHelper::GetImage(row, "Fairy"), fairy->ImagePath());
        // Locked fairies get no record, so the refresh passes them by and their rows keep the base
        // skill description.
        if (fairy->IsUnlocked)
            FairyElements.push_back({fairy, {}, UiHelper::GetText(row, "Description"), {}});
        if (Ref<Button> action = UiHelper::GetButton(row, "BtnAction", [self, fairy] {
                if (self) self->RowAction(fairy);
            })) {
            Kit::SetText(action->GetNode(), "Text", fairy->IsUnlocked ? "Visit" : "Unlock");
        }
    }
}

// Decides by the fairy's state at the moment of the click, not by the label the button got when
// the row was built.
void AreaMagic::RowAction(const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !fairy) return;
    if (fairy->IsUnlocked) {
        OpenFairy(fairy);
        return;
    }
    // Asks for a token before opening the question; nothing is paid here. The payment belongs to
    // the unlock after "Yes".
    if (!(state->Upgrades->MagicTokens > CDouble(0))) {
        ShowToast("You need a Magic Token to unlock this fairy!", nullptr, Kit::ToastSeconds);
        return;
    }
    Ref<AreaMagic> self(this);
    ShowDialog(
        "Unlock " + RichText::Escape(fairy->Name),
        "Do you want to use one Magic Token to unlock " + RichText::Escape(fairy->Name) + "?\n" +
            fairy->BaseSkillDescription(fairy->Skill1),
        [self, fairy] {
            if (self) self->UnlockFairy(fairy);
        },
        nullptr, "Yes", "No");
}

void AreaMagic::UnlockFairy(const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // The result is read from IsUnlocked below, as the token can be gone between the question and
    // the answer.
    fairy->Unlock(*state->Upgrades);
    // Without a token left the model unlocks nothing: say so rather than open the page of a locked fairy.
    if (!fairy->IsUnlocked) {
        ShowToast("You need a Magic Token to unlock this fairy!", nullptr, Kit::ToastSeconds);
        return;
    }
    ShowToast("You have unlocked " + RichText::Escape(fairy->Name) + "!", nullptr, Kit::ToastSeconds);
    // Rebuilds the list first so the new fairy moves up and says "Visit" on return. In the
    // opposite order ShowArea would hide the page that OpenFairy had just shown.
    ShowArea();
    OpenFairy(fairy);
}

// The counterpart of ShowArea: one of the two pages is hidden as the other is shown. A missing
// page node is passed on, and ShowFairy returns on it.
void AreaMagic::OpenFairy(const std::shared_ptr<Fairy>& fairy) {
    NodeRef magicArea = UiHelper::GetChildObject(Canvas, "MagicArea");
    Kit::SetActive(magicArea, "ListArea", false);
    NodeRef page = UiHelper::GetChildObject(magicArea, "FairyArea");
    if (page) page->SetActive(true);
    ShowFairy(page, fairy);
}

// Works in three steps: refuse without touching the counters, pick a reward tier from the
// averages, then pay and reset. An early return therefore costs the player no feedings.
void AreaMagic::ReceiveFairyBag() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    Statistics& stats = *state->Statistic;
    int64_t n = 0;
    CDouble magicNow = 0;
    // Locked fairies count neither for the averages nor for the magic, so unlocking another fairy
    // lowers the averages of the feedings already made.
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        if (!fairy->IsUnlocked) continue;
        ++n;
        magicNow += fairy->Magic;
    }
    // This test has to stay ahead of the divisions by n below.
    if (n == 0) {
        ShowToast("You don't have any creature which could give you a Magic Bag...", nullptr,
                  Kit::ToastSeconds);
        return;
    }
    const int64_t feeds = stats.FairyFeedsInTimer.ToLong();
    const int64_t good = stats.FairyGoodFeedsInTimer.ToLong();
    CDouble magic = stats.FairyMagicInTimer + magicNow;
    // Whole-number division, so the average is rounded down: 39 feedings of 10 fairies give 3 and
    // are refused, 40 give 4 and pass.
    const int64_t f = feeds / n;
    if (f <= 3) {
        ShowToast("You need to feed your fairies at least 4 times at average to receive a reward!", nullptr,
                  Kit::ToastSeconds);
        return;
    }
    const int64_t g = good / n;
    std::string report = "You fed your creatures a total of " + std::to_string(feeds) +
                         " times (at average " + std::to_string(f) + "). Out of that, they received " +
                         std::to_string(good) + " times the dish they wanted (average  " + std::to_string(g) +
                         ").\nYour creatures meditated for a total of " + magic.GuiText() + " magic.\n\n";
    double base = 100;
    // At this point f is at least 4, so this tier means exactly 4. The tiers are tested from worst
    // to best, and each later one relies on the earlier ones having failed.
    if (f < 5) {
        base = 50;
        // 5 or 6 feedings with at most 4 good ones. With f = 5 and g = 5 the test fails and the
        // bag falls into the next tier.
        report += "Your creatures were unhappy and hungry so you received much less Fairy Dust than usual.";
    } else if (f <= 6 && g <= 4) {
        base = 75;
        report += "Your creatures were content, but secretly wished for more.";
    } else if (f < BestFeedings || g < BestFeedings) {
        base = 100;
        state->Upgrades->AddCookingMedals(1);
        report += "Your creatures were happy. They gave you an extra Cooking Medal!";
    } else {
        base = 125;
        state->Upgrades->LuckyDraws += CDouble(1);
        state->Upgrades->AddCookingMedals(1);
        report +=
            "Your creatures were really happy. They gave you a kiss and an extra Cooking Medal and a Lucky "
            "Draw!";
    }
    // The logarithm of zero is minus infinity, while that of 1 is 0, so a bag without magic simply
    // gets no magic bonus. The report already holds the true amount.
    if (magic == CDouble(0)) magic = 1;
    // The logarithm to base 1.1 makes every 10% more magic add one point to the base. With n = 10,
    // f = g = 8, base 125, 1,000 magic and a multiplier of 1: 1.5 * 16 * (125 + 72.5 - 60) / 1.5
    // gives about 2,200 dust.
    double dust = (0.05 * static_cast<double>(n) + 1) * static_cast<double>(f + g) *
                  (base + std::log(magic.Value()) / std::log(1.1) - 60) / 1.5 *
                  state->AchievementMulti.Value();
    // With little magic gathered the formula comes out below zero, and with magic below zero (poisoned
    // growth) it is no number at all: a bag never takes fairy dust away.
    if (!(dust >= 0)) dust = 0;
    // Written after the clamp, so the amount reported is the amount paid.
    report += "\nYou received " + CDouble(dust).GuiText() + " Fairy Dust!";

    state->Upgrades->FairyDust += CDouble(dust);
    stats.FairyBagsOpened += CDouble(1);
    // The three counters are reset together, since the next bag sets feedings, good feedings and
    // magic against each other.
    stats.FairyFeedsInTimer = 0;
    stats.FairyGoodFeedsInTimer = 0;
    stats.FairyMagicInTimer = 0;
    ShowOKInfo("Magic Bag", report, false);
}

void AreaMagic::FeedAll() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // Sorted once for the whole round; DishFor depends on this order to find the best dish first.
    const std::vector<std::shared_ptr<Recipe>> byQuality = CookingBattle::ByQuality(state->Recipes, false);
    std::string text;
    bool hungryWithoutDish = false;
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        // Fairies that are locked or still full are passed over silently and do not set the flag
        // for the missing recipe.
        if (!fairy->IsUnlocked || !fairy->CanBeFed()) continue;
        std::shared_ptr<Recipe> dish = DishFor(*fairy, byQuality);
        if (!dish) {
            hungryWithoutDish = true;
            continue;
        }
        // The added line break keeps the text from being empty after a feeding, so the empty test
        // below means that nobody was fed.
        text += fairy->Feed(*state, *dish, false) + "\n";
    }
    if (text.empty()) {
        ShowToast(hungryWithoutDish ? "You don't have any recipe to feed your creatures with."
                                    : "None of your creatures were hungry.",
                  nullptr, Kit::ToastSeconds);
    } else {
        ShowInfoText("Creatures fed", text);
    }
    ShowArea();
}

// Lists by hand what ShowArea, ShowFairy and the dialogs look up by name, each entry with its
// parent's path and the component expected there. A name changed in one of them has to be changed
// here as well.
std::vector<::Lookup> AreaMagic::SceneLookups() {
    const std::string magic = "Canvas/MagicArea";
    const std::string page = "Canvas/MagicArea/FairyArea";
    std::vector<::Lookup> lookups = {
        {"Canvas", "MagicArea", "", ""},
        {magic, "ListArea", "", ""},
        {magic, "FairyArea", "", ""},
        {magic, "AvgFeedings", "MouseOver", ""},
        {magic, "AreaElements", "GridLayout", ""},
        {magic + "/ListArea", "BtnReceiveBag", "MouseOver", ""},
        {magic + "/ListArea", "BtnFeedAll", "MouseOver", ""},
        {page, "NameInput", "InputField", ""},
        {page, "BtnRename", "Button", ""},
        {page + "/BtnRename", "Text", "Text", ""},
        {page, "Image", "Image", ""},
        {page, "Mascot", "Text", ""},
    };
    for (const char* button :
         {"BtnBack", "BtnPrev", "BtnNext", "BtnFeed", "BtnMascot", "BtnEvolve", "BtnChangeSkill", "BtnToken"})
        lookups.push_back({page, button, "Button", ""});
    for (const char* text :
         {"Name", "LevelValue", "MagicValue", "GrowthValue", "Skill1Value", "Skill2Value", "Skill3Value"})
        lookups.push_back({page, text, "Text", ""});
    // Some buttons appear here a second time because the page also hangs a tooltip on them, which
    // needs its own component.
    for (const char* anchor : {"Level", "Magic", "Growth", "Skill1", "Skill2", "Skill3", "BtnFeed",
                               "BtnMascot", "BtnEvolve", "BtnChangeSkill"})
        lookups.push_back({page, anchor, "MouseOver", ""});
    // Each bar needs three entries, matching what Bar in the fairy page reads: the slider, the
    // tooltip and the percent text below it.
    for (const char* bar : {"SliderHunger", "SliderExperience", "SliderMeditation"}) {
        lookups.push_back({page, bar, "Slider", ""});
        lookups.push_back({page, bar, "MouseOver", ""});
        lookups.push_back({page + "/" + bar, "TextProgress", "Text", ""});
    }
    for (const char* dialog : {"DialogEvolve", "DialogChangeSkill", "DialogSelectOrder"})
        lookups.push_back({"Canvas", dialog, "", ""});
    const std::string evolve = "Canvas/DialogEvolve";
    for (const auto& [name, component] :
         std::vector<std::pair<const char*, const char*>>{{"BtnBack", "Button"},
                                                          {"AreaElements", "VerticalLayout"},
                                                          {"FairyBefore", "Image"},
                                                          {"FairyAfter", "Image"},
                                                          {"Info", "Text"},
                                                          {"ScrollView", ""}})
        lookups.push_back({evolve, name, component, ""});
    const std::string change = "Canvas/DialogChangeSkill";
    for (const auto& [name, component] : std::vector<std::pair<const char*, const char*>>{
             {"BtnBack", "Button"}, {"AreaElements", "VerticalLayout"}, {"FairyBefore", "Image"}})
        lookups.push_back({change, name, component, ""});
    const std::string order = "Canvas/DialogSelectOrder";
    for (const auto& [name, component] : std::vector<std::pair<const char*, const char*>>{
             {"BtnBack", "Button"}, {"Title", "Text"}, {"AreaOrderTypes", "VerticalLayout"}})
        lookups.push_back({order, name, component, ""});
    return lookups;
}

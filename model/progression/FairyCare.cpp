// A fairy's life: hunger and meditation in steps of any length, feeding, unlocking and evolution.

#include <cmath>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LeaderBoardType.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "core/Statistics.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"

namespace {

// Each feeding stores this much food, and a fairy takes food only while this much room is free.
const CDouble kFeedingMs(3 * Conv::OneHourMs);

// The smaller of the two by the plain comparison.
CDouble Smaller(const CDouble& a, const CDouble& b) {
    return b < a ? b : a;
}

// The Curry wish is only made once the twelfth area of the map is the player's. A map with fewer areas
// (a damaged area file) has no such area, so the wish falls back to Rice.
bool TwelfthAreaOwned(const GameState& state) {
    if (!state.Areas) return false;
    const auto& areas = state.Areas->AllAreas;
    return areas.size() > 11 && areas[11] && areas[11]->IsPlayerProperty;
}

// What the next tier needs and brings, by the current tier; tiers from 3 on read the last row.
struct EvolutionStep {
    double growth;  // MagicGrowth needed
    double medals;  // cooking medals it costs
    const char* effect;
};

constexpr EvolutionStep kEvolutionSteps[] = {
    {300, 15, "It will increase the meditation speed by 25%"},
    {1000, 35, "It will give it a second skill you can select and changes the image."},
    {3000, 60, "It will increase the mediation speed by 33.3%"},
    {10000, 90, "It will give it a third skill you can select and changes the image."},
};

const EvolutionStep& StepOf(const CDouble& tier) {
    const int64_t index = Check::MinMax(tier, 0, 3).ToLong();
    return kEvolutionSteps[index];
}

}  // namespace

void Fairy::UpdateDuration(const CDouble& ms, std::string* builder) {
    if (!IsUnlocked) return;
    // A fairy meditates only while its food lasts: a step longer than the food it holds (a catch-up)
    // meditates only until the food is gone.
    const CDouble fed = Check::MinMax(FeedCoolDown, 0, TotalHungerTime);
    const CDouble meditated = ms > fed ? fed : ms;
    FeedCoolDown = Check::MinMax(FeedCoolDown - ms, 0, TotalHungerTime);
    const bool isMascot = MascotInArea != 0;
    const bool mascotSkill = HasSkill(FairySkill::Mascot);
    if (IsMeditating) {
        // The Mascot skill lets a mascot go on meditating, at half speed.
        const CDouble step = isMascot && mascotSkill ? meditated / 2 : meditated;
        if (CurrentMeditationTime < CDouble(0)) CurrentMeditationTime = 0;
        CurrentMeditationTime += step;
        if (Evolution > CDouble(0)) TotalMeditationTimeMs = 1500;
        if (Evolution > CDouble(2)) TotalMeditationTimeMs = 1000;
        if (CurrentMeditationTime >= TotalMeditationTimeMs) FinishCycles(builder);
    }
    // Decided after the cycles, so a fairy fed now starts meditating at the next step.
    if (FeedCoolDown == CDouble(0)) {
        IsMeditating = false;
    } else if (FeedCoolDown > CDouble(0)) {
        IsMeditating = !isMascot || mascotSkill;
    }
}

void Fairy::FinishCycles(std::string* builder) {
    const CDouble cycles = std::trunc((CurrentMeditationTime / TotalMeditationTimeMs).Value());
    const CDouble magicBoost = App::State ? App::State->FairyBoost(FairySkill::Magic) : CDouble(0);
    const CDouble gain = cycles * TotalMagicGrowth() * (CDouble(100) + magicBoost) / 100;
    // A single cycle is the live step's ordinary case: only a longer step or a level-up is reported.
    std::string log =
        cycles >= CDouble(2) ? RichText::Escape(Name) + " meditated for " + gain.GuiText() + " magic.\n" : "";
    Magic += gain;
    Experience += gain;

    const CDouble toNext = ExpToNextLevel();
    if (Experience > toNext) {
        CDouble levels = 1;
        if (Experience > toNext * 2) {
            // Each level step is ExpLevel1 longer than the one before, so the experience of all levels
            // up to a level is quadratic in it: solve for the level reached, which settles an offline
            // catch-up of any length at once.
            const double reached =
                std::sqrt(((TotalExpUsed() + Experience) / ExpLevel1).Value()) * 1.4142135623730951;
            levels = std::floor(reached - Level.Value());
            Level += levels;
            Experience = CDouble(reached - std::trunc(reached)) * ExpToNextLevel();
        } else {
            Level += 1;
            Experience -= toNext;
        }
        log = RichText::Escape(Name) + " meditated for " + gain.GuiText() + " magic. She gained " +
              levels.GuiText() + " levels!\n";
    }
    CurrentMeditationTime = 0;
    if (builder) *builder += log;
}

bool Fairy::CanBeFed() const {
    return HungerTimeLeft() >= kFeedingMs;
}

std::string Fairy::Feed(GameState& state, Recipe& rec, bool showToast) {
    if (HungerTimeLeft() < kFeedingMs) {
        std::string refused = RichText::Escape(Name) + " is not hungry yet.";
        if (showToast) ScreenHooks::Toast(refused);
        return refused;
    }
    Statistics& stats = *state.Statistic;
    const bool liked = rec.Theme == WantedDish || rec.ThemeSecondary == WantedDish;
    CDouble growth = 1;
    stats.FairyFeedsInTimer += 1;
    stats.WeeklyFairyFeeds += 1;
    if (liked) {
        growth += 1;
        stats.FairyGoodFeedsInTimer += 1;
    }
    bool poisoned = false;
    if (rec.Ingredients) {
        for (const std::shared_ptr<Ingredient>& ingredient : *rec.Ingredients) {
            if (!ingredient || ingredient->Type != Ingredients::Mandragora) continue;
            growth -= 5;
            poisoned = true;
        }
    }
    // The research of the wanted theme counts whether or not the dish has that theme.
    for (const std::shared_ptr<Theme>& theme : state.Themes) {
        if (!theme || theme->Type != WantedDish) continue;
        if (theme->Research) growth += Smaller(1, theme->Research->Level / 1000);
        break;
    }
    growth += Smaller(2, rec.TotalQuality() / 100) + Smaller(1, rec.Combination() / 300);
    FeedCoolDown += kFeedingMs;
    MagicGrowth += growth;

    // A new wish from Drink to Vegetarian (never Vegan).
    WantedDish = static_cast<Themes>(Random::Range(1, 13));
    if (WantedDish == Themes::Curry && !TwelfthAreaOwned(state)) WantedDish = Themes::Rice;

    std::string text = RichText::Escape(Name) + " ate your " + RichText::Escape(rec.Name) + ".";
    if (liked) {
        // Appended piece by piece: "\n" + a temporary makes GCC 12 warn (-Wrestrict) of an overlap
        // that cannot happen.
        text += '\n';
        text += RichText::Escape(Name);
        text += " really liked it!";
    }
    if (poisoned) text += "\nReceived food poisoning which reduced the growth by 5...";
    text += "\nHer magic growth was increased by " + growth.ToGuiText(false) + ". ";
    if (Skill1 == FairySkill::Medals) {
        CDouble medals = CDouble(1) + stats.CompletedCCs / 10;
        medals.Round();
        state.Upgrades->AddCookingMedals(medals);
        text += "\nYou also received " + medals.ToString() + " x cooking medal!";
    }
    if (HasSkill(FairySkill::Secret)) {
        const CDouble secrets = CDouble(2) + CDouble(2) * Evolution;
        stats.SecretsGainedTotal += secrets;
        state.SetSecrets();
        text += "\nYour total secrets also increased by " + secrets.GuiText() + "!";
    }
    text += "\n";
    if (showToast) ScreenHooks::Toast(text);
    Leaderboards::SubmitStat(LeaderBoardType::TotalFairyGrowth, state, false);
    return text;
}

void Fairy::Unlock(Upgrades& upgrades) {
    if (!(upgrades.MagicTokens > CDouble(0))) return;
    IsUnlocked = true;
    upgrades.MagicTokens -= 1;
}

CDouble Fairy::GetEvoMinGrowth() {
    Evolution.Round();
    return StepOf(Evolution).growth;
}

CDouble Fairy::GetEvoMedalCost() {
    Evolution.Round();
    return StepOf(Evolution).medals;
}

bool Fairy::CanGetEvolutionSkill() {
    Evolution.Round();
    return Evolution == CDouble(1) || Evolution == CDouble(3);
}

std::string Fairy::EvolutionInfo() {
    Evolution.Round();
    return "Current tier is " + Evolution.ToString() +
           ".\nYou can evolve it by 1 tier if the base magic growth is at least " +
           GetEvoMinGrowth().GuiText() + ".\nEvolving your creature costs " + GetEvoMedalCost().GuiText() +
           " cooking medals. " + StepOf(Evolution).effect;
}

void Fairy::Evolve(GameState& state) {
    const CDouble growthNeeded = GetEvoMinGrowth();
    const CDouble cost = GetEvoMedalCost();
    if (!(MagicGrowth >= growthNeeded) || !(state.Upgrades->CookingMedals >= cost)) return;
    Evolution += 1;
    state.Upgrades->CookingMedals -= cost;
}

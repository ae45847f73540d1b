// Retirement: the new run, what it keeps of the old one, and the master built from the retiring cook.

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Gender.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"

namespace {

// The titles a retirement keeps; every other title belongs to the run that earned it.
bool IsKeptTitle(Title title) {
    switch (title) {
        case Title::NewbieCook:
        case Title::NewbieCollector:
        case Title::DustCollector:
        case Title::DustMaster:
        case Title::DustChampion:
        case Title::FairyKing:
        case Title::GodOfFairies:
        case Title::PatientCook:
            return true;
        default:
            return false;
    }
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A title as the player sees and chooses it: "God of Fairies", for a female player "Goddess of Fairies".
std::string TitleText(Title title, Gender sex) {
    std::string text = Conv::SpaceBeforeUppercase(ToString(title));
    ReplaceAll(text, "Of", "of");
    if (sex == Gender::Female) {
        ReplaceAll(text, "King", "Queen");
        ReplaceAll(text, "God", "Goddess");
    }
    return text;
}

// The NextAt target of the first entry of `list` whose type is `type`; 0 when the list has none.
template <typename T, typename Type, typename GetType, typename GetTarget>
CDouble TargetOf(const std::vector<std::shared_ptr<T>>& list, Type type, GetType getType,
                 GetTarget getTarget) {
    for (const std::shared_ptr<T>& item : list) {
        if (getType(*item) == type) return getTarget(*item);
    }
    return 0;
}

// A research at level 0 that keeps the player's target of `old`.
std::shared_ptr<Research> FreshResearch(const std::shared_ptr<Research>& old) {
    auto research = std::make_shared<Research>();
    if (old) research->NextAt = old->NextAt;
    return research;
}

}  // namespace

void App::Retire() {
    const std::shared_ptr<GameState> old = State;
    if (!old) return;
    auto state = std::make_shared<GameState>();
    State = state;
    // The base stats are not saved: they come from the trainings, so they are read fresh here.
    old->UpdatePlayerValues();
    const Cook& oldPlayer = *old->Player;

    auto player = std::make_shared<Cook>();
    player->SetName(oldPlayer.Name());
    player->Sex = oldPlayer.Sex;
    player->IsPlayer = true;
    state->Player = player;

    state->KongUserId = old->KongUserId;
    state->KongUserName = old->KongUserName;
    state->SteamId = old->SteamId;
    state->SteamName = old->SteamName;
    state->AndroidId = old->AndroidId;
    state->CurrentTitle = "Newbie Cook";

    Statistics& stats = *old->Statistic;
    state->Statistic = old->Statistic;
    stats.TotalDishesSoldThisRun = 0;
    stats.TotalIncomeThisRun = 0;
    stats.TimePlayedThisRun = 0;
    stats.ResearchSpendingsThisRun = 0;
    stats.SecretsGainedThisRun = 0;
    if (oldPlayer.TotalStats() > stats.TotalStatsAllTime) stats.TotalStatsAllTime = oldPlayer.TotalStats();
    stats.WeeklyRetires += 1;
    state->GameSettings = old->GameSettings;
    state->IsTestMode = old->IsTestMode;
    stats.InstantWinTimer = 0;
    stats.ChallengerTimer = 0;
    stats.ChallengerDifficulty = 0;
    if (stats.CompletedCCs >= CDouble(10)) stats.ChallengerDifficulty = 1;
    if (stats.CompletedCCs >= CDouble(20)) stats.ChallengerDifficulty = 2;
    stats.AutoProgressLog.clear();

    state->Upgrades = old->Upgrades;
    state->Upgrades->ResearchPotionActive = false;
    state->Upgrades->TrainingPotionActive = false;
    state->Ava = old->Ava;
    state->Ingredients = old->Ingredients;
    state->Lucky = old->Lucky;
    state->Tutorial = old->Tutorial;
    state->Upgrades->PriceMultiplierCurrent = 1;

    state->PlayerTrainings = Training::Initial();
    if (!state->PlayerTrainings.empty()) state->PlayerTrainings.front()->IsActive = true;
    for (const std::shared_ptr<Training>& training : state->PlayerTrainings) {
        training->NextAt = TargetOf(
            old->PlayerTrainings, training->Type, [](const Training& t) { return t.Type; },
            [](const Training& t) { return t.NextAt; });
    }
    state->Themes = Theme::Initial();
    for (const std::shared_ptr<Theme>& theme : state->Themes) {
        theme->Research->NextAt = TargetOf(
            old->Themes, theme->Type, [](const Theme& t) { return t.Type; },
            [](const Theme& t) { return t.Research ? t.Research->NextAt : CDouble(0); });
    }
    state->Buildings = Building::Initial();

    const Gender sex = oldPlayer.Sex;
    for (Title title : old->AvailableTitles) {
        if (!IsKeptTitle(title)) continue;
        state->AvailableTitles.push_back(title);
        const std::string text = TitleText(title, sex);
        if (text == old->CurrentTitle) state->CurrentTitle = text;
    }

    const CDouble researchLevels = old->TotalResearchLevels();
    state->Recipes = old->Recipes;
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
        recipe->QualityResearch = FreshResearch(recipe->QualityResearch);
        recipe->SpeedResearch = FreshResearch(recipe->SpeedResearch);
    }
    state->Areas->FillData(old.get());

    const CDouble areaMulti = CDouble(1) + old->AreaRebirthBoostPercent() / CDouble(100);
    const CDouble pupilMulti = (CDouble(1) + old->FairyBoost(FairySkill::Pupil) / CDouble(100)) * areaMulti;
    state->CurrentResearches = old->CurrentResearches;
    state->PresetResearches = old->PresetResearches;

    // Built from the retiring cook alone: the old master's bonuses are not added.
    auto master = std::make_shared<::Master>();
    master->Speed = pupilMulti * oldPlayer.BaseSpeed / CDouble(2);
    master->Precision = pupilMulti * oldPlayer.BasePrecision / CDouble(2);
    master->Sense = pupilMulti * oldPlayer.BaseSense / CDouble(2);
    master->Instinct = pupilMulti * oldPlayer.BaseInstinct / CDouble(2);
    master->Taste = pupilMulti * oldPlayer.BaseTaste / CDouble(2);
    master->Intelligence = pupilMulti * oldPlayer.BaseIntelligence / CDouble(2);
    master->Idea = pupilMulti * oldPlayer.BaseIdea / CDouble(2);
    master->Experience = pupilMulti * oldPlayer.BaseIntelligence / CDouble(2);
    master->AreaMulti = areaMulti;
    master->Fame = pupilMulti * oldPlayer.BattlesWon * CDouble(100);
    master->Research = pupilMulti * researchLevels / CDouble(5);
    state->Master = master;

    state->Fairies = old->Fairies;
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        if (!fairy->IsUnlocked) continue;
        stats.TotalMagicGained += fairy->Magic;
        stats.FairyMagicInTimer += fairy->Magic;
        fairy->FeedCoolDown = fairy->TotalHungerTime;
        fairy->Experience = 0;
        fairy->Magic = 0;
        fairy->Level = 1;
        fairy->MascotInArea = 0;
    }
    stats.Pupils += 1;
    state->Staff->InitializeHireableStaff();
    // The fresh research shows the figures of level 0 at once; their speed counts the new master and the
    // achievements of the kept statistics, which start-up part 2 would otherwise count only a second
    // later.
    state->CheckAchievements();
    state->SetResearchFigures();

    Init(state, 0);
    ScreenHooks::SetNextAction(Actions::Retire);
    ScreenHooks::InitResearch();
    ScreenHooks::ShowTrainingsSubTab();
}

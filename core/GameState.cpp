#include "core/GameState.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/ThemeCount.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Achievement.h"
#include "model/progression/Avatar.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/UltimateChefBattle.h"
#include "model/progression/Upgrades.h"

namespace {

// An identity from outside (a platform account, the web page, a save) as the game keeps it: repaired
// UTF-8 without the record separators and control characters, at most MaxIdentityLength characters.
std::string IdentityText(std::string_view text) {
    return Utf8::Cleaned(text, GameState::MaxIdentityLength, ";:&");
}

// `sum` + `term`, held within the int range (`sum` is already inside it).
int64_t SaturatedSum(int64_t sum, int32_t term) {
    return std::clamp<int64_t>(sum + term, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

}  // namespace

GameState::GameState()
    : GameSettings(std::make_shared<::Settings>()),
      Player(std::make_shared<Cook>()),
      Areas(std::make_shared<::Areas>()),
      Staff(std::make_shared<::Staff>()),
      Upgrades(std::make_shared<::Upgrades>()),
      Statistic(std::make_shared<Statistics>()),
      Master(std::make_shared<::Master>()),
      Ava(std::make_shared<Avatar>()),
      Lucky(std::make_shared<LuckyDraw>()),
      Tutorial(std::make_shared<::Tutorial>()),
      CurrentResearches(std::make_shared<RecipeResearch>()),
      UCBattle(std::make_shared<UltimateChefBattle>()) {}

// Deserialize gives every part but the duel of the ultimate chef a new object, so the defaults' ones are
// not made first only to be dropped.
GameState::GameState(std::string_view base64String) : UCBattle(std::make_shared<UltimateChefBattle>()) {
    Deserialize(base64String);
}

void GameState::NewGame(Gender gender, const std::string& name, std::shared_ptr<Avatar> ava) {
    Player = std::make_shared<Cook>();
    Player->IsPlayer = true;
    Player->Sex = gender;
    Player->SetName(name);
    AddTitle(Title::NewbieCook);
    Ava = ava ? std::move(ava) : std::make_shared<Avatar>();
    CurrentTitle = "Newbie Cook";
    PlayerTrainings = Training::Initial();
    Recipes = Recipe::Initial();
    Statistic->SecretsGainedTotal = 100;
    Themes = Theme::Initial();
    Buildings = Building::Initial();
    Areas->FillData(nullptr);
    Lucky->InitState();
    Money = 100;
    if (!PlayerTrainings.empty()) PlayerTrainings.front()->IsActive = true;
    GameSettings->AutoMove = TrainingAutoMove::One;
}

std::string GameState::Serialize() {
    // Identities are filtered on the way in; filtering again here keeps a record sound even when some
    // caller assigned a raw outside name.
    return Conv::CreateSeriazableB64String("GameState", {KongUserId,
                                                         RemoveSeparators(KongUserName),
                                                         TimeSecGameClosed,
                                                         GameSettings,
                                                         Player,
                                                         Conv::ListToString(Ingredients),
                                                         Money,
                                                         Conv::ListToString(PlayerTrainings),
                                                         Areas,
                                                         Conv::ListToString(Recipes),
                                                         Staff,
                                                         Upgrades,
                                                         SaleryTimer,
                                                         WorkProgress,
                                                         ExploreProgress,
                                                         Statistic,
                                                         TotalWorkTimer,
                                                         TotalExploreTimer,
                                                         CurrentTitle,
                                                         Master,
                                                         Ava,
                                                         Conv::ListToString(Themes),
                                                         Lucky,
                                                         Conv::EnumListToString(AvailableTitles),
                                                         Conv::ListToString(Fairies),
                                                         Tutorial,
                                                         IsTestMode,
                                                         CurrentResearches,
                                                         Conv::ListToString(PresetResearches),
                                                         Conv::ListToString(Buildings),
                                                         MoneySinceRetirement,
                                                         RestaurantCloseTimer,
                                                         AllRestaurantsClosed,
                                                         Conv::ListToString(AutoGeneratedRecipes),
                                                         Conv::ListToString(Achievements),
                                                         UltimateChefDifficulty,
                                                         RemoveSeparators(SteamId),
                                                         RemoveSeparators(SteamName),
                                                         RemoveSeparators(AndroidId),
                                                         TimeSecGameClosedOffline});
}

void GameState::Deserialize(std::string_view base64String) {
    const Ingredient::CatalogueIndex catalogueIndex;  // a save makes hundreds of ingredients
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "GameState");
    KongUserId = Conv::PartToLong(parts);
    KongUserName = IdentityText(Conv::PartToRecord(parts));
    TimeSecGameClosed = Conv::PartToLong(parts);
    GameSettings = std::make_shared<::Settings>(Conv::PartToRecord(parts));
    Player = std::make_shared<Cook>(Conv::PartToRecord(parts));
    Player->IsPlayer = true;
    // As the character selection takes a typed name.
    Player->SetName(Utf8::Cleaned(Player->Name(), Cook::MaxPlayerNameLength, ";:&"));
    Ingredients = Conv::PartToRecords<Ingredient>(parts);
    Money = Conv::PartToCDouble(parts);
    PlayerTrainings = Conv::PartToRecords<Training>(parts);
    if (PlayerTrainings.empty()) PlayerTrainings = Training::Initial();
    Areas = std::make_shared<::Areas>(Conv::PartToRecord(parts));
    Recipes = Conv::PartToRecords<Recipe>(parts);
    if (Recipes.empty()) Recipes = Recipe::Initial();
    Staff = std::make_shared<::Staff>(Conv::PartToRecord(parts));
    Upgrades = std::make_shared<::Upgrades>(Conv::PartToRecord(parts));
    // Every whole minute gathered is paid at once, so the game saves less than a minute here; a save
    // holding more (a crafted one) pays one minute, not the salaries of all the time it names.
    SaleryTimer = Conv::PartToCDouble(parts);
    if (SaleryTimer > CDouble(Conv::OneMinuteMs)) SaleryTimer = CDouble(Conv::OneMinuteMs);
    WorkProgress = Conv::PartToCDouble(parts);
    ExploreProgress = Conv::PartToCDouble(parts);
    Statistic = std::make_shared<Statistics>(Conv::PartToRecord(parts));
    TotalWorkTimer = Conv::PartToCDouble(parts);
    TotalExploreTimer = Conv::PartToCDouble(parts);
    CurrentTitle = Utf8::Cleaned(Conv::PartToRecord(parts), MaxTitleLength, ";:&");
    Master = std::make_shared<::Master>(Conv::PartToRecord(parts));
    Ava = std::make_shared<Avatar>(Conv::PartToRecord(parts));
    Themes = Conv::PartToRecords<Theme>(parts);
    if (Themes.empty()) Themes = Theme::Initial();
    Lucky = std::make_shared<LuckyDraw>(Conv::PartToRecord(parts));
    // An empty title field reads as one item 0, so every state holds at least NewbieCook.
    AvailableTitles.clear();
    for (int32_t title : Conv::PartToIntArrayFromList(parts))
        AvailableTitles.push_back(static_cast<Title>(title));
    Fairies = Conv::PartToRecords<Fairy>(parts);
    Tutorial = std::make_shared<::Tutorial>(Conv::PartToRecord(parts));
    IsTestMode = Conv::PartToBool(parts);
    CurrentResearches = std::make_shared<RecipeResearch>(Conv::PartToRecord(parts));
    PresetResearches = Conv::PartToRecords<RecipeResearch>(parts);
    Buildings = Conv::PartToRecords<Building>(parts);
    if (IsTestMode) GameSettings->SubmitHighscore = false;
    MoneySinceRetirement = Conv::PartToCDouble(parts);
    RestaurantCloseTimer = Conv::PartToCDouble(parts);
    AllRestaurantsClosed = Conv::PartToBool(parts);
    AutoGeneratedRecipes = Conv::PartToRecords<ThemeCount>(parts);
    Achievements = Conv::PartToRecords<Achievement>(parts);
    UltimateChefDifficulty = Conv::PartToCDouble(parts);
    SteamId = IdentityText(Conv::PartToRecord(parts));
    SteamName = IdentityText(Conv::PartToRecord(parts));
    AndroidId = IdentityText(Conv::PartToRecord(parts));
    TimeSecGameClosedOffline = Conv::PartToLong(parts);
    if (Statistic->TotalWins > CDouble(2) && Statistic->Pupils > CDouble(0)) Tutorial->AllGoalsReached = true;
    Init();
}

// An identity text of every master recipe (its Id, or its OldId), in list order, with an index of
// them: every menu entry of every owned area, and every research entry, looks up its recipe. An Id
// that is a small number as std::to_string writes it (a recipe's Id2, as nearly every Id is) is found
// by its value, any other in a sorted list.
struct GameState::MasterIds {
    explicit MasterIds(const std::vector<std::shared_ptr<Recipe>>& recipes, bool oldIds = false) {
        ids.reserve(recipes.size());
        for (const std::shared_ptr<Recipe>& recipe : recipes)
            ids.push_back(oldIds ? recipe->OldId() : recipe->Id());
        Index();
    }
    // The first position of `id`, or the number of recipes when no master has it.
    size_t Find(std::string_view id) const {
        if (std::optional<uint32_t> number = SmallNumber(id))
            return *number < byNumber.size() ? byNumber[*number] : ids.size();
        auto found =
            std::lower_bound(sorted.begin(), sorted.end(), std::pair<std::string_view, size_t>(id, 0));
        return found != sorted.end() && found->first == id ? found->second : ids.size();
    }
    // Find(std::to_string(number)), without making the text.
    size_t FindNumber(int64_t number) const {
        if (number >= 0 && number < kSmallNumbers)
            return static_cast<size_t>(number) < byNumber.size() ? byNumber[static_cast<size_t>(number)]
                                                                 : ids.size();
        return Find(std::to_string(number));
    }
    void Set(size_t index, std::string id) {
        ids[index] = std::move(id);
        Index();
    }

private:
    static constexpr int64_t kSmallNumbers = 1 << 16;

    // The value of `id` when it is a number below kSmallNumbers written as std::to_string writes it:
    // digits only, no leading zero.
    static std::optional<uint32_t> SmallNumber(std::string_view id) {
        if (id.empty() || id.size() > 5 || (id[0] == '0' && id.size() > 1)) return std::nullopt;
        uint32_t value = 0;
        for (char c : id) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        if (value >= kSmallNumbers) return std::nullopt;
        return value;
    }

    void Index() {
        byNumber.clear();
        sorted.clear();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (std::optional<uint32_t> number = SmallNumber(ids[i])) {
                if (*number >= byNumber.size()) byNumber.resize(*number + 1, ids.size());
                if (byNumber[*number] == ids.size()) byNumber[*number] = i;  // the first one counts
            } else {
                sorted.emplace_back(ids[i], i);
            }
        }
        std::sort(sorted.begin(), sorted.end());  // equal Ids by position: the first one comes first
    }

    std::vector<std::string> ids;
    std::vector<size_t> byNumber;                             // by value: the first position, or ids.size()
    std::vector<std::pair<std::string_view, size_t>> sorted;  // views of `ids`
};

void GameState::Init() {
    // Timers that ran below zero start again from 0.
    for (CDouble* timer :
         {&WorkProgress, &ExploreProgress, &Statistic->TimePlayed, &Statistic->TimePlayedThisRun,
          &Statistic->InstantWinTimer, &Statistic->ChallengerTimer}) {
        if (Check::Below(*timer, 0)) *timer = 0;
    }
    // A weekly countdown beyond eight days (or no number at all) cannot be right.
    if (!(Upgrades->TimeLeftForWeekly.Value() <= static_cast<double>(8 * Conv::OneDayMs))) {
        Upgrades->TimeLeftForWeekly = CDouble(3.5 * static_cast<double>(Conv::OneDayMs));
    }
    if (Buildings.empty()) Buildings = Building::Initial();
    if (Ingredients.empty()) Ingredients = Ingredient::BaseIngredients();
    // The area still carries the index it was read with; the numbering below renews it.
    {
        std::shared_ptr<Area> lastOwned = Areas->LastOwnedArea();
        if (Check::Below(Statistic->HighestAreaOwned, lastOwned->index))
            Statistic->HighestAreaOwned = lastOwned->index;
    }
    SetSecrets();
    // Every player owns salmon.
    bool hasSalmon = std::any_of(Ingredients.begin(), Ingredients.end(), [](const auto& ingredient) {
        return ingredient->Type == ::Ingredients::Salmon;
    });
    if (!hasSalmon) Ingredients.push_back(std::make_shared<Ingredient>(::Ingredients::Salmon, 1.0));
    SetupCombinations();
    Fairies = Fairy::CheckIfAllFairies(Fairies);
    if (Staff->Cooks.empty() || Staff->Waiters.empty()) Staff->InitializeHireableStaff();
    SetRecipeIds();

    // Recipe ingredients take the partner lists of the owned ingredients of their type. The rule is
    // the same for every area, so it runs once, on a map that has areas.
    if (!Areas->AllAreas.empty()) {
        // The first owned ingredient of each type number; a number beyond the game's (a damaged save's)
        // is searched for.
        constexpr size_t kIndexed = 256;
        std::array<const Ingredient*, kIndexed> owned{};
        for (auto it = Ingredients.rbegin(); it != Ingredients.rend(); ++it) {
            const auto type = static_cast<size_t>((*it)->Type);
            if (type < kIndexed) owned[type] = it->get();
        }
        for (const std::shared_ptr<Recipe>& recipe : Recipes) {
            if (!recipe->Ingredients) continue;
            for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients) {
                const auto type = static_cast<size_t>(ingredient->Type);
                const Ingredient* match = nullptr;
                if (type < kIndexed) {
                    match = owned[type];
                } else {
                    auto found = std::find_if(Ingredients.begin(), Ingredients.end(), [&](const auto& stock) {
                        return stock->Type == ingredient->Type;
                    });
                    if (found != Ingredients.end()) match = found->get();
                }
                if (match != nullptr) ingredient->Combinations = match->Combinations;
            }
        }
    }

    // Number the areas and relink what points into the player's own objects.
    MasterIds masterIds(Recipes);
    int n = 1;
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        for (const std::shared_ptr<Fairy>& fairy : Fairies) {
            if (fairy->MascotInArea == n) area->Restaurant->FairyMascot = fairy;
        }
        area->index = n;
        std::vector<std::shared_ptr<Cook>>& cooks = area->Restaurant->Staff->Cooks;
        auto player =
            std::find_if(cooks.begin(), cooks.end(), [](const auto& cook) { return cook->IsPlayer; });
        if (player != cooks.end()) {
            cooks.erase(player);
            area->Restaurant->Staff->AddCook(Player);
        }
        if (area->IsPlayerProperty) RelinkMenu(area, masterIds);
        ++n;
    }

    for (const std::shared_ptr<Fairy>& fairy : Fairies)
        fairy->SetMascotMulti();
    SetIngredientCost();
    Staff->CooksInTraining.clear();
    Staff->WaitersInTraining.clear();

    // Owned restaurants: food quality, who is in training, whether they open, prices.
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        std::shared_ptr<Restaurant> restaurant = area->Restaurant;
        restaurant->SetFoodQuality();
        restaurant->Staff->CooksInTraining.clear();
        restaurant->Staff->WaitersInTraining.clear();
        int working = 0;
        for (const std::shared_ptr<Cook>& cook : restaurant->Staff->Cooks) {
            if (cook->IsTraining) {
                cook->SalaryCap = area->SalaryCap;
                Staff->CooksInTraining.push_back(cook);
                restaurant->Staff->CooksInTraining.push_back(cook);
            } else {
                ++working;
            }
        }
        for (const std::shared_ptr<Waiter>& waiter : restaurant->Staff->Waiters) {
            if (waiter->IsTraining) {
                waiter->SalaryCap = area->SalaryCap;
                Staff->WaitersInTraining.push_back(waiter);
                restaurant->Staff->WaitersInTraining.push_back(waiter);
            }
        }
        if (working > 0) restaurant->IsClosed = false;
        restaurant->SetPriceVariables(*area, *this);
        for (const std::shared_ptr<Recipe>& entry : restaurant->Menu)
            entry->IsSelling = true;
    }

    // The status line of the running area action. An area without an owner (a damaged save or data
    // file) reads as one with a nameless owner, as a missing area does.
    std::shared_ptr<Area> visible = Areas->LastVisibleArea();
    if (TotalWorkTimer > CDouble(0)) {
        std::shared_ptr<Cook> owner = visible->Owner ? visible->Owner : std::make_shared<Cook>();
        AreaActionInfo = "You are working for " + RichText::Escape(owner->Name()) + " for " +
                         (owner->Salary() * App::IncomeMulti / CDouble(3)).DollarText() + ".";
    } else if (TotalExploreTimer > CDouble(0)) {
        AreaActionInfo = "You are exploring the area in " + RichText::Escape(visible->Name) + "...";
    }

    CheckAchievements();
    // A research shows the figures of its level, not the defaults its record leaves. After the
    // achievements, whose multiplier is part of its speed, and after the menus are relinked: every menu
    // copy shares the research of its master.
    SetResearchFigures();
    ScreenHooks::InitResearch();
    ScreenHooks::InitTrainings();
    SetRecipesForResearch(masterIds);  // the Ids as RelinkMenu left them
    CheckInflation();
}

void GameState::RelinkMenu(const std::shared_ptr<Area>& area, MasterIds& masterIds) {
    std::shared_ptr<Restaurant> restaurant = area->Restaurant;
    bool removed = false;
    std::vector<std::shared_ptr<Recipe>> kept;
    kept.reserve(restaurant->Menu.size());
    for (const std::shared_ptr<Recipe>& entry : restaurant->Menu) {
        std::shared_ptr<Recipe> master;
        // Find(entry->Id()), without making the text of a numbered entry.
        size_t index = entry->Id2 > 0 ? masterIds.FindNumber(entry->Id2) : masterIds.Find(entry->OldId());
        if (index == Recipes.size()) {
            std::string oldId = entry->OldId();
            for (index = 0; index < Recipes.size(); ++index) {
                if (Recipes[index]->OldId() == oldId) break;
            }
        }
        if (index < Recipes.size()) master = Recipes[index];
        if (!master) {
            Log::Error("rec is null! - " + Conv::LogExcerpt(entry->Id()));
            removed = true;
            continue;
        }
        if (master->Ingredients && master->Ingredients->size() > 11) {
            Log::Error(Conv::LogExcerpt(master->Name) + " has " +
                       std::to_string(master->Ingredients->size()) +
                       " ingredients! Additional recipes will be removed.");
            size_t keep = static_cast<size_t>(std::max(0, Upgrades->MaxIngredients.ToInt()));
            if (keep < master->Ingredients->size()) master->Ingredients->resize(keep);
            masterIds.Set(index, master->Id());  // a recipe without Id2 goes by its ingredients
        }
        entry->Id2 = master->Id2;
        entry->Name = master->Name;
        entry->QualityResearch = master->QualityResearch;
        entry->SpeedResearch = master->SpeedResearch;
        entry->Secrets = master->Secrets;
        entry->Ingredients = master->Ingredients;
        entry->Image = master->Image;
        entry->Theme = master->Theme;
        entry->ThemeSecondary = master->ThemeSecondary;
        entry->CombiBonus = master->CombiBonus;
        entry->TasteBonus = master->TasteBonus;
        kept.push_back(entry);
    }
    if (removed) {
        restaurant->Menu = std::move(kept);
        restaurant->AutoSetRecipes(*area, *this);
    }
}

void GameState::SetKongUser(int64_t userId, const std::string& userName) {
    KongUserId = userId;
    KongUserName = IdentityText(userName);
}

void GameState::SetSteamUser(const std::string& steamId, const std::string& steamName) {
    SteamId = IdentityText(steamId);
    SteamName = IdentityText(steamName);
}

void GameState::SetAndroidId(const std::string& androidId) {
    AndroidId = IdentityText(androidId);
}

std::string GameState::RemoveSeparators(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ';' && c != ':' && c != '&') clean.push_back(c);
    }
    return clean;
}

void GameState::SetSecrets() {
    SecretsDivider = CDouble(static_cast<int64_t>(Recipes.size())) - Upgrades->SecretsDividerBonus;
    if (Check::Below(SecretsDivider, 13)) SecretsDivider = 13;
    SecretsOneRecipe = Statistic->SecretsGainedTotal / SecretsDivider;
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        for (const std::shared_ptr<Recipe>& entry : area->Restaurant->Menu)
            entry->Secrets = SecretsOneRecipe;
    }
    for (const std::shared_ptr<Recipe>& recipe : Recipes)
        recipe->Secrets = SecretsOneRecipe;
}

void GameState::SetRecipeIds() {
    // Every recipe without a number takes the smallest one still free, as GetFreeRecipeId gives it; the
    // numbers taken are gathered once, not once per recipe.
    // Only the numbers up to 499 are handed out, so only those need marking.
    constexpr int32_t kLast = 499;
    std::vector<bool> taken(kLast + 1, false);
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        if (recipe->Id2 >= 1 && recipe->Id2 <= kLast) taken[static_cast<size_t>(recipe->Id2)] = true;
    }
    int32_t next = 1;
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        if (recipe->Id2 != 0) continue;
        while (next <= kLast && taken[static_cast<size_t>(next)])
            ++next;
        if (next > kLast) break;  // all taken: the recipe keeps 0 and goes by its OldId
        recipe->Id2 = next;
        taken[static_cast<size_t>(next)] = true;
    }
}

void GameState::SetRecipesForResearch() {
    SetRecipesForResearch(MasterIds(Recipes));
}

void GameState::SetRecipesForResearch(const MasterIds& byId) {
    // Each recipe's identity texts are built once, and the old identities only when an entry is not
    // found by its new one: a save may hold thousands of recipes and research entries. For each text
    // the first recipe in list order that goes by it is kept.
    std::optional<MasterIds> byOldId;
    RecipesForResearch.clear();
    std::vector<bool> researched(Recipes.size(), false);
    for (const std::string& id : CurrentResearches->RecipeIds) {
        size_t found = byId.Find(id);
        if (found == Recipes.size()) {
            if (!byOldId) byOldId.emplace(Recipes, true);
            found = byOldId->Find(id);
            if (found == Recipes.size()) continue;
        }
        RecipesForResearch.push_back(Recipes[found]);
        researched[found] = true;
    }
    for (size_t i = 0; i < Recipes.size(); ++i) {
        if (researched[i]) continue;
        Recipes[i]->QualityResearch->IsActive = false;
        Recipes[i]->SpeedResearch->IsActive = false;
    }
}

void GameState::SetupCombinations() {
    Combination::Apply(Combination::ReadTable(), Ingredients);
}

void GameState::SetIngredientCost() {
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        recipe->SetIngredientCost(Upgrades->MaxIngredientFreshness, Upgrades->MaxIngredientQuality);
    }
    // Every restaurant, owned or not, prices its menu the same way. An owned menu's entries share their
    // master's list, priced just above at the same quality and freshness: pricing it again would give
    // the same prices.
    std::vector<const Recipe::IngredientList*> priced;
    priced.reserve(Recipes.size());
    for (const std::shared_ptr<Recipe>& recipe : Recipes)
        priced.push_back(recipe->Ingredients.get());
    std::sort(priced.begin(), priced.end());
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        for (const std::shared_ptr<Recipe>& entry : area->Restaurant->Menu) {
            if (std::binary_search(priced.begin(), priced.end(), entry->Ingredients.get())) continue;
            entry->SetIngredientCost(Upgrades->MaxIngredientFreshness, Upgrades->MaxIngredientQuality);
        }
    }
}

void GameState::SetResearchFigures() {
    const CDouble researchSpeed = Research::SpeedOf(*this);
    for (const std::shared_ptr<Recipe>& recipe : Recipes)
        recipe->SetResearchFigures(*this, researchSpeed);
    for (const std::shared_ptr<Theme>& theme : Themes)
        theme->SetResearchFigures(*this, researchSpeed);
}

// Climbs every achievement's tiers from the statistics, then the totals and the multiplier: one percent
// per reached tier, each achievement counting at most its MaxTier (a loaded record may hold more).
void GameState::CheckAchievements() {
    // The sums are held at the int range: a tier read from a damaged save may be anything.
    int64_t total = 0;
    int64_t reachedTotal = 0;
    AchievementMulti = 1;
    if (Achievements.empty()) Achievements = Achievement::Initial();
    for (const std::shared_ptr<Achievement>& achievement : Achievements) {
        // A type without a tier table (a newer game's record) stays in the save and counts no tier.
        if (!achievement->IsKnown()) continue;
        total = SaturatedSum(total, achievement->MaxTier.ToInt());
        achievement->CheckReached(*this);
        if (achievement->TierReached > CDouble(0)) {
            CDouble reached = achievement->TierReached < achievement->MaxTier ? achievement->TierReached
                                                                              : achievement->MaxTier;
            reachedTotal = SaturatedSum(reachedTotal, reached.ToInt());
            AchievementMulti += CDouble(0.01) * reached;
        }
    }
    TotalAchievements = static_cast<int32_t>(total);
    ReachedAchievements = static_cast<int32_t>(reachedTotal);
}

bool GameState::HasTitle(Title title) const {
    return std::find(AvailableTitles.begin(), AvailableTitles.end(), title) != AvailableTitles.end();
}

void GameState::AddTitle(Title title) {
    if (!HasTitle(title)) AvailableTitles.push_back(title);
}

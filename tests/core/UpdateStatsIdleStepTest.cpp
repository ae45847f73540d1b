// The idle view against live play: ten minutes of the frame driver's idle step, fed by frames, leave a
// game exactly where ten minutes of live steps leave it, value for value and in its whole saved record.
//
// Live play is the frame driver's ideal: a short step of 50 ms every 50 ms, a middle step of 500 ms after
// every tenth, and the 30-second step (with its local save) after every 600th short step. Both runs draw
// from the same seeded generator, so the draws (a cosplay uniform's double price, a staff cook's stat,
// a waiter's roll, the poison roll, secrets, the duels) come in the same order when the steps do.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "core/UpdateStats.h"
#include "engine/Node.h"
#include "engine/services/XorShift128.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LateGame.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

// Frames of an eighth of a second add up without rounding: the idle step runs at frames 121, 241, ...,
// 4801 (each time 15 s and an eighth have gathered), the 30-second step at frames 241, 482, ..., 4820
// (its timer starts again from 0, so it falls an eighth later each time). So both fall between the
// same live steps as in live play, and 4820 frames hold 40 idle steps and 20 of the 30-second steps.
constexpr double kFrameSec = 0.125;
constexpr int kTenMinutesOfFrames = 4820;
constexpr int kTenMinutesOfShortSteps = 12000;
constexpr int32_t kSeed = 20261220;

using Arrange = std::function<void(GameState&)>;

// A named value of the game, for a comparison that says which one differs, and the part of the game it
// belongs to.
struct Quantity {
    std::string part;
    std::string name;
    double value;
};

void Add(std::vector<Quantity>& into, const std::string& part, const std::string& name,
         const CDouble& value) {
    into.push_back({part, name, value.Value()});
}

// The quantities that the steps move: money and sales, research, the player's trainings, fairies, staff
// in training, staff experience and auto-progress.
std::vector<Quantity> Quantities(const GameState& s) {
    std::vector<Quantity> q;
    Add(q, "money", "money", s.Money);
    Add(q, "money", "money since retirement", s.MoneySinceRetirement);
    Add(q, "money", "income", s.Statistic->TotalIncome);
    Add(q, "dishes", "dishes sold", s.Statistic->TotalDishesSold);
    Add(q, "research", "research spending", s.Statistic->ResearchSpendingsThisRun);
    Add(q, "research", "research levels this week", s.Statistic->WeeklyResearchLevels);
    Add(q, "trainings", "training levels this week", s.Statistic->WeeklyStats);
    Add(q, "time", "time played", s.Statistic->TimePlayed);
    Add(q, "money", "salary timer", s.SaleryTimer);
    Add(q, "secrets", "secrets", s.Statistic->SecretsGainedTotal);
    for (const std::shared_ptr<Area>& area : s.Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        const Restaurant& r = *area->Restaurant;
        const std::string name = area->Name + " ";
        Add(q, "dishes", name + "dishes", r.DishesSold);
        Add(q, "money", name + "revenue", r.Revenue);
        Add(q, "money", name + "ingredients", r.CostIngredients);
        Add(q, "money", name + "salaries", r.CostStaff);
        Add(q, "money", name + "maintenance", r.CostMaintenance);
        Add(q, "restaurants", name + "happiness", r.Happiness);
        for (const std::shared_ptr<Recipe>& dish : r.Menu)
            Add(q, "dishes", name + dish->Name + " sell time", dish->CurrentSellTime);
        for (const std::shared_ptr<Cook>& cook : r.Staff->Cooks) {
            Add(q, "staff", name + cook->Name() + " stats", cook->TotalStats());
            Add(q, "staff in training", name + cook->Name() + " training time", cook->CurrentTrainingTime);
            Add(q, "staff in training", name + cook->Name() + " training", CDouble(cook->IsTraining ? 1 : 0));
        }
        for (const std::shared_ptr<Waiter>& waiter : r.Staff->Waiters) {
            Add(q, "staff", name + waiter->Name() + " speed", waiter->Speed);
            Add(q, "staff", name + waiter->Name() + " intelligence", waiter->Intelligence);
            Add(q, "staff", name + waiter->Name() + " charisma", waiter->Charisma);
            Add(q, "staff", name + waiter->Name() + " experience", waiter->Experience);
            Add(q, "staff in training", name + waiter->Name() + " training time",
                waiter->CurrentTrainingTime);
        }
    }
    for (const std::shared_ptr<Recipe>& recipe : s.RecipesForResearch) {
        Add(q, "research", recipe->Name + " quality level", recipe->QualityResearch->Level);
        Add(q, "research", recipe->Name + " quality time", recipe->QualityResearch->CurrentTime);
        Add(q, "research", recipe->Name + " speed level", recipe->SpeedResearch->Level);
        Add(q, "research", recipe->Name + " speed time", recipe->SpeedResearch->CurrentTime);
    }
    for (const std::shared_ptr<Theme>& theme : s.Themes) {
        Add(q, "research", theme->Name + " research level", theme->Research->Level);
        Add(q, "research", theme->Name + " research time", theme->Research->CurrentTime);
    }
    for (const std::shared_ptr<Training>& training : s.PlayerTrainings) {
        Add(q, "trainings", training->Name + " level", training->BaseLevel);
        Add(q, "trainings", training->Name + " time", training->CurrentTime);
        Add(q, "trainings", training->Name + " active", CDouble(training->IsActive ? 1 : 0));
    }
    for (const std::shared_ptr<Fairy>& fairy : s.Fairies) {
        Add(q, "fairies", fairy->Name + " magic", fairy->Magic);
        Add(q, "fairies", fairy->Name + " level", fairy->Level);
        Add(q, "fairies", fairy->Name + " experience", fairy->Experience);
        Add(q, "fairies", fairy->Name + " meditation time", fairy->CurrentMeditationTime);
        Add(q, "fairies", fairy->Name + " food", fairy->FeedCoolDown);
    }
    Add(q, "player", "preparation", s.Player->Preparation);
    Add(q, "player", "fame", s.Player->Fame);
    Add(q, "progress", "work progress", s.WorkProgress);
    Add(q, "progress", "explore progress", s.ExploreProgress);
    Add(q, "progress", "auto-progress", CDouble(static_cast<int32_t>(s.GameSettings->AutoAction)));
    Add(q, "progress", "auto-progress timer", s.Statistic->AutoProgressTimer);
    Add(q, "progress", "areas owned", CDouble(static_cast<int64_t>(s.AreasOwned().size())));
    Add(q, "duels", "duels won", s.Statistic->TotalWins);
    return q;
}

// The auto-progress log without the time of day ("HH:MM:SS: ") in front of each entry.
std::string WithoutTimes(const std::string& log) {
    static const std::regex stamp("(^|\n)[0-9]{2}:[0-9]{2}:[0-9]{2}: ");
    return std::regex_replace(log, stamp, "$1");
}

class IdleStep : public testing::Test {
protected:
    void SetUp() override { Node::Create("Driver")->Add<UpdateStats>(); }

    // The game of `record` as the running one, after `arrange`, with its prices and speeds computed.
    static std::shared_ptr<GameState> Load(const std::string& record, const Arrange& arrange) {
        auto state = std::make_shared<GameState>(record);
        App::State = state;
        if (arrange) arrange(*state);
        state->Update30Sec();
        return state;
    }

    // Ten minutes of live steps.
    static std::shared_ptr<GameState> PlayLive(const std::string& record, const Arrange& arrange) {
        ScopedRandom random{std::make_shared<XorShift128>(kSeed)};
        std::shared_ptr<GameState> state = Load(record, arrange);
        for (int step = 1; step <= kTenMinutesOfShortSteps; ++step) {
            state->UpdateShortDuration(50, nullptr);
            if (step % 10 == 0) state->UpdateMiddleDuration(500, nullptr);
            if (step % 600 == 0) {
                state->Update30Sec();
                App::SaveGameState();
            }
        }
        return state;
    }

    // Ten minutes in the idle view: the frame driver in idle mode, fed by frames.
    std::shared_ptr<GameState> PlayIdle(const std::string& record, const Arrange& arrange) {
        ScopedRandom random{std::make_shared<XorShift128>(kSeed)};
        std::shared_ptr<GameState> state = Load(record, arrange);
        UpdateStats::IsAfkMode = true;
        UpdateStats::AfkTimer = 0;
        UpdateStats::AutoSaveTimer = 0;
        // Ten minutes hold no 900-second or 1800-second step, whatever runs before.
        UpdateStats::AutoOnlineSaveTimer = 0;
        UpdateStats::GetServerTimeTimer = 0;
        for (int frame = 0; frame < kTenMinutesOfFrames; ++frame)
            kit.Frame(kFrameSec);
        UpdateStats::IsAfkMode = false;
        EXPECT_EQ(UpdateStats::AfkTimer.Value(), 20 * kFrameSec);
        return state;
    }

    // A new game that has just won its first area, whose owner and staff cook the starting recipes; the
    // player works for the next area's owner, and the trainings move on at every level.
    static std::string FirstRestaurant() {
        Ingredient::InitAll(20, 20);
        auto state = std::make_shared<GameState>();
        App::State = state;
        state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
        state->Init();
        state->Money = 20000;
        const std::shared_ptr<Area> first = state->Areas->AllAreas.front();
        state->AddBattleWon(first->Owner, first);
        first->Restaurant->AutoSetRecipes(*first, *state);
        state->Areas->SetArea(state->Areas->LastVisibleArea());
        state->GameSettings->AutoMove = TrainingAutoMove::One;
        state->Init();
        state->Work();
        return state->Serialize();
    }

    TestKit kit;
    ScopedGame game;
};

TEST_F(IdleStep, TenMinutesInTheIdleViewGiveWhatTenMinutesOfLivePlayGive) {
    // Five restaurants with every staff place filled, a new cook and a new waiter of the first one in
    // training, a recipe's and a theme's research from level 0, ten meditating fairies (one a mascot),
    // trainings moving on every five levels, and auto-progress exploring the next area.
    LateGameOptions five;
    five.ownedAreas = 5;
    five.trainingLevel = 40;
    const Arrange everyFifthLevel = [](GameState& s) { s.GameSettings->AutoMove = TrainingAutoMove::Five; };
    // The whole map, its research past level 50, the trainings at targets.
    LateGameOptions thirty;
    const Arrange targets = [](GameState& s) {
        for (const std::shared_ptr<Training>& training : s.PlayerTrainings)
            training->NextAt = training->BaseLevel + CDouble(3);
        for (const std::shared_ptr<Recipe>& recipe : s.RecipesForResearch)
            recipe->QualityResearch->Level = 60;
    };
    // Each case names the parts of the game that ten minutes must move, so that the comparison cannot hold
    // for a game that stands still.
    const struct {
        const char* name;
        std::string record;
        Arrange arrange;
        std::vector<std::string> moving;
    } cases[] = {
        {"five restaurants",
         LateGame(five)->Serialize(),
         everyFifthLevel,
         {"money", "dishes", "research", "trainings", "fairies", "staff in training"}},
        {"thirty restaurants",
         LateGame(thirty)->Serialize(),
         targets,
         {"money", "dishes", "research", "trainings", "fairies", "staff in training"}},
        {"a new game's first restaurant", FirstRestaurant(), {}, {"money", "dishes", "trainings"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The values at the start by name; a name given twice (two staff of a restaurant alike) is left out.
        std::map<std::string, std::optional<double>> start;
        for (const Quantity& value : Quantities(*Load(c.record, c.arrange))) {
            auto [at, added] = start.emplace(value.name, value.value);
            if (!added) at->second.reset();
        }
        const std::shared_ptr<GameState> live = PlayLive(c.record, c.arrange);
        const std::shared_ptr<GameState> idle = PlayIdle(c.record, c.arrange);
        const std::vector<Quantity> played = Quantities(*live);
        const std::vector<Quantity> viewed = Quantities(*idle);
        ASSERT_EQ(played.size(), viewed.size());
        std::set<std::string> moved;
        for (size_t i = 0; i < played.size(); ++i) {
            const Quantity& value = played[i];
            ASSERT_EQ(viewed[i].name, value.name);
            // What a restaurant won on the way brings had no value to move from.
            const auto found = start.find(value.name);
            const bool known = found != start.end() && found->second.has_value();
            const double before = known ? found->second.value_or(0) : 0;
            EXPECT_EQ(viewed[i].value, value.value)
                << value.name << ": " << (known ? std::to_string(before) : "none") << " at the start, "
                << value.value << " after live play, " << viewed[i].value << " after the idle view";
            if (known && before != value.value) moved.insert(value.part);
        }
        for (const std::string& part : c.moving)
            EXPECT_EQ(moved.count(part), 1u)
                << "ten minutes of live play left the " << part << " as they were";
        // The auto-progress log stamps its entries with the device's time of day, which the frames move
        // on in the idle view alone: the entries agree without their stamps.
        std::string& log = idle->Statistic->AutoProgressLog;
        EXPECT_EQ(WithoutTimes(log), WithoutTimes(live->Statistic->AutoProgressLog));
        log = live->Statistic->AutoProgressLog;
        EXPECT_TRUE(idle->Serialize() == live->Serialize()) << "the saved records differ";
    }
}

}  // namespace

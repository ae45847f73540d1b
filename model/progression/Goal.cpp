/*
 * Tests the tutorial goals against the game state and pays out their rewards. A caller can poll
 * CheckIfReached at no cost to the state, since it only reads; GetReward runs the same test again,
 * marks the goal as taken and then changes the money or the upgrades. Texts come from a table
 * indexed by the goal's value, while conditions and rewards sit in two switches over the same
 * values, so a new goal needs an entry in all three. Serialize and Deserialize carry just the type
 * and the taken flag, as the progress itself is read from the state each time.
 */
#include "model/progression/Goal.h"

#include <memory>
#include <vector>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairyType.h"
#include "model/progression/Upgrades.h"

namespace {

// Holds pointers to string literals, so nothing here is owned or freed.
struct GoalText {
    const char* guidance;
    const char* reward;  // the label in the description
    const char* toast;   // what "You received ...!" names
};

// Indexed by the Goals value.
const GoalText kTexts[] = {
    {"Go to areas, then click explore and wait until you reached 100 preparation.\nWhen the preparation "
     "reaches 100, you can see the theme of the dish your opponent is using for the battle and you will "
     "receive a bonus to the score.\nYou can win battles without any preparation, but a good preparation "
     "makes it easier.",
     "$ 100", "$ 100"},
    {"Challenge John Doe to a cooking battle and win. This will give you your first restaurant.\nAfter your "
     "battle it is also always good to go to the next area and explore to prepare for your next opponent.",
     "$ 500", "$ 500"},
    {"The recipe area is now unlocked!\nCreate a dish either with the auto create or create one manually. I "
     "recommend you to create a dessert first.\nThe combination of main dish, dessert and drink gives you a "
     "boost.",
     "1 x Cooking Medal",
     "one Cooking Medal (You can use it after the tutorial for buying powerful rewards)"},
    {"Add the dish you just created to your restaurant.\nClick Restaurants, the door icon, Add or Auto in "
     "the "
     "menu.\nUsually it is better to add more dishes to your restaurant.",
     "1 x Cooking Medal",
     "one Cooking Medal (You can use it after the tutorial for buying powerful rewards)"},
    {"You can hire staff to increase the performance of your restaurant. When you go to your restaurant, "
     "click staff, then hire and hire either a waiter or a cook.",
     "1 x Training Potion", "one Training Potion"},
    {"One restaurant is not enough, challenge Jane Doe and go for another one!\nIf you mouseover the name of "
     "the owner in new areas, you can see a comparison of your stats vs theirs and estimate if you can win.",
     "2 x Cooking Medal", "2 Cooking Medals"},
    {"Research is unlocked!\nClick on Research, then the swap button to select one of your recipes and then "
     "research it by 1 level.\nThen go to Themes, and research 1 level of your favourite theme.",
     "1 x Research Potion", "one Research Potion"},
    {"The pupil area is now unlocked.\nRetiring and restarting as a new pupil can give you higher base "
     "multipliers to your stats. Please retire now.\nIt is advisable to do so once in a while when your "
     "multipliers are much higher than before.",
     "Light Fairy, $ 5000", "$ 5000 and the light fairy"},
    {"You have unlocked the magic tab and can feed your fairy. Please go to magic, visit your fairy, then "
     "click feed and select a dish of your choice.",
     "10 x Cooking Medal", "10 Cooking Medals"},
    {"The upgrades area is now unlocked. Here you can spend cooking medals and fairy dust for some temporary "
     "and permanent boosts.\nPlease increase your income multiplier by 25%.",
     "3 x Lucky Draw", "3 Lucky Draws"},
};
// Stops the build when a goal lacks its texts. It compares counts only: two entries in swapped
// order still compile and would show the wrong text, so keep the table in the order of the
// enumeration.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == AllGoals.size());

// Guards the index into kTexts, because a type read from a save may hold a number outside the
// enumeration. Valid values run from 0 to 9; -1 and 10 are refused.
bool IsKnown(Goals type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < static_cast<int>(AllGoals.size());
}

// What the goals ask of the owned areas: how many there are, counted up to two, and the restaurant of
// the first one in map order (none while no area is owned). The main screen tests its goal at every
// research step, so nothing is gathered.
struct OwnedAreas {
    // Stops at 2, so it answers "none, one or more" and is not the real number of owned areas.
    int count = 0;
    const Restaurant* first = nullptr;
};

// Borrows the restaurant pointer from the area; use it only while the state keeps that area and
// its restaurant. With owned areas at positions 3, 5 and 8, the result is count 2 and the
// restaurant of position 3, and position 8 is never looked at.
OwnedAreas OwnedOf(const GameState& state) {
    OwnedAreas owned;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        if (owned.count == 0) owned.first = area->Restaurant.get();
        if (++owned.count == 2) break;
    }
    return owned;
}

// Judges the present state only and ignores whether the reward was taken, which CheckIfReached
// adds. A type without a case is never fulfilled.
bool ConditionHolds(Goals type, const GameState& state) {
    const OwnedAreas owned = OwnedOf(state);
    const Restaurant* first = owned.first;
    switch (type) {
        case Goals::Explore:
            // An owned area counts as well, because a battle can be won without full preparation
            // and the goal must still be reachable afterwards.
            return state.Player->Preparation >= CDouble(100) || owned.count > 0;
        case Goals::FirstRestaurant:
            return owned.count > 0;
        case Goals::MakeDish:
            // Three recipes are not enough; the fourth one fulfils the goal.
            return state.Recipes.size() > 3;
        case Goals::AddDish:
            // Looks at the first owned restaurant only, so dishes added to a later one do not
            // count. The null test comes first because no area may be owned yet.
            return first && first->Menu.size() > 3;
        case Goals::HireStaff:
            // One cook alone does not count as hiring, but a second cook or a single waiter does.
            return first && (first->Staff->Cooks.size() > 1 || !first->Staff->Waiters.empty());
        case Goals::SecondRestaurant:
            return owned.count >= 2;
        case Goals::Research:
            // Both kinds of research are needed; levels in themes alone leave the goal open.
            return state.TotalThemeResearchLevels() > CDouble(0) &&
                   state.TotalRecipeResearchLevels() > CDouble(0);
        case Goals::Retirement:
            return state.Statistic->Pupils > CDouble(0);
        case Goals::Feed:
            for (const std::shared_ptr<Fairy>& fairy : state.Fairies) {
                // The first light fairy decides. Its cooldown serves as the sign of a feeding, so
                // the goal holds only while that cooldown is above 0.
                if (fairy->Type == FairyType::Light) return fairy->FeedCoolDown > CDouble(0);
            }
            return false;
        case Goals::Upgrade:
            // Strictly above: 120 does not pass, 125 does.
            return state.Upgrades->Income > CDouble(120);
    }
    return false;
}

// Pays without any test and would pay again at each call, so GetReward must check first. The
// amounts repeat what kTexts promises; change both together.
void GrantReward(Goals type, GameState& state) {
    Upgrades& upgrades = *state.Upgrades;
    switch (type) {
        case Goals::Explore:
            state.Money += 100;
            break;
        case Goals::FirstRestaurant:
            state.Money += 500;
            break;
        case Goals::MakeDish:
        case Goals::AddDish:
            upgrades.AddCookingMedals(1);
            break;
        case Goals::HireStaff:
            upgrades.TrainingPotions += 1;
            break;
        case Goals::SecondRestaurant:
            upgrades.AddCookingMedals(2);
            break;
        case Goals::Research:
            upgrades.ResearchPotions += 1;
            break;
        case Goals::Retirement:
            state.Money += 5000;
            break;
        case Goals::Feed:
            upgrades.AddCookingMedals(10);
            break;
        case Goals::Upgrade:
            upgrades.LuckyDraws += 3;
            break;
    }
}

}  // namespace

Goal::Goal(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Goal::Serialize() {
    return Conv::CreateSeriazableB64String("Goal", {Type, Reached});
}

// Both readers take their value from the same parts without an index, so they must run in the
// order in which Serialize wrote them: the type, then the flag.
void Goal::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Goal");
    Type = Conv::PartToEnum<Goals>(parts);
    Reached = Conv::PartToBool(parts);
}

std::string Goal::Name() const {
    return Conv::SpaceBeforeUppercase(ToString(Type));
}

std::string Goal::Description() const {
    if (!IsKnown(Type)) return "\n\nReward: ";
    const GoalText& text = kTexts[static_cast<int>(Type)];
    return std::string(text.guidance) + "\n\nReward: " + text.reward;
}

// The cheap tests come first, so a rewarded goal never walks the areas.
bool Goal::CheckIfReached(const GameState& state) const {
    return !Reached && IsKnown(Type) && ConditionHolds(Type, state);
}

void Goal::GetReward(GameState& state) {
    if (!CheckIfReached(state)) {
        ScreenHooks::Toast("The goal is not reached yet...");
        return;
    }
    // Set before the payout, so that a further check made from here on already sees the goal as
    // taken.
    Reached = true;
    GrantReward(Type, state);
    // The index is in range here because CheckIfReached has passed IsKnown.
    ScreenHooks::Toast(std::string("You received ") + kTexts[static_cast<int>(Type)].toast + "!");
}

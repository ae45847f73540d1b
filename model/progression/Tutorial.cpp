/*
 * Keeps the tutorial's flags and goals and turns them into one record and back. Both constructors
 * end in InitGoals, directly or through Deserialize, so a new tutorial and a loaded one start with
 * a usable goal list.
 */
#include "model/progression/Tutorial.h"

#include "core/Conv.h"
#include "model/progression/Goal.h"

Tutorial::Tutorial() {
    InitGoals();
}

Tutorial::Tutorial(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Tutorial::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Tutorial", {InitialShown, FirstWinShown, ResearchUnlockedShown, MagicUnlockedShown,
                     JaneDefeatedShown, BattleShown, DefeatShown, FreeArea30TokenReceived,
                     NewRecipeTutorialShown, Conv::ListToString(Goals), AllGoalsReached});
}

void Tutorial::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Tutorial");
    InitialShown = Conv::PartToBool(parts);
    FirstWinShown = Conv::PartToBool(parts);
    ResearchUnlockedShown = Conv::PartToBool(parts);
    MagicUnlockedShown = Conv::PartToBool(parts);
    JaneDefeatedShown = Conv::PartToBool(parts);
    BattleShown = Conv::PartToBool(parts);
    DefeatShown = Conv::PartToBool(parts);
    FreeArea30TokenReceived = Conv::PartToBool(parts);
    NewRecipeTutorialShown = Conv::PartToBool(parts);
    Goals = Conv::PartToRecords<Goal>(parts);
    AllGoalsReached = Conv::PartToBool(parts);
    // Must follow the reading of Goals, because it decides by the length of the list just read.
    InitGoals();
}

void Tutorial::InitGoals() {
    // Fewer than ten goals means an older or damaged save: the goals start again from the first.
    if (Goals.size() > 9) return;
    // Drops a partial list, so that nine saved goals do not end up in front of ten new ones.
    Goals.clear();
    // The leading :: names the enumeration; inside the class, plain Goals is the member list.
    for (::Goals type : AllGoals) {
        auto goal = std::make_shared<Goal>();
        goal->Type = type;
        Goals.push_back(goal);
    }
}

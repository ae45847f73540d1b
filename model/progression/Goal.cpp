#include "model/progression/Goal.h"

#include "core/Conv.h"

namespace {

struct GoalText {
    const char* guidance;
    const char* reward;
};

// Indexed by the Goals value.
const GoalText kTexts[] = {
    {"Go to areas, then click explore and wait until you reached 100 preparation.\nWhen the preparation "
     "reaches 100, you can see the theme of the dish your opponent is using for the battle and you will "
     "receive a bonus to the score.\nYou can win battles without any preparation, but a good preparation "
     "makes it easier.",
     "$ 100"},
    {"Challenge John Doe to a cooking battle and win. This will give you your first restaurant.\nAfter your "
     "battle it is also always good to go to the next area and explore to prepare for your next opponent.",
     "$ 500"},
    {"The recipe area is now unlocked!\nCreate a dish either with the auto create or create one manually. I "
     "recommend you to create a dessert first.\nThe combination of main dish, dessert and drink gives you a "
     "boost.",
     "1 x Cooking Medal"},
    {"Add the dish you just created to your restaurant.\nClick Restaurants, the door icon, Add or Auto in "
     "the "
     "menu.\nUsually it is better to add more dishes to your restaurant.",
     "1 x Cooking Medal"},
    {"You can hire staff to increase the performance of your restaurant. When you go to your restaurant, "
     "click staff, then hire and hire either a waiter or a cook.",
     "1 x Training Potion"},
    {"One restaurant is not enough, challenge Jane Doe and go for another one!\nIf you mouseover the name of "
     "the owner in new areas, you can see a comparison of your stats vs theirs and estimate if you can win.",
     "2 x Cooking Medal"},
    {"Research is unlocked!\nClick on Research, then the swap button to select one of your recipes and then "
     "research it by 1 level.\nThen go to Themes, and research 1 level of your favourite theme.",
     "1 x Research Potion"},
    {"The pupil area is now unlocked.\nRetiring and restarting as a new pupil can give you higher base "
     "multipliers to your stats. Please retire now.\nIt is advisable to do so once in a while when your "
     "multipliers are much higher than before.",
     "Light Fairy, $ 5000"},
    {"You have unlocked the magic tab and can feed your fairy. Please go to magic, visit your fairy, then "
     "click feed and select a dish of your choice.",
     "10 x Cooking Medal"},
    {"The upgrades area is now unlocked. Here you can spend cooking medals and fairy dust for some temporary "
     "and permanent boosts.\nPlease increase your income multiplier by 25%.",
     "3 x Lucky Draw"},
};
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == AllGoals.size());

}  // namespace

Goal::Goal(const std::string& base64String) {
    Deserialize(base64String);
}

std::string Goal::Serialize() {
    return Conv::CreateSeriazableB64String("Goal", {Type, Reached});
}

void Goal::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Goal");
    Type = Conv::PartToEnum<Goals>(parts);
    Reached = Conv::PartToBool(parts);
}

std::string Goal::Name() const {
    return Conv::SpaceBeforeUppercase(ToString(Type));
}

std::string Goal::Description() const {
    const int type = static_cast<int>(Type);
    if (type < 0 || type >= static_cast<int>(AllGoals.size())) return "\n\nReward: ";
    return std::string(kTexts[type].guidance) + "\n\nReward: " + kTexts[type].reward;
}

#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Node.h"

class Area;
class GameState;
class Text;
class Toggle;

// The map page's fixed texts and the small widget helpers its page build and actions share.
namespace AreaMapTexts {

// The status line's colours: a notice (advertising, instant battle available) and a refusal. Darker than
// pure yellow and red, so that both read on the light page.
inline constexpr Color Yellow{0.69f, 0.48f, 0.0f, 1};
inline constexpr Color Red{0.70f, 0.15f, 0.12f, 1};

inline constexpr const char* PreparationTooltip =
    "With a higher preparation you will score higher in a challenge in this area (1% for each preparation, "
    "maxed "
    "at 100). It will reset after you win the challenge.";
inline constexpr const char* SpecialityTooltip =
    "Dishes sold in this area which use an ingredient of the speciality will receive a speed boost. If you "
    "don't "
    "own this area, you need to challenge the owner with a dish of this speciality. You need a preparation "
    "of 100 "
    "to find it out.";
inline constexpr const char* PopulationTooltip =
    "How many people live in this area. A higher population will mean more customers and so a faster selling "
    "speed, depending on your fame.";
inline constexpr const char* IncomeTooltip =
    "The average income of people in this area. A higher income generally means a higher sell price of your "
    "dishes.";
inline constexpr const char* OwnerSelfTooltip =
    "That is you, the evil chef who likes to steal the restaurants from other people.";
inline constexpr const char* AdvertiseTooltip =
    "Advertising will boost the sell speed of your dishes in your restaurant from this area. ";
inline constexpr const char* RestaurantTooltip =
    "Go to the restaurant in this area to see the income, change your staff or menu.";
inline constexpr const char* WorkOwnTooltip =
    "You will work in your own restaurant in this area. It will increase the selling speed of your dishes in "
    "this "
    "restaurant.";
inline constexpr const char* BuildTooltip =
    "You can build buildings in this area to increase the population and income. This is expensive, but "
    "won't "
    "reset after you retire, unlike most other things.\nHigher areas have an income boost which means the "
    "first "
    "area will earn less than a higher area with the same population and income.";
inline constexpr const char* ExploreTooltip =
    "Exploring this area will give you more information about the owner, the food speciality and the people. "
    "It "
    "will increase your preparation and the chance to win in a challenge.\nAfter the preparation hits 100, "
    "it "
    "currently doesn't do anything.";
inline constexpr const char* WorkForOwnerTooltip =
    "You will work for the current owner. This will earn you some money and it increases your preparation.";
inline constexpr const char* AutoProgressTooltip =
    "If this is on, you will explore until your preparation hits 100, then automatically battle the next "
    "challenger.\nIf you lose, you will wait 10 minutes, then challenge again. \nEach battle will need 2 "
    "minutes.\nIn auto battle you won't see the battle screen and can't manually influence the battle.\nIn "
    "the "
    "end calculation you will have a 50% points penalty and it is calculated as if each participant has 15 "
    "presentation levels.";
inline constexpr const char* AutoActionTooltip =
    "The action you are currently do while auto progress is active.";
inline constexpr const char* LogTooltip = "Shows a log of your auto progress with all wins and losses.";

// The Challenge button's tooltip: the fee and the minimum fame of `area`.
std::string ChallengeTooltip(const Area& area);
// The owner's description, shown as it stands, with the estimates of the owner's and the player's duel
// values.
std::string OwnerEstimates(const GameState& state, const Area& area);
// The name of the area's owner as a rich text shows it as it stands ("" without one): the owner comes
// from the save.
std::string OwnerName(const Area& area);

// The first node named `name` below `root` is switched on or off; nothing when there is none.
void SetActive(const NodeRef& root, const std::string& name, bool active);
// The text of the first node named `name` below `root`; nothing when there is none.
void SetText(const NodeRef& root, const std::string& name, const std::string& text);
// The label (child "Text") of the button named `button` below `root`.
Ref<Text> LabelOf(const NodeRef& root, const std::string& button);
void SetLabel(const NodeRef& root, const std::string& button, const std::string& text);
Ref<Toggle> ToggleOf(const NodeRef& root, const std::string& name);
// Shows the rich `text` in the text node `content` of a scroll view, laid out as the overlay's info
// view lays out its text: as wide as its frame less the scrollbar's room, exactly as tall as the text,
// its top at the frame's top, and the view scrolled to the top.
void ShowScrolledText(const NodeRef& content, const std::string& text);

}  // namespace AreaMapTexts

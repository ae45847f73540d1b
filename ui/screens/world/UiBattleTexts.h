/*
 * Holds the fixed wording of the battle screen as inline constants, so several source files can
 * include it without duplicate definitions. The finish dialog uses the calculation help and the
 * judges' death message directly, while its settling methods build their loot text from the theme
 * and secret notices.
 */
#pragma once

// The battle screen's fixed texts.
namespace UiBattleTexts {

// Adjacent literals are joined into one string without a separator, so each piece needs its own
// trailing space.
inline constexpr const char* AutoTooltip =
    "If this is on, your cook will fight the battle automatically. You still need to select a recipe. The "
    "auto "
    "battle will still do manipulations to your opponent, but won't try to defend incoming actions.\nYou "
    "will also "
    "likely get a better result if you fight manually, but it doesn't require any attention.";
inline constexpr const char* ManipulateTooltip =
    "If successful, it can decrease the preparation of the opponent. Has a better chance of success, if your "
    "intelligence is higher then your oppoonents.";
inline constexpr const char* TauntTooltip =
    "If successful, it can decrease the cooking of the opponent. Has a better chance of success, if your "
    "instinct "
    "is higher then your oppoonents.";
inline constexpr const char* DemotivateTooltip =
    "If successful, it can decrease the presentation of the opponent. Has a better chance of success, if "
    "your idea "
    "is higher then your oppoonents.";
inline constexpr const char* DefendTooltip =
    "If you defend when an opponent does an action against you, he will always fail.\nYou need to click "
    "defend on "
    "the right time, just before the opponent finished his action";
inline constexpr const char* TimerTooltip =
    "How much time you have left before the battle is over. If you don't have anything prepared before the "
    "time is "
    "up, you will automatically lose.";
// For example, a battle score of 120 with 50 judged points gives 60 and loses to 80 with 100
// points, which gives 80.
inline constexpr const char* ScoreTooltip =
    "Your score depending on your actions. A higher score infulences your chance to win, but depending on "
    "your "
    "dish, and the judges, you can still lose even with a higher score than your opponent.";
inline constexpr const char* SelectTooltip =
    "Select a receipe for the dish you want to cook. Make sure it fits the theme or you will lose the "
    "battle.\nIt "
    "is also a good idea to choose something which fits the taste of the judges.";
// Attached to the first judge's label; the score labels carry each judge's own calculation
// instead.
inline constexpr const char* CalculationTooltip =
    "The stats mod compares your stats to the cpu stats. Precision, Sense, Taste and Idea are weighted more "
    "than "
    "other stats.\nCombination is how well the ingredients on the dish fit together.\nOnly the quality "
    "research "
    "counts for the research multi.\nThe weight multi checks if the dish has a good portion to feed someone. "
    "It "
    "should be neither too light, nor too heavy.";
// SettleChallenger puts this in front of a text that begins with a line break, so it needs none at
// its end.
inline constexpr const char* ThemeNotice =
    "Your dish didn't fit the theme so you lost by default with 0 points. \nPlease use ingredients which fit "
    "the "
    "theme for your dish the next time.";
// Completes a sentence ending in "received ", which is why it starts in lower case and brings its
// own full stop.
inline constexpr const char* NoSecret =
    "no secret. Your puplil has already gained the maximum amount of secrets.";
// Shown when the player's dish contains mandragora outside Hell. The quoted title should stay in
// step with Title::KillerCook, which is awarded right after the message.
inline constexpr const char* JudgesDied =
    "The mandragora in your dish killed the judges!\nThis resulted into a loss by default and you received "
    "the "
    "title 'Killer Cook'.";

}  // namespace UiBattleTexts

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "model/cooking/Themes.h"

class Area;
class Cook;
class Judge;
class Recipe;

// One cooking duel of the player's cook against a computer cook: the owner of an area (an area duel) or
// a challenger (a challenger duel). The battle screen advances it in 50 ms steps; both cooks work
// through preparation, cooking and presentation (the duel side of Cook) and may act against each
// other; at the end the three judges score both dishes. The screenless duel uses Start and the judges
// only. Not saved.
class CookingBattle {
public:
    std::vector<std::shared_ptr<Judge>> judges;  // the panel of three
    Themes Theme = Themes::Fish;                 // None accepts every dish
    std::shared_ptr<Cook> Player;
    std::shared_ptr<Cook> CPU;
    std::shared_ptr<Area> BattleArea;  // the area the duel is fought for
    CDouble TotalTimeMs = 1;           // the duel's length, ms
    CDouble TimeMs = 0;                // time elapsed, ms
    bool PlayerGaveUp = false;         // set by the battle screen's give-up

    // An empty duel: no judges, theme Fish, a new cook on each side, a new area, 1 ms long.
    CookingBattle();

    // Sets up a duel of `time` ms for `area` and `player`. With a `challenger` it is a challenger duel:
    // the challenger is the computer cook and the theme its ChallengerBattleTheme; its dish becomes a
    // copy (through the record) of the best of `recipes` without Mandragora of that theme, or, when none
    // has it, of the first of `recipes` with the theme None (an empty dish when `recipes` is empty).
    // Without one the area's owner is the computer cook (a new nameless cook when the area has none)
    // and the area's theme the theme. Draws the judges either way.
    void Start(std::shared_ptr<Area> area, std::shared_ptr<Cook> player, const CDouble& time,
               std::shared_ptr<Cook> challenger, const std::vector<std::shared_ptr<Recipe>>& recipes);
    // One step of `ms` (the battle screen passes 50, and 0 to refresh the bars after a choice of dish).
    // Once the time is used up the next step only ends the duel, so the duel ends one step after its
    // time. Otherwise the step moves each unfinished cook's stages and actions on; the computer cook,
    // and the player while the AutoBattle setting is on, start an action whenever their cooldown has run
    // out.
    void UpdateDuration(const CDouble& ms);
    // Both cooks have finished.
    bool IsFinished() const;
    // Marks both cooks finished.
    void EndBattle();
    // The theme is None or the recipe's main theme; FitsSecondaryTheme the same with the recipe's
    // secondary theme, whether or not secondary themes are unlocked.
    bool FitsTheme(const Recipe& recipe) const;
    bool FitsSecondaryTheme(const Recipe& recipe) const;
    // The elapsed share of the duel, 0 to 1, and it as a whole percent ("37%").
    float Progress() const;
    std::string PercentText() const;

    // --- helpers the duel rules share ---
    // Whether one of the recipe's ingredients is a Mandragora.
    static bool HasMandragora(const Recipe& recipe);
    // A new list of `recipes` ordered by Recipe::TotalQuality from highest to lowest, equal qualities
    // keeping their order; with `withoutMandragora` the recipes holding one are left out.
    static std::vector<std::shared_ptr<Recipe>> ByQuality(const std::vector<std::shared_ptr<Recipe>>& recipes,
                                                          bool withoutMandragora);
    // Whether the cook's name holds `lowerCasePart` (written in lower case) in any letter case.
    static bool NameHolds(const Cook& cook, const std::string& lowerCasePart);
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"

class Cook;
class CookingBattle;

// One of the three judges of a cooking duel, live or screenless. A judge has random taste preferences,
// scores both finished dishes and keeps a breakdown of each score for the battle screen's tooltips. The
// caller sums the three judges' scores and decides the duel. Judges are not saved.
class Judge {
public:
    std::string Name;
    // Taste preferences, whole numbers from -100 to 99: negative dislikes, positive likes.
    CDouble Sweet = 0;
    CDouble Spicy = 0;
    CDouble Salty = 0;
    CDouble Sour = 0;
    // Emphasis on presentation, ingredient pairing and ingredient quality, whole numbers from 20 to 99.
    CDouble Looks = 0;
    CDouble Combination = 0;
    CDouble Quality = 0;
    // The scores of the last SetScoreAfterBattle; 0 until scored.
    CDouble ScorePlayerDish = 0;
    CDouble ScoreCPUDish = 0;
    // The breakdown texts of the two scores; empty until scored, and kept as they were for a side whose
    // dish had no presentation.
    std::string ScoreInfoPlayer;
    std::string ScoreInfoCPU;

    // A panel of three new judges. Each draws, in this order, a name (Names::RandomName), the four
    // tastes (-100 to 99) and the three emphases (20 to 99): eight draws per judge.
    static std::vector<std::shared_ptr<Judge>> GetRandom3();

    // The preferences, one line each: the tastes below -30 ("Doesn't like ..."), those above 30
    // ("Likes ..."), then each emphasis above 50; "Doesn't have any preferences." without any line.
    std::string Description() const;

    // The score of `cook`'s CookingDish against `opponent` in `battle`, written with its breakdown into
    // ScoreInfoPlayer (`isPlayer`) or ScoreInfoCPU. The dish's ingredients first take the pairing lists
    // of the player's owned ingredients of their type (the running game's stock). A dish without
    // presentation (no presentation level or no ingredients) scores 0 and writes no breakdown; one that
    // fits the duel theme only by its secondary theme scores half, one that fits neither 0.
    CDouble GetScore(const CookingBattle& battle, Cook& cook, const Cook& opponent, bool isPlayer);
    // Scores both dishes of the finished duel. A computer cook whose name holds "john doe" in any letter
    // case gets three quarters of its score.
    void SetScoreAfterBattle(const CookingBattle& battle);
};

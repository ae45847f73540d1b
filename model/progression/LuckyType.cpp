/*
 * Turns a lucky draw prize into its name, or into its number when no enumerator matches. LuckyDraw
 * uses it for its own ToString and for the debug log of a draw, while the player's message comes
 * from LuckyDraw::DrawText.
 */
#include "model/progression/LuckyType.h"

std::string ToString(LuckyType value) {
    switch (value) {
        case LuckyType::None:
            return "None";
        case LuckyType::FairyToken:
            return "FairyToken";
        case LuckyType::Medal1:
            return "Medal1";
        case LuckyType::GPMedal2:
            return "GPMedal2";
        case LuckyType::GPMedal5:
            return "GPMedal5";
        case LuckyType::Medal10:
            return "Medal10";
        case LuckyType::GPMedal25:
            return "GPMedal25";
        case LuckyType::Medal50:
            return "Medal50";
        case LuckyType::GPMedal100:
            return "GPMedal100";
        case LuckyType::GPMedal250:
            return "GPMedal250";
        case LuckyType::ResearchPotion:
            return "ResearchPotion";
        case LuckyType::TrainingPotion:
            return "TrainingPotion";
        case LuckyType::Money1:
            return "Money1";
        case LuckyType::Money3:
            return "Money3";
        case LuckyType::Money8:
            return "Money8";
    }
    // Kept outside the switch rather than as a default, so compilers can warn about an enumerator
    // without a case.
    return std::to_string(static_cast<int>(value));
}

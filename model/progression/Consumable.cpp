/*
 * Converts a shop item to its identifier as text through a switch, with a numeric fallback after
 * it. An enumerator added to the header needs its own case here, or it comes out as a number.
 */
#include "model/progression/Consumable.h"

std::string ToString(Consumable value) {
    // Without a default label, a compiler that checks enum switches can warn about an enumerator
    // that has no case.
    switch (value) {
        case Consumable::None:
            return "None";
        // Digits in a name are not the value: this one has value 1 but gives "CookingMedals25".
        case Consumable::CookingMedals25:
            return "CookingMedals25";
        case Consumable::CookingMedals50:
            return "CookingMedals50";
        case Consumable::CookingMedals100:
            return "CookingMedals100";
        case Consumable::CookingMedals250:
            return "CookingMedals250";
        case Consumable::CookingMedals500:
            return "CookingMedals500";
        case Consumable::ResearchPotion:
            return "ResearchPotion";
        case Consumable::TrainingPotion:
            return "TrainingPotion";
        case Consumable::LuckyDraw:
            return "LuckyDraw";
        case Consumable::LuckyDraw10:
            return "LuckyDraw10";
        case Consumable::LuckyDraw50:
            return "LuckyDraw50";
        case Consumable::TokenCheap:
            return "TokenCheap";
        case Consumable::Token:
            return "Token";
        case Consumable::Token3:
            return "Token3";
        case Consumable::DailyPack15:
            return "DailyPack15";
        case Consumable::DailyPack30:
            return "DailyPack30";
        case Consumable::ResearchPotion10:
            return "ResearchPotion10";
        case Consumable::TrainingPotion10:
            return "TrainingPotion10";
        case Consumable::StarterPack:
            return "StarterPack";
        case Consumable::InstantBattle:
            return "InstantBattle";
        case Consumable::FeedAll:
            return "FeedAll";
    }
    // A scoped enum does not convert to int by itself, hence the cast; 21, one past FeedAll, gives
    // "21".
    return std::to_string(static_cast<int>(value));
}

#pragma once

#include <array>
#include <string>

// The items of the fairy-dust shop. StarterPack is not sold for fairy dust.
enum class Consumable : int {
    None = 0,
    CookingMedals25 = 1,
    CookingMedals50 = 2,
    CookingMedals100 = 3,
    CookingMedals250 = 4,
    CookingMedals500 = 5,
    ResearchPotion = 6,
    TrainingPotion = 7,
    LuckyDraw = 8,
    LuckyDraw10 = 9,
    LuckyDraw50 = 10,
    TokenCheap = 11,
    Token = 12,
    Token3 = 13,
    DailyPack15 = 14,
    DailyPack30 = 15,
    ResearchPotion10 = 16,
    TrainingPotion10 = 17,
    StarterPack = 18,
    InstantBattle = 19,
    FeedAll = 20,
};

// Every value in value order.
inline constexpr std::array<Consumable, 21> AllConsumable = {
    Consumable::None,
    Consumable::CookingMedals25,
    Consumable::CookingMedals50,
    Consumable::CookingMedals100,
    Consumable::CookingMedals250,
    Consumable::CookingMedals500,
    Consumable::ResearchPotion,
    Consumable::TrainingPotion,
    Consumable::LuckyDraw,
    Consumable::LuckyDraw10,
    Consumable::LuckyDraw50,
    Consumable::TokenCheap,
    Consumable::Token,
    Consumable::Token3,
    Consumable::DailyPack15,
    Consumable::DailyPack30,
    Consumable::ResearchPotion10,
    Consumable::TrainingPotion10,
    Consumable::StarterPack,
    Consumable::InstantBattle,
    Consumable::FeedAll,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Consumable value);

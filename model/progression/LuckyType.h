#pragma once

#include <array>
#include <string>

// The prizes of a lucky draw; the number in a name is the count of cooking medals or the money factor.
enum class LuckyType : int {
    None = 0,
    FairyToken = 1,
    Medal1 = 2,
    GPMedal2 = 3,
    GPMedal5 = 4,
    Medal10 = 5,
    GPMedal25 = 6,
    Medal50 = 7,
    GPMedal100 = 8,
    GPMedal250 = 9,
    ResearchPotion = 10,
    TrainingPotion = 11,
    Money1 = 12,
    Money3 = 13,
    Money8 = 14,
};

// Every value in value order.
inline constexpr std::array<LuckyType, 15> AllLuckyType = {
    LuckyType::None,       LuckyType::FairyToken, LuckyType::Medal1,         LuckyType::GPMedal2,
    LuckyType::GPMedal5,   LuckyType::Medal10,    LuckyType::GPMedal25,      LuckyType::Medal50,
    LuckyType::GPMedal100, LuckyType::GPMedal250, LuckyType::ResearchPotion, LuckyType::TrainingPotion,
    LuckyType::Money1,     LuckyType::Money3,     LuckyType::Money8,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(LuckyType value);

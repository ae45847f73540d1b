#pragma once

#include <array>
#include <string>

// The player's seven stats, in the order of every stat list (trainings, buildings, master bonuses).
enum class Trainings : int {
    Speed = 0,
    Precision = 1,
    Sense = 2,
    Instinct = 3,
    Taste = 4,
    Intelligence = 5,
    Idea = 6,
};

// Every value in value order.
inline constexpr std::array<Trainings, 7> AllTrainings = {
    Trainings::Speed, Trainings::Precision,    Trainings::Sense, Trainings::Instinct,
    Trainings::Taste, Trainings::Intelligence, Trainings::Idea,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Trainings value);

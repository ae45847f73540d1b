#pragma once

#include <array>
#include <string>

// The ten tutorial goals, in the order the player meets them.
enum class Goals : int {
    Explore = 0,
    FirstRestaurant = 1,
    MakeDish = 2,
    AddDish = 3,
    HireStaff = 4,
    SecondRestaurant = 5,
    Research = 6,
    Retirement = 7,
    Feed = 8,
    Upgrade = 9,
};

// Every value in value order.
inline constexpr std::array<Goals, 10> AllGoals = {
    Goals::Explore,          Goals::FirstRestaurant, Goals::MakeDish,   Goals::AddDish, Goals::HireStaff,
    Goals::SecondRestaurant, Goals::Research,        Goals::Retirement, Goals::Feed,    Goals::Upgrade,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Goals value);

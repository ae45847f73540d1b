#pragma once

#include <array>
#include <string>

// A cook's sex: chooses the name list, the pronoun of the training log and the avatar's pictures.
enum class Gender : int {
    Male = 0,
    Female = 1,
};

// Every value in value order.
inline constexpr std::array<Gender, 2> AllGender = {
    Gender::Male,
    Gender::Female,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Gender value);

#pragma once

#include <string>
#include <vector>

// The fixed name lists and sayings, with random pickers drawing from the shared generator. Staff keep a
// position in these lists (NameIndex) in their records, so the lists never change while the game runs.
class Names {
public:
    Names() = delete;

    // 206 male names: first name and surname, the last six nicknames.
    static const std::vector<std::string> Males;
    // 205 female names: first name and surname, the last five nicknames.
    static const std::vector<std::string> Females;
    // 63 sayings for the idle view.
    static const std::vector<std::string> MotivationalText;

    // One entry of the male and female lists taken together, each entry with equal chance.
    static std::string RandomName();
    // One entry of Males, each with equal chance.
    static std::string RandomMaleName();
    // One entry of Females, each with equal chance.
    static std::string RandomFemaleName();
    // One entry of MotivationalText, each with equal chance.
    static std::string RandomMotivation();
};

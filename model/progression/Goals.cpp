/*
 * Turns a tutorial goal into its name, or into its number when no enumerator matches. Goal::Name
 * splits this text before each capital letter, so the spelling here decides the words of the
 * goal's name.
 */
#include "model/progression/Goals.h"

std::string ToString(Goals value) {
    switch (value) {
        case Goals::Explore:
            return "Explore";
        case Goals::FirstRestaurant:
            return "FirstRestaurant";
        case Goals::MakeDish:
            return "MakeDish";
        case Goals::AddDish:
            return "AddDish";
        case Goals::HireStaff:
            return "HireStaff";
        case Goals::SecondRestaurant:
            return "SecondRestaurant";
        case Goals::Research:
            return "Research";
        case Goals::Retirement:
            return "Retirement";
        case Goals::Feed:
            return "Feed";
        case Goals::Upgrade:
            return "Upgrade";
    }
    // A goal value of 12, for instance, gives "12".
    return std::to_string(static_cast<int>(value));
}

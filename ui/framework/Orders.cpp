/*
 * Turns a recipe sort order into text by a switch with one case per enumerator.
 */
#include "ui/framework/Orders.h"

std::string ToString(Orders value) {
    switch (value) {
        case Orders::Name:
            return "Name";
        case Orders::Quality:
            return "Quality";
        case Orders::MenuCount:
            return "MenuCount";
        case Orders::Sales:
            return "Sales";
        case Orders::Turnover:
            return "Turnover";
        case Orders::ResearchLevels:
            return "ResearchLevels";
        case Orders::Combination:
            return "Combination";
        case Orders::Rating:
            return "Rating";
        case Orders::PrepTime:
            return "PrepTime";
    }
    // Reached only when no case returned, as for a value cast from 9, which gives "9"; a new
    // enumerator needs its own case.
    return std::to_string(static_cast<int>(value));
}

/*
 * Turns a title into its enumerator's name as text, for example Title::DustMaster into
 * "DustMaster". The strings are written out by hand, so a renamed or added title needs its case
 * changed here too.
 */
#include "core/Title.h"

std::string ToString(Title value) {
    switch (value) {
        case Title::NewbieCook:
            return "NewbieCook";
        case Title::NewbieCollector:
            return "NewbieCollector";
        case Title::DustCollector:
            return "DustCollector";
        case Title::DustMaster:
            return "DustMaster";
        case Title::DustChampion:
            return "DustChampion";
        case Title::FairyKing:
            return "FairyKing";
        case Title::GodOfFairies:
            return "GodOfFairies";
        case Title::RestaurantOwner:
            return "RestaurantOwner";
        case Title::Researcher:
            return "Researcher";
        case Title::FamousCook:
            return "FamousCook";
        case Title::PatientCook:
            return "PatientCook";
        case Title::RichCook:
            return "RichCook";
        case Title::PowerfulCook:
            return "PowerfulCook";
        case Title::WiseCook:
            return "WiseCook";
        case Title::FairyLover:
            return "FairyLover";
        case Title::KillerCook:
            return "KillerCook";
    }
    // Reached only when no case matched, since each case returns: an integer 16 cast to Title
    // comes out as "16", so an unknown number stays readable.
    return std::to_string(static_cast<int>(value));
}

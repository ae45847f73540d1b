/*
 * Maps each skill to its fixed name. The switch has no default case, so a value cast from an
 * unknown integer drops through to the number's text.
 */
#include "model/progression/FairySkill.h"

std::string ToString(FairySkill value) {
    switch (value) {
        case FairySkill::None:
            return "None";
        case FairySkill::Training:
            return "Training";
        case FairySkill::Research:
            return "Research";
        case FairySkill::Battle:
            return "Battle";
        case FairySkill::Pupil:
            return "Pupil";
        case FairySkill::Mascot:
            return "Mascot";
        case FairySkill::Secret:
            return "Secret";
        case FairySkill::Defender:
            return "Defender";
        case FairySkill::Combination:
            return "Combination";
        case FairySkill::Magic:
            return "Magic";
        case FairySkill::Medals:
            return "Medals";
    }
    // A value of 11, for example, yields "11" instead of an empty text.
    return std::to_string(static_cast<int>(value));
}

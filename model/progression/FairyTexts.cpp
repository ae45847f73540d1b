// The fairies' skill texts, as the magic screen shows them.

#include <string>

#include "model/progression/Fairy.h"

// Describes the skill asked for, whether or not the fairy holds it, so a choice of new skills can
// be shown with the strength they would have. The figures follow Magic and are worked out anew on
// each call.
std::string Fairy::SkillDescription(FairySkill skill) const {
    // SkillBoost has already applied the skill's own share, so the cases below insert the number
    // without scaling it again. It is computed for the skills with fixed texts too, which leave it
    // unused.
    const std::string boost = SkillBoost(skill).ToGuiText(false);
    switch (skill) {
        case FairySkill::None:
            return "This skill is not unlocked yet.";
        case FairySkill::Training:
            return "This skill boosts your training speed by " + boost + "%";
        case FairySkill::Research:
            return "This skill boosts your research speed by " + boost + "%";
        case FairySkill::Battle:
            return "This skill will increase the points you gain in cooking battles by " + boost + "%";
        case FairySkill::Pupil:
            return "This skill will increase the multipliers your pupil will gain by " + boost + "%";
        case FairySkill::Mascot:
            // For a fairy that holds the skill this is the percentage MascotBoost gives after
            // SetMascotMulti: a skill boost of 43.3 makes a factor of 1.433, which reads back as
            // 43.3.
            return "This skill will increase sell prices in the restaurant to set it as a mascot by " +
                   boost +
                   "% without decreasing the sell speed.\nThis will also make it possible to meditade at "
                   "half "
                   "speed while being a mascot.";
        case FairySkill::Secret:
            // The formula is spelled out instead of a figure because this gain depends on the
            // evolution tier, not on magic. Feed computes it the same way: tier 2 gives 2 + 2 x 2
            // = 6.
            return "This skill will increase your total secrets by 2 + 2 * evolutions for each feeding.";
        case FairySkill::Defender:
            // Fixed text: this effect has no percentage, so magic does not alter it.
            return "This skill will automatically defend all incoming manipulation, taunts and demotivation "
                   "attacks in cooking battles. (unique)";
        case FairySkill::Combination:
            return "This skill will increase the effect of combinations in your dishes by " + boost + "%";
        case FairySkill::Magic:
            return "This skill will increase the magic gain of all your creatures by " + boost + "%";
        case FairySkill::Medals:
            return "This skill will give you one cooking medal after feeding (unique).";
    }
    // Reached only by a value without a case. A new skill needs a case here and in
    // BaseSkillDescription, or its text stays empty.
    return "";
}

// Reads none of the fairy's fields, so the text for a skill is the same for every fairy at any
// strength. Use SkillDescription where the current percentage is wanted.
std::string Fairy::BaseSkillDescription(FairySkill skill) const {
    switch (skill) {
        case FairySkill::None:
            // Same wording as in SkillDescription, so an empty slot reads alike in both texts.
            return "This skill is not unlocked yet.";
        case FairySkill::Training:
            return "This fairy has a skill to boost your training speed by a percentage depending on its "
                   "magic.";
        case FairySkill::Research:
            return "This fairy has a skill to boost your research speed by a percentage depending on its "
                   "magic.";
        case FairySkill::Battle:
            return "This fairy has a skill which increases the points you receive in Cooking Duels by a "
                   "percentage depending on its magic.";
        case FairySkill::Pupil:
            return "This fairy has a skill to increase the multipliers your Pupil will receive after you "
                   "retire "
                   "by a percentage depending on its magic.";
        case FairySkill::Mascot:
            return "Her skill will boost the sell speed in the restaurant it is set as a mascot by a "
                   "percentage "
                   "depending on its magic. It will also enable meditation as a mascot.";
        case FairySkill::Secret:
            return "Its skill will increase the secrets of the dishes you feed her by one.";
        case FairySkill::Defender:
            return "Its skill will automatically defend all incoming manipulation, taunts and demotivation "
                   "attacks in cooking battles (unique).";
        case FairySkill::Combination:
            return "Its skill will increase the effect of combinations in your dishes by a percentage "
                   "depending "
                   "on its magic.";
        case FairySkill::Magic:
            return "Its skill will increase the magic gain of all your creatures by a percentage depending "
                   "on its "
                   "magic.";
        case FairySkill::Medals:
            return "Its skill will give you one cooking medal after feeding (unique).";
    }
    return "";
}

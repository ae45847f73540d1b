/*
 * Converts a fairy to and from its saved record and derives its strength, progress figures, texts
 * and picture path. Strength runs from Magic through Boost and SkillBoost into SetMascotMulti,
 * which stores a factor that MascotBoost reads later, so it must run again after magic or skills
 * change. The progress methods only read the counters that UpdateDuration advances. Initial builds
 * the starting set, and CheckIfAllFairies uses it to fill gaps in a list.
 */
#include "model/progression/Fairy.h"

#include <cmath>

#include "core/Conv.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"

namespace {

// What differs between the starting fairies; Initial gives the remaining values alike to each.
struct InitialFairy {
    const char* name;
    FairyType type;
    FairySkill skill;
};

// The ten fairies in the order of the fairy list.
constexpr InitialFairy kInitialFairies[] = {
    {"Fire Fairy", FairyType::Fire, FairySkill::Battle},
    {"Water Fairy", FairyType::Water, FairySkill::Research},
    {"Wood Fairy", FairyType::Wood, FairySkill::Mascot},
    {"Light Fairy", FairyType::Light, FairySkill::Pupil},
    {"Dark Fairy", FairyType::Dark, FairySkill::Training},
    {"Dark Cat", FairyType::Cat, FairySkill::Secret},
    {"Golden Dragon", FairyType::Dragon, FairySkill::Medals},
    {"Red Mushroom", FairyType::Mushroom, FairySkill::Magic},
    {"Green Plant", FairyType::Plant, FairySkill::Combination},
    {"Blue Robo", FairyType::Robo, FairySkill::Defender},
};

}  // namespace

// Deserialize is virtual, but a call from this constructor runs Fairy's own version even while a
// derived object is being built.
Fairy::Fairy(std::string_view base64String) {
    Deserialize(base64String);
}

// The values carry no field names, so their order here must match the order of reads in
// Deserialize. MascotMulti and the time limits are left out, and a loaded fairy starts with their
// defaults.
std::string Fairy::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Fairy", {Name, Type, MagicGrowth, Skill1, Skill2, Skill3, Level, Magic, Experience,
                  CurrentMeditationTime, IsMeditating, FeedCoolDown, IsUnlocked, MascotInArea, WantedDish,
                  WantedIngredient, EvolutionOld, Evolution});
}

void Fairy::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Fairy");
    // As the fairy card's name field takes a typed name.
    Name = Utf8::Cleaned(Conv::PartToRecord(parts), MaxNameLength, ";:&");
    Type = Conv::PartToEnum<FairyType>(parts);
    MagicGrowth = Conv::PartToCDouble(parts);
    Skill1 = Conv::PartToEnum<FairySkill>(parts);
    Skill2 = Conv::PartToEnum<FairySkill>(parts);
    Skill3 = Conv::PartToEnum<FairySkill>(parts);
    Level = Conv::PartToCDouble(parts);
    Magic = Conv::PartToCDouble(parts);
    Experience = Conv::PartToCDouble(parts);
    CurrentMeditationTime = Conv::PartToCDouble(parts);
    IsMeditating = Conv::PartToBool(parts);
    FeedCoolDown = Conv::PartToCDouble(parts);
    IsUnlocked = Conv::PartToBool(parts);
    MascotInArea = Conv::PartToInt(parts);
    WantedDish = Conv::PartToEnum<Themes>(parts);
    WantedIngredient = Conv::PartToEnum<Ingredients>(parts);
    EvolutionOld = Conv::PartToCDouble(parts);
    Evolution = Conv::PartToCDouble(parts);

    // Records written before wishes existed hold no wish.
    if (WantedDish == Themes::None) WantedDish = Themes::Rice;
    // The earlier evolution scheme had one evolved tier; it matches tier 2 of the current scheme.
    if (EvolutionOld > 0) {
        // Clearing the old tier stops the migration from running again: once saved as 0, a later
        // load keeps a tier evolved beyond 2 instead of setting it back.
        EvolutionOld = 0;
        Evolution = 2;
    }
}

std::string Fairy::ToString() const {
    // The leading :: is needed because the member ToString hides the free function for the kind.
    return ::ToString(Type) + ", Level " + Level.ToGuiText(true) + ", Growth: " + MagicGrowth.ToGuiText(true);
}

CDouble Fairy::Boost() const {
    const double magic = Magic.Value();
    // Zero and negative magic leave here, so the logarithm below only gets positive values. The
    // two formulas meet at the limit: 483 gives about 4.83 by either.
    if (magic < 483) return Magic / 100;
    if (magic > 1e12) return std::pow(magic, 0.2);
    return std::log(magic) / std::log(1.1) - 60;
}

// With 10000 magic Boost is about 36.6, so Magic gets 18.3, Combination 9.2, Mascot 43.3 and the
// others 36.6.
CDouble Fairy::SkillBoost(FairySkill skill) const {
    switch (skill) {
        case FairySkill::Magic:
            return Boost() / 2;
        case FairySkill::Combination:
            return Boost() / 4;
        case FairySkill::Mascot:
            return Boost() / 2 + 25;
        default:
            return Boost();
    }
}

// Level 10 with a growth of 5 gives (1 + 1) x 5 = 10 magic per cycle.
CDouble Fairy::TotalMagicGrowth() const {
    return (CDouble(1) + CDouble(0.1) * Level) * MagicGrowth;
}

// Asking for None is true while a slot is still empty.
bool Fairy::HasSkill(FairySkill skill) const {
    return Skill1 == skill || Skill2 == skill || Skill3 == skill;
}

// The result is a snapshot that does not follow Magic by itself. At 0 magic the skill gives (25 +
// 100) / 100 = 1.25, the same as without it.
void Fairy::SetMascotMulti() {
    MascotMulti = HasSkill(FairySkill::Mascot) ? (SkillBoost(FairySkill::Mascot) + 100) / 100 : CDouble(1.25);
}

// SetMascotMulti must have run first: the initial factor of 0 would read as -100 percent, while
// 1.25 reads as 25.
CDouble Fairy::MascotBoost() const {
    return (MascotMulti - 1) * 100;
}

float Fairy::ProgressMeditation() const {
    // With 740 of 2000 ms done this is 1 - 1260 / 2000 = 0.37. UpdateDuration shortens the total
    // for evolved fairies, so the share is measured against the current cycle length.
    return (CDouble(1) - (TotalMeditationTimeMs - CurrentMeditationTime) / TotalMeditationTimeMs).ToFloat();
}

std::string Fairy::PercentTextMeditation() const {
    return std::to_string(CDouble(ProgressMeditation() * 100.0f).ToInt()) + "%";
}

// 21 hours stored of 24 give 1 - 3 / 24 = 0.875, the highest share at which the fairy can still be
// fed.
float Fairy::ProgressHunger() const {
    return (CDouble(1) - (TotalHungerTime - FeedCoolDown) / TotalHungerTime).ToFloat();
}

std::string Fairy::PercentTextHunger() const {
    return NumberText::FixedFromFloat(ProgressHunger() * 100.0f, 2) + "%";
}

float Fairy::ProgressLevel() const {
    const CDouble toNext = ExpToNextLevel();
    // A level of 0 has no step to measure; the screens show it empty rather than fail every frame.
    if (toNext.Value() == 0) return 0;
    // At level 3 a step takes 3000 experience, so 750 gathered gives 1 - 2250 / 3000 = 0.25.
    return (CDouble(1) - (toNext - Experience) / toNext).ToFloat();
}

std::string Fairy::PercentTextLevel() const {
    return std::to_string(CDouble(ProgressLevel() * 100.0f).ToInt()) + "%";
}

// Sums the steps already completed: level 4 gives 4 x (4000 - 1000) / 2 = 6000, which is 1000 +
// 2000 + 3000. FinishCycles solves this same sum for the level, so the two must change together.
CDouble Fairy::TotalExpUsed() const {
    return Level * (ExpToNextLevel() - ExpLevel1) / 2;
}

std::string Fairy::ImagePath() const {
    // Tiers 0 and 1 share the first picture, 2 and 3 the second, and 4 upwards the third.
    const int tier = Evolution >= CDouble(4) ? 3 : Evolution >= CDouble(2) ? 2 : 1;
    // Stays null when no case matches, which the check after the switch relies on.
    const char* look = nullptr;
    switch (Type) {
        case FairyType::Fire:
            look = "fairy_fire";
            break;
        case FairyType::Water:
            look = "fairy_water";
            break;
        case FairyType::Wood:
            look = "fairy_wood";
            break;
        case FairyType::Light:
            look = "fairy_light";
            break;
        case FairyType::Dark:
            look = "fairy_dark";
            break;
        case FairyType::Cat:
            look = "cat_black";
            break;
        case FairyType::Dragon:
            look = "dragon_light";
            break;
        case FairyType::Plant:
            look = "plant";
            break;
        case FairyType::Robo:
            look = "robo";
            break;
        case FairyType::Mushroom:
            look = "mushroom_red";
            break;
    }
    // A kind outside the enumeration (a damaged record) names no picture; the screens draw a placeholder.
    if (!look) return "Images/Fairies/fairy_" + ::ToString(Type) + std::to_string(tier);
    return std::string("Images/Fairies/") + look + std::to_string(tier);
}

SpritePtr Fairy::ImageSprite() const {
    return Resources::LoadSprite(ImagePath());
}

std::vector<std::shared_ptr<Fairy>> Fairy::Initial() {
    std::vector<std::shared_ptr<Fairy>> fairies;
    for (const InitialFairy& entry : kInitialFairies) {
        auto fairy = std::make_shared<Fairy>();
        fairy->Name = entry.name;
        fairy->Type = entry.type;
        fairy->Skill1 = entry.skill;
        // Growth and level default to 0, which would yield no magic and a level step of no length,
        // so both are set here. The lock and the two later skill slots keep their defaults.
        fairy->MagicGrowth = 1;
        fairy->Level = 1;
        fairies.push_back(fairy);
    }
    return fairies;
}

// Matches by kind because the player can change the name. Null entries and duplicates stay in the
// list, and an empty list comes back with the full starting set.
std::vector<std::shared_ptr<Fairy>> Fairy::CheckIfAllFairies(std::vector<std::shared_ptr<Fairy>> fairies) {
    for (const auto& candidate : Initial()) {
        bool present = false;
        for (const auto& fairy : fairies) {
            if (fairy && fairy->Type == candidate->Type) {
                present = true;
                break;
            }
        }
        if (!present) fairies.push_back(candidate);
    }
    return fairies;
}

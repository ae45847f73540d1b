/*
 * Keeps an avatar's look as one zero-based index per part and turns the indices into picture
 * names. Index is the shared way from a part type to its field and limit; SetMin, SetMax, Prev and
 * Next work through it and call CheckValues before returning, which brings all the indices back
 * into range. The record holds the indices but not Sex, and reading it does not clamp them. The
 * Image methods choose the naming scheme by Sex.
 */
#include "model/progression/Avatar.h"

#include <algorithm>
#include <cstdint>

#include "core/Check.h"
#include "core/Conv.h"
#include "engine/Random.h"

Avatar::Avatar(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Avatar::Serialize() {
    return Conv::CreateSeriazableB64String("Avatar",
                                           {Hair, Face, Top, Bottom, SocksGlasses, Shoes, HairColor});
}

void Avatar::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Avatar");
    // The fields are read in the order Serialize writes them, with HairColor last. Values out of
    // range stay until CheckValues runs.
    Hair = Conv::PartToInt(parts);
    Face = Conv::PartToInt(parts);
    Top = Conv::PartToInt(parts);
    Bottom = Conv::PartToInt(parts);
    SocksGlasses = Conv::PartToInt(parts);
    Shoes = Conv::PartToInt(parts);
    HairColor = Conv::PartToInt(parts);
}

void Avatar::CheckValues() {
    // With a limit of 10 an index of 12 becomes 9 and one of -3 becomes 0.
    auto clamp = [](int32_t& index, const CDouble& max) { index = Check::MinMax(index, 0, max.ToInt() - 1); };
    clamp(Hair, MaxHair);
    clamp(HairColor, MaxHairColor);
    clamp(Face, MaxFace);
    clamp(Top, MaxTop);
    clamp(Bottom, MaxBottom);
    clamp(SocksGlasses, MaxSocksGlasses);
    clamp(Shoes, MaxShoes);
}

int32_t* Avatar::Index(PartType type, CDouble& max) {
    switch (type) {
        case PartType::Hair:
            max = MaxHair;
            return &Hair;
        case PartType::HairColor:
            max = MaxHairColor;
            return &HairColor;
        case PartType::Top:
            max = MaxTop;
            return &Top;
        case PartType::Bottom:
            max = MaxBottom;
            return &Bottom;
        case PartType::Shoes:
            max = MaxShoes;
            return &Shoes;
        case PartType::SocksGlasses:
            max = MaxSocksGlasses;
            return &SocksGlasses;
        case PartType::Face:
            max = MaxFace;
            return &Face;
    }
    return nullptr;
}

void Avatar::SetMin(PartType type) {
    CDouble max;
    if (int32_t* index = Index(type, max)) *index = 0;
    CheckValues();
}

void Avatar::SetMax(PartType type) {
    CDouble max;
    if (int32_t* index = Index(type, max)) *index = max.ToInt() - 1;
    CheckValues();
}

bool Avatar::Prev(PartType type) {
    CDouble max;
    int32_t* index = Index(type, max);
    if (index == nullptr) {
        CheckValues();
        return false;
    }
    // Indices read from a record are unclamped, so step in 64 bits.
    const int64_t lowered = int64_t{*index} - 1;
    // From 0 the step gives -1 and reports true, yet CheckValues puts the index back to 0: the
    // method itself does not jump to the other end.
    const bool wrapped = lowered < 0;
    *index = static_cast<int32_t>(std::max<int64_t>(lowered, INT32_MIN));
    CheckValues();
    return wrapped;
}

bool Avatar::Next(PartType type) {
    CDouble max;
    int32_t* index = Index(type, max);
    if (index == nullptr) {
        CheckValues();
        return false;
    }
    const int64_t raised = int64_t{*index} + 1;
    // With a limit of 10 a step from 9 gives 10 and reports true, while the index stays at 9.
    const bool wrapped = raised == max.ToInt();
    *index = static_cast<int32_t>(std::min<int64_t>(raised, INT32_MAX));
    CheckValues();
    return wrapped;
}

void Avatar::Randomize() {
    // Nine options each: the last option (and the eleventh of top and bottom) is never chosen.
    for (PartType type : AllPartType) {
        // Index needs this as an output, but the draw does not use it. Each entry of AllPartType
        // must have a case in Index, as the result is written through at once.
        CDouble max;
        *Index(type, max) = Random::Range(0, 9);
    }
}

namespace {
// Picture numbers; 64 bits because an unclamped index from a record may sit at the int limit.
std::string Num(int64_t value) {
    return std::to_string(value);
}
}  // namespace

// Hair 0 with HairColor 2 gives "Female/1 hair_1_3" or "Male/Hair_front1_3", since these names
// count from 1.
std::string Avatar::ImageHair() const {
    if (Sex == Gender::Female)
        return "Female/1 hair_" + Num(int64_t{Hair} + 1) + "_" + Num(int64_t{HairColor} + 1);
    return "Male/Hair_front" + Num(int64_t{Hair} + 1) + "_" + Num(int64_t{HairColor} + 1);
}

std::string Avatar::ImageFace() const {
    if (Sex == Gender::Female) return "Female/4 face_" + Num(int64_t{Face} + 1);
    return "Male/face" + Num(int64_t{Face} + 1);
}

// Tops count from 0, so the index is used as it is: Top 0 gives "Female/5 clothes_0_1".
std::string Avatar::ImageTop() const {
    if (Sex == Gender::Female) return "Female/5 clothes_" + Num(Top) + "_1";
    return "Male/Top" + Num(Top);
}

// Shares the Top index, so the arm picture changes together with the top.
std::string Avatar::ImageTopArm() const {
    if (Sex == Gender::Female) return "Female/12 clothesArm_" + Num(Top) + "_1";
    return "Male/Top_Arm" + Num(Top);
}

std::string Avatar::ImageBottom() const {
    if (Sex == Gender::Female) return "Female/6_clothes_bottom_" + Num(Bottom) + "_1";
    return "Male/bottom" + Num(Bottom);
}

// One index serves two parts: leg pictures counted from 1 for a female avatar, glasses counted
// from 0 otherwise.
std::string Avatar::ImageSocksGlasses() const {
    if (Sex == Gender::Female) return "Female/9-leg_" + Num(int64_t{SocksGlasses} + 1) + "_1";
    return "Male/Glasses" + Num(SocksGlasses);
}

std::string Avatar::ImageShoes() const {
    if (Sex == Gender::Female) return "Female/8 shoes_" + Num(int64_t{Shoes} + 1) + "_1";
    return "Male/shose" + Num(int64_t{Shoes} + 1);
}

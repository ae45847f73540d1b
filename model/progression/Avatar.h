#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Gender.h"
#include "model/progression/PartType.h"

// The look of the player's character: one chosen option per part, and the picture names (relative to
// "Images/Avatar/") that show them for a female or a male character.
class Avatar : public Serializer {
public:
    int32_t Hair = 0;
    int32_t Face = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t SocksGlasses = 0;  // socks for a female character, glasses for a male one
    int32_t Shoes = 0;
    int32_t HairColor = 0;
    // The number of options of each part; fixed.
    CDouble MaxHair = 10;
    CDouble MaxHairColor = 10;
    CDouble MaxFace = 10;
    CDouble MaxSocksGlasses = 10;
    CDouble MaxShoes = 10;
    CDouble MaxTop = 11;
    CDouble MaxBottom = 11;
    // Which picture set is used. Not saved: the drawing sets it from the player's sex.
    Gender Sex = Gender::Male;

    Avatar() = default;
    // The defaults, then the record read by Deserialize.
    explicit Avatar(std::string_view base64String);

    // The record of seven indices: Hair, Face, Top, Bottom, SocksGlasses, Shoes, HairColor.
    std::string Serialize() override;
    // Reads the seven indices as found; CheckValues clamps them before drawing.
    void Deserialize(std::string_view base64String) override;

    // Clamps every index to [0, its maximum - 1].
    void CheckValues();
    // The part's first option (then CheckValues); an unknown part only runs CheckValues.
    void SetMin(PartType type);
    // The part's last option (then CheckValues); an unknown part only runs CheckValues.
    void SetMax(PartType type);
    // One option back; true when that stepped below the first option (the index stays 0).
    bool Prev(PartType type);
    // One option on; true when that stepped past the last option (the index stays at the last).
    bool Next(PartType type);
    // Every index a random whole number from 0 to 8.
    void Randomize();

    // Picture names for the current Sex.
    std::string ImageHair() const;
    std::string ImageFace() const;
    std::string ImageTop() const;
    std::string ImageTopArm() const;
    std::string ImageBottom() const;
    std::string ImageSocksGlasses() const;
    std::string ImageShoes() const;

private:
    // The index of `type` and its number of options; null for an unknown part.
    int32_t* Index(PartType type, CDouble& max);
};

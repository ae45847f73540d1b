#include "model/progression/LuckyDraw.h"

#include "core/Conv.h"
#include "engine/Random.h"

LuckyDraw::LuckyDraw(const std::string& base64String) {
    Deserialize(base64String);
}

std::string LuckyDraw::Serialize() {
    return Conv::CreateSeriazableB64String("LuckyDraw", {LastLuckyDraw, LuckyState});
}

void LuckyDraw::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "LuckyDraw");
    LastLuckyDraw = Conv::PartToEnum<LuckyType>(parts);
    LuckyState = Conv::PartToInt(parts);
    if (LuckyState == 0) InitState();
}

std::string LuckyDraw::ToString() const {
    return ::ToString(LastLuckyDraw);
}

void LuckyDraw::InitState() {
    LuckyState = Random::GetState();
}

LuckyType LuckyDraw::Draw() {
    return LuckyType::None;
}

std::string LuckyDraw::DrawText(LuckyType type, const CDouble& dollarsGained) {
    switch (type) {
        case LuckyType::FairyToken:
            return "You received one Magic Token!";
        case LuckyType::Medal1:
            return "You received one Cooking Medal...";
        case LuckyType::GPMedal2:
            return "You received two Cooking Medals.";
        case LuckyType::GPMedal5:
            return "You received 5 Cooking Medals.";
        case LuckyType::Medal10:
            return "You received 10 Cooking Medals!";
        case LuckyType::GPMedal25:
            return "You received 25 Cooking Medals!";
        case LuckyType::Medal50:
            return "You received 50 Cooking Medals!";
        case LuckyType::GPMedal100:
            return "You received 100 Cooking Medals!";
        case LuckyType::GPMedal250:
            return "You received 250 Cooking Medals!";
        case LuckyType::ResearchPotion:
            return "You received one Research Potion!";
        case LuckyType::TrainingPotion:
            return "You received one Training Potion!";
        case LuckyType::Money1:
        case LuckyType::Money3:
        case LuckyType::Money8:
            return "You received " + dollarsGained.DollarText() + "!";
        case LuckyType::None:
            break;
    }
    return "";
}

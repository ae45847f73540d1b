#include "model/progression/LuckyDraw.h"

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/progression/Upgrades.h"

namespace {

// One step of the shared generator's seed chain (the word it holds after one pick from seed `word`).
// It has no fixed point and visits every 32-bit word before it repeats.
int32_t NextWord(int32_t word) {
    return static_cast<int32_t>(static_cast<uint32_t>(word) * 1812433253u + 1u);
}

}  // namespace

LuckyDraw::LuckyDraw(std::string_view base64String) {
    Deserialize(base64String);
}

std::string LuckyDraw::Serialize() {
    return Conv::CreateSeriazableB64String("LuckyDraw", {LastLuckyDraw, LuckyState});
}

void LuckyDraw::Deserialize(std::string_view base64String) {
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

void LuckyDraw::AddDraw(std::vector<LuckyType>& pool, LuckyType type, int count) {
    pool.insert(pool.end(), static_cast<size_t>(count), type);
}

const std::vector<LuckyType>& LuckyDraw::Pool() {
    static const std::vector<LuckyType> pool = [] {
        std::vector<LuckyType> p;
        AddDraw(p, LuckyType::GPMedal2, 60);
        AddDraw(p, LuckyType::GPMedal5, 25);
        AddDraw(p, LuckyType::Medal10, 10);
        AddDraw(p, LuckyType::GPMedal25, 5);
        AddDraw(p, LuckyType::Medal50, 3);
        AddDraw(p, LuckyType::GPMedal100, 2);
        AddDraw(p, LuckyType::GPMedal250, 1);
        AddDraw(p, LuckyType::ResearchPotion, 5);
        AddDraw(p, LuckyType::TrainingPotion, 5);
        AddDraw(p, LuckyType::FairyToken, 1);
        AddDraw(p, LuckyType::Money1, 60);
        AddDraw(p, LuckyType::Money3, 30);
        AddDraw(p, LuckyType::Money8, 15);
        AddDraw(p, LuckyType::Medal1, 130);
        return p;
    }();
    return pool;
}

LuckyType LuckyDraw::Draw() {
    if (!App::State || App::State->Upgrades->LuckyDraws < CDouble(1)) return LuckyType::None;
    const std::vector<LuckyType>& pool = Pool();
    const int32_t seed = LuckyState;
    Random::InitState(seed);
    // The account's first draw is always the same prize, and picks nothing.
    const LuckyType prize =
        LastLuckyDraw == LuckyType::None
            ? LuckyType::GPMedal5
            : pool[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(pool.size())))];
    // The word the generator holds now is the next seed. A word the draw left as it was (the first
    // draw picks nothing) would give the same prize at every later draw, and a 0 reads back as "no
    // seed yet" and would be redrawn at the next load: either moves on along the generator's own chain.
    int32_t next = Random::GetState();
    while (next == seed || next == 0)
        next = NextWord(next);
    LuckyState = next;
    LastLuckyDraw = prize;
    Log::Debug(::ToString(prize));
    return prize;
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

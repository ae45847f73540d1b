/*
 * Raises tiered achievements as the game's statistics grow. Initial creates them from the rule
 * table; CheckReached then compares the matching statistic with the next threshold and climbs
 * while it is met. Only Type, MaxTier and TierReached are stored; Init derives the threshold, the
 * texts and the picture paths from Type and TierReached, so it has to run after either changes.
 * The table and the cached texts are indexed by the Achievements value, which is why IsKnown is
 * asked before a type from a record is used as an index.
 */
#include "model/progression/Achievement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Resources.h"

namespace {

// How the thresholds of one achievement grow: the first belongs to tier 1, each further tier
// multiplies the previous one by `factor` or, with factor 0, adds `step`.
struct TierRule {
    // Read only when Initial creates the achievements; a loaded one keeps the MaxTier of its
    // record.
    int32_t tiers;
    // SecretsGained runs 10, 30, 90 by its factor of 3; ChallengesCC runs 1, 20 by its step of 19.
    double first;
    double factor;
    double step;
};

// Indexed by the Achievements value.
constexpr TierRule kRules[] = {
    {10, 1000, 10, 0},       // TotalStats
    {10, 100000000, 10, 0},  // Magic
    {10, 10, 3, 0},          // SecretsGained
    {10, 1000000, 3, 0},     // DishesSold
    {10, 1000000, 1000, 0},  // IncomeTotal
    {5, 1, 15, 0},           // BattlesWon
    {5, 1, 6, 0},            // Pupils
    {10, 100, 2, 0},         // MedalsSpent
    {6, 10, 0, 10},          // HighestArea
    {10, 5, 0, 5},           // HighestChallengerDifficulty
    {10, 5, 0, 5},           // UltimateChefDifficulty
    {2, 1, 0, 19},           // ChallengesCC
    {2, 1, 0, 9},            // ChallengesPP
};
// A new achievement needs a row at the position of its own value; this compares the counts only,
// not the order.
static_assert(sizeof(kRules) / sizeof(kRules[0]) == AllAchievements.size());

// The most tiers one CheckReached climbs. No achievement has more than ten, so this only stops a
// damaged record that claims billions of tiers from stalling the rebuild; it climbs on at the next one.
constexpr int kMaxPassesPerCheck = 1000;

// The statistic each achievement compares with its thresholds.
CDouble StatisticOf(Achievements type, const GameState& state) {
    // The state needs a Statistic even for Magic, whose value comes from the state itself.
    const Statistics& s = *state.Statistic;
    switch (type) {
        case Achievements::TotalStats:
            return s.HighestBaseStats;
        case Achievements::Magic:
            return state.MagicTotal();
        case Achievements::SecretsGained:
            return s.SecretsGainedTotal;
        case Achievements::DishesSold:
            return s.TotalDishesSold;
        case Achievements::IncomeTotal:
            return s.TotalIncome;
        case Achievements::BattlesWon:
            return s.TotalWins;
        case Achievements::Pupils:
            return s.Pupils;
        case Achievements::MedalsSpent:
            return s.MedalsSpent;
        case Achievements::HighestArea:
            return s.HighestAreaOwned;
        case Achievements::HighestChallengerDifficulty:
            return s.StrongestChallengerDefeated;
        case Achievements::UltimateChefDifficulty:
            return s.StrongestUlimateChef;
        case Achievements::ChallengesCC:
            return s.CompletedCCs;
        case Achievements::ChallengesPP:
            return s.CompletedPPCs;
    }
    // Only a value without a case gets here, and CheckReached turns those away beforehand.
    return 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, because an empty text is found at every position
    // and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Lowercase(std::string text) {
    // std::tolower needs a value in the unsigned char range; passing a negative char would be
    // undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The texts of an achievement that depend on its type alone.
struct TypeTexts {
    std::string name;
    std::string notReached;  // the picture paths
    std::string reached;
};

// ChallengesCC becomes "Challenges CC" and then "Challengers Challenges"; its pictures are
// "Images/Ui/ach_challengescc" and the same with "_reached". A type outside the enumeration has
// its number in all three texts.
TypeTexts MakeTexts(Achievements type) {
    const std::string typeName = ::ToString(type);
    TypeTexts texts;
    texts.name = Conv::SpaceBeforeUppercase(typeName);
    texts.name = ReplaceAll(texts.name, "Challenges CC", "Challengers Challenges");
    texts.name = ReplaceAll(texts.name, "Challenges PP", "Pupil's Pupil Challenges");
    texts.notReached = "Images/Ui/ach_" + Lowercase(typeName);
    texts.reached = texts.notReached + "_reached";
    return texts;
}

// Those of every known type, made once: every new or loaded state makes all its achievements.
const TypeTexts& KnownTexts(Achievements type) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The type must be a known one, as it is the index.
    static const std::vector<TypeTexts> texts = [] {
        std::vector<TypeTexts> all(AllAchievements.size());
        for (Achievements known : AllAchievements)
            all[static_cast<size_t>(known)] = MakeTexts(known);
        return all;
    }();
    return texts[static_cast<size_t>(type)];
}

std::string DescriptionOf(Achievements type, const CDouble& needed, const CDouble& tierReached) {
    const std::string n = needed.ToGuiText(true);
    switch (type) {
        case Achievements::TotalStats:
            return "Have total base stats of at least " + n + ".";
        case Achievements::Magic:
            return "Have a total magic from all your creatures of at least " + n + ".";
        case Achievements::SecretsGained:
            return "Gain a total secrets of at least " + n + ".";
        case Achievements::DishesSold:
            return "Sell at least " + n + " dishes in all your restaurants combined.";
        case Achievements::IncomeTotal:
            return "Earn a total amount of at least " + needed.DollarText() + ".";
        case Achievements::BattlesWon:
            return "Win at least " + n + " Cooking Battles (auto battles will also count).";
        case Achievements::Pupils:
            return "Have at least " + n + " pupils.";
        case Achievements::MedalsSpent:
            return "Spend at least " + n + " cooking medals.";
        case Achievements::HighestArea:
            return "Defeat at least the opponent in area " + n + " (hard mode will count as area + 30).";
        case Achievements::HighestChallengerDifficulty:
            return "Defeat a challenger of at least difficulty " + n + ".";
        case Achievements::UltimateChefDifficulty:
            return "Defeat the ultimate chef at least difficulty " + n + ".";
        case Achievements::ChallengesCC:
            // The first threshold is 1 and gets its own sentence in the singular; the second tier
            // asks for 20.
            if (tierReached == 0) return "Finish one Challengers Challenge.";
            return "Finish " + n + " Challengers Challenges";
        case Achievements::ChallengesPP:
            if (tierReached == 0) return "Finish one Pupil's Pupil Challenge.";
            return "Finish " + n + " Pupil's Pupil Challenges";
    }
    return "";
}

}  // namespace

Achievement::Achievement() {
    Init();
}

Achievement::Achievement(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Achievement::Serialize() {
    return Conv::CreateSeriazableB64String("Achievement", {Type, MaxTier, TierReached});
}

void Achievement::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Achievement");
    Type = Conv::PartToEnum<Achievements>(parts);
    MaxTier = Conv::PartToCDouble(parts);
    TierReached = Conv::PartToCDouble(parts);
    // Comes last because it works from the Type and TierReached just read, which arrive in the
    // order Serialize writes them.
    Init();
}

void Achievement::Init() {
    if (IsKnown()) {
        const TypeTexts& texts = KnownTexts(Type);
        Name = texts.name;
        SpriteNotReachedPath = texts.notReached;
        SpriteReachedPath = texts.reached;
    } else {
        TypeTexts texts = MakeTexts(Type);
        Name = std::move(texts.name);
        SpriteNotReachedPath = std::move(texts.notReached);
        SpriteReachedPath = std::move(texts.reached);
    }

    // Done before the thresholds, so that 2.7 reached tiers count as 2 in both the loop and the
    // description.
    TierReached.Floor();
    if (!IsKnown()) {
        // It keeps its record and shows no goal.
        CountNeeded = 0;
        Description = "";
        return;
    }
    const TierRule& rule = kRules[static_cast<int>(Type)];
    // The threshold belongs to the tier after the reached ones: DishesSold with 2 tiers reached
    // needs 1000000 x 3 x 3 = 9000000.
    CountNeeded = rule.first;
    // Tier by tier, as the thresholds are defined; a damaged record with an absurd tier count gets the
    // rest in one closed step instead of a loop that would never end.
    const double tiers = TierReached.Value();
    double tier = 0;
    for (; tier < tiers && tier < 64; ++tier) {
        CountNeeded = rule.factor != 0 ? CountNeeded * rule.factor : CountNeeded + rule.step;
    }
    // HighestArea with 100 tiers reached: the loop stops at 10 + 64 x 10 = 650, and the remaining
    // 36 add 360 for 1010, the same as 100 single steps.
    if (tier < tiers) {
        const double rest = tiers - tier;
        CountNeeded =
            rule.factor != 0 ? CountNeeded * std::pow(rule.factor, rest) : CountNeeded + rule.step * rest;
    }
    Description = DescriptionOf(Type, CountNeeded, TierReached);
}

bool Achievement::IsKnown() const {
    const int type = static_cast<int>(Type);
    return type >= 0 && type < static_cast<int>(AllAchievements.size());
}

void Achievement::CheckReached(const GameState& state) {
    if (!IsKnown()) return;
    for (int pass = 0; pass < kMaxPassesPerCheck; ++pass) {
        // Tested before each climb, so a TierReached at or above MaxTier is left as it is.
        if (TierReached >= MaxTier) return;
        // TierReached may have risen in the pass before, so the threshold has to be rebuilt ahead
        // of the comparison. With 20 battles won the passes meet 1 and 15 and stop at 225, leaving
        // 2 tiers reached.
        Init();
        if (!(StatisticOf(Type, state) >= CountNeeded)) return;
        TierReached = TierReached + 1;
    }
}

SpritePtr Achievement::SpriteNotReached() const {
    return Resources::LoadSprite(SpriteNotReachedPath);
}

SpritePtr Achievement::SpriteReached() const {
    return Resources::LoadSprite(SpriteReachedPath);
}

std::vector<std::shared_ptr<Achievement>> Achievement::Initial() {
    std::vector<std::shared_ptr<Achievement>> achievements;
    for (Achievements type : AllAchievements) {
        achievements.push_back(CreateAchievement(type, kRules[static_cast<int>(type)].tiers));
    }
    return achievements;
}

std::shared_ptr<Achievement> Achievement::CreateAchievement(Achievements type, int32_t count) {
    auto achievement = std::make_shared<Achievement>();
    achievement->Type = type;
    achievement->MaxTier = count;
    // The constructor has already run Init for BattlesWon; this second run replaces its name,
    // pictures and threshold with those of `type`.
    achievement->Init();
    return achievement;
}

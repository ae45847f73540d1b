#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RecordFields.h"

// One quantity of each kind that a save holds as a number: the money, a percent factor, a chance, a
// timer and a stat (a field kept at full precision).
struct SavedQuantity {
    const char* name;
    CDouble& (*of)(GameState&);
};

inline const std::vector<SavedQuantity>& SavedQuantities() {
    static const std::vector<SavedQuantity> quantities = {
        {"money", [](GameState& g) -> CDouble& { return g.Money; }},
        {"training speed", [](GameState& g) -> CDouble& { return g.Upgrades->TrainingSpeed; }},
        {"secret chance", [](GameState& g) -> CDouble& { return g.Upgrades->SecretForRecipes; }},
        {"play time", [](GameState& g) -> CDouble& { return g.Statistic->TimePlayed; }},
        {"player's speed", [](GameState& g) -> CDouble& { return g.Player->Speed; }},
    };
    return quantities;
}

// A save holding a number text the game never writes: `text` in the field of `quantity`.
struct OddNumberSave {
    std::string name;  // "money = NaN"
    const SavedQuantity* quantity;
    std::string saveString;
};

// For every quantity and each of "NaN", "Infinity" and "-Infinity", the save string of a new game of
// the cook `cook` (after `edit`) whose field of that quantity holds the text.
inline std::vector<OddNumberSave> OddNumberSaves(const std::string& cook,
                                                 void (*edit)(GameState&) = nullptr) {
    // No other field of a new game holds this text, so it marks the field to replace.
    const std::string marker = "424242.42";
    std::vector<OddNumberSave> saves;
    for (const SavedQuantity& quantity : SavedQuantities()) {
        for (const char* text : {"NaN", "Infinity", "-Infinity"}) {
            GameState state;
            state.NewGame(Gender::Female, cook, std::make_shared<Avatar>());
            state.Init();
            if (edit) edit(state);
            quantity.of(state) = CDouble(marker);
            int replaced = 0;
            const std::string record = ReplaceFieldText(state.Serialize(), marker, text, replaced);
            EXPECT_GE(replaced, 1) << quantity.name;
            saves.push_back({std::string(quantity.name) + " = " + text, &quantity,
                             Storage::CompressString(record + "-9001-HelloCheater")});
        }
    }
    return saves;
}

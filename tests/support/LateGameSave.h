#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/GameState.h"
#include "tests/support/LateGame.h"
#include "tests/support/RecordTree.h"

// The save of a late game (LateGame), split into its fields, for the sweeps that change one kind of
// field of every record at a time (RecordTree: the same field of every cook of every restaurant is
// one kind).
struct LateGameSave {
    explicit LateGameSave(const LateGameOptions& options = {})
        : record(LateGame(options)->Serialize()), tree(record) {
        for (const RecordTree::Leaf& leaf : tree.Leaves()) {
            ++leavesOfKind[leaf.kind];
            double number = 0;
            if (!leaf.text.empty() && NumberText::Parse(leaf.text, number) && !IsText(leaf.kind))
                numbers.insert(leaf.kind);
        }
    }

    // The recipe identities of the research list and the saved research lists (field 2 of each
    // RecipeResearch record) are texts, most of them numerals.
    static bool IsText(const std::string& kind) { return kind == "27.1" || kind == "28.1"; }

    std::string record;  // GameState::Serialize
    RecordTree tree;
    std::map<std::string, int> leavesOfKind;
    // The kinds of which at least one field holds a number.
    std::set<std::string> numbers;
};

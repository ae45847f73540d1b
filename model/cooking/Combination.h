#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "model/cooking/Ingredients.h"

class Ingredient;
class Combination;

// The pairing partners of one ingredient. Ingredients of the same type share one list object, and a list
// is never changed once made.
using CombinationList = std::vector<Combination>;

// A pairing bonus: as a partner entry, `Type` is the partner and `Value` the bonus points the owning
// ingredient brings to a dish that also holds the partner (negative: a clash). While the pairing table is
// read, a row is a Combination too: `Type` is the row's ingredient and `Combinations` its partner entries.
class Combination {
public:
    Ingredients Type = Ingredients::Nori;
    CDouble Value;
    // Never an empty pointer; a partner entry has the one empty list that NoPartners gives.
    std::shared_ptr<const CombinationList> Combinations = NoPartners();

    Combination() = default;
    Combination(Ingredients type, const CDouble& value) : Type(type), Value(value) {}

    // "Tomato: 5" for a partner entry; "Tomato - Basil: 5, Onion: 2, " for a row.
    std::string ToString() const;

    // The resource of the pairing table.
    static const std::string ResourcePath;
    // Reads the pairing table resource anew (parsing it only when its text is none of the last few
    // read); no rows (and a log line) when it is missing. The rows stay valid until the next call.
    static const std::vector<Combination>& ReadTable();
    // Reads a pairing table: line 0 a heading, line 1 the header whose cells from 1 on name the column
    // ingredients, then one row per line, cell 0 naming the row ingredient and cell j the whole-number bonus
    // for the ingredient of header cell j (0, empty or not a whole number: no partner). Blank lines,
    // rows naming no ingredient and cells under a header cell naming none are skipped with a log line.
    static std::vector<Combination> ParseTable(const std::string& text);
    // The partner list of the first row of `type`; an empty pointer when no row has that type.
    static std::shared_ptr<const CombinationList> FindRow(const std::vector<Combination>& rows,
                                                          Ingredients type);
    // Hands every ingredient the partner list of the first row of its type (the same list object, not a
    // copy); an ingredient without a row gets an empty list of its own, with a log line. With no rows at
    // all (the table could not be read) the ingredients keep the lists they have.
    static void Apply(const std::vector<Combination>& rows,
                      const std::vector<std::shared_ptr<Ingredient>>& ingredients);

    // The one empty partner list that every new ingredient and partner entry shares.
    static const std::shared_ptr<const CombinationList>& NoPartners();

    // What a row of the pairing table brings a dish, by partner type number: the sum of its bonuses
    // for that partner (whole numbers, as the table holds them), and the sum of their sizes.
    struct RowBonuses {
        std::array<int32_t, 256> byType{};
        int64_t magnitude = 0;
    };
    // The bonuses of `list` when it is the partner list of the first row of `type` in one of the tables
    // ReadTable keeps (the last few texts read); none for any other list (a hand-made one, or one of a
    // table dropped since).
    static const RowBonuses* TableBonuses(Ingredients type, const CombinationList* list);
};

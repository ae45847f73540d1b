#include "model/cooking/Combination.h"

#include <array>

#include "core/TextTable.h"
#include "engine/Log.h"
#include "model/cooking/Ingredient.h"

const std::string Combination::ResourcePath = "Text/Velmora - Ingredient Combinations";

std::string Combination::ToString() const {
    if (Combinations->empty()) return ::ToString(Type) + ": " + Value.ToString();
    std::string text = ::ToString(Type) + " - ";
    for (const Combination& partner : *Combinations)
        text += partner.ToString() + ", ";
    return text;
}

const std::vector<Combination>& Combination::ReadTable() {
    static const std::vector<Combination> none;
    std::optional<std::string> text = TextTable::LoadResource(ResourcePath);
    if (!text) return none;
    // Every rebuild of a game state reads the table, a load included: it is parsed again only when its
    // text changed. Partner lists are never changed once read, so states may share them.
    static std::string parsedText;
    static std::vector<Combination> parsedRows;
    if (parsedRows.empty() || *text != parsedText) {
        parsedRows = ParseTable(*text);
        parsedText = std::move(*text);
    }
    return parsedRows;
}

std::vector<Combination> Combination::ParseTable(const std::string& text) {
    TextTable table = TextTable::Parse(text, 1, true);
    std::vector<Combination> rows;
    if (table.Empty()) return rows;

    // The header names the column ingredients; a column whose name is no ingredient counts for nothing.
    const TextRow& header = table[0];
    std::vector<std::optional<Ingredients>> columns(header.Size());
    for (size_t j = 1; j < header.Size(); ++j) {
        Ingredients type = Ingredients::Apple;
        if (TryParse(header.Text(j), type)) {
            columns[j] = type;
        } else {
            Log::Error("Ingredient combinations: column " + std::to_string(j) + " names no ingredient: '" +
                       header.Text(j) + "'");
        }
    }

    for (size_t i = 1; i < table.Size(); ++i) {
        const TextRow& line = table[i];
        Combination row;
        if (!TryParse(line.Text(0), row.Type)) {
            Log::Error("Ingredient combinations: line " + std::to_string(line.Line() + 1) +
                       " names no ingredient: '" + line.Text(0) + "'");
            continue;
        }
        // Cells beyond the header's names have no partner to pair with.
        size_t last = std::min(line.Size(), columns.size());
        for (size_t j = 1; j < last; ++j) {
            int32_t value = line.Int(j);
            if (value != 0 && columns[j]) row.Combinations->emplace_back(*columns[j], CDouble(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<CombinationList> Combination::FindRow(const std::vector<Combination>& rows,
                                                      Ingredients type) {
    for (const Combination& row : rows) {
        if (row.Type == type) return row.Combinations;
    }
    return nullptr;
}

void Combination::Apply(const std::vector<Combination>& rows,
                        const std::vector<std::shared_ptr<Ingredient>>& ingredients) {
    if (rows.empty()) return;
    // The first row of each type number, so that every rebuild of a state finds its stock's rows at
    // once; a type beyond the numbers the game knows (a damaged save's) is searched for.
    constexpr size_t kIndexed = 256;
    std::array<const Combination*, kIndexed> firstRow{};
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const auto type = static_cast<size_t>(row->Type);
        if (type < kIndexed) firstRow[type] = &*row;
    }
    for (const std::shared_ptr<Ingredient>& ingredient : ingredients) {
        if (!ingredient) continue;
        const auto type = static_cast<size_t>(ingredient->Type);
        std::shared_ptr<CombinationList> partners =
            type < kIndexed ? (firstRow[type] ? firstRow[type]->Combinations : nullptr)
                            : FindRow(rows, ingredient->Type);
        if (!partners) {
            Log::Error("Ingredient combinations: no row for " + ::ToString(ingredient->Type));
            partners = std::make_shared<CombinationList>();
        }
        ingredient->Combinations = partners;
    }
}

#include "model/cooking/MapTemplate.h"

#include "engine/Log.h"

std::optional<std::vector<TextRow>> MapTemplate::Rows(const std::string& resourcePath) {
    const std::optional<TextTable> table = TextTable::FromResource(resourcePath, 2);
    if (!table) return std::nullopt;
    std::vector<TextRow> rows;
    rows.reserve(table->Size());
    for (const TextRow& row : *table) {
        if (row.IsBlank()) {
            Log::Debug(resourcePath + ": blank line " + std::to_string(row.Line() + 1) + " skipped");
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

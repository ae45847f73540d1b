#include "model/cooking/MapTemplate.h"

#include <map>

#include "engine/Log.h"

namespace {

struct Parsed {
    std::string text;
    std::shared_ptr<const std::vector<TextRow>> rows;
    std::vector<int> blankLines;  // 0-based, for the log line each read repeats
};

}  // namespace

std::shared_ptr<const std::vector<TextRow>> MapTemplate::Rows(const std::string& resourcePath) {
    static std::map<std::string, Parsed> parsed;
    std::optional<std::string> text = TextTable::LoadResource(resourcePath);
    if (!text) return nullptr;
    Parsed& entry = parsed[resourcePath];
    if (!entry.rows || entry.text != *text) {
        const TextTable table = TextTable::Parse(*text, 2);
        auto rows = std::make_shared<std::vector<TextRow>>();
        rows->reserve(table.Size());
        entry.blankLines.clear();
        for (const TextRow& row : table) {
            if (row.IsBlank()) {
                entry.blankLines.push_back(row.Line());
            } else {
                rows->push_back(row);
            }
        }
        entry.rows = std::move(rows);
        entry.text = std::move(*text);
    }
    for (int line : entry.blankLines)
        Log::Debug(resourcePath + ": blank line " + std::to_string(line + 1) + " skipped");
    return entry.rows;
}

#include "model/cooking/MapTemplate.h"

#include <map>

#include "core/RecentParses.h"
#include "engine/Log.h"

namespace {

struct Parsed {
    std::shared_ptr<const std::vector<TextRow>> rows;
    std::vector<int> blankLines;  // 0-based, for the log line each read repeats
};

void Parse(const std::string& text, Parsed& entry) {
    TextTable table = TextTable::Parse(text, 2);
    auto rows = std::make_shared<std::vector<TextRow>>();
    rows->reserve(table.Size());
    for (const TextRow& row : table) {
        if (row.IsBlank()) {
            entry.blankLines.push_back(row.Line());
        } else {
            rows->push_back(row);
        }
    }
    entry.rows = std::move(rows);
}

}  // namespace

std::shared_ptr<const std::vector<TextRow>> MapTemplate::Rows(const std::string& resourcePath) {
    // By path, the last few texts read there.
    static std::map<std::string, RecentParses<Parsed>> parsed;
    std::optional<std::string> text = TextTable::LoadResource(resourcePath);
    if (!text) return nullptr;
    const Parsed& entry = parsed.try_emplace(resourcePath, 4).first->second.Get(*text, Parse);
    for (int line : entry.blankLines)
        Log::Debug(resourcePath + ": blank line " + std::to_string(line + 1) + " skipped");
    return entry.rows;
}

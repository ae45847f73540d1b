#include "model/cooking/MapTemplate.h"

#include <map>
#include <string_view>

#include "core/RecentParses.h"
#include "engine/Log.h"

namespace {

struct Parsed {
    std::shared_ptr<const std::vector<TextRow>> rows;
    std::vector<int> blankLines;  // 0-based, for the log line each read repeats
};

// A line of nothing but blanks and tabs (TextRow::IsBlank).
bool IsBlankLine(const TextRowView& row) {
    for (std::string_view cell : row.Cells()) {
        if (cell.find_first_not_of(" \t") != std::string_view::npos) return false;
    }
    return true;
}

// The rows of TextTable::Parse(text, 2) without the blank lines, each cell copied once, straight from the
// text.
void Parse(const std::string& text, Parsed& entry) {
    auto rows = std::make_shared<std::vector<TextRow>>();
    TextTable::ForEachRow(text, 2, false, [&](const TextRowView& row) {
        if (IsBlankLine(row)) {
            entry.blankLines.push_back(row.Line());
        } else {
            rows->emplace_back(row.Line(), std::vector<std::string>(row.Cells().begin(), row.Cells().end()));
        }
    });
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

#include "core/TextTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/Conv.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

const std::string kEmpty;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool TextRow::IsBlank() const {
    for (const std::string& cell : cells_) {
        for (char c : cell) {
            if (!::IsBlank(c)) return false;
        }
    }
    return true;
}

const std::string& TextRow::Text(size_t cell) const {
    return Has(cell) ? cells_[cell] : kEmpty;
}

int32_t TextRow::Int(size_t cell, int32_t missing) const {
    if (!Has(cell)) return missing;
    int32_t value = 0;
    TextTable::ParseWholeNumber(cells_[cell], value);
    return value;
}

double TextRow::Double(size_t cell, double missing) const {
    if (!Has(cell)) return missing;
    double value = 0;
    TextTable::ParseDecimal(cells_[cell], value);
    return value;
}

TextTable TextTable::Parse(const std::string& text, int headingLines, bool skipBlankLines) {
    TextTable table;
    std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int64_t>(i) < headingLines) continue;
        TextRow row(static_cast<int>(i), SplitCells(lines[i]));
        if (skipBlankLines && row.IsBlank()) continue;
        table.rows_.push_back(std::move(row));
    }
    return table;
}

std::optional<TextTable> TextTable::FromResource(const std::string& resourcePath, int headingLines,
                                                 bool skipBlankLines) {
    std::optional<std::string> text = LoadResource(resourcePath);
    if (!text) return std::nullopt;
    return Parse(*text, headingLines, skipBlankLines);
}

std::optional<std::string> TextTable::LoadResource(const std::string& resourcePath) {
    // Straight from the engine's resource source, past its cache: the game reads some tables anew on
    // every use, and tests install resources of their own.
    std::optional<std::string> text = Resources::Source().Read(resourcePath + ".txt");
    if (!text) {
        Log::Error("Text resource missing: " + resourcePath);
        return std::nullopt;
    }
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

std::vector<std::string> TextTable::SplitLines(const std::string& text) {
    // Each line is cut out whole (the pairing table alone has some 14,000 cells).
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view line(text.data() + start,
                                    (end == std::string::npos ? text.size() : end) - start);
        if (line.find('\r') == std::string_view::npos) {
            lines.emplace_back(line);
        } else {
            std::string& kept = lines.emplace_back();
            for (char c : line) {
                if (c != '\r') kept += c;
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> TextTable::SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
    size_t start = 0;
    while (true) {
        const size_t end = line.find('\t', start);
        cells.emplace_back(line, start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cells;
}

std::string TextTable::Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool TextTable::ParseWholeNumber(const std::string& text, int32_t& out) {
    return Conv::TryParseInt(text, out);
}

bool TextTable::ParseDecimal(const std::string& text, double& out) {
    out = 0;
    std::string trimmed = Trimmed(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') ++first;
    if (first == last || (*first == '-' && trimmed[0] == '+')) return false;
    // Only plain numbers: from_chars would also take "inf" and "nan".
    for (const char* p = first; p != last; ++p) {
        char c = LowerAscii(*p);
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-' || c == '+';
        if (!allowed) return false;
    }
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TextTable::EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

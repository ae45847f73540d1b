#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a tab-separated text resource, split into cells. Reading a cell never fails: a cell the
// line does not have gives the caller's default, and a cell that does not parse gives 0.
class TextRow {
public:
    TextRow() = default;
    TextRow(int line, std::vector<std::string> cells) : line_(line), cells_(std::move(cells)) {}

    // The 0-based number of the line in the whole text, headings included (for messages).
    int Line() const { return line_; }
    size_t Size() const { return cells_.size(); }
    bool Has(size_t cell) const { return cell < cells_.size(); }
    const std::vector<std::string>& Cells() const { return cells_; }
    // True when every cell is empty or only blanks (an empty line has one empty cell).
    bool IsBlank() const;

    // The cell as written; "" when the line has no such cell.
    const std::string& Text(size_t cell) const;
    // The cell as a whole number: `missing` when the line has no such cell, 0 when the cell is not a whole
    // number ("12.5", "", "x" and numbers beyond 32 bits all read 0).
    int32_t Int(size_t cell, int32_t missing = 0) const;
    // The cell as a decimal number with "." as the decimal point: `missing` when the line has no such
    // cell, 0 when it does not parse.
    double Double(size_t cell, double missing = 0) const;
    // The enumeration value named by the cell (see TextTable::MatchName); false and `out` unchanged when
    // the line has no such cell or the cell names no value.
    template <typename E, typename Values>
    bool Enum(size_t cell, const Values& values, E& out) const;

private:
    int line_ = 0;
    std::vector<std::string> cells_;
};

// One line of a text resource as TextTable::ForEachRow hands it over: the cells of a TextRow, but as views
// into the text (or into the line without its carriage returns), valid only during that call. For the
// readers of large tables that keep none of the cells as text (the pairing table has some 14,000).
class TextRowView {
public:
    int Line() const { return line_; }
    size_t Size() const { return cells_.size(); }
    bool Has(size_t cell) const { return cell < cells_.size(); }
    // The cell as written; "" when the line has no such cell.
    std::string_view Text(size_t cell) const { return Has(cell) ? cells_[cell] : std::string_view(); }
    const std::vector<std::string_view>& Cells() const { return cells_; }
    // As TextRow::Int and TextRow::Double.
    int32_t Int(size_t cell, int32_t missing = 0) const;
    double Double(size_t cell, double missing = 0) const;

private:
    friend class TextTable;
    int line_ = 0;
    std::vector<std::string_view> cells_;
};

// The one reader of the game's tab-separated text resources. Every resource is read the same way: the
// whole text, every carriage return removed, split at line feeds into lines and each line at TAB into
// cells; heading lines at the top are skipped by count; missing cells leave the caller's default; cells
// meant as whole numbers that are not whole numbers read 0; enumeration names match with letter case
// ignored.
class TextTable {
public:
    TextTable() = default;

    // Splits `text` into rows, skipping the first `headingLines` lines and, with `skipBlankLines`, every
    // later line that holds nothing but blanks and tabs. Without it, an empty line is a row of one empty
    // cell, as the reading rule has it.
    static TextTable Parse(const std::string& text, int headingLines, bool skipBlankLines = false);
    // Calls `visit` with every row that Parse would give, in order, without copying a cell.
    static void ForEachRow(const std::string& text, int headingLines, bool skipBlankLines,
                           const std::function<void(const TextRowView&)>& visit);
    // Loads the text resource at `resourcePath` ("Text/Velmora - Areas") and parses it as Parse does;
    // empty (and one log line) when the resource is missing.
    static std::optional<TextTable> FromResource(const std::string& resourcePath, int headingLines,
                                                 bool skipBlankLines = false);
    // The whole text of the resource at `resourcePath` (a leading UTF-8 byte order mark removed), read
    // anew from the engine's resource source on every call; empty and one Log::Error line when it does
    // not exist.
    static std::optional<std::string> LoadResource(const std::string& resourcePath);

    const std::vector<TextRow>& Rows() const { return rows_; }
    size_t Size() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    const TextRow& operator[](size_t index) const { return rows_[index]; }
    std::vector<TextRow>::const_iterator begin() const { return rows_.begin(); }
    std::vector<TextRow>::const_iterator end() const { return rows_.end(); }

    // --- the reading rule's pieces, for readers with their own layout ---
    // The lines of `text`: carriage returns removed, split at every line feed (a final line feed leaves
    // an empty last line).
    static std::vector<std::string> SplitLines(const std::string& text);
    // The cells of `line`, split at every TAB; an empty line gives one empty cell.
    static std::vector<std::string> SplitCells(const std::string& line);
    // A whole number in 32 bits with optional surrounding blanks and sign (Conv::TryParseInt, the rule of
    // the records); false (`out` 0) otherwise.
    static bool ParseWholeNumber(std::string_view text, int32_t& out);
    // A finite decimal number ("-1.5", "2e3") with optional surrounding blanks; false (`out` 0) otherwise.
    static bool ParseDecimal(std::string_view text, double& out);
    // Equality of two texts with ASCII letter case ignored.
    static bool EqualsIgnoreCase(const std::string& a, const std::string& b);
    // Sets `out` to the first of `values` whose ToString equals `name` (surrounding blanks removed, ASCII
    // letter case ignored); false and `out` unchanged when none does.
    template <typename E, typename Values>
    static bool MatchName(const std::string& name, const Values& values, E& out);

private:
    static std::string Trimmed(const std::string& text);

    std::vector<TextRow> rows_;
};

template <typename E, typename Values>
bool TextRow::Enum(size_t cell, const Values& values, E& out) const {
    if (!Has(cell)) return false;
    return TextTable::MatchName(cells_[cell], values, out);
}

template <typename E, typename Values>
bool TextTable::MatchName(const std::string& name, const Values& values, E& out) {
    std::string wanted = Trimmed(name);
    for (const auto& value : values) {
        if (EqualsIgnoreCase(ToString(value), wanted)) {
            out = value;
            return true;
        }
    }
    return false;
}

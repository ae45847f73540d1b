/*
 * Cuts tab-separated resource text into rows of cells and reads cells as text, whole numbers or
 * decimals. Text comes in through LoadResource, ForEachRow walks it line by line with views, and
 * Parse copies those views into rows that own their strings, so a table outlives its source text.
 * Both row types send number reads through NumberCell to the two parsers, which keeps their
 * defaults the same. SplitLines and SplitCells apply the same cutting rule separately, so a change
 * to that rule must be made there and in ForEachRow.
 */
#include "core/TextTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/Conv.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// TextRow::Text returns a reference, so the answer for an absent cell has to be an object that
// outlives the call.
const std::string kEmpty;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The number of `c` in `text`, found with find (memchr) rather than byte by byte.
size_t Occurrences(std::string_view text, char c) {
    size_t count = 0;
    for (size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1))
        ++count;
    return count;
}

// The result views the caller's characters and lives no longer than they do. A text of blanks only
// gives an empty view, because the second loop stops at begin.
std::string_view TrimmedView(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Bytes outside A to Z pass unchanged and the locale plays no part, so the bytes of a multi-byte
// UTF-8 character must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A cell of a row read as a number by `parse` (0 when it is none), `missing` for a cell the row does
// not have; the same for rows that own their cells and rows that view them.
template <class Cell, typename Number>
Number NumberCell(const std::vector<Cell>& cells, size_t cell, Number missing,
                  bool (*parse)(std::string_view, Number&)) {
    if (cell >= cells.size()) return missing;
    Number value = 0;
    // The parser's verdict is dropped on purpose: a failed parse leaves 0 in value, and 0 is what
    // an unreadable cell reads as. Only an absent cell gives `missing`.
    parse(cells[cell], value);
    return value;
}

}  // namespace

bool TextRow::IsBlank() const {
    for (const std::string& cell : cells_) {
        for (char c : cell) {
            // The :: is needed, since inside this class the plain name means the member without
            // parameters.
            if (!::IsBlank(c)) return false;
        }
    }
    return true;
}

const std::string& TextRow::Text(size_t cell) const {
    return Has(cell) ? cells_[cell] : kEmpty;
}

int32_t TextRow::Int(size_t cell, int32_t missing) const {
    return NumberCell(cells_, cell, missing, TextTable::ParseWholeNumber);
}

double TextRow::Double(size_t cell, double missing) const {
    return NumberCell(cells_, cell, missing, TextTable::ParseDecimal);
}

int32_t TextRowView::Int(size_t cell, int32_t missing) const {
    return NumberCell(cells_, cell, missing, TextTable::ParseWholeNumber);
}

double TextRowView::Double(size_t cell, double missing) const {
    return NumberCell(cells_, cell, missing, TextTable::ParseDecimal);
}

void TextTable::ForEachRow(const std::string& text, int headingLines, bool skipBlankLines,
                           const std::function<void(const TextRowView&)>& visit) {
    // Lines and cells are found with memchr, never byte by byte: the pairing table alone has some
    // 14,000 cells, and every rebuild of a game state reads it.
    TextRowView row;
    // Declared outside the loop, like the row, so that their storage is reused from line to line.
    // Cells may view this buffer, which is why a view kept after visit returns can end up showing
    // another line's text.
    std::string withoutReturns;
    const char* next = text.data();
    const char* const textEnd = next + text.size();
    // The loop ends after the piece that has no line feed behind it, so "a\n" gives two lines, "a"
    // and an empty one, and an empty text gives one empty line.
    for (int64_t index = 0;; ++index) {
        const char* const feed =
            static_cast<const char*>(std::memchr(next, '\n', static_cast<size_t>(textEnd - next)));
        const char* const lineEnd = feed != nullptr ? feed : textEnd;
        if (index >= headingLines) {
            const char* at = next;
            const char* end = lineEnd;
            // Only a line that holds a carriage return is copied; the others are viewed in place
            // in the text.
            if (std::memchr(at, '\r', static_cast<size_t>(end - at)) != nullptr) {
                withoutReturns.assign(at, end);
                withoutReturns.erase(std::remove(withoutReturns.begin(), withoutReturns.end(), '\r'),
                                     withoutReturns.end());
                at = withoutReturns.data();
                end = at + withoutReturns.size();
            }
            // The index counts heading lines and skipped blank lines too, so it matches the line's
            // place in the resource.
            row.line_ = static_cast<int>(index);
            row.cells_.clear();
            bool blank = skipBlankLines;  // only looked at when blank lines are skipped
            while (true) {
                const char* const tab =
                    static_cast<const char*>(std::memchr(at, '\t', static_cast<size_t>(end - at)));
                const std::string_view cell(at, static_cast<size_t>((tab != nullptr ? tab : end) - at));
                // Checking for spaces is enough, as a cell can hold no tab. One cell with other
                // content settles it, and later cells are no longer searched.
                if (blank && cell.find_first_not_of(' ') != std::string_view::npos) blank = false;
                row.cells_.push_back(cell);
                // The last cell is stored before the loop ends, so "a\t" gives "a" and "", and an
                // empty line gives one empty cell.
                if (tab == nullptr) break;
                at = tab + 1;
            }
            if (!(skipBlankLines && blank)) visit(row);
        }
        if (feed == nullptr) break;
        next = feed + 1;
    }
}

TextTable TextTable::Parse(const std::string& text, int headingLines, bool skipBlankLines) {
    TextTable table;
    ForEachRow(text, headingLines, skipBlankLines, [&table](const TextRowView& view) {
        // The views die with this call, so each cell is copied into a string here.
        table.rows_.emplace_back(view.Line(),
                                 std::vector<std::string>(view.cells_.begin(), view.cells_.end()));
    });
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
    // rfind with position 0 tests only the start of the text. A mark left in place would become
    // part of the first cell and spoil comparisons with it.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

std::vector<std::string> TextTable::SplitLines(const std::string& text) {
    // Each line is cut out whole (the pairing table alone has some 14,000 cells).
    std::vector<std::string> lines;
    // A text with n line feeds has n + 1 lines, so the vector is allocated once.
    lines.reserve(Occurrences(text, '\n') + 1);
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
    cells.reserve(Occurrences(line, '\t') + 1);
    size_t start = 0;
    while (true) {
        const size_t end = line.find('\t', start);
        // After a trailing tab, start equals the line's size, which this constructor accepts and
        // turns into an empty cell. "a\t\tb" gives "a", "" and "b".
        cells.emplace_back(line, start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cells;
}

std::string TextTable::Trimmed(const std::string& text) {
    return std::string(TrimmedView(text));
}

bool TextTable::ParseWholeNumber(std::string_view text, int32_t& out) {
    return Conv::TryParseInt(text, out);
}

bool TextTable::ParseDecimal(std::string_view text, double& out) {
    out = 0;
    const std::string_view trimmed = TrimmedView(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // from_chars takes a leading minus but no plus, so one plus is stepped over here. The next
    // check refuses "+-5", which would otherwise read as -5; "++5" fails later in from_chars.
    if (first != last && *first == '+') ++first;
    if (first == last || (*first == '-' && trimmed[0] == '+')) return false;
    // Only plain numbers: from_chars would also take "inf" and "nan".
    static constexpr std::array<bool, 256> kNumberChars = [] {
        std::array<bool, 256> chars{};
        for (char c : std::string_view("0123456789.eE-+"))
            chars[static_cast<unsigned char>(c)] = true;
        return chars;
    }();
    for (const char* p = first; p != last; ++p) {
        // The cast matters where char is signed: a byte above 127 would otherwise give a negative
        // index.
        if (!kNumberChars[static_cast<unsigned char>(*p)]) return false;
    }
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // All characters must be used up: "1-2" passes the character check, but from_chars stops after
    // the 1 and the text is refused. "1e999" fails as out of range. In both cases `out` keeps the
    // 0 set at the top.
    if (error != std::errc() || end != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TextTable::EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // Lowering a letter never changes the length, so texts of different sizes cannot match, and
    // the loop can index both by one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

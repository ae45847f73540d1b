#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 for the engine and the game: reading characters, repairing text that comes from outside, and
// editing text by characters. A character is a code point. Ill-formed bytes (a lone continuation byte, a
// sequence cut short, an overlong form, an encoded surrogate, a value beyond U+10FFFF) read as U+FFFD,
// one for each maximal invalid subpart (the Unicode recommendation). Decoding, counting, cutting and
// repairing all follow that one rule, so a text counts the same characters before and after Repair.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // The character starting at byte `offset` (which must be inside `text`), and the offset after it.
    static char32_t Decode(std::string_view text, size_t& offset) {
        const auto first = static_cast<unsigned char>(text[offset]);
        if (first < 0x80) {  // the commonest character, inline
            ++offset;
            return first;
        }
        return DecodeSequence(text, offset);
    }
    // The number of characters in `text`.
    static size_t Count(std::string_view text);
    // The byte offset where character `index` starts (text.size() at or past the end).
    static size_t Offset(std::string_view text, size_t index);
    // The first `count` characters of `text` (all of it when it has no more), never ending inside one.
    static std::string_view FirstCharacters(std::string_view text, size_t count);
    // The longest start of `text` that holds whole characters only and at most `bytes` bytes: every
    // character that fits is kept, an ill-formed byte being a character of its own.
    static std::string_view FirstBytes(std::string_view text, size_t bytes);
    // Whether `text` holds no ill-formed sequence (so that nothing reads as U+FFFD but U+FFFD itself).
    static bool IsValid(std::string_view text);
    // Replaces every ill-formed sequence of `bytes` by U+FFFD. Valid text, as nearly every text is, is
    // only read: nothing is copied. Linear in the size.
    static void Repair(std::string& bytes);
    // C0 controls, DEL and C1 controls: characters that are keys or break a line, not text of one line.
    static bool IsControl(char32_t code);
    // The format characters (Unicode's general category Cf, as of Unicode 15.1): the direction controls,
    // the zero width space, joiners and word joiner, the byte order mark, the soft hyphen, the invisible
    // operators, the tags, the number signs that span the digits after them, ... The layout acts on none
    // of them (it sets no direction, joins, shapes and hyphenates nothing) and the font draws them as
    // nothing, as boxes (the number signs, the tags) or, the soft hyphen, as a hyphen in the middle of a
    // word: a name holding them looks like another one, or shows marks nobody typed.
    static bool IsFormat(char32_t code);
    // `text` as one line: every ill-formed sequence replaced by U+FFFD; the line breaks (LF, CR or the
    // pair CR LF, a vertical tab, a form feed, U+2028 LINE SEPARATOR, U+2029 PARAGRAPH SEPARATOR) between
    // two of its characters one space, however many follow each other, and none before the first or
    // after the last; without the other control characters, the format characters and the ASCII
    // characters listed in `dropped`; cut after `maxCharacters` characters (0: no limit), never just
    // after such a space. Reads `text` only as far as the characters it keeps, so a huge text costs no
    // more than the cut; a run of printable ASCII characters that are not dropped is copied at once.
    static std::string Cleaned(std::string_view text, size_t maxCharacters, std::string_view dropped = {});
    // The same for a text of lines: each line break (any of those, CR LF being one) is kept, as one LF.
    static std::string CleanedLines(std::string_view text, size_t maxCharacters);

private:
    static char32_t DecodeSequence(std::string_view text, size_t& offset);
};

#include "engine/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes the sequence at `at` takes (1 to 4) and whether they form a character; an ill-formed
// sequence takes its maximal invalid subpart, at least one byte.
size_t Sequence(std::string_view text, size_t at, bool& valid) {
    const auto lead = static_cast<unsigned char>(text[at]);
    valid = true;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // shorter forms are overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    }
    if (length == 0) {
        valid = false;
        return 1;
    }
    size_t good = 1;
    while (good < length && at + good < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + good]);
        if (next < (good == 1 ? low : 0x80) || next > (good == 1 ? high : 0xBF)) break;
        ++good;
    }
    valid = good == length;
    return good;
}

// Advances `at` over `count` characters (or to the end).
size_t Skip(std::string_view text, size_t at, size_t count) {
    bool valid = false;
    for (size_t seen = 0; seen < count && at < text.size(); ++seen) {
        at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : Sequence(text, at, valid);
    }
    return at;
}

}  // namespace

char32_t Utf8::DecodeSequence(std::string_view text, size_t& offset) {
    bool valid = false;
    const size_t length = Sequence(text, offset, valid);
    const auto lead = static_cast<unsigned char>(text[offset]);
    char32_t code = Replacement;
    if (valid) {
        code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    offset += length;
    return code;
}

size_t Utf8::Count(std::string_view text) {
    size_t count = 0;
    bool valid = false;
    for (size_t at = 0; at < text.size(); ++count) {
        at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : Sequence(text, at, valid);
    }
    return count;
}

size_t Utf8::Offset(std::string_view text, size_t index) {
    return Skip(text, 0, index);
}

std::string_view Utf8::FirstCharacters(std::string_view text, size_t count) {
    return text.substr(0, Skip(text, 0, count));
}

std::string_view Utf8::FirstBytes(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Every byte but a continuation byte starts a character, and a continuation byte belongs to a lead
    // at most three bytes before it or else is a character of its own: only the sequence of the nearest
    // such lead can hold the cut. Stepping back over every continuation byte would drop characters.
    size_t lead = bytes;
    while (lead > 0 && bytes - lead < 3 && IsContinuation(text[lead]))
        --lead;
    if (IsContinuation(text[lead])) return text.substr(0, bytes);
    bool valid = false;
    const size_t end = lead + Sequence(text, lead, valid);
    return text.substr(0, end <= bytes ? bytes : lead);
}

bool Utf8::IsValid(std::string_view text) {
    bool valid = true;
    for (size_t at = 0; at < text.size() && valid;) {
        at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : Sequence(text, at, valid);
    }
    return valid;
}

void Utf8::Repair(std::string& bytes) {
    const size_t size = bytes.size();
    std::string text;  // the repaired text, begun at the first ill-formed sequence
    bool repaired = false;
    size_t i = 0;
    while (i < size) {
        // Nearly all ASCII: 32, then eight bytes at a time while none has its high bit set.
        if (!repaired) {
            while (i + 32 <= size) {
                uint64_t words[4];
                std::memcpy(words, bytes.data() + i, 32);
                if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) != 0) break;
                i += 32;
            }
            while (i + 8 <= size) {
                uint64_t word;
                std::memcpy(&word, bytes.data() + i, 8);
                if ((word & 0x8080808080808080ull) != 0) break;
                i += 8;
            }
            if (i >= size) break;
        }
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            if (repaired) text += static_cast<char>(lead);
            ++i;
            continue;
        }
        bool valid = false;
        const size_t length = Sequence(bytes, i, valid);
        if (valid) {
            if (repaired) text.append(bytes, i, length);
        } else {
            if (!repaired) {
                text.reserve(size + 8);
                text.assign(bytes, 0, i);
                repaired = true;
            }
            text += kReplacement;
        }
        i += length;
    }
    if (repaired) bytes = std::move(text);
}

bool Utf8::IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool Utf8::IsFormat(char32_t code) {
    // The ranges of Cf, in order.
    static constexpr char32_t kRanges[][2] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    if (code < kRanges[0][0]) return false;
    const auto* range = std::lower_bound(std::begin(kRanges), std::end(kRanges), code,
                                         [](const char32_t(&r)[2], char32_t c) { return r[1] < c; });
    return range != std::end(kRanges) && (*range)[0] <= code;
}

namespace {

bool IsLineBreak(char32_t code) {
    return (code >= '\n' && code <= '\r') || code == 0x2028 || code == 0x2029;
}

// The bytes a clean keeps as they stand, each a character of its own: the printable ASCII characters
// but the dropped ones. Nearly every byte of a name or a log is one, so a run of them is found eight
// bytes at a time and copied at once; only the bytes between runs are decoded and tested one by one.
class PlainBytes {
public:
    explicit PlainBytes(std::string_view dropped) {
        for (const char c : dropped) {
            const auto byte = static_cast<unsigned char>(c);
            if (!IsPlain(byte)) continue;  // not plain anyway, or given twice
            bits_[byte >> 6] &= ~(uint64_t{1} << (byte & 63));
            if (dropped_ < std::size(each_)) each_[dropped_] = byte * kEach;
            ++dropped_;
        }
    }
    // The end of the run of such bytes from `at`, at most `end`.
    size_t RunEnd(std::string_view text, size_t at, size_t end) const {
        if (dropped_ <= std::size(each_)) {  // else more are dropped than a word is tested for
            for (; end - at >= 8; at += 8) {
                if (const uint64_t odd = NotPlain(Word(text, at)); odd != 0) return at + First(odd);
            }
            if (at == end) return at;
            if (end >= 8) {
                // The last few bytes in the eight that end at `end`: those before `at` are no part of them.
                const size_t window = end - 8;
                const uint64_t odd = NotPlain(Word(text, window)) & From(at - window);
                return odd == 0 ? end : window + First(odd);
            }
        }
        while (at < end && IsPlain(static_cast<unsigned char>(text[at])))
            ++at;
        return at;
    }

private:
    static constexpr uint64_t kHigh = 0x8080808080808080ull;
    static constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    static constexpr uint64_t kEach = 0x0101010101010101ull;

    static uint64_t Word(std::string_view text, size_t at) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        return word;
    }
    // The index, in text order, of the first byte of a word whose high bit `odd` sets.
    static size_t First(uint64_t odd) {
        if constexpr (std::endian::native == std::endian::little) {
            return static_cast<size_t>(std::countr_zero(odd) >> 3);
        } else {
            return static_cast<size_t>(std::countl_zero(odd) >> 3);
        }
    }
    // The bits of a word's bytes from index `skip` (below 8) on, in text order.
    static uint64_t From(size_t skip) {
        if constexpr (std::endian::native == std::endian::little) {
            return ~uint64_t{0} << (8 * skip);
        } else {
            return ~uint64_t{0} >> (8 * skip);
        }
    }
    // The high bit set in every byte of `word` that is not plain, and in no other. The low seven bits
    // of a byte plus a constant below 0x81 carry into its high bit only, never into the next byte.
    uint64_t NotPlain(uint64_t word) const {
        const uint64_t low = word & kLow;
        uint64_t odd = word & kHigh;           // not ASCII
        odd |= ~(low + 0x60 * kEach) & kHigh;  // below 0x20
        odd |= (low + kEach) & kHigh;          // 0x7F
        for (size_t i = 0; i < dropped_; ++i) {
            // The low seven bits 0 where the byte is the dropped character (or it with the high bit set,
            // which is no ASCII character anyway).
            const uint64_t same = word ^ each_[i];
            odd |= ~((same & kLow) + kLow) & kHigh;
        }
        return odd;
    }
    bool IsPlain(unsigned char byte) const {
        return byte < 0x80 && ((bits_[byte >> 6] >> (byte & 63)) & 1) != 0;
    }

    uint64_t bits_[2] = {0xFFFFFFFF00000000ull, 0x7FFFFFFFFFFFFFFFull};  // 0x20 to 0x7E
    size_t dropped_ = 0;                                                 // printable ones
    uint64_t each_[4] = {};  // the first four of them, in every byte of a word
};

// Cleaned and CleanedLines: `lines` keeps each line break as an LF; else the breaks between two
// characters kept are one space, and those before the first or after the last are none.
std::string Clean(std::string_view text, size_t maxCharacters, std::string_view dropped, bool lines) {
    const PlainBytes plain(dropped);
    const size_t most = maxCharacters == 0 ? std::numeric_limits<size_t>::max() : maxCharacters;
    std::string kept;
    kept.reserve(maxCharacters == 0 ? text.size() : std::min(text.size(), maxCharacters * 4));
    size_t characters = 0;
    bool broken = false;  // one line: a line break came after the last character kept
    for (size_t at = 0; at < text.size() && characters < most;) {
        if (!broken) {
            const size_t end = plain.RunEnd(text, at, at + std::min(text.size() - at, most - characters));
            if (end != at) {
                kept.append(text, at, end - at);
                characters += end - at;
                at = end;
                continue;
            }
        }
        const size_t start = at;
        const char32_t code = Utf8::Decode(text, at);
        if (IsLineBreak(code)) {
            // A CR LF pair is one line break.
            if (code == '\r' && at < text.size() && text[at] == '\n') ++at;
            if (lines) {
                kept += '\n';
                ++characters;
            } else {
                broken = characters > 0;
            }
            continue;
        }
        if (Utf8::IsControl(code) || Utf8::IsFormat(code)) continue;
        if (code < 0x80 && dropped.find(static_cast<char>(code)) != std::string_view::npos) continue;
        if (broken) {
            // The space only with the character after it: a cut never ends the line with it.
            if (most - characters < 2) break;
            kept += ' ';
            ++characters;
            broken = false;
        }
        // Ill-formed bytes, however many, become the one replacement character (which, where the text
        // holds it, are its own bytes).
        if (code == Utf8::Replacement) {
            kept += kReplacement;
        } else {
            kept.append(text, start, at - start);
        }
        ++characters;
    }
    return kept;
}

}  // namespace

std::string Utf8::Cleaned(std::string_view text, size_t maxCharacters, std::string_view dropped) {
    return Clean(text, maxCharacters, dropped, false);
}

std::string Utf8::CleanedLines(std::string_view text, size_t maxCharacters) {
    return Clean(text, maxCharacters, {}, true);
}

/*
 * Tells characters apart in UTF-8 by skipping continuation bytes (10xxxxxx), so counting and
 * indexing need no decoding or validation.
 */
#include "app/Utf8.h"

size_t Utf8::Count(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

size_t Utf8::Offset(const std::string& text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == index) return i;
            ++seen;
        }
    }
    return text.size();
}

char32_t Utf8::Decode(const std::string& text, size_t& offset) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char first = byte(offset);
    size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0xFF >> 3 = 0x1F, leaving 3, and
    // the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? first : first & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = byte(offset + i);
        if ((next & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so the next call can read it as a start.
            offset += i;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    offset += length;
    return code;
}

std::string Utf8::WithoutControls(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are at least 0x80, so they stay; as signed chars they
        // would compare below 0x20.
        if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
    }
    return kept;
}

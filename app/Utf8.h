#pragma once

#include <cstddef>
#include <string>

// Small UTF-8 helpers for editing text by characters.
class Utf8 {
public:
    // The number of characters in `text`.
    static size_t Count(const std::string& text);
    // The byte offset where character `index` starts (text.size() at or past the end).
    static size_t Offset(const std::string& text, size_t index);
    // The code point starting at byte `offset`, and the offset after it; invalid bytes read as U+FFFD.
    static char32_t Decode(const std::string& text, size_t& offset);
    // `text` without control characters (below U+0020 and U+007F): what a single-line field accepts.
    static std::string WithoutControls(const std::string& text);
};

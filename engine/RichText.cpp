/*
 * Splits marked-up text into styled runs and escapes text so that markup in it shows as typed.
 * Parse scans from left to right, gathers characters in a pending string and turns them into a run
 * whenever the style is about to change; a stack of open tags remembers the style each one
 * replaced. A tag it cannot accept loses its special meaning and is kept as characters. Both
 * escape functions write "<lt>", which Parse reads back as "<", so the three must agree on that
 * spelling.
 */
#include "engine/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

// The colour names rich text accepts.
constexpr NamedColor Names[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Bold, Italic, Color, Size };

}  // namespace

// `color` is written only on success, so a caller keeps its old value when the text names no
// colour.
bool RichText::ParseColor(const std::string& raw, Color& color) {
    std::string value = raw;
    // One matching pair of quotes is removed. The size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return false;
        // Alpha starts at 1 and stays so for the six-digit form.
        float channels[4] = {1, 1, 1, 1};
        // Two digits make one channel: "#FF000080" gives 1, 0, 0 and 128/255, about 0.5. The
        // length check above ensures that `i + 1` stays inside the string.
        for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
            int high = HexDigit(value[i]);
            int low = HexDigit(value[i + 1]);
            if (high < 0 || low < 0) return false;
            channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    std::string lower;
    for (char c : value)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : Names) {
        if (lower == named.name) {
            // Takes the bytes from the top down: orange, 0xFFA500, gives 255, 165 and 0, each
            // divided by 255.
            color = {static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(named.rgb & 0xFF) / 255.0f, 1};
            return true;
        }
    }
    return false;
}

// Not to be applied twice: "<lt>" becomes "<lt>lt>", which is then shown as "<lt>" and not as "<".
std::string RichText::Escape(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '<') {
            escaped += "<lt>";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Unlike Escape, it can be applied again without changing the result, because an existing "<lt>"
// is stepped over whole.
std::string RichText::EscapeMarkup(std::string_view text) {
    constexpr std::string_view lt = "<lt>";
    size_t tag = text.find('<');
    if (tag == std::string_view::npos) return std::string(text);
    std::string escaped;
    escaped.reserve(text.size() + 8);
    size_t from = 0;
    // The text up to each "<" copied at once; an <lt> stays one, every other "<" becomes one.
    for (; tag != std::string_view::npos; tag = text.find('<', from)) {
        escaped.append(text, from, tag - from);
        escaped += lt;
        // For "a<b<lt>c" the first "<" moves `from` to 2 and the second, which starts an "<lt>",
        // moves it to 7, giving "a<lt>b<lt>c". compare stops at the end of the text, so a trailing
        // "<" simply does not match.
        from = text.compare(tag, lt.size(), lt) == 0 ? tag + lt.size() : tag + 1;
    }
    escaped.append(text, from);
    return escaped;
}

std::vector<TextRun> RichText::Parse(const std::string& text, bool rich, const TextRun& base) {
    std::vector<TextRun> runs;
    // Without tags there is exactly one run, even for empty text. Text made of tags alone, such as
    // "<b></b>", yields no runs.
    if (!rich || text.find('<') == std::string::npos) {
        TextRun run = base;
        run.text = text;
        runs.push_back(std::move(run));
        return runs;
    }
    struct Open {
        TagKind kind;
        TextRun style;  // the style before this tag opened
    };
    std::vector<Open> open;
    TextRun style = base;
    style.text.clear();
    std::string pending;
    // Stamps the pending text with the current style, so it must be called before `style` changes.
    // Neighbours of equal style are merged: "a<b></b>b" ends as the single run "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run = style;
        run.text = std::move(pending);
        pending.clear();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
                last.size == run.size) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t close = text.find('>', i + 1);
        // No ">" follows, so no further tag can be complete and the rest is plain text.
        if (close == std::string::npos) {
            pending += text.substr(i);
            break;
        }
        std::string tag = text.substr(i + 1, close - i - 1);
        if (tag == "lt") {
            pending += '<';
            i = close + 1;
            continue;
        }
        bool closing = !tag.empty() && tag[0] == '/';
        std::string body = closing ? tag.substr(1) : tag;
        std::string name = body;
        std::string value;
        if (size_t eq = body.find('='); eq != std::string::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
        }
        TagKind kind;
        bool known = true;
        if (name == "b") {
            kind = TagKind::Bold;
        } else if (name == "i") {
            kind = TagKind::Italic;
        } else if (name == "color") {
            kind = TagKind::Color;
        } else if (name == "size") {
            kind = TagKind::Size;
        } else {
            known = false;
            kind = TagKind::Bold;
        }
        bool handled = false;
        // A closing tag takes no value: "</color=red>" stays in the text.
        if (known && closing && value.empty() && body == name) {
            // Searches from the innermost tag outwards. In "<size=10>a<size=20>b</size>c" the
            // closing tag restores the style saved by the second <size>, so "c" has size 10.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].kind == kind) {
                    flush();
                    style = open[k].style;
                    open.erase(open.begin() + static_cast<long>(k));
                    handled = true;
                    break;
                }
            }
        } else if (known && !closing) {
            // Changes are made on a copy, so a bad value leaves the current style untouched.
            TextRun next = style;
            bool valid = true;
            switch (kind) {
                case TagKind::Bold:
                    // The second test rejects "<b=>", whose value is empty although it has an "=".
                    valid = value.empty() && body == name;
                    next.bold = true;
                    break;
                case TagKind::Italic:
                    valid = value.empty() && body == name;
                    next.italic = true;
                    break;
                case TagKind::Color:
                    valid = ParseColor(value, next.color);
                    break;
                case TagKind::Size: {
                    char* end = nullptr;
                    double size = std::strtod(value.c_str(), &end);
                    // The number must fill the whole value: "12px" stops at "p" and is refused.
                    // The range excludes 0 and 1000, and NaN fails both comparisons.
                    valid = !value.empty() && end != nullptr && *end == '\0' && size > 0 && size < 1000;
                    next.size = static_cast<float>(size);
                    break;
                }
            }
            if (valid) {
                // The order matters: pending text goes out in the old style, the old style is
                // saved, and only then does the new one apply.
                flush();
                open.push_back({kind, style});
                style = next;
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the "<" is consumed, so a real tag further on is still found: in "<x<b>" the
            // text "<x" is kept and "<b>" opens.
            pending += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

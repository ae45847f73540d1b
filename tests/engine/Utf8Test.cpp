#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string fffd = "\xEF\xBF\xBD";

}  // namespace

TEST(Utf8, CountingCuttingAndRepairingReadIllFormedBytesAlike) {
    struct Case {
        const char* what;
        std::string text;
        std::string repaired;
        size_t characters;
    };
    const Case cases[] = {
        {"letters", "Tom", "Tom", 3},
        {"two-, three- and four-byte characters", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x95",
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x95", 3},
        {"lone continuation bytes", "A\x80\x80\xBF", "A" + fffd + fffd + fffd, 4},
        {"a sequence cut short by a letter",
         "\xE2\x82"
         "b",
         fffd + "b", 2},
        {"a sequence cut short at the end", "a\xF0\x9F\x8D", "a" + fffd, 2},
        {"an overlong form", "\xC0\xAF\xE0\x80\xAF", fffd + fffd + fffd + fffd + fffd, 5},
        {"an encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd, 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, 4},
        {"bytes that never start a character", "\xFE\xFF", fffd + fffd, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string repaired = c.text;
        Utf8::Repair(repaired);
        EXPECT_EQ(repaired, c.repaired);
        EXPECT_EQ(Utf8::Count(c.text), c.characters);
        EXPECT_EQ(Utf8::Count(repaired), c.characters) << "repairing keeps the characters";
        EXPECT_EQ(Utf8::Cleaned(c.text, 0), c.repaired);
        // Every cut ends where a character ends, and the cut of the repaired text is the repaired cut.
        for (size_t n = 0; n <= c.characters; ++n) {
            std::string cut(Utf8::FirstCharacters(c.text, n));
            EXPECT_EQ(Utf8::Count(cut), n);
            Utf8::Repair(cut);
            EXPECT_EQ(cut, Utf8::FirstCharacters(repaired, n)) << n;
            if (n > 0) {  // 0 is no limit
                EXPECT_EQ(Utf8::Cleaned(c.text, n), cut) << n;
            }
        }
        // A cut in bytes keeps every whole character that fits, by the same rule.
        for (size_t bytes = 0; bytes <= c.text.size() + 1; ++bytes) {
            size_t fits = 0;
            while (fits < c.characters && Utf8::FirstCharacters(c.text, fits + 1).size() <= bytes)
                ++fits;
            EXPECT_EQ(Utf8::FirstBytes(c.text, bytes), Utf8::FirstCharacters(c.text, fits)) << bytes;
        }
        EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.repaired);
    }
}

TEST(Utf8, CleaningDropsControlsAndTheGivenCharactersBeforeTheCut) {
    EXPECT_EQ(Utf8::Cleaned("Eve\x01\n<b>\x7F\xC2\x85!", 0, "<>"), "Eve b!");
    EXPECT_EQ(Utf8::Cleaned("a;b:c&d", 3, ";:&"), "abc") << "dropped characters take no room";
    EXPECT_EQ(Utf8::Cleaned("a\u200Bb\uFEFF\u00ADc\u2060d", 3), "abc") << "nor do format characters";
    // A megabyte of bytes that are not UTF-8 cut to three characters.
    const std::string huge = "ab" + std::string(1 << 20, '\x80');
    EXPECT_EQ(Utf8::Cleaned(huge, 3), "ab" + fffd);
    EXPECT_EQ(Utf8::FirstBytes("a\xC3\xA9", 2), "a") << "never inside a character";
    EXPECT_EQ(Utf8::FirstBytes("abc", 5), "abc");
}

// A name is one line: the lines of a text read as one, a space between them; a text of lines (a log)
// keeps them, a CR LF pair one line break either way, and the line and paragraph separators, vertical
// tabs and form feeds break lines too. The format characters (the direction controls, the zero width
// characters, the byte order mark, the soft hyphen, ...), which the layout does not act on and the font
// draws as nothing, as boxes or as marks nobody typed, go in both.
TEST(Utf8, CleaningMakesOneLineOfTheLinesOrKeepsThemAndDropsTheFormatCharacters) {
    const struct {
        const char* what;
        std::string text;
        std::string line;   // Cleaned
        std::string lines;  // CleanedLines
    } cases[] = {
        {"a line break", "Line one\nLine two", "Line one Line two", "Line one\nLine two"},
        {"a CR LF pair", "Line one\r\nLine two", "Line one Line two", "Line one\nLine two"},
        {"lone CRs", "a\rb\r\rc", "a b c", "a\nb\n\nc"},
        {"an empty line", "a\n\nb", "a b", "a\n\nb"},
        {"controls among the breaks", "a\n\x01\r\n\tb", "a b", "a\n\nb"},
        {"breaks at the ends", "\r\n\nAnn\r\n", "Ann", "\n\nAnn\n"},
        {"nothing but breaks", "\n\r\n", "", "\n\n"},
        {"a space beside a break", "a \nb", "a  b", "a \nb"},
        {"a vertical tab and a form feed", "a\vb\fc", "a b c", "a\nb\nc"},
        {"line and paragraph separators", "Line one\u2028Line two\u2029Line three",
         "Line one Line two Line three", "Line one\nLine two\nLine three"},
        {"a run of every break", "a\r\n\v\u2028\f\u2029\nb", "a b", "a\n\n\n\n\n\nb"},
        {"separators at the ends", "\u2029\u2028Ann\v", "Ann", "\n\nAnn\n"},
        {"direction controls",
         "\xE2\x80\x8E"
         "Ab\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE"
         "c\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9\xD8\x9C",
         "Abc", "Abc"},
        {"zero width characters", "Zero\u200Bwidth\u200Cnon\u200Djoiner\u2060word\u2061\u2062\u2063\u2064",
         "Zerowidthnonjoinerword", "Zerowidthnonjoinerword"},
        {"byte order marks", "\uFEFFAnn\uFEFFa\uFEFF", "Anna", "Anna"},
        {"a soft hyphen", "Saltmarsh\u00ADharbour", "Saltmarshharbour", "Saltmarshharbour"},
        {"the other format characters",
         "\u0600\u0605a\u06DD\u070F\u0890\u0891\u08E2\u180Eb\u206A\u206F\uFFF9\uFFFA\uFFFBc"
         "\U000110BD\U000110CD\U00013430\U0001343F\U0001BCA0\U0001BCA3\U0001D173\U0001D17Ad"
         "\U000E0001\U000E0020\U000E0041\U000E007F",
         "abcd", "abcd"},
        {"format characters among the breaks", "a\u200B\n\uFEFF\n\u200Db", "a b", "a\n\nb"},
        // Beside them and no format characters: U+00AC, U+00AE, U+0606, U+180F, U+200A, U+2010, U+2027,
        // U+202F, U+205F, U+2065 (unassigned), U+2070, U+FFFC, U+E0080 (unassigned)
        {"their neighbours stay",
         "\u00AC\u00AE\u0606\u180F\u200A\u2010\u2027\u202F\u205F\u2065\u2070\uFFFC\U000E0080",
         "\u00AC\u00AE\u0606\u180F\u200A\u2010\u2027\u202F\u205F\u2065\u2070\uFFFC\U000E0080",
         "\u00AC\u00AE\u0606\u180F\u200A\u2010\u2027\u202F\u205F\u2065\u2070\uFFFC\U000E0080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Cleaned(c.text, 0), c.line);
        EXPECT_EQ(Utf8::CleanedLines(c.text, 0), c.lines);
    }
    // The space of a break takes room, and a cut never ends a line with it.
    EXPECT_EQ(Utf8::Cleaned("ab\ncd", 4), "ab c");
    EXPECT_EQ(Utf8::Cleaned("ab\ncd", 3), "ab");
    EXPECT_EQ(Utf8::CleanedLines("ab\r\ncd", 3), "ab\n");
    EXPECT_EQ(Utf8::Cleaned("ab\u2029\vcd", 3), "ab");
    EXPECT_EQ(Utf8::CleanedLines("ab\u2028\fcd", 4), "ab\n\n");
}

// Cleaning copies the runs of printable ASCII characters at once, tested eight bytes at a time (byte by
// byte when more than four characters are dropped): every byte, once or twice, at every place of a name
// longer than two such words, its ends included, is kept, dropped or read as a line break as it is
// anywhere, and a cut anywhere in a run keeps the characters before it.
TEST(Utf8, CleaningReadsEveryByteAtEveryPlaceOfARunAlike) {
    const std::string name = "Saltmarsh Harbour Inn";
    for (const std::string dropped : {";&", ";&<>|"}) {
        for (int byte = 0; byte < 0x100; ++byte) {
            const char c = static_cast<char>(byte);
            const bool breaks = byte >= '\n' && byte <= '\r';
            const bool isDropped = dropped.find(c) != std::string::npos;
            const bool kept = byte >= 0x20 && byte < 0x7F && !isDropped;
            for (size_t times = 1; times <= 2; ++times) {
                for (size_t at = 0; at <= name.size(); ++at) {
                    SCOPED_TRACE(testing::Message() << "byte " << byte << " " << times << "x at " << at
                                                    << ", dropped " << dropped);
                    const std::string before = name.substr(0, at);
                    const std::string after = name.substr(at);
                    const std::string text = before + std::string(times, c) + after;
                    std::string line = name;
                    std::string lines = name;
                    if (kept) {
                        line = lines = text;
                    } else if (breaks) {
                        line = at == 0 || at == name.size() ? name : before + " " + after;
                        lines = before + std::string(times, '\n') + after;
                    } else if (byte >= 0x80) {  // a byte that is no character on its own
                        line = lines = before + fffd + (times == 2 ? fffd : "") + after;
                    }
                    if (isDropped) lines = text;
                    EXPECT_EQ(Utf8::Cleaned(text, 0, dropped), line);
                    EXPECT_EQ(Utf8::CleanedLines(text, 0), lines);
                }
            }
        }
    }
    const std::string twice = name + name;
    for (size_t n = 1; n <= twice.size(); ++n) {
        EXPECT_EQ(Utf8::Cleaned(twice, n, ";&"), twice.substr(0, n)) << n;
    }
}

TEST(Utf8, ACutInBytesKeepsTheCharactersBeforeARunOfContinuationBytes) {
    // Each continuation byte that follows no lead is a character of its own, so a cut anywhere in the
    // run keeps the letter and the bytes before the cut.
    const std::string text = "Z" + std::string(4096, '\x80');
    EXPECT_EQ(Utf8::FirstBytes(text, 4096), text.substr(0, 4096));
    EXPECT_EQ(Utf8::FirstBytes(text, 1), "Z");
    EXPECT_EQ(Utf8::FirstBytes("Z\xC3\xA9\x80\x80", 4), "Z\xC3\xA9\x80") << "after a whole character";
}

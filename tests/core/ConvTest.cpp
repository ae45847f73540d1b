/*
 * Pins the save format of Conv from both ends. Values become field texts, each closed by ";", and
 * the whole becomes Base64; the readers then take the fields from the front of a FieldArray, so
 * reads must follow the order of writing. A text that cannot be read gives a default, a log line
 * and one more in the running count of FailedRecordReads, which the tests therefore compare with a
 * value taken beforehand. The later tests cover durations, identifier splitting, a research curve
 * and the clock text.
 */
#include "core/Conv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "tests/support/LogCapture.h"

namespace {

// A small saved class with a nested record and a list, written and read the way every saved class is.
class Shelf : public Serializer {
public:
    std::string Name;
    int32_t Count = 0;
    CDouble Price;
    std::vector<int32_t> Slots;
    std::shared_ptr<Shelf> Inner;

    Shelf() = default;
    // The virtual call is resolved to Shelf's own Deserialize while this constructor runs. The
    // members already hold their defaults by then.
    explicit Shelf(std::string_view record) { Deserialize(record); }

    std::string Serialize() override {
        // The list fills one field because its items are joined by "&", and Inner fills one
        // because its Base64 text contains neither ";" nor "&". The order given here is the order
        // Deserialize must read in.
        return Conv::CreateSeriazableB64String("Shelf",
                                               {Name, Count, Price, Conv::ListToString(Slots), Inner});
    }

    void Deserialize(std::string_view record) override {
        // Each reader below removes the front field, so adding, dropping or swapping a call shifts
        // every field after it.
        FieldArray parts = Conv::StringPartsFromBase64(record);
        Name = Conv::PartToString(parts);
        Count = Conv::PartToInt(parts);
        Price = Conv::PartToCDouble(parts);
        // Deserialize can also be called on a Shelf that already holds values, and the loop only
        // appends.
        Slots.clear();
        for (const std::string& item : Conv::PartToStringArrayFromList(parts)) {
            // An empty list is written as an empty field, which splits into one empty item.
            // Without this test it would come back as a list holding a single 0.
            if (!item.empty()) Slots.push_back(Conv::StringToInt(item));
        }
        std::string_view inner = Conv::PartToRecord(parts);
        // A null Inner is written as an empty field. Building a Shelf from it would again find an
        // empty inner record, build another Shelf, and so on without end, so the empty view has to
        // stop the recursion.
        Inner = inner.empty() ? nullptr : std::make_shared<Shelf>(inner);
    }
};

// Builds the fields directly, without Base64, so that a reader can be given texts the writer would
// not produce.
FieldArray Fields(std::initializer_list<std::string> texts) {
    return FieldArray(texts);
}

}  // namespace

// --- the record format ---

TEST(Conv, WritesAndReadsTheExampleRecord) {
    // Six values write six separators, and splitting at them leaves a seventh, empty field at the
    // end. A CDouble of zero and a null both write nothing between their separators.
    std::vector<RecordValue> values = {"abc", 5, true, CDouble(0), CDouble(2.5), nullptr};
    EXPECT_EQ(Conv::AppendValues(values), "abc;5;1;;2.5;;");
    EXPECT_EQ(Conv::CreateSeriazableB64String("Example", values), "YWJjOzU7MTs7Mi41Ozs=");

    LogCapture log;
    FieldArray parts = Conv::StringPartsFromBase64("YWJjOzU7MTs7Mi41Ozs=");
    EXPECT_EQ(parts, Fields({"abc", "5", "1", "", "2.5", "", ""}));
    EXPECT_EQ(Conv::PartToString(parts), "abc");
    EXPECT_EQ(Conv::PartToInt(parts), 5);
    EXPECT_TRUE(Conv::PartToBool(parts));
    EXPECT_EQ(Conv::PartToCDouble(parts).Value(), 0.0);
    EXPECT_EQ(Conv::PartToCDouble(parts).Value(), 2.5);
    // This reads the field of the null; the empty piece after the last separator is still left in
    // parts.
    EXPECT_EQ(Conv::PartToString(parts), "");
    EXPECT_TRUE(log.lines.empty());
}

TEST(Conv, WritesEachTypeAsItsFieldText) {
    enum class Colour { Red = 0, Blue = 7 };
    // A null pointer with a type has to write the same empty text as a bare nullptr.
    std::shared_ptr<Shelf> none;
    auto inner = std::make_shared<Shelf>();
    inner->Name = "x";
    // The int64 row lies just beyond 2^53, so a detour through double would change its last digit.
    // Doubles are written with 15 significant digits, which turns 0.30000000000000004 into "0.3".
    // A CDouble is written at two decimals unless it is asked for full precision, hence nothing at
    // all for 0.004.
    const std::pair<RecordValue, std::string> cases[] = {
        {std::string("text with blanks"), "text with blanks"},
        {"", ""},
        {int32_t{-5}, "-5"},
        {uint32_t{4000000000u}, "4000000000"},
        {int64_t{-9007199254740993}, "-9007199254740993"},
        {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {0.7f, "0.7"},
        {true, "1"},
        {false, "0"},
        {CDouble(0.004), ""},
        {CDouble(1234567.891), "1234567.89"},
        {CDouble(1234567.891).Serialize(0), "1234567.891"},  // records that keep full precision
        {Colour::Blue, "7"},
        {nullptr, ""},
        {none, ""},
        {inner, inner->Serialize()},
        {*inner, inner->Serialize()},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.Text(), text);
}

TEST(Conv, TheWriterDropsTheSeparatorsFromEveryText) {
    // Separators are removed, not escaped, so a name that held them reads back shorter. ListText
    // marks a text as already joined, which is why its "&" survives.
    const std::pair<RecordValue, std::string> cases[] = {
        {std::string("Ann;1;2;3"), "Ann123"},
        {"Fish & Chips", "Fish  Chips"},
        {std::string(";&;"), ""},
        {std::string("Caf\xC3\xA9: open"), "Caf\xC3\xA9: open"},  // ":" is no separator of the format
        {ListText("MTs=&Mjs="), "MTs=&Mjs="},                     // a list keeps its "&"s
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.Text(), text);
    // In a list each text item loses them too, so the items stay where they were.
    EXPECT_EQ(Conv::ListToString(std::vector<std::string>{"a&b", "c;d", "e"}), "ab&cd&e");

    // A name holding the separators no longer shifts the fields after it.
    Shelf shelf;
    shelf.Name = "Ann;1;2;3";
    // Unstripped, the name would fill four fields, and Count would read 1, Price 2 and Slots 3.
    shelf.Count = 42;
    shelf.Slots = {7, 8};
    Shelf back(shelf.Serialize());
    EXPECT_EQ(back.Name, "Ann123");
    EXPECT_EQ(back.Count, 42);
    EXPECT_EQ(back.Slots, (std::vector<int32_t>{7, 8}));
}

TEST(Conv, JoinsListsWithAmpersands) {
    // List items are separated, not closed, so there is no "&" after the last one. An int zero is
    // written as "0" but a CDouble zero as nothing, which leaves "1.5&" for the pair 1.5 and 0.
    EXPECT_EQ(Conv::ListToString(std::vector<int32_t>{3, 0, 12}), "3&0&12");
    EXPECT_EQ(Conv::ListToString(std::vector<int32_t>{}), "");
    EXPECT_EQ(Conv::ListToString(std::vector<std::string>{"a", "", "b"}), "a&&b");
    EXPECT_EQ(Conv::ListToString(std::vector<CDouble>{CDouble(1.5), CDouble(0)}), "1.5&");
    // Enum values are saved as their numbers, so renumbering NumberDisplay would change what
    // existing records mean.
    EXPECT_EQ(
        Conv::EnumListToString(std::vector<NumberDisplay>{NumberDisplay::Engineering, NumberDisplay::Suffix}),
        "2&0");

    auto first = std::make_shared<Shelf>();
    first->Name = "one";
    auto second = std::make_shared<Shelf>();
    second->Name = "two";
    EXPECT_EQ(Conv::ListToString(std::vector<std::shared_ptr<Shelf>>{first, second}),
              first->Serialize() + "&" + second->Serialize());
}

TEST(Conv, NestedRecordsAndListsRoundTrip) {
    Shelf shelf;
    shelf.Name = "Crème brûlée";
    shelf.Count = -3;
    shelf.Price = CDouble(12.345);
    shelf.Slots = {3, 0, 12};
    shelf.Inner = std::make_shared<Shelf>();
    shelf.Inner->Name = "inner";
    shelf.Inner->Slots = {};

    Shelf back(shelf.Serialize());
    EXPECT_EQ(back.Name, "Crème brûlée");
    EXPECT_EQ(back.Count, -3);
    EXPECT_EQ(back.Price.Value(), 12.34);  // two decimals, halves toward zero
    EXPECT_EQ(back.Slots, (std::vector<int32_t>{3, 0, 12}));
    ASSERT_NE(back.Inner, nullptr);
    EXPECT_EQ(back.Inner->Name, "inner");
    EXPECT_TRUE(back.Inner->Slots.empty());  // the empty list came back as one empty item, skipped
    EXPECT_EQ(back.Inner->Inner, nullptr);
    // The price was rounded by the first write, so reading and writing again changes nothing:
    // repeated saving does not make values drift.
    EXPECT_EQ(back.Serialize(), Shelf(back.Serialize()).Serialize());
}

TEST(Conv, AnOlderShorterRecordReadsWithDefaults) {
    // Only the first two fields are written. The remaining reads run past the end and give
    // defaults, which works as long as new fields are added at the end of a record and not between
    // old ones.
    Shelf shelf(Conv::CreateSeriazableB64String("Shelf", {"old", 4}));
    EXPECT_EQ(shelf.Name, "old");
    EXPECT_EQ(shelf.Count, 4);
    EXPECT_EQ(shelf.Price.Value(), 0.0);
    EXPECT_TRUE(shelf.Slots.empty());
    EXPECT_EQ(shelf.Inner, nullptr);
}

TEST(Conv, ReadsEveryFieldOfALargeRecord) {
    std::vector<RecordValue> values;
    for (int32_t i = 0; i < 1000; ++i)
        values.emplace_back(i * 7);
    FieldArray parts = Conv::StringPartsFromBase64(Conv::CreateSeriazableB64String("Large", values));
    // A thousand values and the empty piece after the last separator.
    ASSERT_EQ(parts.size(), 1001u);
    for (int32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(Conv::PartToInt(parts), i * 7);
    EXPECT_EQ(Conv::PartToString(parts), "");
    EXPECT_TRUE(parts.empty());
}

// --- texts that are not records ---

TEST(Conv, TextThatIsNotBase64ReadsAsEmptyFieldsWithALogLine) {
    // Decoding is all or nothing: one bad character rejects the whole text, and no partial result
    // is handed out. In "YR==" the R stands for 17, 010001 in bits; the first two complete the
    // byte and the other four must be zero, as they are in "YQ==".
    const char* cases[] = {
        "%%%",                    // not the alphabet
        "YWJjOzU7MTs7Mi41Ozs",    // padding missing
        "YWJj=",                  // padding where none belongs
        "YW Jj",                  // a blank inside
        "YWJj\nYWJj",             // a line break inside
        "YR==",                   // bits left over after the last byte
        "YWJj-_",                 // the URL alphabet
        "YWJjOzU7MTs7Mi41Ozs=!",  // rubbish after a valid text
        "YW=j",                   // padding inside
        "YWJj====",               // padding alone
        "====",
        "YWJj----",              // a trailer of "-", which some decoders drop
        "YWJj\x80\x80\x80\x80",  // bytes outside ASCII
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        FieldArray parts = Conv::StringPartsFromBase64(text);
        EXPECT_EQ(parts, Fields({""}));
        // The single empty field is used up here, and the three reads after it run past the end.
        // Neither adds to the log, so the one line counted below comes from the decoding.
        EXPECT_EQ(Conv::PartToString(parts), "");
        EXPECT_EQ(Conv::PartToInt(parts), 0);
        EXPECT_FALSE(Conv::PartToBool(parts));
        EXPECT_EQ(Conv::PartToCDouble(parts).Value(), 0.0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], std::string("failed to convert: ") + text);

        // The output starts filled to show that a failed decode clears it instead of leaving old
        // text behind.
        std::string plain = "left over";
        EXPECT_FALSE(Conv::FromBase64(text, plain));
        EXPECT_EQ(plain, "");
    }
    // A constructor given such a text does not throw; the object simply holds the defaults.
    Shelf shelf("not a record");
    EXPECT_EQ(shelf.Name, "");
    EXPECT_EQ(shelf.Count, 0);
}

TEST(Conv, TheReaderCountsTheRecordsItCouldNotDecodeAndLogsOnlyTheirHead) {
    Shelf outer;
    outer.Name = "outer";
    outer.Inner = std::make_shared<Shelf>();
    // Here the nested record is sound, so reading it must leave the count alone.
    std::string good = outer.Serialize();
    // The same record with its nested record damaged: the outer one still reads.
    std::string damaged =
        Conv::CreateSeriazableB64String("Shelf", {"outer", 0, CDouble(0), ListText(), "%%%"});
    const std::string longBad(100000, '!');

    LogCapture log;
    // The count carries on from whatever ran earlier in the process, so only differences from this
    // value mean anything.
    uint64_t before = Conv::FailedRecordReads();
    Shelf fromGood(good);
    EXPECT_EQ(Conv::FailedRecordReads(), before);
    Shelf fromDamaged(damaged);
    EXPECT_EQ(fromDamaged.Name, "outer");
    // Only the nested text failed, so it counts once; the outer record that carries it is not
    // counted as damaged too.
    EXPECT_EQ(Conv::FailedRecordReads(), before + 1);
    Shelf fromLong(longBad);
    EXPECT_EQ(Conv::FailedRecordReads(), before + 2);

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "failed to convert: %%%");
    EXPECT_EQ(log.lines[1], "failed to convert: " + std::string(48, '!') + "... (100000 bytes)");
}

TEST(Conv, LogExcerptsCutLongTextsAtACharacterBoundary) {
    EXPECT_EQ(Conv::LogExcerpt("short"), "short");
    // Exactly 48 bytes is still short enough to be shown whole, with no size added.
    EXPECT_EQ(Conv::LogExcerpt(std::string(48, 'a')), std::string(48, 'a'));
    // 47 ASCII bytes and a two-byte character across the cut: the character is left out whole.
    std::string text = std::string(47, 'a') + "\xC3\xA9" + std::string(10, 'b');
    // A cut at 48 would fall between the two bytes of the character, so the head ends at 47. The
    // size given is that of the full text: 47 + 2 + 10 = 59.
    EXPECT_EQ(Conv::LogExcerpt(text), std::string(47, 'a') + "... (59 bytes)");
    // Stray continuation bytes are characters of their own: the cut keeps all that fit.
    const std::string stray = "Z" + std::string(100, '\x80');
    // A cut that stepped back over every continuation byte would shrink this head to "Z". All 48
    // bytes have to stay.
    EXPECT_EQ(Conv::LogExcerpt(stray), stray.substr(0, 48) + "... (101 bytes)");
}

TEST(Conv, TheEmptyTextIsAnEmptyRecordWithoutALogLine) {
    LogCapture log;
    // An empty text is what a null nested record is written as, so it must not count as damage.
    EXPECT_EQ(Conv::StringPartsFromBase64(""), Fields({""}));
    EXPECT_EQ(Conv::StringPartsFromBase64(" \n"), Fields({""}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(Conv, IgnoresBlanksAroundABase64Text) {
    LogCapture log;
    // The text decodes to "abc;5;", hence the empty third field.
    EXPECT_EQ(Conv::StringPartsFromBase64("  YWJjOzU7\r\n"), Fields({"abc", "5", ""}));
    EXPECT_EQ(Conv::StringPartsFromBase64("\tYWJjOzU7MTs7Mi41Ozs= "),
              Fields({"abc", "5", "1", "", "2.5", "", ""}));
    EXPECT_TRUE(log.lines.empty());
}

// Record bodies are decoded into buffers kept from the records before: what a longer record left in
// one never shows in the next, nor does a record that is not Base64 keep any of it.
TEST(Conv, ARecordReadAfterALongerOneHoldsOnlyItsOwnFields) {
    LogCapture log;
    const std::string longRecord =
        Conv::ToBase64(std::string(5000, 'x') + ";" + std::string(3000, 'y') + ";");
    {
        // The block destroys these fields before the next record is read, so the short record
        // follows with no long one still alive.
        FieldArray parts = Conv::StringPartsFromBase64(longRecord);
        EXPECT_EQ(parts.Next().size(), 5000u);
    }
    EXPECT_EQ(Conv::StringPartsFromBase64(Conv::ToBase64("a;b")), Fields({"a", "b"}));
    {
        FieldArray parts = Conv::StringPartsFromBase64(longRecord);
        EXPECT_EQ(parts.size(), 3u);
    }
    EXPECT_EQ(Conv::StringPartsFromBase64("not base64!"), Fields({""}));
}

TEST(Conv, EncodesStandardBase64) {
    // Plain texts of one, two and three bytes cover the three endings: two padding signs, one and
    // none.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abc;5;1;;2.5;;", "YWJjOzU7MTs7Mi41Ozs="},
    };
    for (const auto& [plain, base64] : cases) {
        EXPECT_EQ(Conv::ToBase64(plain), base64);
        std::string back;
        ASSERT_TRUE(Conv::FromBase64(base64, back));
        EXPECT_EQ(back, plain);
    }
    // Input and output are the same string here, so the decoder must not clear or overwrite its
    // output before it has read the input.
    std::string self = "YWJj";  // decoded into itself
    ASSERT_TRUE(Conv::FromBase64(self, self));
    EXPECT_EQ(self, "abc");
    EXPECT_EQ(Conv::ToBase64("\xFB\xFF"), "+/8=");  // the standard alphabet, not the URL one
    std::string longText = Conv::ToBase64(std::string(1000, 'x'));
    // 1000 bytes make 333 full groups of three and one byte over, so 334 groups of four letters.
    // Some encoders break long lines; a break inside the text would make the reader here reject
    // it.
    EXPECT_EQ(longText.size(), 1336u);
    EXPECT_EQ(longText.find_first_of("\r\n"), std::string::npos);
}

// Every length and every byte value, against the alphabet written out here.
TEST(Conv, Base64RoundTripsEveryLengthAndByte) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A second, deliberately simple encoder, so that Conv is checked against something other than
    // its own decoder.
    auto reference = [&](const std::string& bytes) {
        std::string text;
        for (size_t at = 0; at < bytes.size(); at += 3) {
            // Three bytes are packed into 24 bits with the first byte on top. Bytes missing at the
            // end count as zero.
            uint32_t block = 0;
            size_t n = std::min<size_t>(3, bytes.size() - at);
            for (size_t k = 0; k < 3; ++k)
                block = block << 8 | (k < n ? static_cast<unsigned char>(bytes[at + k]) : 0u);
            // The letters are taken six bits at a time from the top, by shifts of 18, 12, 6 and 0.
            // n bytes need n + 1 letters and padding fills the rest: the single byte "a" is
            // 0x610000, which gives 24 and 16, so "YQ==".
            for (size_t k = 0; k < 4; ++k)
                text += k <= n ? alphabet[block >> (18 - 6 * k) & 63] : '=';
        }
        return text;
    };
    std::string bytes;
    for (int length = 0; length <= 300; ++length) {
        std::string encoded = Conv::ToBase64(bytes);
        ASSERT_EQ(encoded, reference(bytes)) << length;
        std::string back = "left over";
        // The raw reader is needed here, because FromBase64 replaces bytes that are not valid
        // UTF-8 and the comparison would fail.
        ASSERT_TRUE(Conv::BytesFromBase64(encoded, back)) << length;
        ASSERT_EQ(back, bytes) << length;
        // The text grows by one byte for each length. The factor 37 is odd, so 256 passes in a row
        // produce every byte value once, and 300 passes cover them all.
        bytes.push_back(static_cast<char>(length * 37 + 11));
    }
}

TEST(Conv, ReadsBytesThatAreNotUtf8AsReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    // A valid start that is cut short becomes one replacement character, while bytes that can
    // never form a character are replaced one by one. Some literals are split because a hex escape
    // takes in every hex digit after it: "\x82b" would be read as one number.
    const std::pair<std::string, std::string> cases[] = {
        {"ok", "ok"},
        {"Cr\xC3\xA8me \xF0\x9F\x8D\x95", "Cr\xC3\xA8me \xF0\x9F\x8D\x95"},  // valid two- and four-byte forms
        {"\xFF"
         "ok",
         fffd + "ok"},
        {"a\xE2\x82", "a" + fffd},  // a sequence cut short is one character
        {"\xE2\x82"
         "b",
         fffd + "b"},
        {"\xC0\xAF", fffd + fffd},                        // an overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},             // an encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\x80;x", fffd + ";x"},
    };
    for (const auto& [bytes, text] : cases) {
        std::string back;
        // Bytes that are not UTF-8 are repaired, not refused, so the decode still reports success.
        ASSERT_TRUE(Conv::FromBase64(Conv::ToBase64(bytes), back));
        EXPECT_EQ(back, text);
    }
}

// --- field readers ---

struct FieldCase {
    const char* field;
    int32_t asInt;
    int64_t asLong;
    uint64_t asULong;
    double asDouble;
    // True for any text that reads as the integer 1, such as "01" or "+1", but not for "1.0",
    // which is no integer.
    bool asBool;
};

TEST(Conv, ReadsFieldsAsNumbersOrZero) {
    // An integer reader needs the whole text to be an integer within its range. It neither
    // truncates "1.5" to 1 nor wraps 2147483648 to a negative int; both give 0, as does a negative
    // number read as unsigned.
    const FieldCase cases[] = {
        {"5", 5, 5, 5, 5, false},
        {"1", 1, 1, 1, 1, true},
        {" 1 ", 1, 1, 1, 1, true},
        {"01", 1, 1, 1, 1, true},
        {"+1", 1, 1, 1, 1, true},
        {"2", 2, 2, 2, 2, false},
        {"1.5", 0, 0, 0, 1.5, false},
        {"1.0", 0, 0, 0, 1, false},
        {"-7", -7, -7, 0, -7, false},
        {"-0", 0, 0, 0, 0, false},
        {"", 0, 0, 0, 0, false},
        {"abc", 0, 0, 0, 0, false},
        {"1e3", 0, 0, 0, 1000, false},
        {"0x1F", 0, 0, 0, 0, false},
        {"1 2", 0, 0, 0, 0, false},
        {"--1", 0, 0, 0, 0, false},
        {"2147483647", 2147483647, 2147483647, 2147483647, 2147483647, false},
        {"2147483648", 0, 2147483648, 2147483648, 2147483648.0, false},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648LL, 0, -2147483648.0, false},
        {"-2147483649", 0, -2147483649LL, 0, -2147483649.0, false},
        {"9223372036854775808", 0, 0, 9223372036854775808ULL, 9223372036854775808.0, false},
        {"-9223372036854775808", 0, std::numeric_limits<int64_t>::min(), 0, -9223372036854775808.0, false},
        {"18446744073709551616", 0, 0, 0, 18446744073709551616.0, false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        // One copy for each of the six readers, since each takes its field away.
        FieldArray parts = Fields({c.field, c.field, c.field, c.field, c.field, c.field});
        EXPECT_EQ(Conv::PartToInt(parts), c.asInt);
        EXPECT_EQ(Conv::PartToLong(parts), c.asLong);
        EXPECT_EQ(Conv::PartToULong(parts), c.asULong);
        EXPECT_EQ(Conv::PartToDouble(parts), c.asDouble);
        EXPECT_EQ(Conv::PartToFloat(parts), static_cast<float>(c.asDouble));
        EXPECT_EQ(Conv::PartToBool(parts), c.asBool);
        EXPECT_TRUE(parts.empty());
        EXPECT_EQ(Conv::StringToInt(c.field), c.asInt);
        EXPECT_EQ(Conv::StringToLong(c.field), c.asLong);
        EXPECT_EQ(Conv::StringToDouble(c.field), c.asDouble);
    }
}

TEST(Conv, ReadsCDoubleFieldsWithAnOptionalMinimum) {
    struct Case {
        const char* field;
        double plain;
        double withMinimum1;
    };
    // An unreadable or empty field first becomes 0 and is then raised to the minimum. The floor is
    // the plain comparison, so 0.999 is raised as well.
    const Case cases[] = {
        {"", 0, 1},  {"abc", 0, 1}, {"0.5", 0.5, 1},       {"2.5", 2.5, 2.5},
        {"1", 1, 1}, {"-3", -3, 1}, {"1E+15", 1e15, 1e15}, {"0.999", 0.999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FieldArray parts = Fields({c.field, c.field});
        EXPECT_EQ(Conv::PartToCDouble(parts).Value(), c.plain);
        EXPECT_EQ(Conv::PartToCDouble(parts, 1).Value(), c.withMinimum1);
    }
    FieldArray negative = Fields({"-5"});
    EXPECT_EQ(Conv::PartToCDouble(negative, -2).Value(), -2.0);
}

TEST(Conv, ANumberFieldThatIsNotFiniteReadsAsZeroAndCountsAsADamagedRecord) {
    struct Case {
        const char* field;
        bool finite;   // what the game writes
        double value;  // as every number reader gives it (PartToCDouble with minimum 1 gives at least 1)
    };
    const Case cases[] = {
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"-Infinity", false, 0},
        {" NaN\t", false, 0},
        // Beyond the double range is the largest value, a number the game writes for a sum at its end.
        {"1e400", true, std::numeric_limits<double>::max()},
        {"-1.79769313486232E+308", true, -std::numeric_limits<double>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        const uint64_t before = Conv::FailedRecordReads();
        // One copy for each of the four reads below, which is why a field that is not finite is
        // counted and logged four times.
        FieldArray parts = Fields({c.field, c.field, c.field, c.field});
        EXPECT_EQ(Conv::PartToCDouble(parts).Value(), c.value);
        EXPECT_EQ(Conv::PartToCDouble(parts, 1).Value(), std::max(c.value, 1.0));
        EXPECT_EQ(Conv::PartToDouble(parts), c.value);
        // The largest double does not fit into a float, so for "1e400" the float reader has to
        // bound the value a second time to stay finite.
        const float asFloat = Conv::PartToFloat(parts);
        EXPECT_TRUE(std::isfinite(asFloat));
        EXPECT_EQ(Conv::FailedRecordReads() - before, c.finite ? 0u : 4u);
        EXPECT_EQ(log.lines.size(), c.finite ? 0u : 4u);
        if (!c.finite) {
            ASSERT_FALSE(log.lines.empty());
            EXPECT_EQ(log.lines[0],
                      "A record field is no finite number: " + std::string(c.field) + "; it reads as 0");
        }
    }
}

// Every field kind with a text it cannot read: the value is the reader's default, and the
// field counts as a damaged record. What a reader reads as a value stays a value and counts nothing.
TEST(Conv, AFieldThatDoesNotReadWholeAsItsTypeReadsAsItsDefaultAndIsDamage) {
    struct Kind {
        const char* name;
        double (*read)(FieldArray&);
    };
    // The readers return different types, so each is wrapped to return a double and one loop can
    // run them all. The two list kinds fetch item 1, the place where the loop puts the text under
    // test.
    const Kind kinds[] = {
        {"decimal", [](FieldArray& f) { return Conv::PartToCDouble(f).Value(); }},
        {"double", [](FieldArray& f) { return Conv::PartToDouble(f); }},
        {"float", [](FieldArray& f) { return static_cast<double>(Conv::PartToFloat(f)); }},
        {"integer", [](FieldArray& f) { return static_cast<double>(Conv::PartToInt(f)); }},
        {"long", [](FieldArray& f) { return static_cast<double>(Conv::PartToLong(f)); }},
        {"unsigned long", [](FieldArray& f) { return static_cast<double>(Conv::PartToULong(f)); }},
        {"boolean", [](FieldArray& f) { return Conv::PartToBool(f) ? 1.0 : 0.0; }},
        {"enumeration",
         [](FieldArray& f) { return static_cast<double>(Conv::PartToEnum<NumberDisplay>(f)); }},
        {"list item",
         [](FieldArray& f) { return static_cast<double>(Conv::PartToIntArrayFromList(f).at(1)); }},
        {"item of a text list",
         [](FieldArray& f) {
             // Splitting into texts damages nothing; the item is judged only when it is turned
             // into a number.
             return static_cast<double>(Conv::ListItemToInt(Conv::PartToStringArrayFromList(f).at(1)));
         }},
    };
    // This array and letters below run parallel to kinds, so a new kind needs an entry at the same
    // position in all three.
    const bool isList[] = {false, false, false, false, false, false, false, false, true, true};
    struct Case {
        const char* text;
        // The kinds that cannot read it: d decimal, o double, f float, i integer, l long, u unsigned
        // long, b boolean, e enumeration, t list item (both list kinds).
        const char* damagedIn;
    };
    // The letters left out matter as much: 9223372036854775808 is 2^63, too large for a long but
    // fine as an unsigned long. An empty text damages nothing, because that is how a CDouble zero
    // is written.
    const Case cases[] = {
        {"NaN", "dofilubet"},
        {"Infinity", "dofilubet"},
        {"-Infinity", "dofilubet"},
        {"abc", "dofilubet"},
        {"1x", "dofilubet"},
        {"1.5", "ilubet"},
        {"1e3", "ilubet"},
        {"2147483648", "ibet"},  // beyond an int
        {"9223372036854775808", "ilbet"},
        {"18446744073709551616", "ilubet"},
        {"-1", "ub"},
        {"2", "b"},  // a boolean is 0 or 1
        {"-2147483649", "iubet"},
        // Read as values: the largest value for a decimal beyond the range, the booleans, blanks.
        {"1e400", "ilubet"},
        {"1", ""},
        {" 1 ", ""},
        {"0", ""},
        {"", ""},
    };
    const char letters[] = {'d', 'o', 'f', 'i', 'l', 'u', 'b', 'e', 't', 't'};
    for (const Case& c : cases) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            SCOPED_TRACE(std::string(kinds[k].name) + " holding \"" + c.text + "\"");
            LogCapture log;
            // For a list the text stands between two good items, "4&abc&5", so the damage can come
            // from that one item alone.
            const std::string field = isList[k] ? std::string("4&") + c.text + "&5" : std::string(c.text);
            FieldArray parts = Fields({field});
            const uint64_t before = Conv::FailedRecordReads();
            kinds[k].read(parts);
            const bool damaged = std::string(c.damagedIn).find(letters[k]) != std::string::npos;
            EXPECT_EQ(Conv::FailedRecordReads() - before, damaged ? 1u : 0u);
            EXPECT_EQ(log.lines.size(), damaged ? 1u : 0u);
        }
    }
}

// What a damaged field reads as: the default of its reader.
TEST(Conv, ADamagedFieldReadsAsZeroOrFalseAndSaysSo) {
    LogCapture log;
    // Six fields give six log lines. "a&7&" yields three items but one line, as its last item is
    // empty and reads as 0 without damage. The enumeration is read as an integer, which is why NaN
    // is reported there as no integer.
    FieldArray parts = Fields({"abc", "12x", "2", "1.5", "a&7&", "NaN"});
    EXPECT_EQ(Conv::PartToCDouble(parts).Value(), 0);
    EXPECT_EQ(Conv::PartToLong(parts), 0);
    EXPECT_FALSE(Conv::PartToBool(parts));
    EXPECT_EQ(Conv::PartToInt(parts), 0);
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{0, 7, 0}));
    EXPECT_EQ(Conv::PartToEnum<NumberDisplay>(parts), NumberDisplay::Suffix);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "A record field is no number: abc; it reads as 0",
                             "A record field is no integer: 12x; it reads as 0",
                             "A record field is no boolean: 2; it reads as false",
                             "A record field is no integer: 1.5; it reads as 0",
                             "A record field is no integer: a; it reads as 0",
                             "A record field is no integer: NaN; it reads as 0",
                         }));
}

TEST(Conv, NumbersAreWrittenFiniteSoThatEveryRecordReadsBackWhole) {
    LogCapture log;
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounded to 15 digits this is slightly above the largest double, so reading it back
    // overflows. It relies on the reader taking such a text as the largest value and not as
    // damage.
    const std::string largest = "1.79769313486232E+308";
    // Eleven rows are not finite, and the log holds eleven lines although Text() is called twice
    // for each row: the line is written when the value is made, not when its text is fetched. NaN
    // follows the zero of its kind, nothing for a CDouble and "0" at full precision.
    const std::pair<RecordValue, std::string> cases[] = {
        {inf, largest},
        {-inf, "-" + largest},
        {nan, "0"},
        {std::numeric_limits<float>::infinity(), "3.402823E+38"},
        {-std::numeric_limits<float>::infinity(), "-3.402823E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {CDouble(inf), largest},
        {CDouble(-inf), "-" + largest},
        {CDouble(nan), ""},
        {RecordValue::FullPrecision{CDouble(inf)}, largest},
        {RecordValue::FullPrecision{CDouble(nan)}, "0"},
        // Finite values keep their texts.
        {RecordValue::FullPrecision{CDouble(1234567.891)}, "1234567.891"},
        {RecordValue::FullPrecision{CDouble(0)}, "0"},
        {CDouble(std::numeric_limits<double>::max()), largest},
    };
    const uint64_t before = Conv::FailedRecordReads();
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.Text(), text);
        FieldArray parts = Fields({value.Text()});
        EXPECT_TRUE(std::isfinite(Conv::PartToDouble(parts)));
    }
    EXPECT_EQ(Conv::FailedRecordReads(), before) << "every text reads back whole";
    // The rule that made the value is at fault: each one is named in the log.
    EXPECT_EQ(log.lines.size(), 11u);
    EXPECT_TRUE(log.Contains("A record number was NaN; it is saved as 0"));
}

TEST(Conv, ReadsListFields) {
    // An item that cannot be read becomes 0 and keeps its place, so "1&x&2" still has three items.
    // An empty field gives one item, not none, and a caller that needs an empty list has to skip
    // it, as Shelf does.
    FieldArray parts = Fields({"a&b&", "", "3&0&12", "", "1&x&2", "7"});
    EXPECT_EQ(Conv::PartToStringArrayFromList(parts), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(Conv::PartToStringArrayFromList(parts), (std::vector<std::string>{""}));
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{3, 0, 12}));
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{0}));
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{7}));
}

TEST(Conv, ReadingPastTheLastFieldGivesDefaults) {
    // This array has no fields at all, unlike the one empty field that an empty record gives. The
    // minimum still applies past the end, so a missing field with minimum 3 reads as 3.
    FieldArray parts;
    EXPECT_EQ(Conv::UseFirstPart(parts), "");
    EXPECT_EQ(Conv::PartToString(parts), "");
    EXPECT_EQ(Conv::PartToInt(parts), 0);
    EXPECT_EQ(Conv::PartToLong(parts), 0);
    EXPECT_EQ(Conv::PartToULong(parts), 0u);
    EXPECT_EQ(Conv::PartToDouble(parts), 0.0);
    EXPECT_EQ(Conv::PartToFloat(parts), 0.0f);
    EXPECT_FALSE(Conv::PartToBool(parts));
    EXPECT_EQ(Conv::PartToCDouble(parts).Value(), 0.0);
    EXPECT_EQ(Conv::PartToCDouble(parts, 3).Value(), 3.0);
    EXPECT_EQ(Conv::PartToEnum<NumberDisplay>(parts), NumberDisplay::Suffix);
    EXPECT_EQ(Conv::PartToStringArrayFromList(parts), (std::vector<std::string>{""}));
    EXPECT_EQ(Conv::PartToIntArrayFromList(parts), (std::vector<int32_t>{0}));
    EXPECT_TRUE(parts.empty());
}

TEST(Conv, TellsWhetherATextIsAnInteger) {
    // The starting values differ from 0 where a failure is expected later, so the checks show that
    // a failed parse sets its output to 0.
    int32_t small = -1;
    EXPECT_TRUE(Conv::TryParseInt(" -12 ", small));
    EXPECT_EQ(small, -12);
    EXPECT_FALSE(Conv::TryParseInt("12.0", small));
    EXPECT_EQ(small, 0);
    int64_t large = 0;
    EXPECT_TRUE(Conv::TryParseLong("1550000001", large));
    EXPECT_EQ(large, 1550000001);
    uint64_t id = 1;
    EXPECT_FALSE(Conv::TryParseULong("-1", id));
    EXPECT_EQ(id, 0u);
}

// --- text and time helpers ---

TEST(Conv, TimeSpansAreInMilliseconds) {
    // These are checked while compiling, so a changed constant stops the build before a test runs.
    static_assert(Conv::OneSecMs == 1000);
    static_assert(Conv::OneMinuteMs == 60000);
    static_assert(Conv::OneHourMs == 3600000);
    static_assert(Conv::OneDayMs == 86400000);
    static_assert(Conv::OneWeekMs == 604800000);
}

TEST(Conv, WritesDurations) {
    struct Case {
        int64_t time;
        bool isMs;
        const char* text;
    };
    // Below ten seconds two decimals are shown, cut and not rounded, so 9999 ms is "9.99 sec".
    // "hour" stands only for exactly 1:00. In seconds, 200000 is two days (172800) with 27200
    // left, which is 7 hours and 33 minutes; the last 20 seconds are dropped. A negative time
    // gives "0 sec", without the decimals that zero has.
    const Case cases[] = {
        {-1, true, "0 sec"},
        {0, true, "0.00 sec"},
        {9, true, "0.00 sec"},
        {50, true, "0.05 sec"},
        {5250, true, "5.25 sec"},
        {9999, true, "9.99 sec"},
        {10000, true, "10 sec"},
        {45999, true, "45 sec"},
        {65000, true, "01:05 min"},
        {307000, true, "05:07 min"},
        {3599999, true, "59:59 min"},
        {3600000, true, "1:00 hour"},
        {3659000, true, "1:00 hour"},  // seconds are not shown from one hour on
        {3660000, true, "1:01 hours"},
        {3900000, true, "1:05 hours"},
        {7200000, true, "2:00 hours"},
        {86399999, true, "23:59 hours"},
        {86400000, true, "1 days, 0:00 hours"},
        {90000000, true, "1 days, 1:00 hours"},
        {14 * 86400000LL + 3 * 3600000LL + 7 * 60000LL, true, "14 days, 3:07 hours"},
        {-5, false, "0 sec"},
        {5, false, "5.00 sec"},
        {45, false, "45 sec"},
        {90, false, "01:30 min"},
        {3600, false, "1:00 hour"},
        {7199, false, "1:59 hours"},
        {200000, false, "2 days, 7:33 hours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Conv::MsToGuiText(c.time, c.isMs), c.text);
        EXPECT_EQ(Conv::MsToGuiText(CDouble(c.time), c.isMs), c.text);
    }
    EXPECT_EQ(Conv::MsToGuiText(CDouble(9999.9), true), "9.99 sec");  // truncated to whole milliseconds
}

TEST(Conv, SplitsIdentifiersIntoWords) {
    struct Case {
        const char* name;
        const char* words;
    };
    // In a run of capitals the last one starts the next word if a small letter follows, so
    // "ABCDef" splits before the D. A change between letters and digits also splits, in both
    // directions.
    const Case cases[] = {
        {"PupilPupilChallenge", "Pupil Pupil Challenge"},
        {"NewbieCook", "Newbie Cook"},
        {"ABCDef", "ABC Def"},
        {"HTTPRequest", "HTTP Request"},
        {"10Apples", "10 Apples"},
        {"Level10", "Level 10"},
        {"Cook2Go", "Cook 2 Go"},
        {"aB", "a B"},
        {"AB", "AB"},
        {"Scientfific", "Scientfific"},
        {"A", "A"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Conv::SpaceBeforeUppercase(c.name), c.words);
    }
    // The splitting needs the capitals, so the text can only be made small once the word breaks
    // are known.
    EXPECT_EQ(Conv::SpaceBeforeUppercase("PupilPupilChallenge", true), "pupil pupil challenge");
    EXPECT_EQ(Conv::SpaceBeforeUppercase("ABCDef", true), "abc def");
}

TEST(Conv, ResearchMultiplierIsLinearUpTo100AndLogarithmicAbove) {
    struct Case {
        double value;
        double multi;
        double expected;
    };
    // Up to 100 the result is 1 + value * multi / 100, so 50 with 2 gives 2. Above it multi still
    // scales only the part beyond 1: at 1000 that part is 4.29272 for multi 1, and 2.5 times it
    // plus 1 is 11.7318.
    const Case cases[] = {
        {0, 2, 1},
        {50, 2, 2},
        {100, 1, 2},
        {100, 0.5, 1.5},
        {101, 1, 2.0060780846308957},
        {1000, 1, 5.2927204486844515},
        {1000, 2.5, 11.731801121711127},
        {1e6, 1, 15.195440897368904},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(Conv::ResearchMulti(CDouble(c.value), c.multi).Value(), c.expected, 1e-9);
    }
    // Just above 100 the curve starts a little below the straight line's end.
    EXPECT_NEAR(Conv::ResearchMulti(CDouble(100.000001), 1).Value(), 1.99181, 1e-5);
}

TEST(Conv, CurrentTimeTextComesFromTheInstalledClock) {
    // The time is 13:05:09 in milliseconds, while the clock's offset is in seconds. One hour ahead
    // gives 14:05:09; fourteen hours back falls before midnight and has to wrap to 23:05:09 of the
    // day before, not turn negative.
    const int64_t ms = (13 * 3600 + 5 * 60 + 9) * 1000LL;
    Clock::Install(std::make_shared<ManualClock>(ms, 3600));
    EXPECT_EQ(Conv::CurrentTimeText(), "14:05:09: ");
    Clock::Install(std::make_shared<ManualClock>(ms, -14 * 3600));
    EXPECT_EQ(Conv::CurrentTimeText(), "23:05:09: ");
    // The installed clock is shared state, so the manual one is taken out again. The time is then
    // unknown to the test, and only the length of the text can be checked: eight characters of
    // time, a colon and a blank.
    Clock::Install(nullptr);
    EXPECT_EQ(Conv::CurrentTimeText().size(), 10u);
}

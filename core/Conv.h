#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"

class Recipe;

// The text of a list field: its items joined by "&". The record writer keeps the "&"s of a ListText,
// which it drops from every other text; so a list stays a ListText up to the writer (copied into a
// plain std::string it would be written as one text and lose them).
class ListText : public std::string {
public:
    ListText() = default;
    explicit ListText(std::string joined) : std::string(std::move(joined)) {}
};

// One value handed to the record writer, already turned into its field text. It converts implicitly
// from every type a record holds, so a record is written as
//     Conv::CreateSeriazableB64String("Cook", {Name, Level, IsMale, Fame, Ava});
class RecordValue {
public:
    // A text loses the separators ";" and "&": the format has no escaping, and a name such as
    // "Ann;1;2" would otherwise shift every later field of its record (or, in a list, its items).
    RecordValue(std::string text) : text_(WithoutSeparators(std::move(text))) {}              // NOLINT
    RecordValue(const char* text) : RecordValue(std::string(text != nullptr ? text : "")) {}  // NOLINT
    RecordValue(const ListText& list) : text_(list) {}             // NOLINT: a list keeps its "&"s
    RecordValue(ListText&& list) : text_(std::move(list)) {}       // NOLINT
    RecordValue(int32_t value) : text_(std::to_string(value)) {}   // NOLINT
    RecordValue(uint32_t value) : text_(std::to_string(value)) {}  // NOLINT
    RecordValue(int64_t value) : text_(std::to_string(value)) {}   // NOLINT
    RecordValue(uint64_t value) : text_(std::to_string(value)) {}  // NOLINT
    // Numbers are written finite, whatever they hold: a field that is not a finite number does not
    // read back whole, so the save would be refused. An infinity is written as the largest finite
    // value of its sign and NaN as 0 (an empty CDouble field), each with an error line.
    RecordValue(double value);                             // NOLINT: general number text
    RecordValue(float value);                              // NOLINT: 7 significant digits
    RecordValue(bool value) : text_(value ? "1" : "0") {}  // NOLINT
    RecordValue(const CDouble& value)                      // NOLINT: two decimals
        : text_(std::isfinite(value.Value()) ? value.Serialize(2) : NonFiniteText(value, 2)) {}
    // A CDouble at full precision (Serialize(0)), for the records that keep one so.
    struct FullPrecision {
        const CDouble& value;
    };
    RecordValue(FullPrecision full)  // NOLINT
        : text_(std::isfinite(full.value.Value()) ? full.value.Serialize(0) : NonFiniteText(full.value, 0)) {}
    RecordValue(std::nullptr_t) {}                                  // NOLINT: absent: empty field
    RecordValue(Serializer& object) : text_(object.Serialize()) {}  // NOLINT: nested record
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Serializer, T>>>
    RecordValue(const std::shared_ptr<T>& object)  // NOLINT: nested record, or empty when absent
        : text_(object ? object->Serialize() : std::string()) {}
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    RecordValue(E value) : text_(std::to_string(static_cast<int64_t>(value))) {}  // NOLINT: as integer

    const std::string& Text() const { return text_; }

    // `text` without ";" and "&".
    static std::string WithoutSeparators(std::string text);

private:
    // The record text, at `digits`, of the finite value that stands for the non-finite `value`.
    static std::string NonFiniteText(const CDouble& value, int digits);

    std::string text_;
};

// The fields of one record, consumed from the front by the field readers. It holds the record's body
// and hands out one field after the other, so that reading a record copies each field at most once
// (numbers not at all) and takes time linear in its size.
class FieldArray {
public:
    FieldArray() = default;
    FieldArray(const FieldArray&) = default;
    FieldArray(FieldArray&&) noexcept = default;
    FieldArray& operator=(const FieldArray&) = default;
    FieldArray& operator=(FieldArray&&) noexcept = default;
    // Hands the body's buffer on to the next record read on this thread.
    ~FieldArray();
    // The fields of a record body ("a;b;" holds "a", "b" and ""; "" holds one empty field).
    static FieldArray FromBody(std::string body);
    // The fields of the first `length` bytes of `buffer` (what lies beyond them is not read).
    static FieldArray FromBody(std::string buffer, size_t length);
    // These fields (none of which may contain ";"), for tests and hand-made records.
    FieldArray(std::initializer_list<std::string> fields);

    // Removes the next field and returns it; "" when none is left. The text stays valid while this
    // array lives and is neither assigned nor moved (reading on does not move it).
    std::string_view Next() {
        // Most fields are a few characters (a save reads tens of thousands): they are found here, a
        // longer one, the last one and the end by a search.
        if (!done_) {
            const char* first = body_.data() + at_;
            const size_t near = length_ - at_ < 16 ? length_ - at_ : 16;
            for (size_t i = 0; i < near; ++i) {
                if (first[i] == ';') {
                    at_ += i + 1;
                    return std::string_view(first, i);
                }
            }
        }
        return NextBySearch();
    }
    // The fields not yet read.
    size_t size() const;
    bool empty() const { return done_; }

    friend bool operator==(const FieldArray& a, const FieldArray& b);
    friend std::ostream& operator<<(std::ostream& out, const FieldArray& fields);

private:
    std::string_view Rest() const { return std::string_view(body_.data(), length_).substr(at_); }
    std::string_view NextBySearch();

    std::string body_;  // the body, and beyond `length_` what the buffer held before
    size_t length_ = 0;
    size_t at_ = 0;     // where the next field starts
    bool done_ = true;  // no field is left
};

// The record format and the small text and time helpers every part of the game shares.
class Conv {
public:
    // The format has no escaping: the writer drops ";" and "&" from every text it writes (RecordValue).
    static inline const std::string SeperatorClassMember = ";";  // ends every field
    static inline const std::string SeperatorList = "&";         // separates list items
    static inline const std::string SeperatorName = ":";         // reserved

    // Time spans in milliseconds.
    static constexpr int64_t OneSecMs = 1000;
    static constexpr int64_t OneMinuteMs = 60 * OneSecMs;
    static constexpr int64_t OneHourMs = 60 * OneMinuteMs;
    static constexpr int64_t OneDayMs = 24 * OneHourMs;
    static constexpr int64_t OneWeekMs = 7 * OneDayMs;

    // --- writing ---
    // Base64 of the record body; `debugName` only helps a reader of the code. A braced list of values
    // is read where it stands (a vector would copy every field text, nested records included).
    static std::string CreateSeriazableB64String(const std::string& debugName,
                                                 std::initializer_list<RecordValue> values);
    static std::string CreateSeriazableB64String(const std::string& debugName,
                                                 const std::vector<RecordValue>& values);
    // The record body: each value's text followed by ";".
    static std::string AppendValues(std::initializer_list<RecordValue> values);
    static std::string AppendValues(const std::vector<RecordValue>& values);
    // Items joined by "&": a Serializer's record, else the item's own field text (a text item without
    // ";" and "&"); "" for no items.
    template <typename T>
    static ListText ListToString(const std::vector<T>& list) {
        // The items first, so that the list is copied together once (nested records are large).
        std::vector<RecordValue> items(list.begin(), list.end());
        size_t size = items.size();
        for (const RecordValue& item : items)
            size += item.Text().size();
        ListText text;
        text.reserve(size);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += '&';
            text += items[i].Text();
        }
        return text;
    }
    // Enumeration values as integers joined by "&".
    template <typename E>
    static ListText EnumListToString(const std::vector<E>& list) {
        return ListToString(list);
    }
    // Each menu entry's menu-entry record (Recipe::Serialize(true)) joined by "&"; "" for an empty menu.
    // Defined with Recipe (model/cooking/Recipe.cpp), whose record form it writes.
    static ListText RestaurantMenuToString(const std::vector<std::shared_ptr<Recipe>>& menu);
    // Standard Base64 (the "+/" alphabet) with "=" padding, no line breaks; "" for "".
    static std::string ToBase64(std::string_view plainText, const std::string& logName = "");

    // --- reading ---
    // Decodes and splits at every ";" (a record "a;b;" gives "a", "b", ""). Text that is not Base64 logs
    // "failed to convert: " + the text and gives the fields of the empty text (one empty field). The
    // fields are consumed from the front in constant time, so reading a record is linear in its size.
    static FieldArray StringPartsFromBase64(std::string_view base64String, const std::string& logName = "");
    // How many records did not decode whole since the process started: record texts that
    // StringPartsFromBase64 could not decode, and fields that do not read whole as their type. A field
    // is damaged when it is not empty and its reader cannot read it: a number field that holds no
    // number, or no finite one ("NaN", "Infinity", "-Infinity": the game never writes one); an integer
    // or enumeration field or list item that is no integer of its width; a boolean field that is not
    // the integer 0 or 1. Such a field still reads as the reader's default (0, or false), an empty field
    // and a field past the end of the record read so without a word, and every text a reader reads as
    // a value is that value. The class readers carry on, so a caller that reads a whole tree of records
    // compares this before and after to learn whether any record at any depth was damaged. Main thread
    // only.
    static uint64_t FailedRecordReads();
    // Decodes Base64 to text; false (and `plainText` empty) when `base64` is not Base64. Blanks (space,
    // tab, line breaks) before and after the text are ignored, so a save pasted with its line break
    // still reads; blanks inside it, a wrong alphabet, missing or misplaced "=" padding and stray bits
    // after the last byte are not Base64. "" is valid and gives "". Bytes that are not UTF-8 come out
    // as the replacement character U+FFFD.
    static bool FromBase64(std::string_view base64, std::string& plainText);
    // Decodes Base64 to raw bytes, kept as they are (FromBase64 replaces bytes that are not UTF-8);
    // false when `base64` is not Base64. Blanks around the text are ignored.
    static bool BytesFromBase64(std::string_view base64, std::string& bytes);
    // The same into `bytes`, which holds `capacity` bytes: how many it wrote, or none when `base64` is
    // not Base64 or the room is short of three bytes for every four characters.
    static std::optional<size_t> BytesFromBase64(std::string_view base64, char* bytes, size_t capacity);
    // Removes and returns the first field; "" when none is left.
    static std::string UseFirstPart(FieldArray& parts);
    static std::string PartToString(FieldArray& parts);
    // The next field where it lies in the record, for a nested record that is read at once: valid
    // while `parts` lives, so a record tree is read without copying any level of it.
    static std::string_view PartToRecord(FieldArray& parts);
    // The number readers give 0 for a field that does not parse as their type, which counts as a
    // damaged record unless the field is empty (FailedRecordReads).
    static int32_t PartToInt(FieldArray& parts) {
        const std::string_view field = parts.Next();
        if (IsOneDigit(field)) return field[0] - '0';  // the commonest fields: empty, or one digit
        return field.empty() ? 0 : FieldToInt(field);
    }
    static int64_t PartToLong(FieldArray& parts);
    static uint64_t PartToULong(FieldArray& parts);
    // A field that is no finite number reads as 0 and counts as a damaged record (FailedRecordReads).
    static double PartToDouble(FieldArray& parts);
    static float PartToFloat(FieldArray& parts);
    // True exactly when the field parses as the integer 1. A field that is neither empty nor the integer
    // 0 or 1 (the game writes nothing else) reads as false and counts as a damaged record.
    static bool PartToBool(FieldArray& parts) {
        const std::string_view field = parts.Next();
        if (field.size() == 1 && (field[0] == '0' || field[0] == '1')) return field[0] == '1';
        return !field.empty() && FieldToBool(field);
    }
    // 0 for a field that is no finite number, which counts as a damaged record (FailedRecordReads).
    static CDouble PartToCDouble(FieldArray& parts) {
        const std::string_view field = parts.Next();
        if (IsOneDigit(field)) return CDouble(field[0] - '0');  // empty (the text of 0), or one digit
        return field.empty() ? CDouble() : FieldToCDouble(field);
    }
    // As PartToCDouble; a result below `minValue` (plain comparison) becomes `minValue`.
    static CDouble PartToCDouble(FieldArray& parts, int32_t minValue);
    // The next field split at "&"; the empty field gives one empty item.
    static std::vector<std::string> PartToStringArrayFromList(FieldArray& parts);
    // A list field whose every non-empty item is one record of T, each read where it lies in the record
    // (see PartToRecord), made as T(item, args...).
    template <typename T, typename... Args>
    static std::vector<std::shared_ptr<T>> PartToRecords(FieldArray& parts, const Args&... args) {
        const std::string_view list = parts.Next();
        std::vector<std::shared_ptr<T>> records;
        if (list.empty()) return records;  // no item: a menu entry's ingredients, an empty staff
        records.reserve(ListItems(list));
        size_t start = 0;
        while (true) {
            const size_t at = list.find('&', start);
            const std::string_view item = list.substr(start, at == std::string_view::npos ? at : at - start);
            if (!item.empty()) records.push_back(std::make_shared<T>(item, args...));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
        return records;
    }
    // The number of items of a list field (one more than its "&"s).
    static size_t ListItems(std::string_view list);
    // Each item parsed as an int; an item that does not parse gives 0, and counts as a damaged record
    // unless it is empty.
    static std::vector<int32_t> PartToIntArrayFromList(FieldArray& parts);
    // One item of a list field (PartToStringArrayFromList) read as an int, as PartToIntArrayFromList
    // reads each of its items.
    static int32_t ListItemToInt(std::string_view item);
    // An enumeration stored as its integer (any int, also one the enumeration does not name: a newer
    // game's value stays in the save); a field that is no int reads as 0, as PartToInt.
    template <typename E>
    static E PartToEnum(FieldArray& parts) {
        return static_cast<E>(PartToInt(parts));
    }
    // 0 when the text does not parse (blanks and a sign allowed; no decimal point; in range).
    static int32_t StringToInt(const std::string& text);
    static int64_t StringToLong(const std::string& text);
    static double StringToDouble(const std::string& text);
    // The same parses, telling whether the text was a number.
    static bool TryParseInt(std::string_view text, int32_t& out);
    static bool TryParseLong(const std::string& text, int64_t& out);
    static bool TryParseULong(const std::string& text, uint64_t& out);

    // --- text and time helpers ---
    // "0 sec", "5.25 sec", "45 sec", "05:07 min", "1:00 hour", "23:59 hours", "1 days, 0:00 hours".
    static std::string MsToGuiText(int64_t time, bool isMs);
    static std::string MsToGuiText(const CDouble& time, bool isMs);
    // "NewbieCook" -> "Newbie Cook"; with toLowercase "newbie cook".
    static std::string SpaceBeforeUppercase(const std::string& s, bool toLowercase = false);
    // The research multiplier of a level (linear up to 100, logarithmic above).
    static CDouble ResearchMulti(const CDouble& value, double multi);
    // The device's local time of day ("HH:MM:SS") followed by ": ", from Clock::Current().
    static std::string CurrentTimeText();
    // What a log line shows of a text that may be a whole save or record: the text itself when it is
    // short, else its first 48 bytes, "..." and its length. A log line never holds a whole save.
    static std::string LogExcerpt(std::string_view text);
    // What a toast or a log line shows of a text from a server (a reply, an error naming its status
    // line): the text itself up to 160 bytes, else its first 48 bytes, "..." and its length.
    static std::string ReplyExcerpt(std::string_view text);
    // The first `count` UTF-8 characters of `text` (all of it when it has no more).
    static std::string FirstCharacters(std::string_view text, size_t count);

private:
    static bool IsOneDigit(std::string_view field) {
        return field.size() == 1 && field[0] >= '0' && field[0] <= '9';
    }
    // The readers of a field past their commonest cases.
    static int32_t FieldToInt(std::string_view field);
    static bool FieldToBool(std::string_view field);
    static CDouble FieldToCDouble(std::string_view field);
    // `field` read as a number of type T: 0 with an error line when it is not empty and does not parse
    // or is not finite; that counts as a damaged record.
    template <typename T>
    static T NumberField(std::string_view field);
    // Counts a field that does not read whole as its `type`, with an error line saying what it reads as.
    static void DamagedField(std::string_view field, const char* type, const char* readsAs);

    static inline uint64_t failedRecordReads_ = 0;
};

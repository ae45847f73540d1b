#include "core/Conv.h"

#include <openssl/evp.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "core/Check.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// Blanks around, an optional sign, then decimal digits only, inside the type's range.
template <typename T>
bool ParseInteger(std::string_view input, T& out) {
    out = 0;
    // The usual field: a few digits and nothing else.
    if (!input.empty() && input.size() <= 9) {
        uint64_t digits = 0;
        size_t i = 0;
        while (i < input.size() && input[i] >= '0' && input[i] <= '9')
            digits = digits * 10 + static_cast<uint64_t>(input[i++] - '0');
        if (i == input.size() && digits <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(digits);
            return true;
        }
    }
    std::string_view text = NumberText::TrimBlanks(input);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // Parsing the digits as unsigned and applying the sign afterwards keeps "-0" valid for every type
    // and handles the most negative value of a signed type.
    uint64_t magnitude = 0;
    std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return false;
    if constexpr (std::is_signed_v<T>) {
        constexpr uint64_t largest = static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (negative) {
            if (magnitude > largest + 1) return false;
            out = magnitude == largest + 1 ? std::numeric_limits<T>::min()
                                           : static_cast<T>(-static_cast<T>(magnitude));
        } else {
            if (magnitude > largest) return false;
            out = static_cast<T>(magnitude);
        }
    } else {
        if (negative && magnitude != 0) return false;
        if (magnitude > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(magnitude);
    }
    return true;
}

// Base64 goes through libcrypto's block codec, the fastest at hand. Its decoder is lenient where the
// format of a save is not: it reads "=" anywhere as the value 0, skips blanks before the text and drops
// blanks and "-" after it, and keeps the padding's zero bytes in its output. Every other byte outside
// the alphabet (blanks and "-" inside the text too) it refuses. So the checks here are what it lacks:
// no "=" but as padding at the end, no stray bits after the last byte, and every character decoded
// (anything it skipped or dropped would shorten its output). The padding's bytes are cut off.

// Each block call takes an int length; texts larger than one block go through in pieces.
constexpr size_t kBlockBytes = size_t{3} << 28;  // a multiple of 3 bytes ...
constexpr size_t kBlockChars = size_t{4} << 28;  // ... and the 4 characters each 3 of them give

// The 6-bit value of each character of the standard alphabet; 64 for every other byte.
constexpr std::array<unsigned char, 256> kBase64Values = [] {
    std::array<unsigned char, 256> table{};
    table.fill(64);
    std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    return table;
}();

unsigned int Base64Value(char c) {
    return kBase64Values[static_cast<unsigned char>(c)];
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // the codec writes a closing NUL
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    for (size_t at = 0; at < bytes.size(); at += kBlockBytes) {
        size_t length = std::min(kBlockBytes, bytes.size() - at);
        out += EVP_EncodeBlock(out, reinterpret_cast<const unsigned char*>(bytes.data() + at),
                               static_cast<int>(length));
    }
    text.pop_back();
    return text;
}

// Decodes into `out`, which has room for text.size() / 4 * 3 bytes: the number of bytes, or none.
std::optional<size_t> DecodeBase64(std::string_view text, unsigned char* out) {
    if (text.empty()) return 0;
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] != '=' ? 1 : 2;
    size_t body = text.size() - padding;
    if (text.substr(0, body).find('=') != std::string_view::npos) return std::nullopt;
    // The last character before the padding carries bits past the last byte; they must be 0.
    if (padding == 2 && (Base64Value(text[body - 1]) & 0x0F) != 0) return std::nullopt;
    if (padding == 1 && (Base64Value(text[body - 1]) & 0x03) != 0) return std::nullopt;
    for (size_t at = 0; at < text.size(); at += kBlockChars) {
        size_t length = std::min(kBlockChars, text.size() - at);
        int written = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text.data() + at),
                                      static_cast<int>(length));
        if (written < 0 || static_cast<size_t>(written) != length / 4 * 3) return std::nullopt;
        out += written;
    }
    return text.size() / 4 * 3 - padding;
}

// Into `bytes`, whatever it held: a buffer that is already large enough is written over, not cleared.
bool DecodeBase64(std::string_view text, std::string& bytes) {
    if (bytes.size() < text.size() / 4 * 3) bytes.resize(text.size() / 4 * 3);
    std::optional<size_t> length = DecodeBase64(text, reinterpret_cast<unsigned char*>(bytes.data()));
    bytes.resize(length.value_or(0));
    return length.has_value();
}

// Whether every byte of `bytes` is ASCII, as nearly every record body is.
bool IsAscii(std::string_view bytes) {
    const char* at = bytes.data();
    const char* end = at + bytes.size();
#ifdef __SSE2__
    for (; end - at >= 32; at += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) return false;
    }
#endif
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        if ((word & 0x8080808080808080ull) != 0) return false;
    }
    for (; at != end; ++at) {
        if (static_cast<unsigned char>(*at) >= 0x80) return false;
    }
    return true;
}

// The pieces of `text` between every `separator`; the text without one is a single piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        items.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    items.emplace_back(text.substr(start));
    return items;
}

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLetter(char c) {
    return IsUpper(c) || IsLower(c);
}

}  // namespace

namespace {

// The finite value a record holds in place of `value`: the largest of its sign for an infinity, 0 for
// NaN; with an error line, since the rule that made it is at fault.
template <typename T>
T WritableNumber(T value) {
    const T written = std::isnan(value) ? T(0) : std::copysign(std::numeric_limits<T>::max(), value);
    Log::Error("A record number was " + NumberText::FromDouble(static_cast<double>(value)) +
               "; it is saved as " + NumberText::FromDouble(static_cast<double>(written)));
    return written;
}

}  // namespace

RecordValue::RecordValue(double value)
    : text_(NumberText::FromDouble(std::isfinite(value) ? value : WritableNumber(value))) {}

std::string RecordValue::NonFiniteText(const CDouble& value, int digits) {
    return CDouble(WritableNumber(value.Value())).Serialize(digits);
}

std::string RecordValue::WithoutSeparators(std::string text) {
    // Nearly every text is clean: two fast searches and no copy.
    if (text.find(';') != std::string::npos || text.find('&') != std::string::npos)
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ';' || c == '&'; }),
                   text.end());
    return text;
}
RecordValue::RecordValue(float value)
    : text_(NumberText::FromFloat(std::isfinite(value) ? value : WritableNumber(value))) {}

// --- writing ---

namespace {

// Writes the record body of the values into `body`, which holds its size.
void WriteBody(const RecordValue* first, const RecordValue* last, char* body) {
    for (const RecordValue* value = first; value != last; ++value) {
        const std::string& text = value->Text();
        std::memcpy(body, text.data(), text.size());
        body += text.size();
        *body++ = ';';
    }
}

size_t BodySize(const RecordValue* first, const RecordValue* last) {
    size_t size = 0;
    for (const RecordValue* value = first; value != last; ++value)
        size += value->Text().size() + 1;
    return size;
}

// The Base64 record of the values. The body is written into a buffer kept for the next record, as
// every record of a save is made and encoded in turn: it is never allocated on its own.
std::string Record(const RecordValue* first, const RecordValue* last) {
    static std::unique_ptr<char[]> buffer;
    static size_t capacity = 0;
    size_t size = BodySize(first, last);
    if (size > capacity) {
        capacity = std::max(size, 2 * capacity);
        buffer.reset(new char[capacity]);
    }
    WriteBody(first, last, buffer.get());
    return EncodeBase64(std::string_view(buffer.get(), size));
}

std::string Body(const RecordValue* first, const RecordValue* last) {
    std::string body(BodySize(first, last), '\0');
    WriteBody(first, last, body.data());
    return body;
}

}  // namespace

std::string Conv::CreateSeriazableB64String(const std::string& /*debugName*/,
                                            std::initializer_list<RecordValue> values) {
    return Record(values.begin(), values.end());
}

std::string Conv::CreateSeriazableB64String(const std::string& /*debugName*/,
                                            const std::vector<RecordValue>& values) {
    return Record(values.data(), values.data() + values.size());
}

std::string Conv::AppendValues(std::initializer_list<RecordValue> values) {
    return Body(values.begin(), values.end());
}

std::string Conv::AppendValues(const std::vector<RecordValue>& values) {
    return Body(values.data(), values.data() + values.size());
}

std::string Conv::ToBase64(std::string_view plainText, const std::string& /*logName*/) {
    return EncodeBase64(plainText);
}

// --- reading ---

bool Conv::FromBase64(std::string_view base64, std::string& plainText) {
    const char* own = plainText.data();
    if (base64.data() >= own && base64.data() <= own + plainText.size()) {
        std::string text(base64);  // decoding a text into itself
        return FromBase64(text, plainText);
    }
    plainText.clear();
    if (!DecodeBase64(NumberText::TrimBlanks(base64), plainText)) {
        plainText.clear();
        return false;
    }
    Utf8::Repair(plainText);
    return true;
}

bool Conv::BytesFromBase64(std::string_view base64, std::string& bytes) {
    bytes.clear();
    return DecodeBase64(NumberText::TrimBlanks(base64), bytes);
}

std::optional<size_t> Conv::BytesFromBase64(std::string_view base64, char* bytes, size_t capacity) {
    std::string_view text = NumberText::TrimBlanks(base64);
    if (capacity < text.size() / 4 * 3) return std::nullopt;
    return DecodeBase64(text, reinterpret_cast<unsigned char*>(bytes));
}

namespace {

// Record bodies are decoded into buffers kept for the next record: a load decodes thousands of records,
// each read and dropped in turn, so a few buffers (about one for each level of nesting) serve them all.
class BodyBuffers {
public:
    // A buffer for the next body, holding whatever it held: the decoder writes over it.
    std::string Take() {
        if (free_.empty()) return {};
        std::string buffer = std::move(free_.back());
        free_.pop_back();
        keptBytes_ -= buffer.capacity();
        return buffer;
    }
    void Give(std::string& buffer) {
        constexpr size_t kSmallString = 15;  // held inside the string itself: nothing to keep
        constexpr size_t kLargestKept = 1u << 20;
        constexpr size_t kKeptInAll = 4u << 20;
        constexpr size_t kBuffersKept = 32;
        const size_t capacity = buffer.capacity();
        if (capacity > kSmallString && capacity <= kLargestKept && free_.size() < kBuffersKept &&
            keptBytes_ + capacity <= kKeptInAll) {
            keptBytes_ += capacity;
            free_.push_back(std::move(buffer));
        }
    }

private:
    std::vector<std::string> free_;
    size_t keptBytes_ = 0;
};

thread_local BodyBuffers bodyBuffers;

}  // namespace

FieldArray::~FieldArray() {
    bodyBuffers.Give(body_);
}

FieldArray FieldArray::FromBody(std::string body) {
    const size_t length = body.size();
    return FromBody(std::move(body), length);
}

FieldArray FieldArray::FromBody(std::string buffer, size_t length) {
    FieldArray fields;
    fields.body_ = std::move(buffer);
    fields.length_ = std::min(length, fields.body_.size());
    fields.done_ = false;
    return fields;
}

FieldArray::FieldArray(std::initializer_list<std::string> fields) {
    for (const std::string& field : fields) {
        if (!done_) body_ += ';';
        body_ += field;
        done_ = false;
    }
    length_ = body_.size();
}

std::string_view FieldArray::NextBySearch() {
    if (done_) return {};
    std::string_view rest = Rest();
    // Most fields are short numbers: the next 16 bytes are looked at before a long field goes to find.
    size_t end = 0;
    const size_t near = std::min<size_t>(rest.size(), 16);
#ifdef __SSE2__
    if (near == 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest.data()));
        const auto found =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';'))));
        end = found != 0 ? static_cast<size_t>(__builtin_ctz(found)) : near;
    }
#endif
    while (end < near && rest[end] != ';')
        ++end;
    if (end == near) end = near == rest.size() ? std::string_view::npos : rest.find(';', near);
    if (end == std::string_view::npos) {
        done_ = true;
        at_ = length_;
        return rest;
    }
    at_ += end + 1;
    return rest.substr(0, end);
}

size_t FieldArray::size() const {
    if (done_) return 0;
    const std::string_view rest = Rest();
    return static_cast<size_t>(std::count(rest.begin(), rest.end(), ';')) + 1;
}

bool operator==(const FieldArray& a, const FieldArray& b) {
    if (a.done_ || b.done_) return a.done_ == b.done_;
    return a.Rest() == b.Rest();
}

std::ostream& operator<<(std::ostream& out, const FieldArray& fields) {
    out << "{";
    FieldArray rest = fields;
    for (bool first = true; !rest.empty(); first = false)
        out << (first ? "\"" : ", \"") << rest.Next() << "\"";
    return out << "}";
}

FieldArray Conv::StringPartsFromBase64(std::string_view base64String, const std::string& /*logName*/) {
    // Decoded as FromBase64 decodes, into a kept buffer as it stands: it is only ever made longer (to its
    // whole capacity, so that it is cleared once), and the body is the front of it.
    std::string buffer = bodyBuffers.Take();
    const std::string_view text = NumberText::TrimBlanks(base64String);
    if (buffer.size() < text.size() / 4 * 3) buffer.resize(std::max(text.size() / 4 * 3, buffer.capacity()));
    std::optional<size_t> length = DecodeBase64(text, reinterpret_cast<unsigned char*>(buffer.data()));
    if (!length) {
        ++failedRecordReads_;
        Log::Error("failed to convert: " + LogExcerpt(base64String));
        return FieldArray::FromBody(std::move(buffer), 0);
    }
    if (!IsAscii(std::string_view(buffer.data(), *length))) {
        buffer.resize(*length);
        Utf8::Repair(buffer);
        length = buffer.size();
    }
    return FieldArray::FromBody(std::move(buffer), *length);
}

uint64_t Conv::FailedRecordReads() {
    return failedRecordReads_;
}

std::string Conv::UseFirstPart(FieldArray& parts) {
    return std::string(parts.Next());
}

std::string Conv::PartToString(FieldArray& parts) {
    return UseFirstPart(parts);
}

std::string_view Conv::PartToRecord(FieldArray& parts) {
    return parts.Next();
}
void Conv::DamagedField(std::string_view field, const char* type, const char* readsAs) {
    // The game writes no such field: this one is not the game's.
    ++failedRecordReads_;
    Log::Error(std::string("A record field is no ") + type + ": " + LogExcerpt(field) + "; it reads as " +
               readsAs);
}

int32_t Conv::FieldToInt(std::string_view field) {
    int32_t value = 0;
    if (!ParseInteger(field, value)) DamagedField(field, "integer", "0");
    return value;
}

bool Conv::FieldToBool(std::string_view field) {
    int32_t value = 0;
    if (!ParseInteger(field, value) || (value != 0 && value != 1)) {
        DamagedField(field, "boolean", "false");
        return false;
    }
    return value == 1;
}

int64_t Conv::PartToLong(FieldArray& parts) {
    const std::string_view field = parts.Next();
    int64_t value = 0;
    if (!ParseInteger(field, value) && !field.empty()) DamagedField(field, "integer", "0");
    return value;
}

uint64_t Conv::PartToULong(FieldArray& parts) {
    const std::string_view field = parts.Next();
    uint64_t value = 0;
    if (!ParseInteger(field, value) && !field.empty()) DamagedField(field, "integer", "0");
    return value;
}

template <typename T>
T Conv::NumberField(std::string_view field) {
    T value = 0;
    if (!NumberText::Parse(field, value)) {
        if (!field.empty()) DamagedField(field, "number", "0");
        return T(0);
    }
    if (std::isfinite(value)) return value;
    DamagedField(field, "finite number", "0");
    return T(0);
}

double Conv::PartToDouble(FieldArray& parts) {
    return NumberField<double>(parts.Next());
}

float Conv::PartToFloat(FieldArray& parts) {
    return NumberField<float>(parts.Next());
}

CDouble Conv::FieldToCDouble(std::string_view field) {
    return CDouble(NumberField<double>(field));
}

CDouble Conv::PartToCDouble(FieldArray& parts, int32_t minValue) {
    CDouble value = PartToCDouble(parts);
    if (Check::Below(value, minValue)) return CDouble(minValue);
    return value;
}

std::vector<std::string> Conv::PartToStringArrayFromList(FieldArray& parts) {
    return Split(parts.Next(), '&');
}

size_t Conv::ListItems(std::string_view list) {
    // The items of a record list are long Base64 texts: a search from one "&" to the next looks at
    // most bytes in wide steps.
    size_t items = 1;
    const char* at = list.data();
    const char* const end = at + list.size();
    while (at != end) {
        const void* found = std::memchr(at, '&', static_cast<size_t>(end - at));
        if (found == nullptr) break;
        at = static_cast<const char*>(found) + 1;
        ++items;
    }
    return items;
}

std::vector<int32_t> Conv::PartToIntArrayFromList(FieldArray& parts) {
    std::vector<int32_t> values;
    std::string_view list = parts.Next();
    size_t start = 0;
    while (true) {
        size_t at = list.find('&', start);
        values.push_back(ListItemToInt(
            list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return values;
}

int32_t Conv::ListItemToInt(std::string_view item) {
    int32_t value = 0;
    if (!ParseInteger(item, value) && !item.empty()) DamagedField(item, "integer", "0");
    return value;
}

int32_t Conv::StringToInt(const std::string& text) {
    int32_t value = 0;
    TryParseInt(text, value);
    return value;
}

int64_t Conv::StringToLong(const std::string& text) {
    int64_t value = 0;
    TryParseLong(text, value);
    return value;
}

double Conv::StringToDouble(const std::string& text) {
    double value = 0;
    NumberText::Parse(text, value);
    return value;
}

bool Conv::TryParseInt(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool Conv::TryParseLong(const std::string& text, int64_t& out) {
    return ParseInteger(text, out);
}
bool Conv::TryParseULong(const std::string& text, uint64_t& out) {
    return ParseInteger(text, out);
}

// --- text and time helpers ---

std::string Conv::MsToGuiText(int64_t time, bool isMs) {
    if (time < 0) return "0 sec";
    int64_t seconds = isMs ? time / 1000 : time;
    int64_t millis = isMs ? time % 1000 : 0;
    int64_t sec = seconds % 60;
    int64_t min = seconds / 60 % 60;
    int64_t hrs = seconds / 3600 % 24;
    int64_t days = seconds / 86400;
    if (seconds < 10) return std::to_string(sec) + "." + TwoDigits(millis / 10) + " sec";
    if (seconds < 60) return std::to_string(sec) + " sec";
    if (seconds < 3600) return TwoDigits(min) + ":" + TwoDigits(sec) + " min";
    if (seconds < 86400) {
        if (seconds <= 7199 && min == 0) return "1:" + TwoDigits(min) + " hour";
        return std::to_string(hrs) + ":" + TwoDigits(min) + " hours";
    }
    return std::to_string(days) + " days, " + std::to_string(hrs) + ":" + TwoDigits(min) + " hours";
}

std::string Conv::MsToGuiText(const CDouble& time, bool isMs) {
    return MsToGuiText(time.ToLong(false), isMs);
}

std::string Conv::SpaceBeforeUppercase(const std::string& s, bool toLowercase) {
    std::string text;
    text.reserve(s.size() + s.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) {
            char before = s[i - 1];
            char next = s[i];
            bool acronymEnds = IsUpper(before) && IsUpper(next) && i + 1 < s.size() && IsLower(s[i + 1]);
            bool wordStarts = !IsUpper(before) && IsUpper(next);
            bool lettersEnd = IsLetter(before) && !IsLetter(next);
            if (acronymEnds || wordStarts || lettersEnd) text += ' ';
        }
        text += s[i];
    }
    if (toLowercase) {
        for (char& c : text) {
            if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

CDouble Conv::ResearchMulti(const CDouble& value, double multi) {
    if (!(value > CDouble(100))) return (CDouble(100) + value * multi) / CDouble(100);
    return CDouble((std::log(value.Double()) / std::log(1.007) - 561.0) * multi / 100.0 + 1.0);
}

namespace {

std::string Excerpt(std::string_view text, size_t head) {
    if (text.size() <= head) return std::string(text);
    // Whole characters only, so that the log line stays valid UTF-8.
    return std::string(Utf8::FirstBytes(text, head)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string Conv::LogExcerpt(std::string_view text) {
    return Excerpt(text, 48);
}

std::string Conv::ReplyExcerpt(std::string_view text) {
    // A longer text keeps no more than a log line does, so that a toast keeps to its two lines.
    return text.size() <= 160 ? std::string(text) : Excerpt(text, 48);
}

std::string Conv::FirstCharacters(std::string_view text, size_t count) {
    return std::string(Utf8::FirstCharacters(text, count));
}

std::string Conv::CurrentTimeText() {
    return Clock::Current().LocalTimeText() + ": ";
}

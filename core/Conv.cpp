#include "core/Conv.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

// Blanks around, an optional sign, then decimal digits only, inside the type's range.
template <typename T>
bool ParseInteger(const std::string& input, T& out) {
    out = 0;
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
// format of a save is not: it reads "=" anywhere as the value 0, skips leading blanks and drops
// trailing blanks and "-", and keeps the padding's zero bytes in its output. So the text is checked
// here first (alphabet, padding only at the end, no stray bits after the last byte) and the padding's
// bytes are cut off afterwards.

// Each block call takes an int length; texts larger than one block go through in pieces.
constexpr size_t kBlockBytes = size_t{3} << 28;  // a multiple of 3 bytes ...
constexpr size_t kBlockChars = size_t{4} << 28;  // ... and the 4 characters each 3 of them give

// 0 for the 64 characters of the standard alphabet, 1 for every other byte.
constexpr std::array<unsigned char, 256> kNotBase64 = [] {
    std::array<unsigned char, 256> table{};
    table.fill(1);
    for (unsigned char c :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        table[c] = 0;
    return table;
}();

// The 6-bit value of an alphabet character.
unsigned int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned int>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned int>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<unsigned int>(c - '0' + 52);
    return c == '+' ? 62u : 63u;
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

bool DecodeBase64(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.empty()) return true;
    if (text.size() % 4 != 0) return false;
    size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] != '=' ? 1 : 2;
    size_t body = text.size() - padding;
    unsigned char bad = 0;
    for (size_t i = 0; i < body; ++i)
        bad |= kNotBase64[static_cast<unsigned char>(text[i])];
    if (bad != 0) return false;
    // The last character before the padding carries bits past the last byte; they must be 0.
    if (padding == 2 && (Base64Value(text[body - 1]) & 0x0F) != 0) return false;
    if (padding == 1 && (Base64Value(text[body - 1]) & 0x03) != 0) return false;
    bytes.resize(text.size() / 4 * 3);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (size_t at = 0; at < text.size(); at += kBlockChars) {
        size_t length = std::min(kBlockChars, text.size() - at);
        int written = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text.data() + at),
                                      static_cast<int>(length));
        if (written < 0) {
            bytes.clear();
            return false;
        }
        out += written;
    }
    bytes.resize(bytes.size() - padding);
    return true;
}

// Replaces every ill-formed UTF-8 sequence by U+FFFD, one per maximal invalid subpart (the Unicode
// recommendation, which is also how decoders of other platforms read damaged text). Text that is valid
// UTF-8, as every record is, stays where it is: nothing is copied.
void ReplaceInvalidUtf8(std::string& bytes) {
    static const char replacement[] = "\xEF\xBF\xBD";
    const size_t size = bytes.size();
    std::string text;  // the repaired text, begun at the first ill-formed sequence
    bool repaired = false;
    size_t i = 0;
    while (i < size) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            if (repaired) text += static_cast<char>(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        size_t valid = length == 0 ? 0 : 1;
        while (valid > 0 && valid < length && i + valid < size) {
            unsigned char next = static_cast<unsigned char>(bytes[i + valid]);
            unsigned char from = valid == 1 ? low : static_cast<unsigned char>(0x80);
            unsigned char to = valid == 1 ? high : static_cast<unsigned char>(0xBF);
            if (next < from || next > to) break;
            ++valid;
        }
        if (length > 0 && valid == length) {
            if (repaired) text.append(bytes, i, length);
        } else {
            if (!repaired) {
                text.reserve(size + 8);
                text.assign(bytes, 0, i);
                repaired = true;
            }
            text += replacement;
        }
        i += std::max<size_t>(valid, 1);
    }
    if (repaired) bytes = std::move(text);
}

// The pieces of `text` between every `separator`; the text without one is a single piece.
template <typename Pieces = std::vector<std::string>>
Pieces Split(const std::string& text, char separator) {
    Pieces items;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        items.emplace_back(text, start, at - start);
        start = at + 1;
    }
    items.emplace_back(text, start, std::string::npos);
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

RecordValue::RecordValue(double value) : text_(NumberText::FromDouble(value)) {}

std::string RecordValue::WithoutSeparators(std::string text) {
    // Nearly every text is clean: two fast searches and no copy.
    if (text.find(';') != std::string::npos || text.find('&') != std::string::npos)
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ';' || c == '&'; }),
                   text.end());
    return text;
}
RecordValue::RecordValue(float value) : text_(NumberText::FromFloat(value)) {}

// --- writing ---

std::string Conv::CreateSeriazableB64String(const std::string& /*debugName*/,
                                            const std::vector<RecordValue>& values) {
    return ToBase64(AppendValues(values));
}

std::string Conv::AppendValues(const std::vector<RecordValue>& values) {
    size_t size = 0;
    for (const RecordValue& value : values)
        size += value.Text().size() + 1;
    std::string body;
    body.reserve(size);
    for (const RecordValue& value : values) {
        body += value.Text();
        body += SeperatorClassMember;
    }
    return body;
}

std::string Conv::ToBase64(const std::string& plainText, const std::string& /*logName*/) {
    return EncodeBase64(plainText);
}

// --- reading ---

bool Conv::FromBase64(const std::string& base64, std::string& plainText) {
    std::string bytes;
    if (!BytesFromBase64(base64, bytes)) {
        plainText.clear();
        return false;
    }
    ReplaceInvalidUtf8(bytes);
    plainText = std::move(bytes);
    return true;
}

bool Conv::BytesFromBase64(const std::string& base64, std::string& bytes) {
    bytes.clear();
    return DecodeBase64(NumberText::TrimBlanks(base64), bytes);
}

FieldArray Conv::StringPartsFromBase64(const std::string& base64String, const std::string& /*logName*/) {
    std::string body;
    if (!FromBase64(base64String, body)) {
        ++failedRecordReads_;
        Log::Error("failed to convert: " + LogExcerpt(base64String));
    }
    return Split<FieldArray>(body, ';');
}

uint64_t Conv::FailedRecordReads() {
    return failedRecordReads_;
}

std::string Conv::UseFirstPart(FieldArray& parts) {
    if (parts.empty()) return "";
    std::string first = std::move(parts.front());
    parts.pop_front();
    return first;
}

std::string Conv::PartToString(FieldArray& parts) {
    return UseFirstPart(parts);
}
int32_t Conv::PartToInt(FieldArray& parts) {
    return StringToInt(UseFirstPart(parts));
}
int64_t Conv::PartToLong(FieldArray& parts) {
    return StringToLong(UseFirstPart(parts));
}

uint64_t Conv::PartToULong(FieldArray& parts) {
    uint64_t value = 0;
    TryParseULong(UseFirstPart(parts), value);
    return value;
}

double Conv::PartToDouble(FieldArray& parts) {
    return StringToDouble(UseFirstPart(parts));
}

float Conv::PartToFloat(FieldArray& parts) {
    float value = 0;
    NumberText::Parse(UseFirstPart(parts), value);
    return value;
}

bool Conv::PartToBool(FieldArray& parts) {
    int32_t value = 0;
    return TryParseInt(UseFirstPart(parts), value) && value == 1;
}

CDouble Conv::PartToCDouble(FieldArray& parts) {
    return CDouble(UseFirstPart(parts));
}

CDouble Conv::PartToCDouble(FieldArray& parts, int32_t minValue) {
    CDouble value = PartToCDouble(parts);
    if (value.Double() < minValue) return CDouble(minValue);
    return value;
}

std::vector<std::string> Conv::PartToStringArrayFromList(FieldArray& parts) {
    return Split(UseFirstPart(parts), '&');
}

std::vector<int32_t> Conv::PartToIntArrayFromList(FieldArray& parts) {
    std::vector<int32_t> values;
    for (const std::string& item : Split(UseFirstPart(parts), '&'))
        values.push_back(StringToInt(item));
    return values;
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

bool Conv::TryParseInt(const std::string& text, int32_t& out) {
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

std::string Conv::LogExcerpt(const std::string& text) {
    constexpr size_t kHead = 48;
    if (text.size() <= kHead) return text;
    // Cut at a character boundary, so that the log line stays valid UTF-8.
    size_t cut = kHead;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Conv::CurrentTimeText() {
    return Clock::Current().LocalTimeText() + ": ";
}

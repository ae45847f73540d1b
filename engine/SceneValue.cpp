#include "engine/SceneValue.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "engine/Utf8.h"

namespace {

// The direct reader gives up on input it does not cover; yaml-cpp then reads the whole text.
struct Unsupported {};

// Input that neither reader accepts: too deep, too large once expanded, a key given twice.
struct Refused {
    int line;
    std::string message;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string DepthMessage() {
    return "lists and maps are nested more than " + std::to_string(SceneValue::MaxDepth) + " deep";
}

// Counts one more level of nesting for as long as it lives.
class Deeper {
public:
    Deeper(int& depth, int line) : depth_(depth) {
        if (++depth_ > SceneValue::MaxDepth) {
            --depth_;
            throw Refused{line, DepthMessage()};
        }
    }
    ~Deeper() { --depth_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

private:
    int& depth_;
};

// A map that gives one key twice is refused: which of the two would count is anyone's guess. Keys that
// are lists or maps are left alone (no scene file has one; the loader refuses them anyway).
void CheckUniqueKeys(const SceneValue& map) {
    auto refuse = [](const SceneValue& key, int firstLine) {
        throw Refused{key.Line(), "the key \"" + (key.IsNull() ? std::string("null") : key.Scalar()) +
                                      "\" is given twice in one map (first on line " +
                                      std::to_string(firstLine) + ")"};
    };
    const auto& entries = map.entries;
    // A component's properties or a node's keys are a handful: each key is compared with those before
    // it, with nothing allocated. Larger maps go through a table of the names seen.
    constexpr size_t kCompared = 24;
    if (entries.size() <= kCompared) {
        for (size_t i = 1; i < entries.size(); ++i) {
            const SceneValue& key = entries[i].first;
            if (key.IsSequence() || key.IsMap()) continue;
            for (size_t j = 0; j < i; ++j) {
                const SceneValue& earlier = entries[j].first;
                if (earlier.kind == key.kind && (key.IsNull() || earlier.scalar == key.scalar)) {
                    refuse(key, earlier.Line());
                }
            }
        }
        return;
    }
    std::unordered_map<std::string, int> seen;
    for (const auto& [key, value] : entries) {
        if (key.IsSequence() || key.IsMap()) continue;
        // A null key is told apart from every text by the leading 0 byte no scalar key starts with here.
        std::string name = key.IsNull() ? std::string(1, '\0') : "t" + key.Scalar();
        auto [at, added] = seen.emplace(std::move(name), key.Line());
        if (!added) refuse(key, at->second);
    }
}

bool IsNullText(const std::string& text) {
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

SceneValue MakeScalar(std::string text, int line, bool quoted) {
    SceneValue value;
    value.line = line;
    if (!quoted && IsNullText(text)) return value;
    value.kind = SceneValue::Kind::Scalar;
    value.scalar = std::move(text);
    return value;
}

struct Line {
    int number;        // from 1
    int indent;        // leading spaces
    std::string text;  // without indent and comment, trailing blanks trimmed
};

class DirectReader {
public:
    explicit DirectReader(const std::string& text) {
        // Other encodings (UTF-16 and UTF-32, which yaml-cpp recognises) and broken UTF-8 are left to
        // yaml-cpp.
        if (!Utf8::IsValid(text)) throw Unsupported{};
        // A byte order mark past the leading one (which Parse removes) is skipped by yaml-cpp at the
        // start of the text and read as a character elsewhere: that is yaml-cpp's to tell.
        if (text.find(ByteOrderMark) != std::string::npos) throw Unsupported{};
        Split(text);
    }

    SceneValue Read() {
        if (lines_.empty()) return SceneValue{};
        SceneValue value = Block(lines_[0].indent);
        if (at_ < lines_.size())
            throw Unsupported{};  // a line left over: indentation this reader does not follow
        return value;
    }

private:
    void Split(const std::string& text) {
        int number = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view raw(text.data() + start, end - start);
            ++number;
            start = end + 1;
            // "\r\n" ends a line; a "\r" anywhere else is left to yaml-cpp with the other controls.
            if (!raw.empty() && raw.back() == '\r' && end < text.size()) raw.remove_suffix(1);
            // Tabs (blanks that YAML trims in places) and control characters (not YAML text) are left
            // to yaml-cpp.
            for (unsigned char c : raw) {
                if (c < ' ' || c == 0x7f) throw Unsupported{};
            }
            size_t indent = raw.find_first_not_of(' ');
            if (indent == std::string_view::npos) continue;
            std::string body = StripComment(raw.substr(indent));
            if (body.empty()) continue;
            if (body == "---" || body == "..." || body.rfind("--- ", 0) == 0 || body.rfind("... ", 0) == 0 ||
                body.rfind("%", 0) == 0) {
                throw Unsupported{};
            }
            // A flow list or map that goes on over several lines is left to yaml-cpp.
            if (Depth(body) != 0) throw Unsupported{};
            lines_.push_back({number, static_cast<int>(indent), std::move(body)});
        }
    }

    // The text without a comment ("#" after a blank, outside quotes), trailing blanks trimmed. A quote
    // opens a quoted scalar only where a scalar starts (the line's start, after "[", "{", ",", ":" or
    // "-" and blanks); a quote after a blank inside a plain scalar ("2 'a") and a quote left open at the
    // end of the line are for yaml-cpp.
    static std::string StripComment(std::string_view text) {
        char quote = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (quote != 0) {
                if (c == '\\' && quote == '"') {
                    ++i;
                } else if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                if (i == 0 || text[i - 1] == '[' || text[i - 1] == '{' || text[i - 1] == ',' ||
                    text[i - 1] == ':') {
                    quote = c;
                } else if (text[i - 1] == ' ') {
                    const size_t before = text.find_last_not_of(' ', i - 1);
                    if (before != std::string_view::npos &&
                        std::string_view("[{,:-").find(text[before]) == std::string_view::npos) {
                        throw Unsupported{};
                    }
                    quote = c;
                }
            } else if (c == '#' && (i == 0 || text[i - 1] == ' ')) {
                return std::string(TrimView(text.substr(0, i)));
            }
        }
        if (quote != 0) throw Unsupported{};
        return std::string(TrimView(text));
    }

    static std::string_view TrimView(std::string_view text) {
        size_t end = text.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    }

    static std::string Trim(const std::string& text) { return std::string(TrimView(text)); }

    // Open brackets minus closed ones, outside quotes.
    static int Depth(const std::string& text) {
        int depth = 0;
        char quote = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (quote != 0) {
                if (c == '\\' && quote == '"') {
                    ++i;
                } else if (c == quote) {
                    quote = 0;
                }
            } else if ((c == '"' || c == '\'') &&
                       (i == 0 || std::string_view(" [{,:").find(text[i - 1]) != std::string_view::npos)) {
                quote = c;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return depth;
    }

    static bool IsItem(const std::string& text) { return text == "-" || text.rfind("- ", 0) == 0; }

    // The position of the ": " (or final ":") that ends a map key, or npos.
    static size_t KeyEnd(const std::string& text) {
        if (text.empty() || text[0] == '[' || text[0] == '{') return std::string::npos;
        size_t i = 0;
        if (text[0] == '"' || text[0] == '\'') {
            char quote = text[0];
            for (i = 1; i < text.size(); ++i) {
                if (text[i] == '\\' && quote == '"') {
                    ++i;
                } else if (text[i] == quote) {
                    if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            ++i;
            if (i < text.size() && text[i] == ':' && (i + 1 == text.size() || text[i + 1] == ' ')) return i;
            return std::string::npos;
        }
        for (; i < text.size(); ++i) {
            if (text[i] == ':' && (i + 1 == text.size() || text[i + 1] == ' ')) return i;
        }
        return std::string::npos;
    }

    SceneValue Block(int indent) {
        const Line& first = lines_[at_];
        if (first.indent != indent) throw Unsupported{};
        if (IsItem(first.text)) return Sequence(indent);
        if (KeyEnd(first.text) != std::string::npos) return Map(indent);
        ++at_;
        return Inline(first.text, first.number);
    }

    SceneValue Sequence(int indent) {
        Deeper deeper(depth_, lines_[at_].number);
        SceneValue list;
        list.kind = SceneValue::Kind::Sequence;
        list.line = lines_[at_].number;
        while (at_ < lines_.size() && lines_[at_].indent == indent && IsItem(lines_[at_].text)) {
            Line& line = lines_[at_];
            std::string rest = line.text.size() > 1 ? line.text.substr(2) : std::string();
            size_t skip = rest.find_first_not_of(' ');
            rest = skip == std::string::npos ? std::string() : rest.substr(skip);
            int restIndent = indent + 2 + static_cast<int>(skip == std::string::npos ? 0 : skip);
            if (rest.empty()) {
                ++at_;
                if (at_ < lines_.size() && lines_[at_].indent > indent) {
                    list.items.push_back(Block(lines_[at_].indent));
                } else {
                    list.items.push_back(MakeScalar("", line.number, false));
                }
            } else if (IsItem(rest) || KeyEnd(rest) != std::string::npos) {
                // "- key: value" opens a map (or "- - x" a list) whose lines sit at the rest's column.
                line.indent = restIndent;
                line.text = rest;
                list.items.push_back(Block(restIndent));
            } else {
                ++at_;
                list.items.push_back(Inline(rest, line.number));
            }
        }
        return list;
    }

    SceneValue Map(int indent) {
        Deeper deeper(depth_, lines_[at_].number);
        SceneValue map;
        map.kind = SceneValue::Kind::Map;
        map.line = lines_[at_].number;
        while (at_ < lines_.size() && lines_[at_].indent == indent) {
            // Only this line's number is needed once the values below it are read.
            const Line& line = lines_[at_];
            const int number = line.number;
            size_t end = KeyEnd(line.text);
            // An empty key ("a:" over ":") yaml-cpp reads as a map under the key before it.
            if (end == std::string::npos || end == 0 || IsItem(line.text)) throw Unsupported{};
            SceneValue key = Inline(line.text.substr(0, end), number);
            if (key.scalar.rfind("? ", 0) == 0) throw Unsupported{};
            std::string rest = end + 1 < line.text.size() ? Trim(line.text.substr(end + 2)) : std::string();
            size_t skip = rest.find_first_not_of(' ');
            rest = skip == std::string::npos ? std::string() : rest.substr(skip);
            ++at_;
            SceneValue value;
            if (!rest.empty()) {
                value = Inline(rest, number);
            } else if (at_ < lines_.size() && (lines_[at_].indent > indent ||
                                               (lines_[at_].indent == indent && IsItem(lines_[at_].text)))) {
                value = Block(lines_[at_].indent);
            } else {
                value = MakeScalar("", number, false);
            }
            map.entries.emplace_back(std::move(key), std::move(value));
        }
        CheckUniqueKeys(map);
        return map;
    }

    // Moves `i` past the blanks at it.
    static void SkipSpaces(const std::string& text, size_t& i) {
        while (i < text.size() && text[i] == ' ')
            ++i;
    }

    // After a flow item: moves past its "," or stays at the `close` that ends the flow; anything else
    // is a form this reader does not follow.
    static void SkipSeparator(const std::string& text, size_t& i, char close) {
        if (i < text.size() && text[i] == ',') {
            ++i;
        } else if (i < text.size() && text[i] != close) {
            throw Unsupported{};
        }
    }

    // A value written on one line: flow list, flow map, quoted or plain text.
    SceneValue Inline(const std::string& text, int line) {
        size_t i = 0;
        SceneValue value = Flow(text, i, line, false);
        SkipSpaces(text, i);
        if (i != text.size()) throw Unsupported{};
        return value;
    }

    SceneValue Flow(const std::string& text, size_t& i, int line, bool inFlow) {
        SkipSpaces(text, i);
        if (i >= text.size()) return MakeScalar("", line, false);
        char c = text[i];
        // Indicators that cannot start plain text ("," "]" "}" only end a flow item or a flow).
        if (c == '&' || c == '*' || c == '!' || c == '|' || c == '>' || c == '%' || c == '@' || c == '`' ||
            c == ',' || c == ']' || c == '}') {
            throw Unsupported{};
        }
        if (c == '[') {
            Deeper deeper(depth_, line);
            SceneValue list;
            list.kind = SceneValue::Kind::Sequence;
            list.line = line;
            ++i;
            while (true) {
                SkipSpaces(text, i);
                if (i >= text.size()) throw Unsupported{};
                if (text[i] == ']') {
                    ++i;
                    return list;
                }
                list.items.push_back(Flow(text, i, line, true));
                SkipSpaces(text, i);
                SkipSeparator(text, i, ']');
            }
        }
        if (c == '{') {
            Deeper deeper(depth_, line);
            SceneValue map;
            map.kind = SceneValue::Kind::Map;
            map.line = line;
            ++i;
            while (true) {
                SkipSpaces(text, i);
                if (i >= text.size()) throw Unsupported{};
                if (text[i] == '}') {
                    ++i;
                    CheckUniqueKeys(map);
                    return map;
                }
                SceneValue key = Flow(text, i, line, true);
                SkipSpaces(text, i);
                if (i >= text.size() || text[i] != ':') throw Unsupported{};
                ++i;
                SceneValue value;
                SkipSpaces(text, i);
                if (i < text.size() && (text[i] == ',' || text[i] == '}')) {
                    value = MakeScalar("", line, false);
                } else {
                    value = Flow(text, i, line, true);
                }
                map.entries.emplace_back(std::move(key), std::move(value));
                SkipSpaces(text, i);
                SkipSeparator(text, i, '}');
            }
        }
        if (c == '"') return DoubleQuoted(text, i, line);
        if (c == '\'') return SingleQuoted(text, i, line);
        // "- ", "? " and ": " open a list item, a key and a value, never plain text ("key: - item").
        if ((c == '-' || c == '?' || c == ':') && (i + 1 == text.size() || text[i + 1] == ' '))
            throw Unsupported{};
        // Plain text: up to the end, or in a flow up to "," "]" "}" or a ":" that ends a key.
        size_t start = i;
        while (i < text.size()) {
            char d = text[i];
            if (inFlow && (d == ',' || d == ']' || d == '}' || d == '[' || d == '{')) break;
            if (d == ':' &&
                (i + 1 == text.size() || text[i + 1] == ' ' ||
                 (inFlow && std::string_view(",]}").find(text[i + 1]) != std::string_view::npos))) {
                if (inFlow) break;
                throw Unsupported{};  // "a: b" where a plain value was expected
            }
            if (d == '#' && i > start && text[i - 1] == ' ') throw Unsupported{};
            ++i;
        }
        return MakeScalar(Trim(text.substr(start, i - start)), line, false);
    }

    static SceneValue DoubleQuoted(const std::string& text, size_t& i, int line) {
        std::string out;
        ++i;
        while (i < text.size() && text[i] != '"') {
            char c = text[i];
            if (c == '\\') {
                if (i + 1 >= text.size()) throw Unsupported{};
                char e = text[++i];
                switch (e) {
                    case 'n':
                        out += '\n';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case '0':
                        out += '\0';
                        break;
                    default:
                        throw Unsupported{};  // \u, \x and the rest: yaml-cpp knows them
                }
            } else {
                out += c;
            }
            ++i;
        }
        if (i >= text.size()) throw Unsupported{};
        ++i;
        return MakeScalar(out, line, true);
    }

    static SceneValue SingleQuoted(const std::string& text, size_t& i, int line) {
        std::string out;
        ++i;
        while (true) {
            if (i >= text.size()) throw Unsupported{};
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    out += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                return MakeScalar(out, line, true);
            }
            out += text[i++];
        }
    }

    std::vector<Line> lines_;
    size_t at_ = 0;
    int depth_ = 0;
};

// Copies yaml-cpp's tree out. An alias is the very node it names there, so a few bytes of aliases can
// stand for a huge tree, or for one that holds itself: `budget` bounds what is copied, `depth` how deep.
class Converter {
public:
    explicit Converter(size_t textSize)
        : budget_(textSize * SceneValue::MaxExpansionFactor + SceneValue::MaxExpansionSlack) {}

    SceneValue Convert(const YAML::Node& node) {
        SceneValue value;
        YAML::Mark mark = node.Mark();
        value.line = mark.is_null() ? 0 : mark.line + 1;
        Spend(1 + (node.Type() == YAML::NodeType::Scalar ? node.Scalar().size() : 0), value.line);
        switch (node.Type()) {
            case YAML::NodeType::Scalar:
                value.kind = SceneValue::Kind::Scalar;
                value.scalar = node.Scalar();
                break;
            case YAML::NodeType::Sequence: {
                Deeper deeper(depth_, value.line);
                value.kind = SceneValue::Kind::Sequence;
                value.items.reserve(node.size());
                for (const YAML::Node& item : node)
                    value.items.push_back(Convert(item));
                break;
            }
            case YAML::NodeType::Map: {
                Deeper deeper(depth_, value.line);
                value.kind = SceneValue::Kind::Map;
                value.entries.reserve(node.size());
                for (const auto& entry : node) {
                    SceneValue key = Convert(entry.first);
                    value.entries.emplace_back(std::move(key), Convert(entry.second));
                }
                CheckUniqueKeys(value);
                break;
            }
            default:
                break;
        }
        return value;
    }

private:
    void Spend(size_t amount, int line) {
        if (amount > budget_) {
            throw Refused{line, "aliases expand the file to more than " +
                                    std::to_string(SceneValue::MaxExpansionFactor) +
                                    " times its size; write the values out or use fewer aliases"};
        }
        budget_ -= amount;
    }

    size_t budget_;
    int depth_ = 0;
};

// The text without a leading byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, ByteOrderMark.size()) == ByteOrderMark ? text.substr(ByteOrderMark.size()) : text;
}

}  // namespace

SceneValue::SceneValue() = default;
SceneValue::~SceneValue() = default;
SceneValue::SceneValue(const SceneValue& other) = default;
SceneValue::SceneValue(SceneValue&& other) noexcept = default;
SceneValue& SceneValue::operator=(const SceneValue& other) = default;
SceneValue& SceneValue::operator=(SceneValue&& other) noexcept = default;

const SceneValue* SceneValue::Find(const std::string& key) const {
    for (const auto& [name, value] : entries) {
        if (name.IsScalar() && name.scalar == key) return &value;
    }
    return nullptr;
}

bool SceneValue::operator==(const SceneValue& other) const {
    return kind == other.kind && line == other.line && scalar == other.scalar && items == other.items &&
           entries == other.entries;
}

bool SceneValue::ParseWithYamlCpp(const std::string& text, SceneValue& out, std::string& error,
                                  int& errorLine) {
    std::string_view body = WithoutByteOrderMark(text);
    try {
        YAML::Node document = YAML::Load(body.size() == text.size() ? text : std::string(body));
        out = Converter(body.size()).Convert(document);
        return true;
    } catch (const YAML::DeepRecursion& failure) {
        error = DepthMessage();
        errorLine = failure.mark.line + 1;
    } catch (const YAML::Exception& failure) {
        error = failure.msg;
        errorLine = failure.mark.line + 1;
    } catch (const Refused& refused) {
        error = refused.message;
        errorLine = refused.line;
    }
    return false;
}

bool SceneValue::Parse(const std::string& text, SceneValue& out, std::string& error, int& errorLine,
                       bool* direct) {
    std::string_view body = WithoutByteOrderMark(text);
    if (direct != nullptr) *direct = true;
    try {
        out = DirectReader(body.size() == text.size() ? text : std::string(body)).Read();
        return true;
    } catch (const Unsupported&) {
        if (direct != nullptr) *direct = false;
        return ParseWithYamlCpp(text, out, error, errorLine);
    } catch (const Refused& refused) {
        error = refused.message;
        errorLine = refused.line;
        return false;
    }
}

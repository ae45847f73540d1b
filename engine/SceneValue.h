#pragma once

#include <string>
#include <utility>
#include <vector>

// One value of a scene or template file: null, a text (scalar), a list or a map (keys in file order),
// with the line it starts on. Component property readers get these.
class SceneValue {
public:
    enum class Kind { Null, Scalar, Sequence, Map };

    // Lists and maps may nest this deep; deeper input is an error (the readers recurse).
    static constexpr int MaxDepth = 200;
    // Aliases may expand a file to at most this many times its size plus MaxExpansionSlack, counting one
    // for every value and one for every byte of its text; no file without aliases comes near it.
    static constexpr size_t MaxExpansionFactor = 4;
    static constexpr size_t MaxExpansionSlack = 64 * 1024;

    // Out of line: the members hold the type itself, which is incomplete here (clang instantiates the
    // special members of std::pair<SceneValue, SceneValue> at the end of the class otherwise).
    SceneValue();
    ~SceneValue();
    SceneValue(const SceneValue& other);
    SceneValue(SceneValue&& other) noexcept;
    SceneValue& operator=(const SceneValue& other);
    SceneValue& operator=(SceneValue&& other) noexcept;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    // The text of a scalar ("" otherwise).
    const std::string& Scalar() const { return scalar; }
    // The number of list items or map entries.
    size_t size() const { return kind == Kind::Map ? entries.size() : items.size(); }
    // The list item at `index`.
    const SceneValue& operator[](size_t index) const { return items[index]; }
    // The value under `key` in a map, or nullptr.
    const SceneValue* Find(const std::string& key) const;
    // The line the value starts on, counted from 1 (0 when unknown).
    int Line() const { return line; }

    // Reads a YAML document. The usual subset of scene files is read directly; anything beyond it
    // (anchors, tags, block scalars, ...) goes through yaml-cpp. A leading UTF-8 byte order mark is
    // skipped. False with `error` and `errorLine` set when the text is not YAML, nests deeper than
    // MaxDepth, expands beyond the limit above through aliases, or gives one map the same key twice.
    // `direct`, when given, tells whether the text was read directly (false when yaml-cpp read it).
    static bool Parse(const std::string& text, SceneValue& out, std::string& error, int& errorLine,
                      bool* direct = nullptr);
    // Reads it with yaml-cpp only (used for what the direct reader does not cover, and by tests).
    static bool ParseWithYamlCpp(const std::string& text, SceneValue& out, std::string& error,
                                 int& errorLine);

    bool operator==(const SceneValue& other) const;

    Kind kind = Kind::Null;
    int line = 0;
    std::string scalar;
    std::vector<SceneValue> items;
    std::vector<std::pair<SceneValue, SceneValue>> entries;
};

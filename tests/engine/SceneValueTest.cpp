#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SceneValue.h"

namespace {

std::string Dump(const SceneValue& value) {
    switch (value.kind) {
        case SceneValue::Kind::Null:
            return "~";  // yaml-cpp places an empty value on the next line
        case SceneValue::Kind::Scalar:
            return "'" + value.scalar + "'@" + std::to_string(value.line);
        case SceneValue::Kind::Sequence: {
            std::string text = "[";
            for (const SceneValue& item : value.items)
                text += Dump(item) + ",";
            return text + "]@" + std::to_string(value.line);
        }
        case SceneValue::Kind::Map: {
            std::string text = "{";
            for (const auto& [key, item] : value.entries)
                text += Dump(key) + ":" + Dump(item) + ",";
            return text + "}@" + std::to_string(value.line);
        }
    }
    return "";
}

// The direct reader and yaml-cpp must read the same tree, lines included.
void ExpectSameAsYamlCpp(const std::string& text, const std::string& label) {
    SceneValue direct;
    SceneValue full;
    std::string error;
    int line = 0;
    ASSERT_TRUE(SceneValue::Parse(text, direct, error, line)) << label << ": " << error;
    ASSERT_TRUE(SceneValue::ParseWithYamlCpp(text, full, error, line)) << label << ": " << error;
    EXPECT_EQ(Dump(direct), Dump(full)) << label;
}

}  // namespace

TEST(SceneValue, ReadsTheSceneSubsetAsYamlCppDoes) {
    const char* const cases[] = {
        "nodes:\n  - name: A\n    active: false\n",
        "nodes:\n- name: A\n  children:\n  - name: B\n",
        "a: {x: 1, y: [1, 2.5, -3], z: \"q: r\", w: 'it''s'}\n",
        "a: [ ]\nb: {}\nc:\nd: ~\ne: null\nf: \"null\"\n",
        "# comment\nlist:   # trailing comment\n  - one # more\n  - \"#FF0000\"\n  - two words\n",
        "text: \"line\\none \\\"quoted\\\"\"\n",
        "outer:\n  inner:\n    - [a, b]\n    - {k: v}\n  after: 3\n",
        "flow: [1,\n  2,\n  3]\nnext: x\n",
        "- a\n- - b\n  - c\n- d: 1\n  e: 2\n",
        "key with spaces: value, with comma\n",
        "colors: {a: \"#202020\", b: '#00000080'}\n",
    };
    for (const char* text : cases)
        ExpectSameAsYamlCpp(text, text);
    // Tabs and control characters, which YAML trims or refuses in places, text after the end of the
    // document, an empty flow item, carriage returns and text in other encodings read as yaml-cpp reads
    // them.
    for (const std::string& text :
         {std::string("key\t: value\n"), std::string("key: value\t\n"), std::string("k\x7f\t: {}\n"),
          std::string("a\0b: 1\n", 7), std::string("a: 1\n... b\n"), std::string("a: [x, , y]\n"),
          std::string("a: 1\r\nb: 2\r\n"), std::string("\r"),
          // An empty key under a key without a value (found by the scene harness).
          std::string("a:\n:\n"), std::string("nodes:\n  - name: Game\n    components:\n    :\n"),
          // A quote inside a plain scalar is a character of it, and a comment after it a comment (the
          // first found by the scene harness); a quote after ": " or "- " opens a quoted scalar.
          std::string("2 ': #\n"), std::string("a 'b # c' d: e\n"), std::string("a b\": 1 # c\n"),
          std::string("- x 'y\n- 'z # w'\n"), std::string("k:   'v # w' # c\n"),
          // UTF-16 after its byte order mark, and bytes that are not UTF-8.
          std::string("\xFE\xFF\xFF\xFF"), std::string("a: \xC0\xAF\n"), std::string("a: \xE9t\xE9\n"),
          std::string("a: \xED\xA0\x80\n"), std::string("a: caf\xC3\xA9 \xF0\x9F\x8D\xB2\n")})
        ExpectSameAsYamlCpp(text, text);
    // A list item or a flow separator where a value was expected is not YAML.
    for (const char* text : {"a: - b\n", "a:\n  , \n"}) {
        SceneValue value;
        std::string error;
        int line = 0;
        EXPECT_FALSE(SceneValue::Parse(text, value, error, line)) << text;
        EXPECT_FALSE(SceneValue::ParseWithYamlCpp(text, value, error, line)) << text;
    }
}

TEST(SceneValue, ReadsTheProjectsSceneFilesAsYamlCppDoes) {
    for (const char* folder : {"tests/scenes", "data/scenes", "data/Prefabs"}) {
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/" + folder, ignored)) {
            if (entry.path().extension() != ".yaml") continue;
            std::ifstream file(entry.path());
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            ExpectSameAsYamlCpp(text, entry.path().string());
        }
    }
}

TEST(SceneValue, WhatTheDirectReaderDoesNotCoverGoesThroughYamlCpp) {
    SceneValue value;
    std::string error;
    int line = 0;
    bool direct = true;
    ASSERT_TRUE(SceneValue::Parse("base: &b {x: 1}\ncopy: *b\nblock: |\n  two\n  lines\n", value, error, line,
                                  &direct));
    EXPECT_FALSE(direct) << "yaml-cpp read it";
    EXPECT_EQ(value.Find("copy")->Find("x")->Scalar(), "1");
    EXPECT_EQ(value.Find("block")->Scalar(), "two\nlines\n");
    ASSERT_TRUE(SceneValue::Parse("nodes:\n  - name: A\n", value, error, line, &direct));
    EXPECT_TRUE(direct);
    EXPECT_FALSE(SceneValue::Parse("a: [1, 2\nb: }\n", value, error, line));
    EXPECT_GT(line, 0);

    // A byte order mark past the leading one: whatever yaml-cpp makes of it (a second one at the
    // start is skipped too, the text stays null).
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string& text :
         {mark + mark, mark + mark + "a: 1\n", "a: " + mark + "b\n", mark + "a: 1\nb: " + mark + "\n"}) {
        ASSERT_TRUE(SceneValue::Parse(text, value, error, line, &direct)) << text << ": " << error;
        EXPECT_FALSE(direct) << text;
        SceneValue full;
        ASSERT_TRUE(SceneValue::ParseWithYamlCpp(text, full, error, line)) << text;
        EXPECT_EQ(Dump(value), Dump(full)) << text;
    }
    ASSERT_TRUE(SceneValue::Parse(mark + mark, value, error, line));
    EXPECT_TRUE(value.IsNull());
}

// A key given twice is refused by both readers with the same message, whatever the size of the map
// (small maps compare their keys, large ones keep a table of them); a null key and the empty text are
// two keys, and keys that are lists or maps are left alone.
TEST(SceneValue, RefusesAKeyGivenTwiceInMapsOfAnySize) {
    std::string many;
    for (int i = 0; i < 40; ++i)
        // Appended, not added: GCC 12 warns (-Wrestrict) of an overlap that cannot happen in `"x" + text`
        // here.
        many.append("k").append(std::to_string(i)).append(": ").append(std::to_string(i)).append("\n");
    struct Case {
        std::string label;
        std::string text;
        std::string error;  // "" when the text is read
        int line = 0;
    };
    const Case cases[] = {
        {"small", "a: 1\nb: 2\na: 3\n", "the key \"a\" is given twice in one map (first on line 1)", 3},
        {"small, the first repeat counts", "a: 1\nb: 2\nb: 3\na: 4\n",
         "the key \"b\" is given twice in one map (first on line 2)", 3},
        {"large, at its end", many + "k3: again\n",
         "the key \"k3\" is given twice in one map (first on line 4)", 41},
        {"large, at its start", "k0: x\n" + many,
         "the key \"k0\" is given twice in one map (first on line 1)", 2},
        {"large, none", many, ""},
        {"null keys", "~: 1\nb: 2\nnull: 3\n", "the key \"null\" is given twice in one map (first on line 1)",
         3},
        {"null and empty text", "~: 1\n\"\": 2\n", ""},
        {"flow", "{a: 1, b: 2, a: 3}\n", "the key \"a\" is given twice in one map (first on line 1)", 1},
        {"list keys", "? [a]\n: 1\n? [a]\n: 2\n", ""},
    };
    for (const Case& c : cases) {
        for (bool yamlCpp : {false, true}) {
            SceneValue value;
            std::string error;
            int line = 0;
            const bool read = yamlCpp ? SceneValue::ParseWithYamlCpp(c.text, value, error, line)
                                      : SceneValue::Parse(c.text, value, error, line);
            const std::string label = c.label + (yamlCpp ? " (yaml-cpp)" : "");
            EXPECT_EQ(read, c.error.empty()) << label << ": " << error;
            EXPECT_EQ(error, c.error) << label;
            if (!c.error.empty()) {
                EXPECT_EQ(line, c.line) << label;
            }
        }
    }
}

// The shipped free texts: story pages, legal texts and patch notes.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextTable.h"
#include "engine/Paths.h"

namespace {

// Splits at every "-----", empty pieces included, as the story dialog does.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0;
    // Each search resumes right after the last marker, so markers never overlap: "a------b", with
    // six dashes, gives "a" and "-b".
    for (size_t at = text.find("-----"); at != std::string::npos; at = text.find("-----", start)) {
        pages.push_back(text.substr(start, at - start));
        start = at + 5;
    }
    // The tail is kept even when empty: a text without a marker is one page, and "a-----" gives
    // "a" and "". A stray marker at the end of a story thus fails the length check on its pages.
    pages.push_back(text.substr(start));
    return pages;
}

bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 0x6, so two bytes.
        // A continuation byte such as 0x80 in lead position matches no case and gets 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // This must come before the inner loop: it keeps text[i + j] inside the string when the
        // last sequence is cut short, and a length of 0 would leave i standing still.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t j = 1; j < length; ++j) {
            if ((static_cast<unsigned char>(text[i + j]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

TEST(TextData, TheFirstTwoAreasTellAStoryOfSeveralPages) {
    for (const char* path : {"Text/story1", "Text/story2"}) {
        std::optional<std::string> text = TextTable::LoadResource(path);
        ASSERT_TRUE(text) << path;
        std::vector<std::string> pages = Pages(*text);
        EXPECT_GE(pages.size(), 2u) << path;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_GT(pages[i].size(), 100u) << path << " page " << i + 1 << " is empty or nearly so";
        }
    }
}

TEST(TextData, LegalTextsAndPatchNotesExist) {
    for (const char* path : {"Text/legals", "Text/tou", "Text/privacy", "Text/versions_info"}) {
        std::optional<std::string> text = TextTable::LoadResource(path);
        ASSERT_TRUE(text) << path;
        EXPECT_GT(text->size(), 200u) << path;
    }
    // The patch notes name the version the info screen shows.
    EXPECT_NE(TextTable::LoadResource("Text/versions_info").value_or("").find("0.9.1022"), std::string::npos);
}

TEST(TextData, EveryTextResourceIsUtf8WithoutCarriageReturns) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::ResourceDir() + "/Text")) {
        if (entry.path().extension() != ".txt") continue;
        std::string path = "Text/" + entry.path().stem().string();
        std::optional<std::string> text = TextTable::LoadResource(path);
        ASSERT_TRUE(text) << path;
        EXPECT_TRUE(IsUtf8(*text)) << path;
        EXPECT_EQ(text->find('\r'), std::string::npos) << path;
        ++files;
    }
    // Without a lower bound the test would pass on a folder with no .txt files, since the loop
    // would check nothing.
    EXPECT_GE(files, 10u);
}

/*
 * Checks how markup becomes styled runs, and how those runs are measured and broken into lines.
 * The parsing tests turn each list of runs into a short string, so one comparison covers both the
 * text and its style. The measuring tests set up a Text on a node and read its preferred sizes,
 * against numbers worked out from fixed metrics or against a second measurement of the same text.
 * The metrics are shared state reached through TextMetrics::Current(), so a test that installs its
 * own has to take them out again before it ends.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/TextMetrics.h"
#include "tests/support/TestKit.h"

namespace {

// Only what differs from white, size 14 and regular weight is marked, so a default run prints as
// "[]" and its text. Bold italic "y" at size 20 would print as "[bis20]y". An empty list gives "",
// which differs from the "[]" of a single empty run.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += "[";
        if (run.bold) text += "b";
        if (run.italic) text += "i";
        if (!(run.color == Color::White())) text += "c";
        // Appended, not added: GCC 12 warns (-Wrestrict) of an overlap that cannot happen in `"x" + text`
        // here.
        if (run.size != 14) text.append("s").append(std::to_string(static_cast<int>(run.size)));
        text += "]" + run.text;
    }
    return text;
}

}  // namespace

TEST(RichText, ParsesTheFourTagsAndLeavesEverythingElseAsText) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A run ends where the style changes, and no empty run is left between tags that touch: the
    // two colors side by side give exactly two runs. A tag that is unknown, stray or has a bad
    // value stays in the text character for character.
    const Case cases[] = {
        {"plain", "[]plain"},
        {"a <b>bold</b> c", "[]a [b]bold[] c"},
        {"<i>x<b>y</b></i>", "[i]x[bi]y"},
        {"<color=#FF0000>red</color>", "[c]red"},
        {"<color=red>red</color><color=#00FF0080>g</color>", "[c]red[c]g"},
        {"<size=20>big</size>", "[s20]big"},
        {"<u>not a tag</u>", "[]<u>not a tag</u>"},
        {"</b>stray", "[]</b>stray"},
        {"<color=nosuch>x", "[]<color=nosuch>x"},
        {"<b>open to the end", "[b]open to the end"},
        {"1 < 2 > 0", "[]1 < 2 > 0"},
    };
    TextRun base;
    for (const Case& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.input, true, base)), c.expected) << c.input;
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", false, base)), "[]<b>x</b>");
    Color color;
    ASSERT_TRUE(RichText::ParseColor("#00FF0080", color));
    EXPECT_EQ(color, (Color{0, 1, 0, 128 / 255.0f}));
}

TEST(RichText, AnEscapedTextShowsAsItStandsAloneOrInsideMarkup) {
    // "x<" is the case where the end of a name could join the tag after it: inside the markup it
    // is followed directly by "</b>".
    const char* const typed[] = {
        "<size=300>Ann</size>", "<color=#00000000>Ann", "<b>", "a<b", "<lt>", "<<i>>", "x<", "Ann", ""};
    TextRun base;
    for (const char* name : typed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Describe(RichText::Parse(RichText::Escape(name), true, base)), std::string("[]") + name);
        // Inside the game's own markup the name keeps the style around it and changes nothing after it.
        EXPECT_EQ(Describe(RichText::Parse("<b>" + RichText::Escape(name) + "</b>!", true, base)),
                  std::string(*name ? "[b]" : "") + name + "[]!");
    }
    EXPECT_EQ(RichText::Escape("Ann"), "Ann") << "a name without markup is taken as it is";

    // Measured as the plain text it shows: a name of markup is as tall as any name.
    TestKit kit;
    NodeRef node = Node::Create("Name");
    Ref<Text> shown = node->Add<Text>();
    shown->SetFontSize(18);
    shown->SetWrap(false);
    shown->SetText(RichText::Escape("<size=300>Ann</size>"));
    NodeRef plainNode = Node::Create("Plain");
    Ref<Text> plain = plainNode->Add<Text>();
    plain->SetFontSize(18);
    plain->SetWrap(false);
    plain->SetSupportRichText(false);
    plain->SetText("<size=300>Ann</size>");
    EXPECT_FLOAT_EQ(shown->PreferredHeight(), plain->PreferredHeight());
    EXPECT_FLOAT_EQ(shown->PreferredWidth(), plain->PreferredWidth());
}

TEST(TextMetrics, TheRealFontMeasuresPlausiblyAndBoldIsWider) {
    const TextMetrics& metrics = TextMetrics::Current();
    float m = metrics.Advance('m', false, 14);
    float i = metrics.Advance('i', false, 14);
    EXPECT_GT(m, i);  // a proportional font
    EXPECT_GT(m, 8);
    EXPECT_LT(m, 16);
    EXPECT_GT(metrics.Advance('m', true, 14), m);
    EXPECT_FLOAT_EQ(metrics.Advance('m', false, 28), 2 * m);
    EXPECT_FLOAT_EQ(metrics.LineHeight(14), 14);
}

TEST(Text, PreferredSizesIgnoreTagsAndWrapAtTheLaidOutWidth) {
    TestKit kit;
    // Each character is now 0.5 of the font size wide, 7 at size 14, so the rect of 70 holds ten.
    // "aaaa bbbb" takes 63, and with " cccc" it would take 98, hence two lines. The preferred
    // width is still the unwrapped 98.
    TextMetrics::Install(std::make_shared<FixedTextMetrics>(0.5f));
    NodeRef node = Node::Create("T");
    node->Add<RectTransform>()->SetSizeDelta({70, 20});
    Ref<Text> text = node->Add<Text>();
    text->SetText("<b>aaaa</b> bbbb cccc");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 14 * 7);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 28);  // "aaaa bbbb" / "cccc"
    text->SetSupportRichText(false);
    // With rich text off the seven characters of the tags count too: 14 + 7 = 21.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 21 * 7);
    text->SetWrap(false);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 14);
    text->SetText("one\ntwo\n");
    // The line break at the end opens a third, empty line, which counts in the height: 3 * 14.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 42);
    EXPECT_FLOAT_EQ(text->LaidOutWidth(), 70);
    // Must stay the last step, since other tests measure with Current(). The checks above are
    // EXPECT, which go on after a failure, so it is reached even then.
    TextMetrics::Install(nullptr);
}

TEST(TextLayout, BreaksAWordLongerThanTheLineBetweenCharacters) {
    FixedTextMetrics metrics(0.5f);
    TextRun run;
    run.text = "abcdefghij";
    TextLayout layout = TextLayout::Build({run}, 35, 1, metrics);  // 5 characters a line
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "abcde");
    EXPECT_EQ(layout.lines[1].top, 14);
}

TEST(Text, TheQuickMeasureOfAPlainLineAgreesWithTheFullLayout) {
    TestKit kit;
    NodeRef node = Node::Create("T");
    // Wide enough that the line cannot wrap, so the width of Lines() can be compared as well.
    node->Add<RectTransform>()->SetSizeDelta({1000, 20});
    Ref<Text> text = node->Add<Text>();
    text->SetFontSize(17);
    text->SetBold(true);
    text->SetText("Fairy dust: 1,234 ä");
    // Build knows only what the run carries, so text, weight and size must repeat those of the
    // Text.
    TextRun run;
    run.text = text->GetText();
    run.bold = true;
    run.size = 17;
    TextLayout full = TextLayout::Build({run}, 0, 1, TextMetrics::Current());
    EXPECT_FLOAT_EQ(text->PreferredWidth(), full.width);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), full.height);
    EXPECT_FLOAT_EQ(text->Lines().width, full.width);
}

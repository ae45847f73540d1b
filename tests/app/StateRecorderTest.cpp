/*
 * Drives a StateRecorder over a small scene and checks the lines of key=value text it leaves on
 * disk. The main test attaches the recorder to the engine once, then calls AfterFrame by hand
 * after each batch of input and reads the file afresh. The batches build on each other: clicks and
 * focus changes are totals since the start, so a step put in between changes the later
 * expectations.
 */
#include "app/StateRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Paths.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Toggle.h"
#include "tests/support/TestKit.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The newline pins the end of the line, so "clicks=" matches only when the value is empty. The
// start is not pinned: the text may also be the tail of a longer line.
bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
}

}  // namespace

TEST(StateRecorder, WritesClicksTextsAndTheApplicationStateAfterEachFrame) {
    TestKit kit;
    SceneBuilder scene("Recorded");
    auto canvas = scene.Canvas();
    canvas.Child("BtnOk", {100, 100, 200, 60}).With<Image>().With<Button>();
    canvas.Child("ToggleSound", {100, 200, 40, 40}).With<Image>().With<Toggle>();
    canvas.Child("InputName", {100, 300, 300, 40}).With<Image>().With<InputField>();
    // A panel whose text has more lines than its rectangle holds.
    canvas.Child("Panel", {100, 400, 200, 40})
        .With<Image>()
        .Child("Label", {0, 0, 200, 20})
        .With<Text>([](Text& text) { text.SetText("First line\nSecond line\nThird line"); });
    // Two rows of one template, which share their paths.
    for (float y : {500.0f, 540.0f}) {
        canvas.Child("Row", {100, y, 200, 40})
            .With<Image>()
            .Child("Name", {0, 0, 200, 20})
            .With<Text>([y](Text& text) { text.SetText(y < 520 ? "First row" : "Second\nrow"); });
    }
    kit.Load(scene.Build(), "Recorded");

    Paths::EnsureDir(Paths::StateDir());
    std::string path = Paths::StateDir() + "/recorded.txt";
    StateRecorder recorder(path);
    recorder.Attach(kit.engine);
    recorder.AfterFrame(kit.engine, 1, false);
    std::string first = Read(path);
    EXPECT_TRUE(Has(first, "scene=Recorded"));
    EXPECT_TRUE(Has(first, "clicks="));
    EXPECT_TRUE(Has(first, "rect.BtnOk=100,100,200,60"));
    EXPECT_TRUE(Has(first, "toggle.ToggleSound=0"));
    // Pictures and texts by their paths only, and where a text's lines are drawn, past its rectangle.
    EXPECT_TRUE(Has(first, "rect.Canvas/Panel=100,400,200,40"));
    // The label stands at (0, 0) in the panel, so in window pixels it starts at the panel's own
    // corner, (100, 400).
    EXPECT_TRUE(Has(first, "rect.Canvas/Panel/Label=100,400,200,20"));
    EXPECT_EQ(first.find("rect.Panel="), std::string::npos);
    const TextLayout& lines = kit.Get<Text>("Canvas/Panel/Label")->Lines();
    // Checks the premise first: the label is 20 high, and its three lines must measure more than
    // that for the next check to tell them from the rectangle.
    ASSERT_GT(lines.height, 20);
    char drawn[96];
    std::snprintf(drawn, sizeof drawn, "lines.Canvas/Panel/Label=100,400,%.0f,%.0f", lines.width,
                  lines.height);
    EXPECT_TRUE(Has(first, drawn)) << first;
    // The first row under the rows' paths, the second under them numbered.
    EXPECT_TRUE(Has(first, "rect.Canvas/Row=100,500,200,40"));
    EXPECT_TRUE(Has(first, "rect.Canvas/Row#2=100,540,200,40"));
    // The number counts repeats of the full path and goes at its very end: Row/Name#2, not
    // Row#2/Name.
    EXPECT_TRUE(Has(first, "rect.Canvas/Row/Name#2=100,540,200,20"));
    EXPECT_NE(first.find("lines.Canvas/Row/Name#2=100,540,"), std::string::npos);
    EXPECT_EQ(first.find("Row#3"), std::string::npos);

    ASSERT_TRUE(kit.Click("BtnOk"));
    ASSERT_TRUE(kit.Click("BtnOk"));
    ASSERT_TRUE(kit.Click("ToggleSound"));
    ASSERT_TRUE(kit.Type("InputName", "a=b\\c"));
    // Losing the focus and getting it back count as two changes.
    kit.engine.SetFocused(false);
    kit.engine.SetFocused(true);
    kit.Frame();
    recorder.AfterFrame(kit.engine, 2, false);
    std::string second = Read(path);
    // The click on the toggle adds no entry here, because the line has to end after the second
    // BtnOk.
    EXPECT_TRUE(Has(second, "clicks=BtnOk,BtnOk"));
    EXPECT_TRUE(Has(second, "toggle.ToggleSound=1"));
    EXPECT_TRUE(Has(second, "input.InputName=a\\=b\\\\c"));
    EXPECT_TRUE(Has(second, "focusChanges=2"));
    EXPECT_TRUE(Has(second, "drawn=2"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the file is replaced whole";

    kit.engine.Quit();
    recorder.AfterFrame(kit.engine, 2, true);
    std::string last = Read(path);
    EXPECT_TRUE(Has(last, "quit=1"));
    EXPECT_TRUE(Has(last, "quits=1"));
}

// StateFile::Read undoes this escaping: after a backslash, n becomes a newline and any other
// character stands for itself. The backslash has to be escaped too, or a typed backslash followed
// by n would read back as a newline.
TEST(StateRecorder, EscapesWhatWouldBreakALine) {
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {{"plain", "plain"},
                          {"a=b", "a\\=b"},
                          {"two\nlines", "two\\nlines"},
                          {"back\\slash", "back\\\\slash"}};
    for (const Case& c : cases)
        EXPECT_EQ(StateRecorder::Escape(c.value), c.written);
}

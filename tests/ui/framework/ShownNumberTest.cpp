#include "ui/framework/ShownNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "tests/support/TestKit.h"

namespace {

// The display mode the shown numbers read, switched by the cases; the running game's source is put
// back afterwards.
class ShownNumberTest : public testing::Test {
protected:
    void SetUp() override {
        saved = CDouble::DisplayModeSource;
        CDouble::DisplayModeSource = [this] { return mode; };
    }
    void TearDown() override { CDouble::DisplayModeSource = saved; }

    TestKit kit;
    NumberDisplay mode = NumberDisplay::Suffix;
    std::function<NumberDisplay()> saved;
};

}  // namespace

// A refresh that would show the same text is skipped; anything that could make the text another one
// formats again: the number (even in a digit the text does not show), the mode, a text written by
// someone else.
TEST_F(ShownNumberTest, FormatsAgainOnlyWhenTheNumberTheModeOrTheTextChanged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double first;
        double second;
        bool switchMode;
        const char* overwrite;  // written to the text between the two refreshes; none when null
        bool formats;
    } cases[] = {
        {"the same number", 1234567, 1234567, false, nullptr, false},
        {"a number one hundredth apart", 1234567, 1234567.01, false, nullptr, true},
        {"a number that rounds to the same text", 12.2, 12.3, false, nullptr, true},
        {"minus zero after zero", 0.0, -0.0, false, nullptr, true},
        {"not a number twice", nan, nan, false, nullptr, false},
        {"the mode switched", 1234567, 1234567, true, nullptr, true},
        {"the text written by another", 1234567, 1234567, false, "$ 0", true},
        {"another text written and the number changed", 5, 6, false, "7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mode = NumberDisplay::Suffix;
        NodeRef node = Node::Create("TextMoney");
        Ref<Text> text = node->Add<Text>();
        ShownNumber shown;
        int formatted = 0;
        auto format = [&](const CDouble& value) {
            ++formatted;
            return value.DollarText();
        };
        shown.Show(text, c.first, format);
        EXPECT_EQ(formatted, 1);
        EXPECT_EQ(text->GetText(), CDouble(c.first).DollarText());

        if (c.switchMode) mode = NumberDisplay::Scientfific;
        if (c.overwrite) text->SetText(c.overwrite);
        shown.Show(text, c.second, format);
        EXPECT_EQ(formatted, c.formats ? 2 : 1);
        EXPECT_EQ(text->GetText(), CDouble(c.second).DollarText()) << "the text shows the number";
        node->Destroy();
    }
}

TEST_F(ShownNumberTest, AnAbsentTextIsLeftAloneAndATextFoundLaterIsFilled) {
    ShownNumber shown;
    int formatted = 0;
    auto format = [&](const CDouble& value) {
        ++formatted;
        return value.GuiText();
    };
    shown.Show(Ref<Text>(), 42, format);
    EXPECT_EQ(formatted, 0);
    NodeRef node = Node::Create("TextStats");
    Ref<Text> text = node->Add<Text>();
    shown.Show(text, 42, format);
    EXPECT_EQ(text->GetText(), "42");
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "tests/support/TestKit.h"

TEST(Toggle, SettingFromCodeRunsListenersOnlyOnAChange) {
    TestKit kit;
    Ref<Toggle> toggle = Node::Create("T")->Add<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle->SetIsOn(false);  // unchanged
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);  // unchanged
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST(Toggle, ShowsItsGraphicWhileOn) {
    TestKit kit;
    NodeRef node = Node::Create("T");
    NodeRef mark = Node::Create("Check", node);
    Ref<Toggle> toggle = node->Add<Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOn(true);
    EXPECT_TRUE(mark->ActiveSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(mark->ActiveSelf());
}

TEST(InputField, AHandlerThatWritesTheCleanedTextBackDoesNotLoop) {
    TestKit kit;
    Ref<InputField> input = Node::Create("Input")->Add<InputField>();
    std::vector<std::string> received;
    // The game's binding: drop record separators, write the text back, then hand it on.
    input->onValueChanged.AddListener([&](const std::string&) {
        std::string cleaned;
        for (char c : input->GetText()) {
            if (c != ';' && c != ':' && c != '&') cleaned += c;
        }
        input->SetText(cleaned);
        received.push_back(input->GetText());
    });
    input->Focus();
    kit.engine.TypeText("a;b");
    EXPECT_EQ(input->GetText(), "ab");
    EXPECT_EQ(received, (std::vector<std::string>{"a", "a", "ab"}));  // one call per edit
    input->SetText("x:&y");
    EXPECT_EQ(input->GetText(), "xy");
    EXPECT_EQ(received.back(), "xy");
}

TEST(InputField, EditsComeOneCharacterAtATime) {
    TestKit kit;
    Ref<InputField> input = Node::Create("Input")->Add<InputField>();
    int edits = 0;
    std::string ended;
    input->onValueChanged.AddListener([&](const std::string&) { ++edits; });
    input->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    input->SetCharacterLimit(4);
    input->Focus();
    kit.engine.TypeText("ä1\t2345");  // a tab is a key, not text; the limit keeps 4 characters
    EXPECT_EQ(input->GetText(), "ä123");
    EXPECT_EQ(edits, 4);
    kit.engine.KeyDown(Key::Backspace);
    EXPECT_EQ(input->GetText(), "ä12");
    kit.engine.KeyDown(Key::Enter);
    EXPECT_EQ(ended, "ä12");
    EXPECT_FALSE(input->IsFocused());
    kit.engine.TypeText("z");  // no field has the focus
    EXPECT_EQ(input->GetText(), "ä12");
}

TEST(InputField, ShowsWhatIsTypedAsPlainText) {
    TestKit kit;
    NodeRef node = Node::Create("Input");
    // A text in rich text, as a scene's texts are unless they say otherwise.
    Ref<Text> shown = Node::Create("Text", node)->Add<Text>();
    Ref<InputField> input = node->Add<InputField>();
    input->textComponent = shown;
    input->Focus();
    kit.engine.TypeText("<size=300>Ann</size>");
    const std::vector<TextRun> runs = shown->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<size=300>Ann</size>");
    EXPECT_EQ(runs[0].size, static_cast<float>(shown->FontSize()));
}

TEST(Slider, ClampsAndReportsChangesOnly) {
    TestKit kit;
    Ref<Slider> slider = Node::Create("S")->Add<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    struct Case {
        float set;
        float expected;
    };
    for (Case c : {Case{5, 5}, Case{5, 5}, Case{-3, 0}, Case{42, 10}, Case{NAN, 0}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{5, 0, 10, 0}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST(Scrollbar, ValueStaysBetweenBottomAndTop) {
    TestKit kit;
    Ref<Scrollbar> bar = Node::Create("S")->Add<Scrollbar>();
    EXPECT_EQ(bar->Value(), 1);  // the top
    bar->SetValue(-1);
    EXPECT_EQ(bar->Value(), 0);
    bar->SetValue(2);
    EXPECT_EQ(bar->Value(), 1);
}

TEST(Button, ListenersCanBeReplacedAndAnInactiveButtonIgnoresPresses) {
    TestKit kit;
    NodeRef node = Node::Create("B");
    Ref<Button> button = node->Add<Button>();
    int first = 0;
    int second = 0;
    button->onClick.AddListener([&] { ++first; });
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++second; });
    button->Press();
    node->SetActive(false);
    button->Press();
    node->SetActive(true);
    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Event, ListenersAddedWhileInvokingWaitForTheNextInvoke) {
    Event<> event;
    int calls = 0;
    event.AddListener([&] {
        ++calls;
        event.AddListener([&] { calls += 10; });
        event.RemoveAllListeners();
    });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

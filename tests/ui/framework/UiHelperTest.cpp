#include "ui/framework/UiHelper.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "tests/ui/framework/MainScene.h"

TEST(UiHelper, LookupsTakeTheFirstMatchDepthFirstWithInactiveObjectsIncluded) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef canvas = s.Find("Canvas");

    // Several objects are called "Text"; the tab bar comes first, and within it the Train button.
    NodeRef first = UiHelper::GetChildObject(canvas, "Text");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Path(), "Canvas/AreaTabs/BtnTrain/Text");
    // The message dialog is closed, and still found.
    NodeRef dialog = UiHelper::GetChildObject(canvas, "BgDialog");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->ActiveSelf());
    // A root asked for its own name is the root; a name that is not there gives none.
    EXPECT_TRUE(UiHelper::GetChildObject(dialog, "BgDialog") == dialog);
    EXPECT_FALSE(UiHelper::GetChildObject(dialog, "NoSuchObject"));
    EXPECT_FALSE(UiHelper::GetChildObject({}, "Text"));
    EXPECT_EQ(UiHelper::GetText(dialog, "TextHeader")->GetNode()->Path(),
              "Canvas/_BaseTools/BgDialog/TextHeader");

    // The walk lists every object of the subtree in the same order, the root first.
    std::vector<NodeRef> all = UiHelper::GetAllChildObjects(UiHelper::GetChildObject(canvas, "Toast"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Toast");
    EXPECT_EQ(all[1]->Name(), "Text");
}

TEST(UiHelper, ABoundButtonHasOnlyTheLastHandlerAndASameNamedObjectWithoutButtonIsSkipped) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef dialog = s.Find("Canvas/_BaseTools/BgDialog");
    // A decoration named like the button, ahead of it.
    NodeRef decoy = Node::Create("BtnOk", dialog);
    decoy->SetSiblingIndex(0);

    int first = 0;
    int second = 0;
    UiHelper::GetButton(dialog, "BtnOk", [&] { ++first; });
    Ref<Button> button = UiHelper::GetButton(dialog, "BtnOk", [&] { ++second; });
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetNode()->Path(), "Canvas/_BaseTools/BgDialog/Buttons/BtnOk");
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    button->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    int failures = 0;
    for (const std::string& line : s.log.lines)
        failures += line.find("Failed to get button! BtnOk") != std::string::npos ? 1 : 0;
    EXPECT_EQ(failures, 2) << "one line for each binding that met the decoy";

    // Without a handler only the first object of the name counts: the decoy has no button.
    EXPECT_FALSE(UiHelper::GetButton(dialog, "BtnOk"));
    EXPECT_FALSE(UiHelper::GetButton(dialog, "NoSuchButton", [] {}));
}

TEST(UiHelper, AnInputFieldDropsTheRecordSeparatorsAsTheyAreTyped) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef canvas = s.Find("Canvas");
    // The name of a new cook, in character selection, which a new player meets before the tutorial's
    // first page: a field under that page's dialog would take no keys.
    s.Find("Canvas/DialogTutorialFairy")->SetActive(false);
    s.Find("Canvas/AreaSelectChar")->SetActive(true);
    NodeRef node = s.Find("Canvas/AreaSelectChar/InputName");
    Ref<InputField> field = node->Get<InputField>();

    std::vector<std::string> handed;
    UiHelper::GetInputField(canvas, "InputName", [&](const std::string& text) { handed.push_back(text); });
    // Showing the dialog again replaces the listener instead of adding one.
    ASSERT_TRUE(UiHelper::GetInputField(canvas, "InputName",
                                        [&](const std::string& text) { handed.push_back(text); }) == field);
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Type(node, "a;b:c&d"));
    EXPECT_EQ(field->GetText(), "abcd");
    // A typed separator never reaches the field, so it is no edit at all.
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "ab", "abc", "abcd"}));

    // A text set from code is cleaned the same way; a field bound without a handler is still cleaned.
    UiHelper::GetInputField(canvas, "InputName");
    field->SetText("Tomato;soup");
    EXPECT_EQ(field->GetText(), "Tomatosoup");
}

TEST(UiHelper, ATypedWholeNumberBeyond32BitsReadsAsTheNearestOneThatFits) {
    const std::string forty(40, '9');
    struct Case {
        std::string typed;
        int32_t read;
    };
    const Case cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"-3", -3},
        {"abc", 0},
        {"1.5", 0},
        {"", 0},
        {"12x", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {forty, std::numeric_limits<int32_t>::max()},
        {"+" + forty, std::numeric_limits<int32_t>::max()},
        {"-" + forty, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(UiHelper::TypedInt(c.typed), c.read);
    }
}

TEST(UiHelper, SetToggleRunsItsHandlerOnlyWhenTheStateChanges) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef canvas = s.Find("Canvas");
    Ref<Toggle> toggle = Node::Create("ToggleTest", canvas)->Add<Toggle>();
    struct Case {
        bool before;
        bool set;
        std::vector<bool> calls;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, true, {}},
        {false, true, {true}},
        {true, false, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before ? "on" : "off") + " -> " + (c.set ? "on" : "off"));
        toggle->SetIsOnWithoutNotify(c.before);
        int earlier = 0;
        UiHelper::SetToggle(canvas, "ToggleTest", c.before, [&](bool) { ++earlier; });
        std::vector<bool> calls;
        UiHelper::SetToggle(canvas, "ToggleTest", c.set, [&](bool on) { calls.push_back(on); });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(toggle->IsOn(), c.set);
        // Only the last binding listens.
        toggle->SetIsOn(!toggle->IsOn());
        EXPECT_EQ(earlier, 0);
        EXPECT_EQ(calls.size(), c.calls.size() + 1);
    }
}

TEST(UiHelper, SetSizeKeepsThePivotPointWhereItIs) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    struct Case {
        Vec2 pivot;
        Vec2 offsetMin;
        Vec2 offsetMax;
    };
    // A 100 x 50 rectangle centred on its anchor point, grown to 160 x 90.
    const Case cases[] = {
        {{0, 0}, {-50, -25}, {110, 65}},
        {{0.5f, 0.5f}, {-80, -45}, {80, 45}},
        {{1, 1}, {-110, -65}, {50, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pivot.x));
        Ref<RectTransform> rect = Node::Create("Panel", s.Find("Canvas"))->GetOrAddRect();
        rect->SetSizeDelta({100, 50});
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition({-50 + 100 * c.pivot.x, -25 + 50 * c.pivot.y});
        Vec3 before = rect->LocalPosition();

        UiHelper::SetSize(rect, {160, 90});

        EXPECT_EQ(rect->Size(), Vec2(160, 90));
        EXPECT_EQ(rect->OffsetMin(), c.offsetMin);
        EXPECT_EQ(rect->OffsetMax(), c.offsetMax);
        EXPECT_EQ(rect->LocalPosition(), before);
    }

    // AddTransform gives an object without a rectangle one, sized and placed.
    NodeRef bare = Node::Create("Bare", s.Find("Canvas"));
    Ref<RectTransform> added = UiHelper::AddTransform(bare, 12, -30, 200, 40);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Size(), Vec2(200, 40));
    EXPECT_EQ(added->AnchoredPosition(), Vec2(12, -30));
    EXPECT_EQ(added->LocalScale(), Vec3(1, 1, 1));
}

TEST(UiHelper, TabAndSquareLooksSwapTheButtonsPictureAndLabelColour) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    Ref<Button> map = s.kit.Get<Button>("Canvas/AreaTabs/BtnMap");
    Ref<Text> label = s.kit.Get<Text>("Canvas/AreaTabs/BtnMap/Text");
    label->SetColor(Color(0.3f, 0.2f, 0.1f, 1));

    UiHelper::SetButtonSelected(map, true);
    EXPECT_EQ(map->GetImage()->MissingSprite() + map->GetImage()->SpriteName(),
              "Images/Ui/main_tab_selected");
    EXPECT_EQ(label->GetColor(), Color::White());
    UiHelper::SetButtonSelected(map, false);
    EXPECT_EQ(map->GetImage()->MissingSprite() + map->GetImage()->SpriteName(), "Images/Ui/main_tab");
    EXPECT_EQ(label->GetColor(), Color::White()) << "unselecting leaves the label as it was";
    UiHelper::SetButtonSelected({}, true);

    UiHelper::SetQuadButtonSelected(map, true);
    EXPECT_EQ(map->GetImage()->MissingSprite() + map->GetImage()->SpriteName(),
              "Images/Ui/btn_quad_selected");
    EXPECT_EQ(label->GetColor(), Color::White());
    UiHelper::SetQuadButtonSelected(map, false);
    EXPECT_EQ(map->GetImage()->MissingSprite() + map->GetImage()->SpriteName(), "Images/Ui/btn_quad");
    EXPECT_EQ(label->GetColor(), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST(UiHelper, AProgressRowTakesItsLevelTextOnlyWhenItHasOne) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    for (bool withLevel : {true, false}) {
        SCOPED_TRACE(withLevel ? "with a level text" : "without one");
        NodeRef row = Node::Create("Row", s.Find("Canvas"));
        Ref<Slider> slider = Node::Create("SliderProgress", row)->Add<Slider>();
        Ref<Text> progress = Node::Create("TextProgress", row)->Add<Text>();
        Ref<Text> level = withLevel ? Node::Create("Level", row)->Add<Text>() : Ref<Text>();

        SliderElement element = UiHelper::GetSliderElement(row);
        EXPECT_TRUE(element.SliderProgress == slider);
        EXPECT_TRUE(element.TextProgress == progress);
        EXPECT_EQ(static_cast<bool>(element.TextLevel), withLevel);
        EXPECT_TRUE(element.TextLevel == level);
    }
    EXPECT_FALSE(UiHelper::TemplateFromRes("NoSuchRow"));
}

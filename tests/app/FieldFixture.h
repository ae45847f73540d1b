#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "tests/support/TestKit.h"

// A scene with one input field "Field" (400 x 40 at 100, 100, its text in the child "Text", 20 units,
// aligned left) that records every value its change event reported.
struct FieldFixture {
    TestKit kit;
    std::vector<std::string> changes;

    FieldFixture() {
        SceneBuilder scene("Field");
        auto field = scene.Canvas().Child("Field", {100, 100, 400, 40});
        field.With<Image>();
        auto label = field.Child("Text");
        label.With<Text>([](Text& text) {
            text.SetFontSize(20);
            text.SetAlignment(TextAlignment::MiddleLeft);
            text.SetRaycastTarget(false);
        });
        field.With<InputField>([&](InputField& input) { input.textComponent = label.node()->Get<Text>(); });
        kit.Load(scene.Build());
        Field().onValueChanged.AddListener([this](const std::string& value) { changes.push_back(value); });
    }

    InputField& Field() { return *kit.Find("Field")->Get<InputField>(); }
    // Gives the field the focus and a starting text (without recording it as a change).
    void Start(const std::string& text) {
        Field().SetTextWithoutNotify(text);
        Field().Focus();
        changes.clear();
    }
};

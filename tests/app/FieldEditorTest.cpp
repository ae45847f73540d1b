/*
 * Runs a FieldEditor against the one input field of a FieldFixture and checks the text, the caret
 * and the change events after each edit. The editor keeps the caret and the selection, while the
 * text lives in the field; edits go through the engine, which knows the focused field. Start
 * therefore comes first in a test that edits, since it sets the text, gives the field the focus
 * and empties the list of recorded changes. Sync makes the editor take up the focused field before
 * a caret call, because those calls are given no engine.
 */
#include "app/FieldEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Utf8.h"
#include "tests/app/FieldFixture.h"

TEST(FieldEditor, WhatTheWindowTypesGoesInAsOneEdit) {
    FieldFixture f;
    f.Start("");
    // There is no Sync here: Type has to find the focused field through the engine by itself.
    FieldEditor editor;
    editor.Type(f.kit.engine, "T");   // a key
    editor.Type(f.kit.engine, "om");  // a composed text or a paste
    EXPECT_EQ(f.Field().GetText(), "Tom");
    // Each call reports the whole text once, so the two letters of "om" lead straight from "T" to
    // "Tom" with no "To" between.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"T", "Tom"}));
    EXPECT_EQ(editor.Caret(), 3u);
    editor.Backspace(f.kit.engine);
    EXPECT_EQ(f.Field().GetText(), "To");
}

TEST(FieldEditor, APasteCostsOnePassOverItsTextWhateverItsSize) {
    // What the field's listeners are handed: one edit per paste, so the bytes they see grow with the
    // paste and not with its square (one edit per character handed them every length on the way).
    struct Handed {
        size_t edits = 0;
        size_t bytes = 0;
    };
    auto paste = [](const std::string& text, int limit) {
        FieldFixture f;
        // Removes the fixture's recorder, so that the counter below is the listener that sees the
        // edit.
        f.Field().onValueChanged.RemoveAllListeners();
        Handed handed;
        f.Field().onValueChanged.AddListener([&handed](const std::string& value) {
            ++handed.edits;
            handed.bytes += value.size();
        });
        f.Field().SetCharacterLimit(limit);
        // Start sets its text without notifying, so the count is still zero when the paste comes.
        f.Start("");
        FieldEditor editor;
        editor.Type(f.kit.engine, text);
        // Lengths are compared in characters, not bytes; a limit of 0 stands for no limit.
        EXPECT_EQ(Utf8::Count(f.Field().GetText()),
                  limit > 0 ? std::min<size_t>(limit, Utf8::Count(text)) : Utf8::Count(text));
        return handed;
    };
    // One round adds 8 bytes but 4 characters, so 8 << 10 bytes are 1024 whole rounds, or 4096
    // characters.
    auto mixed = [](size_t bytes) {  // letters, a two-byte and a four-byte character
        std::string text;
        while (text.size() < bytes)
            text += "ab\xC3\xA9\xF0\x9F\x8D\x95";
        return text;
    };
    const Handed small = paste(mixed(8 << 10), 0);
    const Handed large = paste(mixed(16 << 10), 0);
    EXPECT_EQ(small.edits, 1u);
    EXPECT_EQ(large.edits, 1u);
    // One edit each hands over 8192 and 16384 bytes. With an edit per character the sum would grow
    // about fourfold for twice the paste.
    EXPECT_LE(large.bytes, 2 * small.bytes + 8) << "twice the paste, twice the work";

    // A megabyte into a name field of twenty characters: one edit of twenty characters.
    const Handed name = paste(mixed(1 << 20), 20);
    EXPECT_EQ(name.edits, 1u);
    // Twenty characters are five rounds of the mix, 40 bytes; the bound of 80 allows for four
    // bytes in each character.
    EXPECT_LE(name.bytes, 20u * 4);
}

TEST(FieldEditor, EditsAtTheCaret) {
    struct Step {
        const char* what;
        void (*act)(FieldEditor&, Engine&);
        const char* text;
        // Counted in characters: the end of "üa" is 2, though the text has three bytes.
        size_t caret;
    };
    // The steps share one editor and one field, so each starts from the text and caret the one
    // before it left; a step put in or moved changes what the later ones must expect.
    const Step steps[] = {
        {"place after the first letter", [](FieldEditor& e, Engine&) { e.Place(1, false); }, "acé", 1},
        {"type in the middle", [](FieldEditor& e, Engine& g) { e.Type(g, "b"); }, "abcé", 2},
        {"backspace in the middle", [](FieldEditor& e, Engine& g) { e.Backspace(g); }, "acé", 1},
        {"delete in the middle", [](FieldEditor& e, Engine& g) { e.Delete(g); }, "aé", 1},
        {"delete a two-byte letter", [](FieldEditor& e, Engine& g) { e.Delete(g); }, "a", 1},
        {"delete at the end does nothing", [](FieldEditor& e, Engine& g) { e.Delete(g); }, "a", 1},
        {"home", [](FieldEditor& e, Engine&) { e.Home(false); }, "a", 0},
        {"backspace at the start does nothing", [](FieldEditor& e, Engine& g) { e.Backspace(g); }, "a", 0},
        {"move left past the start", [](FieldEditor& e, Engine&) { e.Move(-3, false); }, "a", 0},
        {"type at the start", [](FieldEditor& e, Engine& g) { e.Type(g, "ü"); }, "üa", 1},
        {"end", [](FieldEditor& e, Engine&) { e.End(false); }, "üa", 2},
        {"move right past the end", [](FieldEditor& e, Engine&) { e.Move(4, false); }, "üa", 2},
    };
    FieldFixture f;
    f.Start("acé");
    FieldEditor editor;
    editor.Sync(f.kit.engine);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(editor, f.kit.engine);
        EXPECT_EQ(f.Field().GetText(), step.text);
        EXPECT_EQ(editor.Caret(), step.caret);
    }
}

TEST(FieldEditor, ASelectionIsCopiedReplacedAndErased) {
    FieldFixture f;
    f.Start("hello world");
    FieldEditor editor;
    editor.Sync(f.kit.engine);
    editor.Home(false);
    // With true the caret moves and the other end of the selection stays, here at 0.
    editor.Move(5, true);
    EXPECT_EQ(editor.SelectedText(), "hello");
    editor.Type(f.kit.engine, "HI");
    EXPECT_EQ(f.Field().GetText(), "HI world");
    EXPECT_EQ(editor.Caret(), 2u);
    EXPECT_FALSE(editor.HasSelection());

    // Moving without shift collapses a selection to the edge it moves towards.
    editor.Move(3, true);
    EXPECT_EQ(editor.SelectedText(), " wo");
    // The selection runs from 2 to 5 with the caret at 5, so a plain step left would end at 4
    // instead of 2.
    editor.Move(-1, false);
    EXPECT_EQ(editor.Caret(), 2u);

    editor.SelectAll();
    editor.Backspace(f.kit.engine);
    EXPECT_EQ(f.Field().GetText(), "");
    EXPECT_EQ(f.changes.back(), "");
}

TEST(FieldEditor, TheFieldsFilterAndLimitHaveTheLastWord) {
    FieldFixture f;
    // A listener that keeps only digits, the way number inputs clean what is typed.
    f.Field().onValueChanged.AddListener([&f](const std::string& value) {
        std::string digits;
        for (char c : value) {
            if (c >= '0' && c <= '9') digits.push_back(c);
        }
        f.Field().SetText(digits);
    });
    f.Field().SetCharacterLimit(4);
    f.Start("12");
    FieldEditor editor;
    editor.Sync(f.kit.engine);
    editor.Place(1, false);
    // Typed after the "1", only the "9" outlives the listener, so the caret goes from 1 to 2 and
    // not by the length of what was typed.
    editor.Type(f.kit.engine, "x9\n");
    EXPECT_EQ(f.Field().GetText(), "192");
    EXPECT_EQ(editor.Caret(), 2u) << "the refused letter does not move the caret";
    editor.End(false);
    // "192" leaves room for one more character under the limit of 4, so only the "3" goes in.
    editor.Type(f.kit.engine, "3456");
    EXPECT_EQ(f.Field().GetText(), "1923");
    EXPECT_EQ(editor.Caret(), 4u);
}

TEST(FieldEditor, FollowsTheEnginesFocusAndLeavesLockedFieldsAlone) {
    FieldFixture f;
    FieldEditor editor;
    editor.Sync(f.kit.engine);
    EXPECT_FALSE(editor.Field());
    editor.Type(f.kit.engine, "lost");  // nothing has the focus

    f.Start("abc");
    editor.Sync(f.kit.engine);
    EXPECT_EQ(editor.Caret(), 3u) << "a newly focused field starts with the caret at its end";
    f.Field().SetInteractable(false);
    editor.Type(f.kit.engine, "d");
    // Delete at the end of a text does nothing even in an unlocked field, so the caret is sent to
    // the start first.
    editor.Home(false);
    editor.Delete(f.kit.engine);
    EXPECT_EQ(f.Field().GetText(), "abc");

    f.Field().SetTextWithoutNotify("a");
    editor.End(false);
    EXPECT_EQ(editor.Caret(), 1u) << "a text shortened from code pulls the caret back";
    // An empty reference takes the focus away; the editor lets go of its field at the next Sync.
    f.kit.engine.SetFocusedInput({});
    editor.Sync(f.kit.engine);
    EXPECT_FALSE(editor.Field());
    // Start emptied the list, so this covers the refused edits on the locked field and the silent
    // change of its text.
    EXPECT_TRUE(f.changes.empty());
}

// The research screen's saved lists over the real main scene: saving the slots under a name, loading a
// list back into them and deleting one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ShownText.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"

using namespace research_scene;

namespace {

const std::string ConfirmOk = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";
const std::string ConfirmCancel = "Canvas/_BaseTools/BgDialog/Buttons/BtnCancel";
const std::string NameField = SaveDialog + "/Panel/InputField";

// The ids go in exactly as given, with no padding to 20, so a test can hold a short list like one
// from an older save.
std::shared_ptr<RecipeResearch> List(const std::string& name, const std::vector<std::string>& ids) {
    auto list = std::make_shared<RecipeResearch>();
    list->Name = name;
    list->RecipeIds = ids;
    return list;
}

::testing::AssertionResult SaveAs(ResearchScene& s, const std::string& name) {
    // A step that fails returns its own result, so the caller's ASSERT_TRUE prints which click or
    // typing went wrong.
    if (::testing::AssertionResult opened = s.Click(RecipesTab + "/BtnSaveList"); !opened) return opened;
    if (!s.Active(SaveDialog)) return ::testing::AssertionFailure() << "the save dialog did not open";
    // The dialog opens on the name last saved and Type adds to what is there, so without this a
    // second name would be glued to the first.
    s.kit.Get<InputField>(NameField)->SetText("");
    if (::testing::AssertionResult typed = s.kit.Type(NameField, name); !typed) return typed;
    // Success means no more than that the button was clicked. A refused name returns success too,
    // so callers check the toast or the saved lists.
    return s.Click(SaveDialog + "/Panel/BtnSave");
}

// The load dialog's row of the `i`-th list.
NodeRef LoadRow(ResearchScene& s, size_t i) {
    // Rows are picked by position, which is what tells two lists of one name apart.
    return s.Row(LoadRows, i);
}

}  // namespace

// Slots 1, 12 and 19 lie on the first, third and fourth page of five rows. The save is made from
// the third page, which shows slots 10 to 14, so saving just the visible rows would lose two of
// the three recipes.
TEST(AreaResearchLists, TheSlotsAreSavedWholeUnderANameFromAnyPage) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::vector<std::string> slots(20, "empty");
    slots[1] = state->Recipes[0]->Id();
    slots[12] = state->Recipes[2]->Id();
    slots[19] = state->Recipes[3]->Id();
    state->CurrentResearches->RecipeIds = slots;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnThrid"));
    EXPECT_EQ(s.TooltipAt(RecipesTab + "/BtnSaveList"),
              "Save List | Saves a list of the recipes shown on this page for later use.");
    EXPECT_EQ(s.TooltipAt(RecipesTab + "/BtnLoadList"),
              "Load List | Loads a previously saved list and overwrites the current shown recipes on this "
              "page.\nA previously deleted dish won't be shown.");

    // The name loses the characters that separate saved fields; an empty name is refused.
    ASSERT_TRUE(SaveAs(s, ""));
    EXPECT_EQ(s.Toast(), "Please enter a name.");
    EXPECT_TRUE(s.Active(SaveDialog)) << "the dialog stays open";
    EXPECT_TRUE(s.State().PresetResearches.empty());
    // The refused save left the field empty, so this is the whole name. Dropping ';', '&' and ':'
    // from "Fish;&: week" leaves "Fish week", with its one space kept.
    ASSERT_TRUE(s.kit.Type(NameField, "Fish;&: week"));
    ASSERT_TRUE(s.Click(SaveDialog + "/Panel/BtnSave"));
    EXPECT_FALSE(s.Active(SaveDialog));
    EXPECT_EQ(s.Toast(), "List saved as Fish week.");
    ASSERT_EQ(s.State().PresetResearches.size(), 1u);
    EXPECT_EQ(s.State().PresetResearches[0]->Name, "Fish week");
    EXPECT_EQ(s.State().PresetResearches[0]->RecipeIds, slots) << "all 20 slots, not only page 3";

    // A copy: the slots change, the list does not. The dialog opens again on the name last typed.
    ASSERT_TRUE(s.Swap(0, "Apple pie"));
    EXPECT_EQ(s.State().PresetResearches[0]->RecipeIds, slots);
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnSaveList"));
    // The field holds the cleaned name, not the "Fish;&: week" that was typed.
    EXPECT_EQ(s.kit.Get<InputField>(NameField)->GetText(), "Fish week");
    ASSERT_TRUE(s.Click(SaveDialog + "/Panel/BtnBack"));
    EXPECT_FALSE(s.Active(SaveDialog));
    EXPECT_EQ(s.State().PresetResearches.size(), 1u);
}

// Twelve lists put in directly plus one saved through the dialog make 13, the highest number
// allowed. What the lists hold plays no part in the count.
TEST(AreaResearchLists, ThirteenListsCanBeSavedAndAFourteenthIsRefusedBeforeTheDialogOpens) {
    std::shared_ptr<GameState> state = ResearchGame();
    for (int i = 0; i < 12; ++i)
        state->PresetResearches.push_back(List("List " + std::to_string(i), {"empty"}));
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(SaveAs(s, "Thirteenth"));
    ASSERT_EQ(s.State().PresetResearches.size(), 13u);
    EXPECT_EQ(s.State().PresetResearches.back()->Name, "Thirteenth");

    s.kit.RunFor(4);  // the last toast goes
    // Clicked directly, since SaveAs reports a failure when the dialog stays shut, and here that
    // is the wanted result.
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnSaveList"));
    EXPECT_FALSE(s.Active(SaveDialog));
    EXPECT_EQ(s.Toast(), "You can't save more than 13 different lists. Please delete one first.");
    EXPECT_EQ(s.State().PresetResearches.size(), 13u);
}

TEST(AreaResearchLists, ALoadedListReplacesTheSlotsAndTwoListsOfOneNameLoadIndependently) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    std::shared_ptr<Recipe> pudding = state->Recipes[1];
    std::shared_ptr<Recipe> pie = state->Recipes[5];
    state->CurrentResearches->RecipeIds = std::vector<std::string>(20, "empty");
    state->CurrentResearches->RecipeIds[0] = eggs->Id();
    // Rebuilds the recipes under research from the ids just written, so it has to follow the
    // change of the slots.
    state->SetRecipesForResearch();
    // A running research gives the load something to stop, as the eggs are in neither saved list.
    eggs->QualityResearch->IsActive = true;
    // Saved by an older game: short, with a dish deleted since.
    state->PresetResearches.push_back(List("Sweet", {pudding->Id(), "Deleted dish", pie->Id()}));
    // Differs from the first list by position and contents but not by name, so a lookup by name
    // could not serve both rows.
    state->PresetResearches.push_back(List("Sweet", {"empty", pie->Id()}));
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());

    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.Active(LoadDialog));
    ASSERT_EQ(s.Rows(LoadRows).size(), 2u);
    EXPECT_EQ(ResearchScene::TextIn(LoadRow(s, 0), "Text"), "Sweet");
    EXPECT_EQ(ResearchScene::TextIn(LoadRow(s, 1), "Text"), "Sweet");
    ASSERT_TRUE(s.ClickIn(LoadRow(s, 0), "BtnSelect"));
    EXPECT_FALSE(s.Active(LoadDialog));
    // Three saved ids followed by 17 "empty" entries. The deleted dish's id keeps its place in
    // slot 1.
    std::vector<std::string> loaded = {pudding->Id(), "Deleted dish", pie->Id()};
    loaded.resize(20, "empty");
    EXPECT_EQ(s.SlotIds(), loaded) << "padded to 20 by the build";
    EXPECT_EQ(s.State().CurrentResearches->Name, "Sweet");
    EXPECT_EQ(s.State().PresetResearches[0]->RecipeIds.size(), 3u) << "the saved list stays as it was";
    EXPECT_FALSE(eggs->QualityResearch->IsActive) << "the eggs left the slots";
    // The unknown id and the empty slots yield no recipe, so 20 ids give two recipes, in slot
    // order.
    EXPECT_EQ(s.State().RecipesForResearch, (std::vector<std::shared_ptr<Recipe>>{pudding, pie}));
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Rice pudding");
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(1), "TextRecipeName"), "Please select Recipe");
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(2), "TextRecipeName"), "Apple pie");

    // A swap, then the same list again: the slots are as it was saved.
    ASSERT_TRUE(s.Swap(0, "Bean salad"));
    // Proves that the swap took effect; otherwise the reload below could pass without doing
    // anything.
    ASSERT_NE(s.SlotIds(), loaded);
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.ClickIn(LoadRow(s, 0), "BtnSelect"));
    EXPECT_EQ(s.SlotIds(), loaded);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Rice pudding");

    // The other list of the same name.
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.ClickIn(LoadRow(s, 1), "BtnSelect"));
    std::vector<std::string> other = {"empty", pie->Id()};
    other.resize(20, "empty");
    EXPECT_EQ(s.SlotIds(), other);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(1), "TextRecipeName"), "Apple pie");

    // Back closes the dialog and changes nothing.
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.Click(LoadDialog + "/Panel/BtnBack"));
    EXPECT_FALSE(s.Active(LoadDialog));
    EXPECT_EQ(s.SlotIds(), other);
}

// The list to be deleted is loaded first, so its recipe is what the slots hold. A deletion that
// cleared the slots, or that removed the list before the question was answered, would show here.
TEST(AreaResearchLists, DeletingAListAsksFirstAndLeavesTheSlotsAsTheyAreEvenForTheListJustLoaded) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<RecipeResearch> first = List("Quality week", {state->Recipes[2]->Id()});
    std::shared_ptr<RecipeResearch> second = List("Speed week", {state->Recipes[3]->Id()});
    state->PresetResearches = {first, second};
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.ClickIn(LoadRow(s, 1), "BtnSelect"));
    const std::vector<std::string> slots = s.SlotIds();

    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_TRUE(s.ClickIn(LoadRow(s, 1), "BtnDelete"));
    EXPECT_EQ(s.TextAt("Canvas/_BaseTools/BgDialog/TextHeader"), "Delete Speed week");
    EXPECT_EQ(s.TextAt("Canvas/_BaseTools/BgDialog/TextMessage"),
              "Do you really want to delete this list?\nThis can't be reverted!");
    ASSERT_TRUE(s.Click(ConfirmCancel));
    EXPECT_EQ(s.State().PresetResearches.size(), 2u);
    EXPECT_TRUE(s.Active(LoadDialog)) << "Cancel leaves the lists open";

    ASSERT_TRUE(s.ClickIn(LoadRow(s, 1), "BtnDelete"));
    ASSERT_TRUE(s.Click(ConfirmOk));
    // Shared pointers compare by address, so this asks for the same `first` object, not for a list
    // with equal contents.
    EXPECT_EQ(s.State().PresetResearches, std::vector<std::shared_ptr<RecipeResearch>>{first});
    EXPECT_EQ(s.Toast(), "Speed week has been deleted.");
    EXPECT_FALSE(s.Active(LoadDialog));
    EXPECT_EQ(s.SlotIds(), slots);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Tomato soup");
}

TEST(AreaResearchLists, AListNamedWithMarkupShowsAsTypedInTheListAndTheQuestion) {
    // Read as rich text, this would show as "Fish week" in a huge size. The row, the question and
    // the toast each have to show the tags as plain characters.
    const std::string typed = "<size=300>Fish</size> week";
    std::shared_ptr<GameState> state = ResearchGame();
    state->PresetResearches.push_back(List(typed, {"empty"}));
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ASSERT_EQ(s.Rows(LoadRows).size(), 1u);
    EXPECT_EQ(ShownPlain(*UiHelper::GetText(LoadRow(s, 0), "Text")), typed);

    ASSERT_TRUE(s.ClickIn(LoadRow(s, 0), "BtnDelete"));
    EXPECT_EQ(ShownPlain(*s.kit.Get<Text>("Canvas/_BaseTools/BgDialog/TextHeader")), "Delete " + typed);
    ASSERT_TRUE(s.Click(ConfirmOk));
    EXPECT_EQ(ShownPlain(*s.kit.Get<Text>("Canvas/_BaseTools/Toast/Text")), typed + " has been deleted.");
}

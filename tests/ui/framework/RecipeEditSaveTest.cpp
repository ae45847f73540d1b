// Saving while a recipe is edited from the recipe list: the 30-second save waits, the saves at pause and
// at quit keep the recipe as it was before the edit, and an edit that ends with its scene is undone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Storage.h"
#include "core/UpdateStats.h"
#include "engine/InputField.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

const std::string Editor = "Canvas/DialogNewRecipe";

// Starts editing the rice pudding from the recipe list and renames it and adds a portion, unfinished.
std::shared_ptr<Recipe> EditPudding(RecipeScene& s) {
    std::shared_ptr<Recipe> pudding = s.State().Recipes[1];
    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    for (const NodeRef& row : s.Rows(ListRows)) {
        if (RecipeScene::TextOf(row, "Name").find("Rice pudding") != std::string::npos) {
            EXPECT_TRUE(s.ClickIn(row, "BtnEdit"));
        }
    }
    EXPECT_TRUE(s.Active(Editor));
    EXPECT_TRUE(s.ClickIn(s.Rows(EditorRows)[0], "BtnMore"));
    Ref<InputField> field = s.kit.Get<InputField>(Editor + "/Name");
    field->SetText("Rice soup");
    EXPECT_TRUE(s.ClickAt(Editor + "/BtnFinish"));  // the theme choice opens; the name is taken over
    EXPECT_EQ(pudding->Name, "Rice soup");
    return pudding;
}

// The recipe of that name in the stored autosave (none when the save or the recipe is missing).
std::shared_ptr<Recipe> Stored(const RecipeScene& s, const std::string& name) {
    if (!s.game.store->HasKey(Storage::AutoSave)) return nullptr;
    std::shared_ptr<GameState> saved =
        Storage::FromCompressedString(s.game.store->GetString(Storage::AutoSave, ""));
    if (!saved) return nullptr;
    for (const auto& recipe : saved->Recipes) {
        if (recipe->Name == name) return recipe;
    }
    return nullptr;
}

}  // namespace

TEST(RecipeEditSave, PauseAndQuitSaveTheRecipeAsItWasBeforeTheEditAndTheEditGoesOn) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> pudding = EditPudding(s);
    const CDouble rice = (*pudding->Ingredients)[0]->Count;
    ASSERT_TRUE(UpdateStats::StopAutoSave);

    // The 30-second save waits for the edit.
    App::SaveGameState();
    EXPECT_FALSE(s.game.store->HasKey(Storage::AutoSave));

    s.kit.engine.SetPaused(true);
    s.kit.Frame();
    std::shared_ptr<Recipe> stored = Stored(s, "Rice pudding");
    ASSERT_TRUE(stored) << "the save at pause keeps the recipe as it was";
    EXPECT_EQ((*stored->Ingredients)[0]->Count, rice - CDouble(1));
    EXPECT_FALSE(Stored(s, "Rice soup"));
    EXPECT_EQ(stored->Id2, pudding->Id2);
    // The running game still edits its own recipe.
    EXPECT_EQ(s.State().Recipes[1], pudding);
    EXPECT_EQ(pudding->Name, "Rice soup");
    EXPECT_TRUE(UpdateStats::StopAutoSave);

    s.kit.engine.SetPaused(false);
    s.kit.Frame();
    s.game.store->DeleteKey(Storage::AutoSave);
    s.kit.engine.Quit();
    s.kit.Frame();
    ASSERT_TRUE(Stored(s, "Rice pudding")) << "the save at quit keeps it too";
    EXPECT_FALSE(Stored(s, "Rice soup"));
    EXPECT_EQ(s.State().Recipes[1], pudding);
}

TEST(RecipeEditSave, AnEditThatEndsWithItsSceneIsUndoneAndSavingGoesOn) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> pudding = EditPudding(s);
    ASSERT_TRUE(UpdateStats::StopAutoSave);

    // The main scene loads again (the game's periodic reload, or any scene change).
    ASSERT_TRUE(s.kit.LoadFile("data/scenes/Main.yaml", "Main"));
    s.kit.Frame();
    EXPECT_FALSE(UpdateStats::StopAutoSave);
    EXPECT_EQ(pudding->Name, "Rice pudding");
    EXPECT_EQ(s.State().Recipes[1], pudding);
    App::SaveGameState();
    EXPECT_TRUE(Stored(s, "Rice pudding"));
}

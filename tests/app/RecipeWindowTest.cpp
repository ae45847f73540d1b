// The recipe book in a real window on a private X server: a dish composed from the Recipes tab with
// the mouse and the keyboard, finished, and found in the recipe list and in the save written at quit.
// Screenshots of the book, the editor, the ingredient picker and the list are kept under the build
// folder (build/NAME/screenshots/) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 120;

class RecipeWindow {
public:
    // `helpSeen`: the player has seen the editor's help once already, so no help opens over the first
    // new recipe's editor.
    bool Start(std::string& whyNot, bool helpSeen = true) {
        display = XvfbDisplay::Start(whyNot, 1200, 750);
        if (!display) return false;
        run.AsPlayersInstallation();
        {
            Ingredient::InitAll(20, 20);
            std::shared_ptr<GameState> game = GameWithEveryTab();
            game->Tutorial->NewRecipeTutorialShown = helpSeen;
            game->Upgrades->HasSecondaryTheme = true;
            if (!run.InstallSave(*game)) {
                whyNot = "the preferences store could not be written";
                return false;
            }
        }
        for (const auto& [name, value] : display->Environment())
            run.env[name] = value;
        std::string error;
        if (!run.Start({"--state-file", state.Path(), "--renderer", "software", "--windowed", "--width",
                        "1200", "--height", "750", "--fps", "30"},
                       error)) {
            whyNot = error;
            return false;
        }
        return true;
    }

    std::string StorePath() const { return run.StorePath(); }

    // Waits until the window has drawn its first frames and gives it the focus.
    ::testing::AssertionResult Focus() {
        if (!ChildProcess::Installed("xdotool"))
            return ::testing::AssertionFailure() << "xdotool is missing (scripts/install-deps installs it)";
        if (!ChildProcess::Installed("import"))
            return ::testing::AssertionFailure() << "ImageMagick's import is missing (scripts/install-deps)";
        if (!WaitUntil([&] { return state.Number("drawn") >= 45 || !run.process->Running(); }, Patience) ||
            !run.process->Running())
            return ::testing::AssertionFailure() << run.Stderr();
        if (X({"xdotool", "search", "--sync", "--name", "^Velmora$"}, &window) != 0)
            return ::testing::AssertionFailure() << "no window named Velmora";
        window = window.substr(0, window.find('\n'));
        if (X({"xdotool", "windowfocus", "--sync", window}) != 0)
            return ::testing::AssertionFailure() << "the window took no focus";
        return ::testing::AssertionSuccess();
    }

    // Ends the program with Ctrl+Q and reads the save it wrote at quit into `saved`.
    ::testing::AssertionResult Quit(std::shared_ptr<GameState>& saved) {
        if (X({"xdotool", "key", "ctrl+q"}) != 0) return ::testing::AssertionFailure() << "xdotool failed";
        std::optional<int> status = run.process->WaitFor(Patience);
        if (!status) return ::testing::AssertionFailure() << "Ctrl+Q did not end the program";
        if (*status != 0) return ::testing::AssertionFailure() << run.Stderr();
        SqlitePreferences store(StorePath());
        saved = Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
        if (!saved || !saved->Tutorial) return ::testing::AssertionFailure() << "no game was saved";
        return ::testing::AssertionSuccess();
    }

    int X(const std::vector<std::string>& args, std::string* output = nullptr) const {
        return ChildProcess::Run(args, output, Patience, display->Environment());
    }

    // Waits until the widget at `path` (its path from the scene's top, or its name) is shown, clicks
    // its centre with the mouse and lets a few frames pass. (The dialogs bind their buttons anew at
    // every showing, which drops the state file's click listeners, so what a click did shows in the
    // widgets that follow and in the save.)
    ::testing::AssertionResult Click(const std::string& path) {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(path, centre); }, Patience))
            return ::testing::AssertionFailure() << path << " is not shown";
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
               std::to_string(int(centre.y)), "click", "1"}) != 0) {
            return ::testing::AssertionFailure() << "xdotool could not click " << path;
        }
        return Frames(4);
    }

    ::testing::AssertionResult Frames(long count) {
        long drawn = state.Number("drawn");
        if (!WaitUntil([&] { return state.Number("drawn") >= drawn + count; }, Patience))
            return ::testing::AssertionFailure() << "the window stopped drawing";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Screenshot(const std::string& name) {
        std::string shot = ScreenshotFolder() + "/" + name + ".png";
        if (X({"import", "-window", window, "png:" + shot}) != 0)
            return ::testing::AssertionFailure() << "import could not take " << shot;
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;
};

const std::string Editor = "Canvas/DialogNewRecipe/Panel/";
const std::string Picker = "Canvas/DialogAddIngredients/Panel/";
const std::string FirstPickerRow = Picker + "ListScroll/Viewport/AreaIngredients/RecipeLine/BtnSelect";

}  // namespace

TEST(RecipeWindow, ADishComposedWithTheMouseAndKeyboardJoinsTheRecipesAndTheSave) {
    RecipeWindow w;
    std::string whyNot;
    if (!w.Start(whyNot)) {
        if (!w.display) END_WITHOUT_DISPLAY(whyNot);
        FAIL() << whyNot;
    }
    ASSERT_TRUE(w.Focus());

    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnRecipes"));
    ASSERT_TRUE(w.Screenshot("recipes-book"));

    // A new dish: its name typed, the first picture, two portions of the first fruit and one of the
    // first vegetable, and one portion more of the fruit in the editor.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardNewRecipe/BtnNewRecipe"));
    ASSERT_TRUE(w.Click(Editor + "Name"));
    ASSERT_EQ(w.X({"xdotool", "type", "--window", w.window, "--delay", "60", "Orchard Bowl"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return w.state.Get("input.Name") == "Orchard Bowl"; }, Patience))
        << w.state.Get("input.Name");
    ASSERT_TRUE(w.Click(Editor + "BtnImage"));
    ASSERT_TRUE(w.Screenshot("recipes-pictures"));
    ASSERT_TRUE(w.Click("Canvas/DialogFoodImages/Panel/ListScroll/Viewport/AreaImages/Food"));
    ASSERT_TRUE(w.Click(Editor + "BtnAddIngredient"));
    ASSERT_TRUE(w.Click(FirstPickerRow));
    ASSERT_TRUE(w.Click(FirstPickerRow));
    ASSERT_TRUE(w.Click(Picker + "BtnVeggies"));
    ASSERT_TRUE(w.Click(FirstPickerRow));
    ASSERT_TRUE(w.Screenshot("recipes-picker"));
    ASSERT_TRUE(w.Click(Picker + "BtnBack"));
    // Back on a new recipe that holds ingredients asks first; keeping on editing keeps the recipe.
    const std::string keepEditing = "Canvas/_BaseTools/BgDialog/Buttons/BtnCancel";
    ASSERT_TRUE(w.Click(Editor + "BtnBack"));
    Vec2 asked;
    ASSERT_TRUE(WaitUntil([&] { return w.state.CentreOf(keepEditing, asked); }, Patience))
        << "Back asked first";
    ASSERT_TRUE(w.Screenshot("recipes-leave-question"));
    ASSERT_TRUE(w.Click(keepEditing));
    ASSERT_TRUE(w.Click(Editor + "ListScroll/Viewport/AreaIngredients/IngredientEditLine/BtnMore"));
    ASSERT_TRUE(w.Click(Editor + "BtnSales"));
    ASSERT_TRUE(w.Screenshot("recipes-editor"));
    ASSERT_TRUE(w.Click(Editor + "BtnStats"));
    ASSERT_TRUE(w.Screenshot("recipes-editor-stats"));

    // Finished with the first theme of each choice (the player owns the secondary-theme upgrade).
    ASSERT_TRUE(w.Click(Editor + "BtnFinish"));
    ASSERT_TRUE(w.Screenshot("recipes-themes"));
    ASSERT_TRUE(
        w.Click("Canvas/DialogSelectTheme/Panel/ListScroll/Viewport/AreaThemes/RecipeLine/BtnSelect"));
    ASSERT_TRUE(w.Screenshot("recipes-secondary-theme"));
    ASSERT_TRUE(w.Click(
        "Canvas/DialogSelectSecondaryTheme/Panel/ListScroll/Viewport/AreaThemes/RecipeLine/BtnSelect"));

    // The list with the new dish, its sales page, its information and the sort orders.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardRecipes/BtnRecipes"));
    ASSERT_TRUE(w.Screenshot("recipes-list"));
    // The pointer on the first stat's label, just below the page's tab buttons, shows its tooltip.
    Vec2 stats;
    ASSERT_TRUE(
        WaitUntil([&] { return w.state.CentreOf("Canvas/DialogRecipes/Panel/BtnStats", stats); }, Patience));
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(stats.x)),
                   std::to_string(int(stats.y + 56))}),
              0);
    ASSERT_TRUE(w.Frames(4));
    ASSERT_TRUE(w.Screenshot("recipes-list-tooltip"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnSales"));
    ASSERT_TRUE(w.Screenshot("recipes-list-sales"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnInfo"));
    ASSERT_TRUE(w.Screenshot("recipes-info"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipeInfo/Panel/BtnBack"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnOrder"));
    ASSERT_TRUE(w.Screenshot("recipes-orders"));
    ASSERT_TRUE(w.Click(
        "Canvas/DialogSelectOrder/Panel/ListScroll/Viewport/AreaOrderTypes/TextButtonLine/BtnSelect"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnBack"));

    // A generated dish of the first theme, kept.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardAuto/BtnAuto"));
    ASSERT_TRUE(
        w.Click("Canvas/DialogSelectTheme/Panel/ListScroll/Viewport/AreaThemes/RecipeLine/BtnSelect"));
    ASSERT_TRUE(w.Screenshot("recipes-generated"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipeInfo/Panel/BtnSave"));

    // The save written at quit holds the new dish as it was composed.
    std::shared_ptr<GameState> saved;
    ASSERT_TRUE(w.Quit(saved));
    std::shared_ptr<Recipe> dish;
    for (const std::shared_ptr<Recipe>& recipe : saved->Recipes) {
        if (recipe->Name == "Orchard Bowl") dish = recipe;
    }
    ASSERT_TRUE(dish) << "the new dish is not in the save";
    EXPECT_EQ(saved->Recipes.size(), 4u) << "two recipes of a new game, the new dish and the generated one";
    EXPECT_EQ(saved->Recipes.back()->Theme, Themes::Drink) << "the generated dish is of the first theme";
    EXPECT_EQ(dish->Theme, Themes::None);
    EXPECT_EQ(dish->ThemeSecondary, Themes::Fruit);
    ASSERT_EQ(dish->Ingredients->size(), 2u);
    EXPECT_EQ((*dish->Ingredients)[0]->Count, CDouble(3));
    EXPECT_EQ((*dish->Ingredients)[1]->Count, CDouble(1));
    EXPECT_EQ(dish->Image, "dish_01");
    EXPECT_GT(dish->Id2, 0);
}

TEST(RecipeWindow, TheEditorsHelpStandsAboveTheEditorTheFirstTimeAndFromItsHelpButton) {
    RecipeWindow w;
    std::string whyNot;
    if (!w.Start(whyNot, false)) {
        if (!w.display) END_WITHOUT_DISPLAY(whyNot);
        FAIL() << whyNot;
    }
    ASSERT_TRUE(w.Focus());

    // The first new recipe opens the help by itself: OK closes it and the editor takes a name.
    const std::string help = "Canvas/DialogTutorial/Panel/BtnOk";
    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnRecipes"));
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardNewRecipe/BtnNewRecipe"));
    ASSERT_TRUE(w.Screenshot("recipes-editor-first-help"));
    ASSERT_TRUE(w.Click(help));
    Vec2 shown;
    EXPECT_TRUE(WaitUntil([&] { return !w.state.CentreOf(help, shown); }, Patience)) << "OK closed the help";
    ASSERT_TRUE(w.Click(Editor + "Name"));
    ASSERT_EQ(w.X({"xdotool", "type", "--window", w.window, "--delay", "60", "Soup"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return w.state.Get("input.Name") == "Soup"; }, Patience))
        << w.state.Get("input.Name");

    // The editor's Help opens it again, on top.
    ASSERT_TRUE(w.Click(Editor + "BtnHelp"));
    ASSERT_TRUE(w.Screenshot("recipes-editor-help"));
    ASSERT_TRUE(w.Click(help));
    EXPECT_TRUE(WaitUntil([&] { return !w.state.CentreOf(help, shown); }, Patience)) << "OK closed the help";
    ASSERT_TRUE(w.Click(Editor + "BtnBack"));

    std::shared_ptr<GameState> saved;
    ASSERT_TRUE(w.Quit(saved));
    EXPECT_TRUE(saved->Tutorial->NewRecipeTutorialShown);
}

// The recipe dialogs in the main scene file: every name they look up resolves, and each dialog stands on
// the screen with its widgets inside it, side by side, and its rows within their lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/IngredientCat.h"
#include "tests/ui/framework/RecipeScene.h"
#include "ui/framework/MouseOver.h"

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Takes two rectangles as overlapping only when their common part is more than half a unit both
// wide and high. Neighbours that share an edge, or cross by a sliver 0.4 wide, still count as
// apart.
bool Overlap(const Rect& a, const Rect& b) {
    Rect both = a.Intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

// The whole screen in the units ScreenRect reports. The expected panel centre of 600 further down
// is half of this width, so the two change together.
const Rect Screen{0, 0, 1200, 750};

// Names of nodes directly below Canvas; the layout test puts "Canvas/" in front of each. A new
// recipe dialog gets its layout checked only once it is listed here.
const char* const kDialogs[] = {"DialogRecipes",
                                "DialogRecipeInfo",
                                "DialogNewRecipe",
                                "DialogAddIngredients",
                                "DialogFoodImages",
                                "DialogSelectTheme",
                                "DialogSelectSecondaryTheme",
                                "DialogSelectOrder"};

// Every text below `root` that does not wrap fits its box.
void ExpectTextsFit(const NodeRef& root) {
    for (const NodeRef& node : UiHelper::GetAllChildObjects(root)) {
        Ref<Text> text = node->Get<Text>();
        // Wrapping texts are skipped because they may break into more lines instead of needing the
        // full width. Hidden texts are skipped too, so a caller has to activate what it wants
        // measured and run a frame first.
        if (!text || text->Wrap() || !node->ActiveInTree()) continue;
        EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f)
            << node->Path() << ": " << text->GetText();
    }
}

}  // namespace

TEST(RecipeScene, EveryNameTheRecipeDialogsLookUpResolvesToTheNodeTheyMean) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Each problem becomes a failure of its own and none ends the test, so one run lists every
    // broken name.
    for (const std::string& problem : SceneLint::Check(UiBase::RecipeDialogLookups()))
        ADD_FAILURE() << problem;
    // The rows the dialogs make hold what the dialogs look up in them.
    struct Row {
        const char* name;
        std::vector<const char*> parts;
    };
    // Template names with the children looked up in each. A part that is renamed or added in a
    // template needs the same change here.
    const Row rows[] = {
        {"RecipeLine", {"Image", "Name", "BtnSelect", "BtnEdit"}},
        {"IngredientLine", {"Image", "Name", "Count"}},
        {"IngredientEditLine", {"Image", "Name", "BtnSelect", "BtnLess", "BtnMore"}},
        {"Food", {"Image"}},
        {"TextButtonLine", {"Text", "BtnSelect"}},
        // The main screen's achievements dialog.
        {"Achievement", {"Image"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The template is held for the whole pass while its nodes are searched. A missing one ends
        // the test, since the lines below dereference it; a missing part is only reported, so the
        // other parts are still tried.
        std::shared_ptr<const Template> made = UiHelper::TemplateFromRes(row.name);
        ASSERT_TRUE(made);
        for (const char* part : row.parts)
            EXPECT_TRUE(made->Root()->Find(part)) << part;
    }
    // Names alone do not prove that a row reacts to the pointer, so the components are checked as
    // well. Their place matters: RecipeLine carries its MouseOver on the root, Achievement on its
    // Image child.
    EXPECT_TRUE(UiHelper::TemplateFromRes("RecipeLine")->Root()->Get<MouseOver>());
    EXPECT_TRUE(UiHelper::TemplateFromRes("Food")->Root()->Get<Button>());
    EXPECT_TRUE(UiHelper::TemplateFromRes("Achievement")->Root()->Find("Image")->Get<MouseOver>());
}

TEST(RecipeScene, EachDialogStandsOnTheScreenWithItsWidgetsInsideAndApart) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        NodeRef dialog = s.Find("Canvas/" + std::string(name));
        ASSERT_TRUE(dialog);
        // The dialog is switched on directly and not through its Show method, so what is measured
        // is the layout as the scene holds it, without a recipe filled in.
        dialog->SetActive(true);
        // Only some dialogs have these side panels, so a missing one is no failure. They are all
        // switched on together so that one frame lays out all of them.
        for (const char* page : {"AreaSales", "AreaStats", "AreaIngredients"}) {
            if (NodeRef panel = UiHelper::GetChildObject(dialog, page)) panel->SetActive(true);
        }
        s.kit.Frame();
        // Compared exactly, without the slack of Inside: the dialog's root node has to match the
        // screen on every side.
        EXPECT_EQ(engine.ScreenRect(*dialog), Screen) << "the click blocker covers the screen";
        // The root is the click blocker; its first child is the visible panel that holds the
        // widgets. Putting another node in front of it in the scene would make the checks below
        // measure the wrong one.
        NodeRef panel = dialog->Child(0);
        Rect frame = engine.ScreenRect(*panel);
        EXPECT_TRUE(Inside(frame, Screen));
        EXPECT_NEAR(frame.Center().x, 600, 0.5);
        std::vector<Rect> placed;
        for (const NodeRef& part : panel->Children()) {
            SCOPED_TRACE(part->Name());
            Rect area = engine.ScreenRect(*part);
            EXPECT_TRUE(Inside(area, frame));
            // The three side panels of a recipe share one place; everything else stands apart.
            const std::string n = part->Name();
            // A side panel must match AreaSales exactly and is then left out of the overlap check,
            // which it would fail by design. AreaSales itself stays in and so stands for all
            // three. In a dialog without AreaSales, the other two are treated like any other
            // widget.
            NodeRef sales = panel->Find("AreaSales");
            if ((n == "AreaStats" || n == "AreaIngredients") && sales) {
                EXPECT_EQ(area, engine.ScreenRect(*sales));
                continue;
            }
            // Comparing with the earlier parts alone still covers every pair once: four parts give
            // 0 + 1 + 2 + 3 = 6 comparisons.
            for (const Rect& other : placed)
                EXPECT_FALSE(Overlap(area, other));
            placed.push_back(area);
        }
        ExpectTextsFit(panel);
        // Switched off again so that the next dialog is laid out and measured without this one.
        dialog->SetActive(false);
    }
}

TEST(RecipeScene, TheRecipeBooksCardsFillTheTabAreaApart) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    NodeRef area = s.Find("Canvas/RecipesArea");
    area->SetActive(true);
    s.kit.Frame();
    Rect frame = engine.ScreenRect(*area);
    std::vector<Rect> cards;
    for (const char* name : {"CardRecipes", "CardIngredients", "CardNewRecipe", "CardAuto"}) {
        SCOPED_TRACE(name);
        NodeRef card = area->Find(name);
        ASSERT_TRUE(card);
        Rect rect = engine.ScreenRect(*card);
        EXPECT_TRUE(Inside(rect, frame));
        // Each card is held against those placed before it, so after the fourth all six pairs have
        // been compared.
        for (const Rect& other : cards)
            EXPECT_FALSE(Overlap(rect, other));
        cards.push_back(rect);
        for (const NodeRef& part : card->Children())
            EXPECT_TRUE(Inside(engine.ScreenRect(*part), rect)) << part->Name();
    }
    ExpectTextsFit(area);
}

TEST(RecipeScene, RowsFitTheirListsAndTheirButtonsStayClearOfTheirNames) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    GameState& state = s.State();
    // The list and the editor are both opened before the frame, so the rows of both can be
    // measured in the same scene.
    s.Screen().ShowRecipes(
        nullptr, "Your Recipes", RecipeDialogType::Restaurants, [](std::shared_ptr<Recipe>) {}, false);
    s.Screen().ShowNewRecipeDialog(state.Recipes[0], nullptr, true);
    s.kit.Frame();
    for (const std::string& list : {ListRows, EditorRows}) {
        SCOPED_TRACE(list);
        // The bounds come from the parent of the node that holds the rows, not from that node
        // itself.
        Rect frame = engine.ScreenRect(*s.Find(list)->Parent());
        std::vector<NodeRef> rows = s.Rows(list);
        // With no rows the loop below would pass without having checked anything.
        ASSERT_FALSE(rows.empty());
        for (const NodeRef& row : rows) {
            Rect rect = engine.ScreenRect(*row);
            EXPECT_TRUE(Inside(rect, frame)) << RecipeScene::TextOf(row, "Name");
            EXPECT_GE(rect.height, 36);
            Rect name = engine.ScreenRect(*row->Find("Name"));
            for (const NodeRef& part : row->Children()) {
                // The name would overlap itself, and a hidden button takes no visible room, so
                // neither is compared.
                if (!part->ActiveInTree() || part->Name() == "Name") continue;
                Rect area = engine.ScreenRect(*part);
                EXPECT_TRUE(Inside(area, rect)) << part->Name();
                EXPECT_FALSE(Overlap(area, name)) << part->Name();
            }
            ExpectTextsFit(row);
        }
    }
}

TEST(RecipeScene, NoTooltipOfTheRecipeDialogsCoversTheWidgetThePointerIsOn) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    GameState& state = s.State();
    std::shared_ptr<Recipe> eggs = state.Recipes[0];
    NodeRef tooltip = s.Find("Canvas/_BaseTools/ToolTip");
    // Points at every widget below `root` that shows a tooltip of its own and checks where it opens.
    auto check = [&](const NodeRef& root) -> int {
        int checked = 0;
        for (const NodeRef& node : UiHelper::GetAllChildObjects(root)) {
            Ref<MouseOver> hover = node->Get<MouseOver>();
            // Widgets with an enter action, without a text or out of sight are passed over and not
            // counted.
            if (!hover || hover->OnEnterAction || !node->ActiveInTree() || hover->ToolTipText.empty())
                continue;
            SCOPED_TRACE(node->Path());
            // The pointer leaves the previous widget and a frame runs before it enters the next
            // one; otherwise a tooltip still open from before could be taken for the new one.
            s.kit.Unhover();
            s.kit.Frame();
            EXPECT_TRUE(s.kit.Hover(node));
            s.kit.Frame();
            if (!tooltip->ActiveInTree()) {
                ADD_FAILURE() << "no tooltip opened";
                continue;
            }
            EXPECT_TRUE(Inside(engine.ScreenRect(*tooltip), Screen));
            EXPECT_FALSE(Overlap(engine.ScreenRect(*tooltip), engine.ScreenRect(*node)));
            ++checked;
        }
        // Ends with the pointer off every widget, so the next dialog starts without a leftover
        // tooltip.
        s.kit.Unhover();
        s.kit.Frame();
        return checked;
    };

    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    EXPECT_GE(check(s.Find("Canvas/DialogRecipes/AreaStats")), 12);
    // The statistics are hidden before the sales panel is filled, since both occupy the same place
    // in the dialog.
    s.Find("Canvas/DialogRecipes/AreaStats")->SetActive(false);
    s.Screen().ShowRecipeSales({}, s.Find("Canvas/DialogRecipes/AreaSales"), eggs, {}, false);
    s.kit.Frame();
    EXPECT_EQ(check(s.Find("Canvas/DialogRecipes/AreaSales")), 1);
    s.Find("Canvas/DialogRecipes")->SetActive(false);

    s.Screen().ShowRecipeInfo(eggs, 1, "", nullptr, nullptr, nullptr);
    s.kit.Frame();
    EXPECT_GE(check(s.Find("Canvas/DialogRecipeInfo/AreaStats")), 12);
    s.Find("Canvas/DialogRecipeInfo")->SetActive(false);

    s.Screen().ShowNewRecipeDialog(eggs, nullptr, true);
    s.kit.Frame();
    EXPECT_GE(check(s.Find("Canvas/DialogNewRecipe")), 13);
    s.Find("Canvas/DialogNewRecipe")->SetActive(false);

    s.Screen().ShowAddIngredientDialog(IngredientCat::Fruit, nullptr, nullptr);
    s.kit.Frame();
    // The pointer rests on the first picker row for a frame before the dialog is checked. An empty
    // picker makes at(0) throw, which fails the test.
    ASSERT_TRUE(s.kit.Hover(s.Rows(PickerRows).at(0)));
    s.kit.Frame();
    EXPECT_GE(check(s.Find("Canvas/DialogAddIngredients")), 12);
    s.Find("Canvas/DialogAddIngredients")->SetActive(false);

    // Theme rows, from the first one at the top of the list.
    s.Screen().ShowThemesDialog(eggs, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(check(s.Rows(ThemeRows).at(0)), 1);
    EXPECT_EQ(check(s.Rows(ThemeRows).at(1)), 1);
}

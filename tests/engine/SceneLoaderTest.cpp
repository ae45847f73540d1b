/*
 * Turns YAML text, documents already read and files into scenes, and checks what comes out.
 * SceneLoader returns either a scene or a list of errors, so one fault means that nothing is
 * built. Parse and Build give their result directly, whereas Engine::LoadScene makes a request
 * that takes effect at the start of the next frame and leaves the running scene in place when the
 * load fails. BackScreen is a component whose fields cover references, a list, a number and an
 * enumeration; it must be registered before a text that names it is parsed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameSetup.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/SceneValue.h"
#include "engine/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

enum class Side { Left = 0, Right = 1 };

// Gives the names by which a scene file can write the value, as in "side: Right".
std::string ToString(Side side) {
    return side == Side::Left ? "Left" : "Right";
}

// A screen with a back button assigned in the scene.
class BackScreen : public Component {
public:
    Ref<Button> BtnBack;
    NodeRef Panel;
    std::vector<NodeRef> Rows;
    double speed = 1;
    Side side = Side::Left;
};

void RegisterBackScreen() {
    ComponentRegistry::Register<BackScreen>("BackScreen")
        .Field("BtnBack", &BackScreen::BtnBack)
        .Field("Panel", &BackScreen::Panel)
        .Field("Rows", &BackScreen::Rows)
        .Field("speed", &BackScreen::speed)
        .Field("side", &BackScreen::side);
}

// The references in BackScreen name nodes that come further down in the text, so they can be
// resolved once those nodes exist and not while the component is read.
const char* const Valid = R"(
nodes:
  - name: Canvas
    rect: {}
    components:
      - ScreenCanvas: {}
      - BackScreen: {BtnBack: Canvas/Panel/BtnBack, Panel: Canvas/Panel, Rows: [Canvas/Panel, Canvas/Panel/BtnBack], speed: 2.5, side: Right}
    children:
      - name: Panel
        active: false
        layer: 5
        rect: {anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [10, 20], offsetMax: [-30, -40]}
        children:
          - name: BtnBack
            rect: {size: [120, 40]}
            components:
              - Image: {sprite: null, color: "#FF000080"}
              - Button: {interactable: false}
              - Text: {text: "Back <b>now</b>", alignment: MiddleCenter, fontSize: 18, enabled: false}
)";

// The names of a node's descendants with their depth, in order.
std::string Tree(const NodeRef& node, int depth = 0) {
    // A node without children gives an empty string, which ends the recursion. For the scene in
    // Valid, the holder gives "0Canvas;1Panel;2BtnBack;".
    std::string text;
    for (const NodeRef& child : node->Children())
        text += std::to_string(depth) + child->Name() + ";" + Tree(child, depth + 1);
    return text;
}

}  // namespace

TEST(SceneLoader, BuildsNodesComponentsPropertiesAndReferences) {
    TestKit kit;
    RegisterBackScreen();
    SceneLoadResult result = SceneLoader::Parse(Valid, "valid.yaml");
    ASSERT_TRUE(result.scene) << (result.errors.empty() ? "" : result.errors[0]);
    kit.Load(result.scene);
    Ref<BackScreen> screen = kit.Get<BackScreen>("Canvas");
    NodeRef panel = kit.Find("Canvas/Panel");
    EXPECT_EQ(screen->Panel, panel);
    // BtnBack sits below Panel, not directly below Canvas: kit.Find searches deeper levels and
    // finds it although Panel is inactive.
    EXPECT_EQ(screen->BtnBack, kit.Find("Canvas/BtnBack")->Get<Button>());
    EXPECT_EQ(screen->Rows.size(), 2u);
    EXPECT_EQ(screen->Rows[1], kit.Find("Canvas/BtnBack"));
    EXPECT_EQ(screen->speed, 2.5);
    EXPECT_EQ(screen->side, Side::Right);  // an enumeration by its name
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->Layer(), 5);
    EXPECT_EQ(panel->Rect()->OffsetMin(), (Vec2{10, 20}));
    // The anchors span the whole canvas of 1200 x 750, and the offsets move the edges inwards:
    // 1200 - 10 - 30 = 1160 wide, 750 - 20 - 40 = 690 high.
    EXPECT_EQ(panel->Rect()->Width(), 1200 - 10 - 30);
    EXPECT_EQ(panel->Rect()->Height(), 750 - 20 - 40);
    NodeRef back = kit.Find("Canvas/BtnBack");
    // The last two digits of #FF000080 are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_EQ(back->Get<Image>()->GetColor(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FALSE(back->Get<Button>()->Interactable());
    Ref<Text> text = back->Get<Text>();
    EXPECT_EQ(text->GetText(), "Back <b>now</b>");
    EXPECT_EQ(text->Alignment(), TextAlignment::MiddleCenter);
    EXPECT_EQ(text->FontSize(), 18);
    EXPECT_FALSE(text->Enabled());
}

TEST(SceneLoader, ReportsEachProblemWithItsFileAndLineAndBuildsNothing) {
    RegisterBackScreen();
    struct Case {
        const char* yaml;
        // A part of one message, not necessarily the whole of it.
        const char* expected;
    };
    const Case cases[] = {
        {"nodes:\n  - name: A\n    components:\n      - Buton: {}\n",
         "bad.yaml:4: unknown component \"Buton\""},
        {"nodes:\n  - name: A\n    components:\n      - Text: {txet: hi}\n",
         "bad.yaml:4: Text has no property \"txet\""},
        {"nodes:\n  - name: A\n    components:\n      - Text: {fontSize: big}\n",
         "bad.yaml:4: expected a number"},
        {"nodes:\n  - name: A\n    components:\n      - Text: {fontSize: 1e12}\n",
         "bad.yaml:4: expected a whole number from -2147483648 to 2147483647"},
        {"nodes:\n  - name: A\n    layer: 2.5\n", "bad.yaml:3: expected a whole number"},
        {"nodes:\n  - name: A\n    components:\n      - BackScreen: {side: 1e30}\n",
         "bad.yaml:4: expected a whole number"},
        {"nodes:\n  - name: A\n    rect: {pos: [1e39, 0]}\n", "bad.yaml:3: the number 1e39 is too large"},
        {"nodes:\n  - name: A\n    rect: {size: [1, 2, 3]}\n", "bad.yaml:3: expected a list of 2 numbers"},
        {"nodes:\n  - name: A\n    active: maybe\n", "bad.yaml:3: expected true or false"},
        {"nodes:\n  - name: A\n    components:\n      - BackScreen: {Panel: A/Missing}\n",
         "bad.yaml:4: dangling reference \"A/Missing\": no node \"Missing\" below \"A\""},
        {"nodes:\n  - name: A\n    children:\n      - name: B\n      - name: B\n    components:\n"
         "      - BackScreen: {Panel: A/B}\n",
         "ambiguous reference \"A/B\": 2 nodes \"B\" below \"A\""},
        {"nodes:\n  - name: A\n    components:\n      - BackScreen: {BtnBack: A}\n",
         "the node A has no Button"},
        {"nodes:\n  - name: A\n    colour: red\n", "bad.yaml:3: unknown node key \"colour\""},
        {"nodes:\n  - active: true\n", "bad.yaml:2: a node needs a name"},
        {"nodes: [\n", "bad.yaml:"},
        {"scene: x\n", "unknown key \"scene\""},
        {"nodes:\n  - name: A\n    active: true\n    name: B\n",
         "bad.yaml:4: the key \"name\" is given twice in one map (first on line 2)"},
        {"nodes:\n  - name: A\n    components:\n      - Text: {text: a, fontSize: 16, text: b}\n",
         "bad.yaml:4: the key \"text\" is given twice"},
        {"nodes:\n  - &a {name: A}\n  - *a\nnodes: []\n", "bad.yaml:4: the key \"nodes\" is given twice"},
        {"nodes:\n  - name: A\n    components:\n      - Text: {fontSize: 0}\n",
         "bad.yaml:4: expected a font size from 1 to 500"},
        {"nodes:\n  - name: A\n    components:\n      - Text: {fontSize: 501}\n",
         "bad.yaml:4: expected a font size from 1 to 500"},
        {"nodes:\n  - name: A\n    components:\n      - Text: {fontSize: -12}\n",
         "bad.yaml:4: expected a font size from 1 to 500"},
    };
    for (const Case& c : cases) {
        SceneLoadResult result = SceneLoader::Parse(c.yaml, "bad.yaml");
        EXPECT_FALSE(result.scene) << c.yaml;
        bool found = false;
        // One match is enough, as a text may cause further errors.
        for (const std::string& error : result.errors)
            found |= error.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\" for:\n"
                           << c.yaml << "got: " << (result.errors.empty() ? "" : result.errors[0]);
    }
}

TEST(SceneLoader, HostileNestingAndAliasesAreErrorsNotACrash) {
    // Six levels of aliases, each a list of ten references to the one before: a million values.
    std::string aliases = "l0: &l0 [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    // Level 1 becomes "l1: &l1 [*l0, *l0, ...]" with ten entries, so each level multiplies the
    // expanded size by ten while the text grows by one line.
    for (int level = 1; level <= 6; ++level) {
        std::string previous = "*l" + std::to_string(level - 1);
        aliases += "l" + std::to_string(level) + ": &l" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i)
            aliases += (i > 0 ? ", " : "") + previous;
        aliases += "]\n";
    }
    aliases += "nodes: []\n";
    struct Case {
        const char* name;
        std::string yaml;
        std::string expected;
    };
    // Taken from SceneValue, so the expected text follows a change of the limit.
    const std::string tooDeep = "nested more than " + std::to_string(SceneValue::MaxDepth) + " deep";
    // A reader that calls itself for each level could run out of stack at depths like these, so
    // the limit has to act while the text is read. The alias that contains itself has no end and
    // is stopped by the same depth limit; the alias growth is shallow, and a limit on the expanded
    // size stops that one.
    const Case cases[] = {
        {"brackets on one line", "nodes: " + std::string(30000, '[') + std::string(30000, ']') + "\n",
         "deep.yaml:1: lists and maps are " + tooDeep},
        {"brackets over lines",
         "nodes:\n  " + std::string(30000, '[') + "\n  " + std::string(30000, ']') + "\n",
         "lists and maps are " + tooDeep},
        {"items on one line",
         "nodes:\n  " +
             [] {
                 // Each "- " on the line opens another list inside the one before.
                 std::string items;
                 for (int i = 0; i < 30000; ++i)
                     items += "- ";
                 return items;
             }() +
             "x\n",
         "deep.yaml:2: lists and maps are " + tooDeep},
        {"nodes in nodes",
         [] {
             // A node adds two levels, its map and its children list, so 5000 nodes nest about
             // 10000 deep.
             std::string text = "nodes: [";
             for (int i = 0; i < 5000; ++i)
                 text += "{name: n, children: [";
             for (int i = 0; i < 5000; ++i)
                 text += "]}";
             return text + "]\n";
         }(),
         "deep.yaml:1: lists and maps are " + tooDeep},
        {"an alias inside what it names", "nodes: &a [*a]\n", "deep.yaml:1: lists and maps are " + tooDeep},
        {"alias growth", aliases, "deep.yaml:1: aliases expand the file to more than 4 times its size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneLoadResult result = SceneLoader::Parse(c.yaml, "deep.yaml");
        EXPECT_FALSE(result.scene);
        // Reading stops at the first excess, so there is one error and not one per level;
        // errors[0] below relies on it too.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].find(c.expected), std::string::npos) << result.errors[0];
    }
}

// A document read beforehand builds what its text builds, errors included, whichever reader read it.
TEST(SceneLoader, BuildingADocumentReadBeforeGivesWhatItsTextGives) {
    TestKit kit;  // for the components' registry
    RegisterBackScreen();
    const char* const texts[] = {
        Valid,
        "nodes:\n  - name: A\n    colour: red\n",                       // an unknown key
        "nodes:\n  - &a {name: A}\n  - name: B\n    children: [*a]\n",  // an alias: yaml-cpp reads it
        "scene: {}\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SceneValue document;
        std::string error;
        int line = 0;
        // All four texts are readable YAML, so this succeeds; unknown keys are found later, when
        // the scene is built.
        ASSERT_TRUE(SceneValue::Parse(text, document, error, line));
        SceneLoadResult parsed = SceneLoader::Parse(text, "t.yaml");
        SceneLoadResult built = SceneLoader::Build(document, "t.yaml");
        // The messages include line numbers, so the document has to keep the line of its entries.
        EXPECT_EQ(built.errors, parsed.errors);
        ASSERT_EQ(built.scene == nullptr, parsed.scene == nullptr);
        if (parsed.scene) {
            // Compares names and nesting, not components or properties.
            EXPECT_EQ(Tree(built.scene->Holder()), Tree(parsed.scene->Holder()));
        }
    }
}

TEST(SceneLoader, AFileThatStartsWithAByteOrderMarkIsRead) {
    TestKit kit;
    // The second needs yaml-cpp (an anchor), the first the direct reader.
    for (const char* yaml :
         {"\xEF\xBB\xBFnodes:\n  - name: Marked\n", "\xEF\xBB\xBFnodes:\n  - &n {name: Marked}\n"}) {
        // The three bytes EF BB BF are the UTF-8 byte order mark; left in place they would become
        // part of the first key, which would then not be "nodes".
        SceneLoadResult result = SceneLoader::Parse(yaml, "marked.yaml");
        ASSERT_TRUE(result.scene) << result.errors[0];
        kit.Load(result.scene);
        EXPECT_TRUE(kit.Find("Marked"));
    }
}

TEST(SceneLoader, ASceneLoadTakesEffectAtTheStartOfTheNextFrame) {
    TestKit kit;
    kit.resources->AddTemplate("scenes/First", "nodes:\n  - name: One\n");
    kit.resources->AddTemplate("scenes/Second", "nodes:\n  - name: Two\n");
    // Added from code and not named in a scene file, so it needs no registration.
    struct Loader : Component {
        std::string seenAfterCall;
        void OnFrame(double) override {
            // The loader is kept across scenes and goes on running in Second; without this
            // condition it would ask for Second again in each frame.
            if (Engine::Get().SceneName() != "First") return;
            Engine::Get().LoadScene("Second");
            // Code after the call still runs on the old scene.
            seenAfterCall = Engine::Get().Find("One") ? "old scene" : "new scene";
        }
    };
    kit.engine.LoadScene("First");
    kit.Frame();
    EXPECT_EQ(kit.engine.SceneName(), "First");
    NodeRef kept = Node::Create("Kept");
    kit.engine.KeepAcrossScenes(kept);
    Ref<Loader> loader = kept->Add<Loader>();
    kit.Frame();  // starts the loader, which asks for Second
    EXPECT_EQ(loader->seenAfterCall, "old scene");
    EXPECT_TRUE(kit.engine.Find("One"));
    // The request made during the last frame is carried out at the start of this one.
    kit.Frame();
    EXPECT_EQ(kit.engine.SceneName(), "Second");
    EXPECT_FALSE(kit.engine.Find("One"));
    EXPECT_TRUE(kit.engine.Find("Two"));
    EXPECT_TRUE(kept);  // kept across scenes, with its component
    EXPECT_TRUE(loader);
}

TEST(SceneLoader, ABrokenSceneFileLeavesTheRunningSceneInPlace) {
    TestKit kit;
    LogCapture log;
    kit.resources->AddTemplate("scenes/Good", "nodes:\n  - name: Good\n");
    kit.resources->AddTemplate("scenes/Bad", "nodes:\n  - name: Bad\n    components:\n      - Nope: {}\n");
    kit.engine.LoadScene("Good");
    kit.Frame();
    kit.engine.LoadScene("Bad");
    // The failed load is logged and leaves both the scene's name and its nodes as they were.
    kit.Frame();
    EXPECT_EQ(kit.engine.SceneName(), "Good");
    EXPECT_TRUE(kit.engine.Find("Good"));
    EXPECT_TRUE(log.Contains("scenes/Bad.yaml:4: unknown component \"Nope\""));
    kit.engine.LoadScene("Missing");
    kit.Frame();
    EXPECT_TRUE(log.Contains("Scene Missing could not be loaded"));
}

TEST(SceneLoader, EverySceneAndTemplateInTheDataFolderLoads) {
    TestKit kit;
    // The game's scenes name the game's components, which the program registers at start.
    GameSetup::RegisterComponents();
    for (const char* folder : {"scenes", "Prefabs"}) {
        std::string path = std::string(VELMORA_SOURCE_DIR) + "/data/" + folder;
        // With an error code passed in, a folder that does not exist gives an empty loop instead
        // of an exception. Subfolders are not searched.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored)) {
            if (entry.path().extension() != ".yaml") continue;
            SceneLoadResult result = SceneLoader::LoadFile(entry.path().string());
            // An expectation and not an assertion, so one broken file does not hide the others.
            EXPECT_TRUE(result.scene)
                << entry.path() << ": " << (result.errors.empty() ? "" : result.errors[0]);
        }
    }
}

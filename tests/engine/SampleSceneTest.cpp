// Drives tests/scenes/Sample.yaml through the test kit: the semantics the screens rely on, end to end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"  // the one include a screen needs
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

struct Request {
    bool done = false;
    bool IsDone() const { return done; }
};

// Shows a tooltip-like label while the pointer is over a row.
class RowHover : public Component {
public:
    RowHover() { HandlePointer(PointerEvents::Enter | PointerEvents::Exit); }
    Ref<Text> Label;
    // Static, so a test can still read it after the row and its RowHover are destroyed.
    static inline std::string shown;

protected:
    void OnPointerEnter(const PointerEvent&) override { shown = Label->GetText(); }
    void OnPointerExit(const PointerEvent&) override { shown.clear(); }
};

// The sample scene's screen: a list of names with a filter, an Add button and a confirmation dialog.
class SampleScreen : public Component {
public:
    Ref<Button> BtnAdd;
    NodeRef List;
    Ref<Text> Status;
    NodeRef Dialog;

    std::vector<std::string> names = {"Apple", "Banana", "Cherry"};
    std::string filter;
    int frameSteps = 0;
    // Stays -1 until the first frame step has run.
    int rowsAtFirstStep = -1;
    int escapes = 0;
    std::shared_ptr<Request> request = std::make_shared<Request>();
    static inline NodeRef staticRow;  // a static that outlives the scene

    // Replaces the rows by one for each name that contains the filter, letter case included; an
    // empty filter lets every name through. It runs inside listeners of the rows it destroys,
    // which works because destroyed objects are freed at the end of the frame.
    void Rebuild() {
        for (const NodeRef& row : List->Children())
            row->Destroy();
        auto tpl = Resources::LoadTemplate("Prefabs/SampleRow");
        for (const std::string& name : names) {
            if (!filter.empty() && name.find(filter) == std::string::npos) continue;
            NodeRef row = tpl->Instantiate(List);
            row->Rect()->SetLocalScale({1, 1, 1});
            row->Find("Name")->Get<Text>()->SetText(name);
            Ref<Button> remove = row->Find("BtnDelete")->Get<Button>();
            remove->onClick.RemoveAllListeners();
            // The name is captured by value: a reference into names would dangle once the vector
            // changes.
            remove->onClick.AddListener([this, name] {
                // Removes all entries equal to the name, so two rows named "Date" would go
                // together.
                std::erase(names, name);
                Rebuild();  // destroys the row whose button is running this listener
            });
            // Holds the first row built until that row is destroyed; the handle then reads false
            // and the next row built takes its place.
            if (!staticRow) staticRow = row;
        }
    }

    // Shows "Waiting" at once, as the code before the first wait runs inside StartRoutine. The
    // half second starts to count after the request is done.
    Routine WaitForAnswer() {
        Status->SetText("Waiting");
        co_await request;
        co_await WaitForSeconds{0.5};
        Status->SetText("Answered");
    }

protected:
    void OnStart() override {
        BtnAdd->onClick.RemoveAllListeners();
        BtnAdd->onClick.AddListener([this] {
            names.push_back("Date");
            Rebuild();
        });
        Ref<InputField> input = node().Find("InputFilter")->Get<InputField>();
        input->onValueChanged.RemoveAllListeners();
        // Writing the cleaned text back must not call this listener without end. The filter takes
        // the cleaned text, so "a;n" filters by "an".
        input->onValueChanged.AddListener([this, input](const std::string&) {
            std::string cleaned;
            for (char c : input->GetText()) {
                if (c != ';' && c != ':' && c != '&') cleaned += c;
            }
            input->SetText(cleaned);
            filter = cleaned;
            Rebuild();
        });
        Ref<Button> ok = Dialog->Find("BtnOk")->Get<Button>();
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this] { Dialog->SetActive(false); });
        Rebuild();
        StartRoutine(WaitForAnswer());
    }
    void OnFixedStep(double) override {
        // Counted, so that a test can tell whether one press is seen in one fixed step and not in
        // several.
        if (Engine::Get().KeyWentDown(Key::Escape)) {
            ++escapes;
            Dialog->SetActive(true);
        }
    }
    void OnFrame(double) override {
        // The old value is compared, so the rows are counted in the first step alone.
        if (frameSteps++ == 0) rowsAtFirstStep = static_cast<int>(List->ChildCount());
    }
};

// Reads a file given relative to the source folder; one that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/" + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The components must be registered and the row template added before the scene is loaded:
        // an unknown component is a load error, and OnStart already instantiates the rows.
        ComponentRegistry::Register<SampleScreen>("SampleScreen")
            .Field("BtnAdd", &SampleScreen::BtnAdd)
            .Field("List", &SampleScreen::List)
            .Field("Status", &SampleScreen::Status)
            .Field("Dialog", &SampleScreen::Dialog);
        ComponentRegistry::Register<RowHover>("RowHover").Field("Label", &RowHover::Label);
        kit.resources->AddTemplate("Prefabs/SampleRow", ReadFile("tests/scenes/SampleRow.yaml"));
        // The static may still hold a handle from an earlier test in the same run.
        SampleScreen::staticRow = {};
        ASSERT_TRUE(kit.LoadFile("tests/scenes/Sample.yaml", "Sample"));
        screen = kit.Get<SampleScreen>("Canvas");
    }

    // Reads the names from the rows' Text components and not from SampleScreen::names, so it
    // checks what is displayed.
    std::vector<std::string> RowNames() {
        std::vector<std::string> shown;
        for (const NodeRef& row : kit.Find("List")->Children())
            shown.push_back(row->Find("Name")->Get<Text>()->GetText());
        return shown;
    }

    TestKit kit;
    Ref<SampleScreen> screen;
};

}  // namespace

TEST_F(SampleScene, StartsBeforeItsFirstFrameStepAndBuildsTheListFromTheTemplate) {
    EXPECT_EQ(kit.engine.SceneName(), "Sample");
    // The kit's LoadFile has already run a frame: 3 rows and not -1 means that OnStart came before
    // the first OnFrame.
    EXPECT_EQ(screen->rowsAtFirstStep, 3);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Apple", "Banana", "Cherry"}));
    // The list lays its rows out one below the other and grows with them.
    NodeRef list = kit.Find("List");
    // Three rows of 40, two gaps of 4 and 4 at each end: 136.
    EXPECT_FLOAT_EQ(list->Rect()->Height(), 4 + 3 * 40 + 2 * 4 + 4);
    EXPECT_LT(kit.engine.ScreenRect(*list->Child(0)).y, kit.engine.ScreenRect(*list->Child(1)).y);
}

TEST_F(SampleScene, ARowsOwnButtonRemovesItAndRebuildsTheList) {
    NodeRef banana = kit.Find("List")->Child(1);
    ASSERT_TRUE(kit.Click(banana->Find("BtnDelete")));
    EXPECT_FALSE(banana);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Apple", "Cherry"}));
    kit.Frame();
    ASSERT_TRUE(kit.Click("Canvas/BtnAdd"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Apple", "Cherry", "Date"}));
}

TEST_F(SampleScene, TheFilterInputCleansItsTextWithoutLooping) {
    ASSERT_TRUE(kit.Type("InputFilter", "a;n"));
    EXPECT_EQ(kit.Get<InputField>("InputFilter")->GetText(), "an");
    EXPECT_EQ(kit.Get<Text>("InputFilter/Text")->GetText(), "an");
    // Of the three names, "an" occurs in "Banana" alone.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Banana"}));
}

TEST_F(SampleScene, TheToggleFromCodeAndByClick) {
    Ref<Toggle> toggle = kit.Get<Toggle>("ToggleAuto");
    int changes = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    toggle->SetIsOn(false);
    // Setting the value from code raises no event; the click below does.
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(kit.Click("ToggleAuto"));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(kit.Find("ToggleAuto/Check")->ActiveSelf());
    EXPECT_EQ(changes, 1);
}

TEST_F(SampleScene, EscapeOpensTheDialogOnceAndItsBlockerCatchesClicks) {
    kit.PressKey(Key::Escape);
    kit.RunFor(0.5);
    EXPECT_EQ(screen->escapes, 1);
    ASSERT_TRUE(kit.Find("Overlay")->ActiveInTree());
    EXPECT_FALSE(kit.Click("Canvas/BtnAdd"));  // covered by ClickBlockPanel
    EXPECT_EQ(RowNames().size(), 3u);
    ASSERT_TRUE(kit.Click("BgDialog/BtnOk"));
    EXPECT_FALSE(kit.Find("Overlay")->ActiveSelf());
    EXPECT_TRUE(kit.Click("Canvas/BtnAdd"));
}

TEST_F(SampleScene, HoverReachesTheRowAndExitComesWhenTheRowGoes) {
    NodeRef apple = kit.Find("List")->Child(0);
    ASSERT_TRUE(kit.Hover(apple->Find("BtnDelete")));  // the row is the button's ancestor
    EXPECT_EQ(RowHover::shown, "Apple");
    ASSERT_TRUE(kit.Click(apple->Find("BtnDelete")));
    // Deleting the row under the pointer must still deliver the exit event, which clears the text.
    EXPECT_EQ(RowHover::shown, "");
}

TEST_F(SampleScene, TheRoutineWaitsForTheRequestThenForHalfASecond) {
    EXPECT_EQ(screen->Status->GetText(), "Waiting");
    kit.RunFor(1);
    EXPECT_EQ(screen->Status->GetText(), "Waiting");
    screen->request->done = true;
    // 0.4 s after the answer is short of the 0.5 s wait; another 0.2 s makes 0.6 and passes it.
    kit.RunFor(0.4);
    EXPECT_EQ(screen->Status->GetText(), "Waiting");
    kit.RunFor(0.2);
    EXPECT_EQ(screen->Status->GetText(), "Answered");
}

TEST_F(SampleScene, ReloadingTheSceneMakesStaticHandlesAbsentAndKeepsKeptNodes) {
    NodeRef music = Node::Create("bgmusic");
    kit.engine.KeepAcrossScenes(music);
    // A copy, because the reloaded screen finds the static absent and stores a row of the new
    // scene in it.
    NodeRef oldRow = SampleScreen::staticRow;
    ASSERT_TRUE(oldRow);
    kit.engine.LoadScene(
        "Sample", SceneLoader::LoadFile(std::string(VELMORA_SOURCE_DIR) + "/tests/scenes/Sample.yaml").scene);
    // The load takes effect at the start of this frame, which also starts the new screen.
    kit.Frame();
    EXPECT_FALSE(oldRow);
    EXPECT_FALSE(screen);
    EXPECT_TRUE(music);
    EXPECT_EQ(kit.Find("List")->ChildCount(), 3u);
}

TEST_F(SampleScene, AnExceptionInAButtonHandlerIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    Ref<Button> add = kit.Get<Button>("Canvas/BtnAdd");
    // Added after the screen's own listener, so "Date" is in the list before this one throws.
    add->onClick.AddListener([] { throw std::runtime_error("handler broke"); });
    ASSERT_TRUE(kit.Click("Canvas/BtnAdd"));
    kit.Frame();
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_EQ(RowNames().size(), 4u);  // the first listener ran
}

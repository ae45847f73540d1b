/*
 * Feeds hand-made SDL events through an InputTranslator into an engine running small scenes, then
 * reads the outcome from click counters, the text editor, the clipboard or a scroll position.
 * Mouse, wheel and text events take effect while Handle runs, so those tests check straight after
 * sending. Game keys are different: KeyWatcher reads them in OnFrame, so a test must run
 * kit.Frame() between sending a key and looking at what was seen. Counters, caret and selection
 * carry over from step to step within a test, so the order of the steps matters.
 */
#include "app/InputTranslator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/SceneBuilder.h"
#include "engine/ScrollView.h"
#include "tests/app/FieldFixture.h"
#include "tests/app/SdlEvents.h"
#include "tests/support/TestKit.h"

using namespace SdlEvents;

namespace {

// A translator with a clipboard of its own, so tests never touch the desktop's.
struct Translator {
    // The callbacks below capture this object's address, so a Translator must stay where it was
    // built.
    std::string clipboard;
    InputTranslator input{[this] { return clipboard; },
                          [this](const std::string& text) { clipboard = text; }};

    void Send(Engine& engine, const SDL_Event& event) { input.Handle(event, engine); }
    void Click(Engine& engine, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        // No frame runs between the press and the release, and both land on the same point.
        Send(engine, Down(x, y, button));
        Send(engine, Up(x, y, button));
    }
};

// Two buttons; the second lies under a click blocker.
struct Buttons {
    TestKit kit;
    int pressed = 0;
    int blocked = 0;

    Buttons() {
        SceneBuilder scene("Buttons");
        auto canvas = scene.Canvas();
        // Spans x 100 to 300 and y 100 to 160, so a click at (200, 130) hits its centre.
        canvas.Child("BtnOk", {100, 100, 200, 60}).With<Image>().With<Button>([this](Button& b) {
            b.onClick.AddListener([this] { ++pressed; });
        });
        canvas.Child("BtnUnder", {400, 100, 200, 60}).With<Image>().With<Button>([this](Button& b) {
            b.onClick.AddListener([this] { ++blocked; });
        });
        // Added last, so it lies over BtnUnder, covering x 350 to 650 and y 50 to 250. Its colour
        // is fully transparent: an image takes clicks even when nothing of it can be seen.
        canvas.Child("Blocker", {350, 50, 300, 200}).With<Image>([](Image& i) { i.SetColor({0, 0, 0, 0}); });
        kit.Load(scene.Build());
    }
};

// Notes the keys that went down in each frame, as the game's screens read them.
class KeyWatcher : public Component {
public:
    std::vector<Key> seen;

protected:
    void OnFrame(double) override {
        // The order in `seen` within a frame follows this list, not the order of the presses. Keys
        // left out here, such as Enter, go unnoticed.
        for (Key key : {Key::Escape, Key::Left, Key::Right, Key::Up, Key::Down}) {
            if (Engine::Get().KeyWentDown(key)) seen.push_back(key);
        }
    }
};

}  // namespace

TEST(InputTranslator, MapsTheKeysTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<Key> key;
    };
    // Both Enter keys share one game key. The last row holds keys the game has no use for, which
    // must give nullopt rather than some default key.
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape},  {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},           {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
        {SDLK_a, std::nullopt},      {SDLK_F1, std::nullopt},          {SDLK_SPACE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(InputTranslator::MapKey(c.sdl), c.key);
    }
}

TEST(InputTranslator, ALeftClickPressesTheButtonUnderThePointerUnlessSomethingCoversIt) {
    Buttons b;
    Translator t;
    t.Click(b.kit.engine, 200, 130);
    EXPECT_EQ(b.pressed, 1);
    // The count is still 1 from the left click, so a right click that worked would make it 2.
    t.Click(b.kit.engine, 200, 130, SDL_BUTTON_RIGHT);
    EXPECT_EQ(b.pressed, 1) << "only the left button presses widgets";
    t.Click(b.kit.engine, 500, 130);
    EXPECT_EQ(b.blocked, 0) << "the click blocker on top takes the click";

    // Pressed on the button, released elsewhere: no click.
    t.Send(b.kit.engine, Down(200, 130));
    // Between press and release the translator remembers the node that was pressed; the release
    // clears it even when no click results.
    EXPECT_EQ(t.input.Pressed(), b.kit.Find("BtnOk"));
    t.Send(b.kit.engine, Motion(700, 400));
    t.Send(b.kit.engine, Up(700, 400));
    EXPECT_EQ(b.pressed, 1);
    EXPECT_FALSE(t.input.Pressed());
}

TEST(InputTranslator, KeysReachTheGameOncePerPress) {
    TestKit kit;
    SceneBuilder scene("Keys");
    scene.Root("Watcher").With<KeyWatcher>();
    kit.Load(scene.Build());
    KeyWatcher& watcher = *kit.Find("Watcher")->Get<KeyWatcher>();
    Translator t;
    // Both presses arrive before a single frame, which must report them together.
    t.Send(kit.engine, KeyDown(SDLK_ESCAPE));
    t.Send(kit.engine, KeyDown(SDLK_LEFT));
    kit.Frame();
    EXPECT_EQ(watcher.seen, (std::vector<Key>{Key::Escape, Key::Left}));
    watcher.seen.clear();
    // No key-up was sent, and the last argument marks the event as a repeat. The list was cleared
    // first, so an entry could only come from this event.
    t.Send(kit.engine, KeyDown(SDLK_ESCAPE, KMOD_NONE, 1));  // the key held down repeats
    kit.Frame();
    EXPECT_TRUE(watcher.seen.empty());
}

TEST(InputTranslator, TypingClipboardAndCaretKeysWorkOnTheFocusedField) {
    FieldFixture f;
    Ref<KeyWatcher> watcher = Node::Create("Watcher")->Add<KeyWatcher>();
    Translator t;
    // The click gives the field its focus; without it the typed text below would have nowhere to
    // go.
    t.Click(f.kit.engine, 300, 120);
    ASSERT_TRUE(f.Field().IsFocused());
    t.Send(f.kit.engine, TextInput("Tomato"));
    EXPECT_EQ(f.Field().GetText(), "Tomato");

    // The arrows move the caret while a field has the focus; the game does not see them.
    t.Send(f.kit.engine, KeyDown(SDLK_LEFT));
    // The caret stands at 6 after typing, the plain Left moves it to 5, and Shift+Left extends to
    // 4, which selects the "t" of "Tomato".
    t.Send(f.kit.engine, KeyDown(SDLK_LEFT, KMOD_LSHIFT));
    EXPECT_EQ(t.input.Editor().SelectedText(), "t");
    f.kit.Frame();
    EXPECT_TRUE(watcher->seen.empty());

    t.Send(f.kit.engine, KeyDown(SDLK_a, KMOD_LCTRL));
    t.Send(f.kit.engine, KeyDown(SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(t.clipboard, "Tomato");
    // End drops the selection left by Ctrl+A. Without it the paste would replace the text instead
    // of doubling it.
    t.Send(f.kit.engine, KeyDown(SDLK_END));
    t.Send(f.kit.engine, KeyDown(SDLK_v, KMOD_RCTRL));
    EXPECT_EQ(f.Field().GetText(), "TomatoTomato");
    t.Send(f.kit.engine, KeyDown(SDLK_HOME));
    // Selects only the first letter, so the cut leaves the caret at 0 with nothing before it for
    // the Backspace below to remove.
    t.Send(f.kit.engine, KeyDown(SDLK_RIGHT, KMOD_LSHIFT));
    t.Send(f.kit.engine, KeyDown(SDLK_x, KMOD_LCTRL));
    EXPECT_EQ(t.clipboard, "T");
    EXPECT_EQ(f.Field().GetText(), "omatoTomato");
    t.Send(f.kit.engine, KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1));  // nothing before the caret
    t.Send(f.kit.engine, KeyDown(SDLK_DELETE));
    EXPECT_EQ(f.Field().GetText(), "matoTomato");

    // Enter ends the edit, as the engine's own key handling does.
    t.Send(f.kit.engine, KeyDown(SDLK_RETURN));
    EXPECT_FALSE(f.Field().IsFocused());
    // Text that arrives once the focus is gone must be dropped, not added to the last field.
    t.Send(f.kit.engine, TextInput("x"));
    EXPECT_EQ(f.Field().GetText(), "matoTomato");
}

TEST(InputTranslator, AClickInTheFocusedFieldPutsTheCaretWhereItLands) {
    FieldFixture f;
    f.Start("abcdefghij");
    Translator t;
    // The edit began before this translator existed, so it has to take up the engine's state
    // before the first event.
    t.input.Sync(f.kit.engine);
    t.Click(f.kit.engine, 101, 120);
    // Ten letters give caret positions 0 to 10; the two clicks try both ends.
    EXPECT_EQ(t.input.Editor().Caret(), 0u);
    t.Click(f.kit.engine, 490, 120);
    EXPECT_EQ(t.input.Editor().Caret(), 10u);
    // A drag selects; a double click selects everything.
    t.Send(f.kit.engine, Down(101, 120));
    t.Send(f.kit.engine, Motion(490, 120));
    t.Send(f.kit.engine, Up(490, 120));
    EXPECT_EQ(t.input.Editor().SelectedText(), "abcdefghij");
    // Clears the drag's selection, so that the one checked at the end can only come from the
    // double click.
    t.Click(f.kit.engine, 200, 120);
    EXPECT_FALSE(t.input.Editor().HasSelection());
    // The last argument is the click count SDL reports with the press.
    t.Send(f.kit.engine, Down(200, 120, SDL_BUTTON_LEFT, 2));
    t.Send(f.kit.engine, Up(200, 120));
    EXPECT_EQ(t.input.Editor().SelectedText(), "abcdefghij");
}

TEST(InputTranslator, TheWheelScrollsTheViewUnderThePointer) {
    TestKit kit;
    SceneBuilder scene("Scroll");
    auto view = scene.Canvas().Child("View", {100, 100, 300, 200});
    view.With<Image>();
    auto viewport = view.Child("Viewport");
    viewport.With<RectMask>();
    // At 1000 high in a view of 200, the content has plenty of room to scroll.
    auto content = viewport.Child("Content", {0, 0, 300, 1000});
    view.With<ScrollView>([&](ScrollView& scroll) {
        scroll.viewport = viewport.node();
        scroll.content = content.node();
    });
    kit.Load(scene.Build());
    Translator t;
    Ref<ScrollView> scroll = kit.Find("View")->Get<ScrollView>();
    // Outside the view, which spans x 100 to 400 and y 100 to 300. The position starts at 1 and
    // falls as the content scrolls, so the second turn, at the view's centre, is checked for
    // direction and not for distance.
    t.Send(kit.engine, Wheel(700, 600, -1));
    EXPECT_EQ(scroll->VerticalPosition(), 1) << "the wheel away from the view changes nothing";
    t.Send(kit.engine, Wheel(250, 200, -1));
    EXPECT_LT(scroll->VerticalPosition(), 1);
}

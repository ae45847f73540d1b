// The real program in a real window on a private X server, driven with real X input events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Sprite.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"

namespace {

// This one limit goes to every X client run and every wait on the program below, so a slow machine
// uses more of it while a fast one goes on as soon as the condition holds.
constexpr double Patience = 120;

// A button, a button under a click blocker, and an input field.
const char* const TestScene = R"(nodes:
  - name: Canvas
    rect: {}
    components:
      - ScreenCanvas: {}
    children:
      - name: Background
        rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}
        components:
          - Image: {color: "#E9DCC6"}
      - name: BtnPress
        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], pos: [100, -100], size: [240, 60]}
        components:
          - Image: {color: "#D9783A"}
          - Button: {}
        children:
          - name: Label
            rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}
            components:
              - Text: {text: "Press me", fontSize: 24, alignment: MiddleCenter, color: "#FFFFFF", raycastTarget: false}
      - name: BtnBlocked
        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], pos: [500, -100], size: [240, 60]}
        components:
          - Image: {color: "#3A78D9"}
          - Button: {}
      - name: Blocker
        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], pos: [450, -50], size: [340, 160]}
        components:
          - Image: {color: "#00000040"}
      - name: InputName
        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], pos: [100, -300], size: [500, 50]}
        components:
          - Image: {color: "#FFFFFF"}
          - InputField: {textComponent: Canvas/InputName/Text}
        children:
          - name: Text
            rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [-20, 0]}
            components:
              - Text: {text: "", fontSize: 22, richText: false, wrap: false, alignment: MiddleLeft, color: "#2E2019", raycastTarget: false}
)";

// Runs an X client (xdotool, import) against the test's display; its exit status.
int X(const XvfbDisplay& display, const std::vector<std::string>& args, std::string* output = nullptr) {
    // The display's environment carries DISPLAY and XAUTHORITY, so the client reaches the private
    // server and not the desktop the tests were started from.
    return ChildProcess::Run(args, output, Patience, display.Environment());
}

std::string Trim(std::string text) {
    // Trailing newlines and spaces go first, then all but the first line: "123\n456\n" becomes
    // "123\n456" and then "123". Text without a newline is kept whole, since find gives npos, and
    // empty text stays empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.substr(0, text.find('\n'));
}

}  // namespace

TEST(Window, AClickAndTypedTextArriveThroughRealXEvents) {
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start(whyNot);
    if (!display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    // Declared after display and so destroyed before it: the display's destructor stops the X
    // server and deletes the folder that holds the scene data.
    ProgramRun run;
    std::string data = display->Folder() + "/data";
    std::filesystem::create_directories(data + "/scenes");
    // The temporary stream is closed at the end of this statement, so the scene is complete on
    // disk before the program starts.
    std::ofstream(data + "/scenes/WindowTest.yaml") << TestScene;
    run.env["VELMORA_DATA_DIR"] = data;
    for (const auto& [name, value] : display->Environment())
        run.env[name] = value;
    StateFile state(run.folder + "/state.txt");
    std::string error;
    // The pixel checks at the end compute their offsets from 1200 by 750; change the size here and
    // there together.
    ASSERT_TRUE(run.Start({"--scene", "WindowTest", "--state-file", state.Path(), "--renderer", "software",
                           "--windowed", "--width", "1200", "--height", "750", "--fps", "30"},
                          error))
        << error;

    // The window is up once a frame has been shown.
    ASSERT_TRUE(WaitUntil([&] { return state.Number("drawn") >= 1 || !run.process->Running(); }, Patience))
        << "no frame was drawn:\n"
        << run.Stderr();
    // The wait above also ends when the program exits, so an early crash fails here with its
    // stderr instead of using up the whole limit.
    ASSERT_TRUE(run.process->Running()) << run.Stderr();
    std::string window;
    // The name is a regular expression, and its anchors keep out windows that merely contain the
    // word. With --sync xdotool waits until a match exists.
    ASSERT_EQ(X(*display, {"xdotool", "search", "--sync", "--name", "^Velmora$"}, &window), 0);
    window = Trim(window);
    ASSERT_FALSE(window.empty());
    // Typed keys go to the window that has the focus, so it is set before any xdotool type or key.
    ASSERT_EQ(X(*display, {"xdotool", "windowfocus", "--sync", window}), 0);

    // An ASSERT that fails in here leaves only the lambda, which must return void for it; the test
    // body then goes on with its next statement.
    auto clickOn = [&](const std::string& name) {
        Vec2 centre;
        ASSERT_TRUE(state.CentreOf(name, centre)) << name << " is not shown";
        ASSERT_EQ(X(*display, {"xdotool", "mousemove", "--window", window, "--sync",
                               std::to_string(int(centre.x)), std::to_string(int(centre.y)), "click", "1"}),
                  0);
    };
    clickOn("BtnPress");
    EXPECT_TRUE(WaitUntil([&] { return state.Get("clicks") == "BtnPress"; }, Patience))
        << state.Get("clicks");

    // The blocker lies over the second button: pressing there reaches nothing.
    long drawnBefore = state.Number("drawn");
    clickOn("BtnBlocked");
    // That nothing happens cannot be waited for, so ten more frames, about a third of a second at
    // 30 fps, give a wrong click time to show. The blocker spans x 450 to 790 and y 50 to 210, the
    // button x 500 to 740 and y 100 to 160.
    ASSERT_TRUE(WaitUntil([&] { return state.Number("drawn") >= drawnBefore + 10; }, Patience));
    EXPECT_EQ(state.Get("clicks"), "BtnPress") << "the click blocker must block";

    // The click gives the field the input focus; without it the typed keys would not reach it.
    clickOn("InputName");
    ASSERT_EQ(X(*display, {"xdotool", "type", "--delay", "40", "Tomato soup"}), 0);
    EXPECT_TRUE(WaitUntil([&] { return state.Get("input.InputName") == "Tomato soup"; }, Patience))
        << state.Get("input.InputName");
    ASSERT_EQ(X(*display, {"xdotool", "key", "BackSpace"}), 0);
    // xdotool returns once the keys are sent, not once the program has handled them, hence a wait
    // after each step.
    EXPECT_TRUE(WaitUntil([&] { return state.Get("input.InputName") == "Tomato sou"; }, Patience))
        << state.Get("input.InputName");

    // What the window shows is a picture, not an empty or single-coloured window.
    std::string shot = display->Folder() + "/window.png";
    ASSERT_EQ(X(*display, {"import", "-window", window, "png:" + shot}), 0);
    std::string bytes = ReadWholeFile(shot);
    ASSERT_FALSE(bytes.empty());
    Sprite picture("window", bytes, 0, 0);
    const std::vector<unsigned char>& pixels = picture.Pixels();
    ASSERT_GE(pixels.size(), 4u * 600 * 300);
    std::set<uint32_t> colours;
    // Four bytes a pixel, every seventh pixel. As 1200 is not a multiple of 7, the sampled columns
    // shift from row to row instead of forming fixed stripes.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7) {
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    EXPECT_GE(colours.size(), 6u) << "the screenshot " << shot << " looks blank";
    // The typed text came long after the first frame, and only the field was drawn again for it: the
    // screen shows it all the same.
    ASSERT_EQ(pixels.size(), 4u * 1200 * 750) << shot;
    size_t ink = 0;
    // The field covers x 100 to 600 and y 300 to 350; the scan stays 10 and 5 pixels inside, clear
    // of its edges.
    for (int y = 305; y < 345; ++y) {
        for (int x = 110; x < 590; ++x) {
            // The rows follow each other without padding: pixel (110, 305) starts at byte (305 *
            // 1200 + 110) * 4 = 1464440. The text colour #2E2019 is 46, 32, 25, below 120 in each
            // channel, while the field's white is 255.
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * 1200 + static_cast<size_t>(x)) * 4];
            if (p[0] < 120 && p[1] < 120 && p[2] < 120) ++ink;
        }
    }
    EXPECT_GT(ink, 150u) << "the typed text is not on the screen: " << shot;

    // Ctrl+Q quits: the game hears it once and the program ends well.
    ASSERT_EQ(X(*display, {"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << run.Stderr();
    // Read after the program has ended, so these values are final and need no wait.
    EXPECT_EQ(state.Get("quit"), "1");
    EXPECT_EQ(state.Get("quits"), "1");
}

// The shipped pictures as the real program draws them in a window on a private X server.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlaceholderTile.h"
#include "engine/Paths.h"
#include "engine/Sprite.h"
#include "model/cooking/Ingredient.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"

// Defined with the engine's sprites: the size written in a PNG's header.
bool ReadPictureSize(const std::string& bytes, int& width, int& height);

namespace {

// An upper limit for waits and helper commands, not a delay: a wait ends as soon as its condition
// holds.
constexpr double Patience = 120;
// Picture i starts at x = 20 + 60 * i. The nineteenth (i = 18) runs from 1100 to 1156 and fits the
// window's 1200; a twentieth would end at 1216, outside it.
constexpr int Cell = 60;  // a picture of 56 x 56 and a gap
// Must stay equal to the "#E9DCC6" in RowScene: the scene paints that one, while ExpectedAverage
// blends over this one.
const Color Background{0xE9 / 255.0f, 0xDC / 255.0f, 0xC6 / 255.0f};

// A row of pictures "Pic0", "Pic1", ... on the screens' background.
std::string RowScene(const std::vector<std::string>& pictures) {
    std::ostringstream scene;
    // Indentation carries the structure in YAML, so the spaces in these strings matter. Background
    // comes first among the children and thus lies behind the pictures.
    scene << "nodes:\n  - name: Canvas\n    rect: {}\n    components:\n      - ScreenCanvas: {}\n    "
             "children:\n"
          << "      - name: Background\n        rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}\n"
          << "        components:\n          - Image: {color: \"#E9DCC6\"}\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        scene << "      - name: Pic" << i
              << "\n        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], "
              << "pos: [" << 20 + Cell * i << ", -100], size: [56, 56]}\n"
              << "        components:\n          - Image: {sprite: \"" << pictures[i] << "\"}\n"
              << "          - Button: {}\n";  // so that the program reports where it drew the picture
    }
    return scene.str();
}

struct Average {
    double r = 0, g = 0, b = 0;
    // The largest difference in a single channel, not a sum. (200, 100, 50) and (205, 88, 50) are
    // 12 apart, which already fails the test's limit of less than 12.
    double Distance(const Average& o) const {
        return std::max({std::fabs(r - o.r), std::fabs(g - o.g), std::fabs(b - o.b)});
    }
};

// The mean colour of the picture file drawn over the background: what its rectangle should average.
Average ExpectedAverage(const std::string& file) {
    // The file need not be 56 x 56: scaling a picture hardly changes its mean colour, so the file
    // and its drawn rectangle can be compared without matching pixels.
    Sprite picture(file, ReadWholeFile(file), 0, 0);
    const std::vector<unsigned char>& px = picture.Pixels();
    Average sum;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        // Transparent parts let the background through. A red of 100 with alpha 51 gives a = 0.2,
        // so it counts as 100 * 0.2 + 233 * 0.8 = 206.4.
        double a = px[i + 3] / 255.0;
        sum.r += px[i] * a + 255 * Background.r * (1 - a);
        sum.g += px[i + 1] * a + 255 * Background.g * (1 - a);
        sum.b += px[i + 2] * a + 255 * Background.b * (1 - a);
    }
    // Four bytes make a pixel. With no pixels the division gives NaN, which fails the comparison
    // in the test instead of passing it.
    double n = px.size() / 4.0;
    return {sum.r / n, sum.g / n, sum.b / n};
}

}  // namespace

TEST(PictureWindow, TheIngredientPicturesOfACategoryAreDrawnAsPicturesNotPlaceholderTiles) {
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start(whyNot);
    if (!display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    // Ingredient::All is shared by the whole process. The paths are copied out as strings, so the
    // list can be emptied again before the program starts.
    Ingredient::InitAll(20, 20);
    std::vector<std::string> spices;
    for (const auto& ingredient : Ingredient::All) {
        if (ingredient->Category == IngredientCat::Spice) spices.push_back(ingredient->ImagePath());
    }
    Ingredient::All.clear();
    ASSERT_EQ(spices.size(), 19u);

    // The test's own scene beside the game's real pictures.
    ProgramRun run;
    // Read before the variable is pointed at the test's own folder further down; afterwards the
    // real location would be lost.
    const std::string realData = run.env["VELMORA_DATA_DIR"].value_or(Paths::ResourceDir());
    const std::string data = display->Folder() + "/data";
    std::filesystem::create_directories(data + "/scenes");
    // The target is made absolute because a relative one would be resolved from the link's folder,
    // not from the working directory.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(realData + "/Images"),
                                              data + "/Images");
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before the program reads it.
    std::ofstream(data + "/scenes/PictureRow.yaml") << RowScene(spices);
    run.env["VELMORA_DATA_DIR"] = data;
    for (const auto& [name, value] : display->Environment())
        run.env[name] = value;
    StateFile state(run.folder + "/state.txt");
    std::string error;
    ASSERT_TRUE(run.Start({"--scene", "PictureRow", "--state-file", state.Path(), "--renderer", "software",
                           "--windowed", "--width", "1200", "--height", "750", "--fps", "30"},
                          error))
        << error;
    // Also stops waiting when the program exits, so a failed start is reported at once. That makes
    // the separate check that it still runs necessary.
    ASSERT_TRUE(WaitUntil([&] { return state.Number("drawn") >= 3 || !run.process->Running(); }, Patience))
        << "no frame was drawn:\n"
        << run.Stderr();
    ASSERT_TRUE(run.process->Running()) << run.Stderr();
    std::string window;
    // Prints one window id per line, and --sync waits until a match exists. The anchors keep out
    // windows that merely contain the name.
    ASSERT_EQ(ChildProcess::Run({"xdotool", "search", "--sync", "--name", "^Velmora$"}, &window, Patience,
                                display->Environment()),
              0);
    window = window.substr(0, window.find('\n'));
    std::string shot = display->Folder() + "/pictures.png";
    ASSERT_EQ(ChildProcess::Run({"import", "-window", window, "png:" + shot}, nullptr, Patience,
                                display->Environment()),
              0);
    const std::string shotBytes = ReadWholeFile(shot);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadPictureSize(shotBytes, width, height)) << shot;
    Sprite screenshot("screenshot", shotBytes, width, height);
    const std::vector<unsigned char>& px = screenshot.Pixels();
    // The loops below index by width and height from the PNG header, so the decoded buffer must
    // hold exactly that many pixels.
    ASSERT_EQ(px.size(), 4u * width * height) << shot;

    // Pic i shows spices[i], because RowScene numbers the nodes in the order of the list.
    for (size_t i = 0; i < spices.size(); ++i) {
        const std::string& path = spices[i];
        std::string rect = state.Get("rect.Pic" + std::to_string(i));
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(rect.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h), 4) << path << " is not shown";
        // Keeps the pixel reads inside the screenshot, and the non-zero size keeps the division by
        // the area valid.
        ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height && w > 0 && h > 0) << rect;
        const Color tile = PlaceholderTile::FillFor(path);
        int tilePixels = 0;
        Average sum;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                const unsigned char* p = &px[4 * (static_cast<size_t>(row) * width + col)];
                sum.r += p[0], sum.g += p[1], sum.b += p[2];
                // Counts a pixel when all three channels lie within 6 of the tile's fill colour.
                tilePixels += std::fabs(p[0] - 255 * tile.r) < 6 && std::fabs(p[1] - 255 * tile.g) < 6 &&
                              std::fabs(p[2] - 255 * tile.b) < 6;
            }
        }
        const double n = static_cast<double>(w) * h;
        // A real picture may hold some pixels of that colour, so up to a fifth is tolerated: of 56
        // x 56 = 3136 pixels, 627 pass and 628 fail.
        EXPECT_LT(tilePixels, n / 5) << path << " is drawn as its placeholder tile";
        Average shown{sum.r / n, sum.g / n, sum.b / n};
        EXPECT_LT(shown.Distance(ExpectedAverage(realData + "/" + path + ".png")), 12)
            << path << " is not drawn as its picture";
    }

    // Ctrl+Q ends the program well.
    for (std::vector<std::string> command :
         {std::vector<std::string>{"xdotool", "windowfocus", "--sync", window},
          std::vector<std::string>{"xdotool", "key", "ctrl+q"}})
        ASSERT_EQ(ChildProcess::Run(command, nullptr, Patience, display->Environment()), 0);
    // An empty status means the program had not ended when the wait ran out, so this is asserted
    // before the exit code is read.
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << run.Stderr();
}

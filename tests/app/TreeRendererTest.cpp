/*
 * Draws small scenes with TreeRenderer into memory and checks single pixels, the extent of the ink
 * and the renderer's own counts. The first tests check what one frame shows: order, clipping,
 * text, pictures, placeholders and widget states. The later ones keep one renderer through a
 * series of changes and compare its picture, pixel by pixel, with that of a second renderer that
 * draws the whole tree. Scenes are loaded through the TestKit, whose engine holds the tree, and a
 * change shows in the target after the next Draw. Apart from the caret's redraw test, each test
 * runs once per drawing path.
 */
#include "app/TreeRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/InputTranslator.h"
#include "app/PlaceholderTile.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask.h"
#include "engine/RectTransform.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneLoader.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "tests/app/OffscreenTarget.h"
#include "tests/support/TestKit.h"

namespace {

using Rgba = OffscreenTarget::Rgba;

// A 2 x 1 picture: a red pixel, then a blue one.
const unsigned char TwoPixelPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                     0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                     0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
                                     0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                                     0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03, 0xfd, 0x85, 0x11, 0x99, 0x76, 0x00,
                                     0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The renderer's background in the target's 8-bit form, so that it can be compared with pixels
// read back.
const Rgba Background = OffscreenTarget::Of(TreeRenderer::Background);
const Color White = Color::White();

// The engine and a renderer drawing its tree into memory, 1200 x 750 pixels (canvas scale 1): straight
// into the surface's pixels (`direct`, as the window does with the software renderer), or through
// Dear ImGui's SDL_Renderer backend. Both must give the same picture.
struct Drawing {
    // Without a surface the renderer goes through the backend; with one it writes the surface's
    // pixels itself.
    explicit Drawing(bool direct)
        : renderer(target.Renderer(), nullptr, direct ? target.Surface() : nullptr) {}

    TestKit kit;
    OffscreenTarget target{1200, 750};
    // Has to stay declared after the target: members are built in the order of their declaration,
    // and the constructor reads the target's renderer and surface to build this one. It is also
    // destroyed first, while the SDL renderer it draws with still exists.
    TreeRenderer renderer;

    // SDL may hold render commands back in a batch until the present, so presenting here completes
    // the picture before a test reads it through At. Tests that need the outcome of a frame call
    // the renderer's Draw themselves.
    void Draw(const InputTranslator* input = nullptr, double seconds = 0) {
        renderer.Draw(kit.engine, input, seconds);
        SDL_RenderPresent(target.Renderer());
    }
    Rgba At(int x, int y) const { return target.At(x, y); }

    // The columns from `left` to `right` on rows `top` to `bottom` where anything but `paper` was drawn.
    struct Ink {
        // First and last stay -1 while nothing is found, so a test has to know that pixels is
        // above 0 before it can rely on them.
        int first = -1;
        int last = -1;
        int pixels = 0;
    };
    // Right and bottom are exclusive, while the last column found is inclusive. Columns are the
    // outer loop, so the first hit is the leftmost one and each later hit can only move last to
    // the right. Pixels within 8 of the paper count as paper, which leaves out the faintest edges
    // of the glyphs.
    Ink InkIn(int left, int top, int right, int bottom, Rgba paper) const {
        Ink ink;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) {
                if (OffscreenTarget::Near(At(x, y), paper, 8)) continue;
                if (ink.first < 0) ink.first = x;
                ink.last = x;
                ++ink.pixels;
            }
        }
        return ink;
    }
};

// Adds a child filled with one colour. The area is relative to the parent, and the builder of the
// new node is returned so that the caller can hang components or children on it.
SceneBuilder::NodeBuilder Box(SceneBuilder::NodeBuilder parent, const std::string& name, Rect area,
                              Color color) {
    auto box = parent.Child(name, area);
    box.With<Image>([color](Image& image) { image.SetColor(color); });
    return box;
}

// The parameter is the direct flag of Drawing: true writes straight into the surface, false goes
// through the backend.
class TreeRendererTest : public ::testing::TestWithParam<bool> {};

// A white input field at (100, 100), 400 x 40, focused, with "Hi" typed into it.
void LoadFieldWithHi(TestKit& kit) {
    SceneBuilder scene("Field");
    auto field = Box(scene.Canvas(), "Field", {100, 100, 400, 40}, White);
    auto label = field.Child("Text");
    label.With<Text>([](Text& text) {
        text.SetFontSize(20);
        text.SetAlignment(TextAlignment::MiddleLeft);
        text.SetColor(Color::Black());
    });
    // The label's Text has to exist by now, since the field is given a reference to it.
    field.With<InputField>([&](InputField& input) { input.textComponent = label.node()->Get<Text>(); });
    kit.Load(scene.Build());
    // A failed ASSERT leaves only this helper. The calling test records the failure but goes on
    // with an empty field.
    ASSERT_TRUE(kit.Type("Field", "Hi"));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(TreeRenderer, TreeRendererTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the end of each test's name, which tells the two drawing
                             // paths apart in the results. GoogleTest accepts no spaces or
                             // punctuation here.
                             return info.param ? std::string("IntoThePixels")
                                               : std::string("ThroughTheBackend");
                         });

// Red covers x 100 to 300 and y 100 to 200, Blue x 150 to 350 and y 120 to 220. So (110, 110) lies
// in Red alone, (160, 130) in both and (340, 210) in Blue alone.
TEST_P(TreeRendererTest, DrawsImagesInSiblingOrderWithTheirColours) {
    Drawing d(GetParam());
    SceneBuilder scene("Boxes");
    auto canvas = scene.Canvas();
    Box(canvas, "Red", {100, 100, 200, 100}, Color::Red());
    Box(canvas, "Blue", {150, 120, 200, 100}, {0, 0, 1, 1});
    // Two ways to be unseen: this box is active but has alpha 0, the next one is opaque but
    // inactive. Neither may count as drawn, which leaves the two visible boxes in the statistics
    // below.
    Box(canvas, "Invisible", {400, 100, 100, 100}, {0, 1, 0, 0});
    Box(canvas, "Hidden", {600, 100, 100, 100}, Color::Green()).Active(false);
    d.kit.Load(scene.Build());
    d.Draw();

    EXPECT_EQ(d.At(110, 110), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(d.At(160, 130), (Rgba{0, 0, 255, 255})) << "a later sibling is drawn on top";
    EXPECT_EQ(d.At(340, 210), (Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(50, 50), Background));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(450, 150), Background)) << "a transparent image draws nothing";
    EXPECT_TRUE(OffscreenTarget::Near(d.At(650, 150), Background)) << "an inactive node draws nothing";
    EXPECT_EQ(d.renderer.LastStats().drawn, 2u);
}

// What is drawn over an opaque fill decides which of its pixels the fill may leave out: only what paints
// them opaque. The target starts out magenta, so a pixel wrongly left out shows it. The row and the panes
// cross rows 64 and 96, where the software path's bands of rows meet.
TEST_P(TreeRendererTest, OnlyWhatIsDrawnOpaqueOverAFillHidesIt) {
    Drawing d(GetParam());
    // The length is given because the picture holds zero bytes, and a string made from the pointer
    // alone would end at the first of them.
    auto sprite = std::make_shared<Sprite>(
        "Images/Test/two", std::string(reinterpret_cast<const char*>(TwoPixelPng), sizeof TwoPixelPng), 2, 1);
    const Color paper{0.9f, 0.85f, 0.78f, 1};
    SceneBuilder scene("Layers");
    auto canvas = scene.Canvas();
    // In window pixels the row covers x 100 to 400 and y 40 to 100. Its children are placed
    // relative to it: the icon starts at (110, 50), the glass at (160, 45), the picture at (260,
    // 50) and the name at x 330.
    auto row = Box(canvas, "Row", {100, 40, 300, 60}, paper);
    Box(row, "Icon", {10, 10, 30, 30}, Color::Green());
    Box(row, "Glass", {60, 5, 80, 55}, {0, 0, 1, 0.5f});
    row.Child("Picture", {160, 10, 60, 40}).With<Image>([&](Image& image) { image.SetSprite(sprite); });
    row.Child("Name", {230, 0, 70, 60}).With<Text>([](Text& text) {
        text.SetText("Dish");
        text.SetFontSize(20);
        text.SetColor(Color::Black());
    });
    // A sibling after the row, so it is drawn over it. It starts at (350, 50) and reaches past the
    // row's right and bottom edges, which puts it half over the row and half over the bare
    // background.
    Box(canvas, "Veil", {350, 50, 100, 100}, {1, 0, 0, 0.5f});
    d.kit.Load(scene.Build());
    SDL_FillRect(d.target.Surface(), nullptr, SDL_MapRGBA(d.target.Surface()->format, 255, 0, 255, 255));
    d.Draw();

    const Rgba below = OffscreenTarget::Of(paper);
    // The colour expected where something of alpha 0.5 covers something opaque. Alpha 0.5 is taken
    // as 128 of 255, and the 127 added before the division rounds to the nearest value: 255 over
    // 200 gives (32640 + 25400 + 127) / 255 = 228.
    auto half = [](Rgba over, Rgba under) {
        auto mix = [](int o, int u) { return (o * 128 + u * 127 + 127) / 255; };
        return Rgba{mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
    };
    struct Probe {
        const char* what;
        int x, y;
        Rgba expected;
    };
    // Each point lies in exactly the layers its name tells. The glass reaches down to y 100, so
    // (180, 70) and (180, 97) lie on either side of row 96 and must blend alike. At (270, 65) the
    // probe is in the left half of the picture, which is red.
    const Probe probes[] = {
        {"the row", 105, 45, below},
        {"an opaque icon over it", 120, 60, {0, 255, 0, 255}},
        {"a translucent pane over it", 180, 70, half({0, 0, 255, 255}, below)},
        {"the same pane across a band's edge", 180, 97, half({0, 0, 255, 255}, below)},
        {"an opaque picture over it", 270, 65, {255, 0, 0, 255}},
        {"a translucent veil over the row", 390, 92, half({255, 0, 0, 255}, below)},
        {"the veil over the background", 420, 120, half({255, 0, 0, 255}, Background)},
    };
    for (const Probe& probe : probes)
        EXPECT_TRUE(OffscreenTarget::Near(d.At(probe.x, probe.y), probe.expected)) << probe.what;
    // Stops at x 350, where the veil begins: the veil's tint differs from the row and would be
    // counted as ink.
    EXPECT_GT(d.InkIn(330, 40, 350, 100, below).pixels, 20) << "the name is drawn over the row";
    // Compares exactly and over the whole target, since a fill may leave out a pixel far from the
    // probes above. No colour in the scene is this magenta.
    int magenta = 0;
    for (int y = 0; y < d.target.Height(); ++y) {
        for (int x = 0; x < d.target.Width(); ++x)
            magenta += d.At(x, y) == Rgba{255, 0, 255, 255} ? 1 : 0;
    }
    EXPECT_EQ(magenta, 0) << "every pixel is drawn";
}

TEST_P(TreeRendererTest, ClipsTheContentOfAMaskToItsRectangle) {
    Drawing d(GetParam());
    SceneBuilder scene("Mask");
    auto viewport = scene.Canvas().Child("Viewport", {100, 100, 200, 100});
    viewport.With<RectMask>();
    // Starts 50 above the viewport and ends 150 below it, in window rows 50 to 350, so it has to
    // be cut at both ends to rows 100 to 200. The next box starts at row 500, wholly outside, and
    // is the one node counted as culled.
    Box(viewport, "Content", {0, -50, 200, 300}, Color::Green());
    Box(viewport, "FarBelow", {0, 400, 200, 50}, Color::Red());
    d.kit.Load(scene.Build());
    d.Draw();

    EXPECT_EQ(d.At(150, 150), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(150, 80), Background)) << "content above the viewport is cut off";
    EXPECT_TRUE(OffscreenTarget::Near(d.At(150, 220), Background)) << "content below the viewport is cut off";
    EXPECT_EQ(d.renderer.LastStats().culled, 1u) << "a node wholly outside its clip is not drawn at all";
}

TEST_P(TreeRendererTest, TextIsAsWideAsTheEngineMeasuredIt) {
    // The window draws with the font files the engine measures with, so a line's ink spans its
    // preferred width (give or take the glyphs' side bearings).
    Drawing d(GetParam());
    SceneBuilder scene("Texts");
    auto canvas = scene.Canvas();
    Box(canvas, "Paper", {0, 0, 1200, 750}, White);
    struct Case {
        const char* name;
        int size;
        bool bold;
    };
    const Case cases[] = {{"Small", 14, false}, {"Large", 32, false}, {"Bold", 20, true}};
    // Tops are 20, 100 and 180. Each text is 60 high, so 20 free rows keep the ink of one case out
    // of the rows measured for the next.
    int top = 20;
    for (const Case& c : cases) {
        canvas.Child(c.name, {20, static_cast<float>(top), 1000, 60}).With<Text>([c](Text& text) {
            text.SetText("Mushroom risotto with lemon, 12 portions");
            text.SetFontSize(c.size);
            text.SetBold(c.bold);
            text.SetColor(Color::Black());
        });
        top += 80;
    }
    d.kit.Load(scene.Build());
    d.Draw();

    // Walks the cases again with the same steps, so both loops have to keep the same start and
    // increment.
    top = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float preferred = d.kit.Find(c.name)->Get<Text>()->PreferredWidth();
        // Measures from the window's left edge, not from the text's, so that ink drawn too far to
        // the left is found as well.
        Drawing::Ink ink = d.InkIn(0, top, 1200, top + 60, {255, 255, 255, 255});
        ASSERT_GT(ink.pixels, 0);
        EXPECT_NEAR(ink.first, 20, 3);
        // The slack grows with the font, as the bearings do: 4.4 pixels at size 14, 5 at size 20
        // and 6.2 at size 32.
        EXPECT_NEAR(ink.last - 20, preferred, 3 + c.size * 0.1);
        top += 80;
    }
}

TEST_P(TreeRendererTest, TextFollowsItsAlignmentRichTextAndClip) {
    Drawing d(GetParam());
    SceneBuilder scene("Rich");
    auto canvas = scene.Canvas();
    Box(canvas, "Paper", {0, 0, 1200, 750}, White);
    // The setup lambda refers to this call's parameters, so it has to run within With and must not
    // be kept until the scene is built.
    auto text = [&](const std::string& name, Rect area, const std::string& value, TextAlignment alignment) {
        canvas.Child(name, area).With<Text>([&](Text& t) {
            t.SetText(value);
            t.SetFontSize(20);
            t.SetAlignment(alignment);
            t.SetColor(Color::Black());
        });
    };
    text("Left", {100, 100, 400, 40}, "Soup", TextAlignment::MiddleLeft);
    text("Right", {100, 200, 400, 40}, "Soup", TextAlignment::MiddleRight);
    text("Coloured", {100, 300, 400, 40}, "plain <color=#FF0000>red</color> plain", TextAlignment::UpperLeft);
    // Only 12 pixels high, against a text of size 30, so the mask's lower edge runs through the
    // letters and both sides of the cut can be checked.
    auto mask = canvas.Child("Mask", {100, 400, 400, 12});
    mask.With<RectMask>();
    mask.Child("Tall", {0, 0, 400, 60}).With<Text>([](Text& t) {
        t.SetText("Cut in half");
        t.SetFontSize(30);
        t.SetColor(Color::Black());
    });
    d.kit.Load(scene.Build());
    d.Draw();

    const Rgba paper{255, 255, 255, 255};
    Drawing::Ink left = d.InkIn(100, 100, 500, 140, paper);
    Drawing::Ink right = d.InkIn(100, 200, 500, 240, paper);
    // Column 300 is the middle of the 400-pixel rectangles. The same word must stay wholly left of
    // it in one and wholly right of it in the other, and be equally wide within 2 pixels.
    EXPECT_LT(left.last, 300);
    EXPECT_GT(right.first, 300);
    EXPECT_NEAR(left.last - left.first, right.last - right.first, 2);

    int red = 0;
    for (int x = 100; x < 500; ++x) {
        for (int y = 300; y < 340; ++y) {
            Rgba p = d.At(x, y);
            // Wants strong red with little green and blue. The soft edges of black letters on
            // white have about equal channels, so they cannot pass.
            if (p.r > 180 && p.g < 90 && p.b < 90) ++red;
        }
    }
    EXPECT_GT(red, 20) << "the <color> run is drawn in its colour";

    EXPECT_GT(d.InkIn(100, 400, 500, 412, paper).pixels, 0);
    // The mask ends before row 412. The search starts at 413, so the row right at the cut is not
    // judged.
    EXPECT_EQ(d.InkIn(100, 413, 500, 460, paper).pixels, 0) << "text below the mask is cut off";
}

TEST_P(TreeRendererTest, ATextDrawsInTheColourItHasNow) {
    // Fades and highlights change a text's colour after it was first drawn.
    Drawing d(GetParam());
    SceneBuilder scene("Recolour");
    auto canvas = scene.Canvas();
    Box(canvas, "Paper", {0, 0, 1200, 750}, White);
    canvas.Child("Score", {100, 100, 400, 40}).With<Text>([](Text& t) {
        t.SetText("1,250 points");
        t.SetFontSize(24);
        t.SetColor(Color::Black());
    });
    d.kit.Load(scene.Build());
    // Counts the clearly red pixels in the text's rectangle, by the same thresholds as the test of
    // rich text.
    auto reddish = [&d] {
        int count = 0;
        for (int x = 100; x < 500; ++x) {
            for (int y = 100; y < 140; ++y) {
                Rgba p = d.At(x, y);
                if (p.r > 180 && p.g < 90 && p.b < 90) ++count;
            }
        }
        return count;
    };
    const Rgba paper{255, 255, 255, 255};
    d.Draw();
    ASSERT_GT(d.InkIn(100, 100, 500, 140, paper).pixels, 0);
    EXPECT_EQ(reddish(), 0);

    // Only the colour changes from here on, not the string or the size. A renderer that reuses
    // laid out glyphs therefore must not reuse the colour they were first drawn in.
    Ref<Text> text = d.kit.Get<Text>("Score");
    text->SetColor(Color::Red());
    d.Draw();
    EXPECT_GT(reddish(), 20);

    // The red stays and only the alpha drops to 0, so this tests the fading itself and not a
    // change to the paper's colour.
    text->SetColor({1, 0, 0, 0});
    d.Draw();
    EXPECT_EQ(d.InkIn(100, 100, 500, 140, paper).pixels, 0) << "a text faded out draws nothing";
}

TEST_P(TreeRendererTest, APictureDrawsItsPixelsTintedByItsColour) {
    Drawing d(GetParam());
    auto sprite = std::make_shared<Sprite>(
        "Images/Test/two", std::string(reinterpret_cast<const char*>(TwoPixelPng), sizeof TwoPixelPng), 2, 1);
    SceneBuilder scene("Picture");
    auto canvas = scene.Canvas();
    // Each of the two source pixels is stretched over 100 columns, with their centres at x 150 and
    // 250. The probes at 140 and 260 lie outside the centres, so they show a pure colour even when
    // the scaling blends the pixels between them.
    canvas.Child("Plain", {100, 100, 200, 100}).With<Image>([&](Image& image) { image.SetSprite(sprite); });
    canvas.Child("Tinted", {100, 300, 200, 100}).With<Image>([&](Image& image) {
        image.SetSprite(sprite);
        // Multiplies each channel by one half: 255 becomes 127.5, hence the 128 expected below.
        image.SetColor({0.5f, 0.5f, 0.5f, 1});
    });
    d.kit.Load(scene.Build());
    d.Draw();

    EXPECT_TRUE(OffscreenTarget::Near(d.At(140, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(260, 150), {0, 0, 255, 255}));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(140, 350), {128, 0, 0, 255}));
    EXPECT_TRUE(OffscreenTarget::Near(d.At(260, 350), {0, 0, 128, 255}));
}

TEST_P(TreeRendererTest, AMissingOrUndecodablePictureIsAPlaceholderTileThatNamesIt) {
    Drawing d(GetParam());
    // Claims to be 8 x 8, but its bytes are no picture, so the failure shows up at decoding and
    // not at finding the file.
    auto broken = std::make_shared<Sprite>("Images/Ui/broken_badge", "not a picture", 8, 8);
    // A scene naming a picture that is not there; and a picture whose pixels cannot be decoded.
    SceneLoadResult loaded = SceneLoader::Parse(R"(nodes:
  - name: Canvas
    rect: {}
    components:
      - ScreenCanvas: {}
    children:
      - name: Logo
        rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], pos: [500, -100], size: [300, 200]}
        components:
          - Image: {sprite: Images/Ui/no_such_logo}
)",
                                                "Missing.yaml");
    ASSERT_TRUE(loaded.scene);
    d.kit.Load(loaded.scene);
    // Added to the loaded scene at run time, because the YAML names its pictures by path and this
    // sprite exists only in memory.
    Node::Create("Badge", d.kit.Find("Canvas"))->Add<Image>()->SetSprite(broken);
    Ref<RectTransform> badge = d.kit.Find("Canvas/Badge")->GetOrAddRect();
    // Anchors and pivot at (0, 1) mean the top left corner, and y counts upwards. The position
    // (100, -100) therefore puts the tile 100 pixels right and 100 down, so it covers x 100 to 400
    // and y 100 to 300, beside the logo at x 500.
    badge->SetAnchorMin({0, 1});
    badge->SetAnchorMax({0, 1});
    badge->SetPivot({0, 1});
    badge->SetSizeDelta({300, 200});
    badge->SetAnchoredPosition({100, -100});
    d.Draw();

    struct Case {
        const char* name;
        int left;
    };
    for (Case c : {Case{"Images/Ui/broken_badge", 100}, Case{"Images/Ui/no_such_logo", 500}}) {
        SCOPED_TRACE(c.name);
        Rgba fill = OffscreenTarget::Of(PlaceholderTile::FillFor(c.name));
        EXPECT_TRUE(OffscreenTarget::Near(d.At(c.left + 150, 250), fill));
        // The strip along the top of the tile, 2 pixels in from its edges, so that something drawn
        // along the border would not pass for the name.
        Drawing::Ink label = d.InkIn(c.left + 2, 102, c.left + 298, 120, fill);
        EXPECT_GT(label.pixels, 0) << "the tile shows the picture's name";
    }

    EXPECT_EQ(PlaceholderTile::Label("Images/Ui/broken_badge"), "broken_badge");
    // The colour has to depend on the name alone: the same picture gets the same tile each time,
    // and these two names can be told apart by theirs.
    EXPECT_EQ(PlaceholderTile::FillFor("Images/a"), PlaceholderTile::FillFor("Images/a"));
    EXPECT_NE(PlaceholderTile::FillFor("Images/a"), PlaceholderTile::FillFor("Images/b"));
}

TEST_P(TreeRendererTest, WidgetsLookHoveredPressedAndDisabled) {
    Drawing d(GetParam());
    SceneBuilder scene("Buttons");
    auto canvas = scene.Canvas();
    Box(canvas, "BtnOn", {100, 100, 200, 60}, White).With<Button>();
    Box(canvas, "BtnOff", {400, 100, 200, 60}, White).With<Button>([](Button& b) {
        b.SetInteractable(false);
    });
    d.kit.Load(scene.Build());
    // Neither callback matters here: one returns an empty string and the other ignores what it is
    // given.
    InputTranslator input([] { return std::string(); }, [](const std::string&) {});

    d.Draw(&input);
    // Taken before the pointer is moved onto the button, as the value the hovered colour is
    // compared with. Both points are the centres of their buttons.
    Rgba normal = d.At(200, 130);
    Rgba disabled = d.At(500, 130);
    EXPECT_EQ(normal, (Rgba{255, 255, 255, 255}));
    EXPECT_LT(disabled.r, 200) << "a button that cannot be pressed is faded into what lies behind";

    d.kit.engine.PointerMove({200, 130});
    d.Draw(&input);
    Rgba hovered = d.At(200, 130);
    EXPECT_LT(hovered.r, normal.r);

    // Pressed at the point where the pointer already rests, and never released, so the last frame
    // shows the button held down. The event goes through the translator, which is also what Draw
    // is given.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 200;
    down.button.y = 130;
    down.button.clicks = 1;
    input.Handle(down, d.kit.engine);
    d.Draw(&input);
    EXPECT_LT(d.At(200, 130).r, hovered.r) << "pressed is darker still";
}

TEST_P(TreeRendererTest, TheFocusedFieldShowsItsBlinkingCaretAndSelection) {
    Drawing d(GetParam());
    LoadFieldWithHi(d.kit);
    InputTranslator input([] { return std::string(); }, [](const std::string&) {});
    input.Sync(d.kit.engine);

    const Rgba paper{255, 255, 255, 255};
    // The two times fall into different phases of the blink, with the caret shown at 0.1 and
    // hidden at 0.8. As it stands right of the text, the last column with ink moves left when it
    // goes.
    d.Draw(&input, 0.1);
    Drawing::Ink shown = d.InkIn(100, 100, 500, 140, paper);
    d.Draw(&input, 0.8);
    Drawing::Ink hidden = d.InkIn(100, 100, 500, 140, paper);
    EXPECT_GT(shown.last, hidden.last) << "the caret stands after the text and blinks";

    // The paper between and around the letters, where the selection must show.
    std::vector<std::pair<int, int>> gaps;
    // The target still holds the frame without the caret, so the ink ends with the last letter.
    // Staying left of that column and within the middle rows keeps to places the selection has to
    // cover.
    for (int x = 101; x < hidden.last; ++x) {
        for (int y = 112; y < 128; ++y) {
            if (d.At(x, y) == paper) gaps.emplace_back(x, y);
        }
    }
    ASSERT_FALSE(gaps.empty());
    SDL_Event selectAll{};
    selectAll.type = SDL_KEYDOWN;
    selectAll.key.keysym.sym = SDLK_a;
    selectAll.key.keysym.mod = KMOD_LCTRL;
    input.Handle(selectAll, d.kit.engine);
    // Drawn at the same time as the frame before, so the caret stays hidden and the selection is
    // what differs.
    d.Draw(&input, 0.8);
    size_t highlighted = 0;
    for (auto [x, y] : gaps) {
        Rgba p = d.At(x, y);
        // The paper has equal channels, so blue standing more than 20 above red can only come from
        // the highlight.
        if (p.b > p.r + 20) ++highlighted;
    }
    EXPECT_GT(highlighted, gaps.size() / 2) << "the selection is highlighted";
}

namespace {

// A second renderer that draws the whole tree every time: every frame drawn in part must equal its
// picture. It sees the same frames as the renderer under test, so both bake the same fonts in the same
// order and their glyphs stand in the same places of their atlases.
// Straight into the pixels each picture is drawn by a renderer of its own, so that nothing kept from an
// earlier frame (what it sorted out of the tree, its marks) can make it agree with a stale picture.
// Through the backend, whose texture filtering reaches the font atlas's neighbouring glyphs, one
// renderer draws them all, so that its atlas is packed as the one under test; it forgets what it sorted
// out of the tree before each picture.
struct WholeFrames {
    explicit WholeFrames(bool direct) : direct(direct) {
        if (!direct) kept = std::make_unique<TreeRenderer>(target.Renderer());
    }

    bool direct;
    OffscreenTarget target{1200, 750};
    // Empty when drawing straight into the pixels, and Picture chooses its path by that.
    std::unique_ptr<TreeRenderer> kept;

    std::vector<Rgba> Picture(TestKit& kit) {
        if (kept) {
            kept->ForgetTree();
            kept->Draw(kit.engine, nullptr, 0);
        } else {
            // A temporary that is destroyed at the end of this statement, before the pixels are
            // read. Both branches draw without a translator at time 0, so the picture never holds
            // a caret and can be compared only with frames drawn without one.
            TreeRenderer(target.Renderer(), nullptr, target.Surface()).Draw(kit.engine, nullptr, 0);
        }
        SDL_RenderPresent(target.Renderer());
        std::vector<Rgba> pixels;
        pixels.reserve(1200 * 750);
        // Row by row, so the pixel (x, y) stands at y * 1200 + x. Differences reads it back by the
        // same rule.
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x)
                pixels.push_back(target.At(x, y));
        }
        return pixels;
    }
};

// Pixels of `d`'s picture that differ from `whole`, and where the first one is.
std::string Differences(const Drawing& d, const std::vector<Rgba>& whole) {
    // Compares exactly, without a tolerance, and returns an empty string when the pictures are
    // equal. Otherwise the result reads like "3 pixels differ, first at 10, 20", where the first
    // is the topmost one. The picture passed in has to hold all 1200 x 750 pixels.
    size_t count = 0;
    std::string first;
    for (int y = 0; y < 750; ++y) {
        for (int x = 0; x < 1200; ++x) {
            if (d.At(x, y) == whole[static_cast<size_t>(y) * 1200 + static_cast<size_t>(x)]) continue;
            if (count++ == 0) first = " first at " + std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}

// Rows of a list over a paper, as the screens draw them: a row image, a name, a value and a button.
std::shared_ptr<const Template> ListScene() {
    SceneBuilder scene("List");
    auto canvas = scene.Canvas();
    Box(canvas, "Paper", {0, 0, 1200, 750}, {0.96f, 0.93f, 0.87f, 1});
    // Rows start at y 40, 100 and so on to 340 and are 50 high, so 10 pixels of paper show between
    // them. Their colours alternate, which makes a row drawn in the wrong place visible.
    for (int i = 0; i < 6; ++i) {
        auto row = Box(canvas, "Row" + std::to_string(i), {40, 40 + 60 * static_cast<float>(i), 700, 50},
                       i % 2 ? Color{0.9f, 0.85f, 0.78f, 1} : Color{1, 0.98f, 0.95f, 1});
        row.Child("Name", {10, 0, 300, 50}).With<Text>([i](Text& text) {
            text.SetText("Dish " + std::to_string(i));
            text.SetFontSize(20);
            text.SetAlignment(TextAlignment::MiddleLeft);
            text.SetColor({0.29f, 0.2f, 0.15f, 1});
        });
        row.Child("Value", {320, 0, 150, 50}).With<Text>([i](Text& text) {
            text.SetText(std::to_string(i * 125) + " g");
            text.SetFontSize(18);
            // Keeps a long value on one line, so a change to it grows sideways and not into a
            // second line.
            text.SetWrap(false);
            text.SetAlignment(TextAlignment::MiddleRight);
            text.SetColor({0.29f, 0.2f, 0.15f, 1});
        });
        Box(row, "BtnBuy", {600, 10, 90, 30}, {0.85f, 0.47f, 0.23f, 1}).With<Button>();
    }
    // Two overlapping cards whose order and places change.
    Box(canvas, "CardA", {800, 100, 200, 150}, {0.2f, 0.5f, 0.8f, 1});
    // Overlaps the first card in x 880 to 1000 and y 180 to 250. With alpha 0.6 it lets the card
    // below show through, so the order of the two changes the picture.
    Box(canvas, "CardB", {880, 180, 200, 150}, {0.8f, 0.3f, 0.3f, 0.6f});
    return scene.Build();
}

}  // namespace

TEST_P(TreeRendererTest, AFrameInWhichNothingVisibleChangedKeepsThePicture) {
    Drawing d(GetParam());
    d.kit.Load(ListScene());
    // The first frame has no earlier picture to keep and has to cover all 900,000 pixels.
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, nullptr, 0).outcome, TreeRenderer::Outcome::Full);
    EXPECT_EQ(d.renderer.LastStats().pixels, 1200L * 750);
    WholeFrames reference(GetParam());
    std::vector<Rgba> whole = reference.Picture(d.kit);
    EXPECT_EQ(Differences(d, whole), "");

    // Frames run, values set to what they already are: nothing to draw, nothing to present.
    d.kit.RunFor(1);
    // Row 2 already reads 2 * 125 = "250 g", and the card below already has its colour. Setting an
    // equal value must not cost any drawing.
    d.kit.Get<Text>("Row2/Value")->SetText("250 g");
    d.kit.Get<Image>("CardA")->SetColor({0.2f, 0.5f, 0.8f, 1});
    // The time moves on from 0 to 2, but without a translator there is no blinking caret that
    // would need a new frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(d.renderer.Draw(d.kit.engine, nullptr, frame).outcome, TreeRenderer::Outcome::Kept);
        EXPECT_EQ(d.renderer.LastStats().pixels, 0);
    }
    EXPECT_EQ(Differences(d, whole), "");

    // A change that turns out to show nothing new (a layout pass that moves nothing) keeps it too.
    Ref<RectTransform> card = d.kit.Find("CardA")->GetOrAddRect();
    Vec2 at = card->AnchoredPosition();
    // Moved away and back before the next draw: something was touched, yet the rectangle that
    // would be drawn is the old one.
    card->SetAnchoredPosition({at.x + 5, at.y});
    card->SetAnchoredPosition(at);
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, nullptr, 5).outcome, TreeRenderer::Outcome::Kept);

    // The target lost its picture: drawn whole again.
    d.renderer.Invalidate();
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, nullptr, 6).outcome, TreeRenderer::Outcome::Full);
}

TEST_P(TreeRendererTest, EveryChangeIsDrawnAsAWholeFrameWouldDrawIt) {
    const bool direct = GetParam();
    Drawing d(direct);
    d.kit.Load(ListScene());
    WholeFrames reference(direct);
    auto sprite = std::make_shared<Sprite>(
        "Images/Test/two", std::string(reinterpret_cast<const char*>(TwoPixelPng), sizeof TwoPixelPng), 2, 1);
    d.Draw();
    // The picture itself is not needed. The reference draws this frame so that its fonts are baked
    // in the same order as those of the renderer under test.
    reference.Picture(d.kit);

    struct Change {
        const char* what;
        std::function<void(TestKit&)> apply;
        bool local;  // drawn again in a small part of the screen
    };
    const Change changes[] = {
        {"a value grows", [](TestKit& k) { k.Get<Text>("Row1/Value")->SetText("1,250,000 g"); }, true},
        {"a value shrinks", [](TestKit& k) { k.Get<Text>("Row1/Value")->SetText("5 g"); }, true},
        {"a name changes colour", [](TestKit& k) { k.Get<Text>("Row3/Name")->SetColor(Color::Red()); }, true},
        {"a name moves to the right",
         [](TestKit& k) { k.Get<Text>("Row3/Name")->SetAlignment(TextAlignment::MiddleRight); }, true},
        // A size not drawn before is baked into the font atlas, which moves every glyph in it.
        {"a name grows", [](TestKit& k) { k.Get<Text>("Row4/Name")->SetFontSize(30); }, false},
        {"a row changes colour",
         [](TestKit& k) {
             k.Get<Image>("Row0")->SetColor({0.5f, 0.8f, 0.5f, 1});
         },
         true},
        {"a row is hidden", [](TestKit& k) { k.Find("Row2")->SetActive(false); }, true},
        {"and shown again", [](TestKit& k) { k.Find("Row2")->SetActive(true); }, true},
        {"a card moves",
         [](TestKit& k) {
             // Since y counts upwards, -30 moves the card down: its corner goes from (880, 180) to
             // (840, 210). It still overlaps the other card, so the swap of their order that
             // follows stays visible.
             Ref<RectTransform> rect = k.Find("CardB")->GetOrAddRect();
             rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{-40, -30});
         },
         true},
        {"the cards swap places in the order", [](TestKit& k) { k.Find("CardA")->SetSiblingIndex(100); },
         true},
        // Its row's layout stays as it was: only the button's own place changes.
        {"a button moves inside its row",
         [](TestKit& k) {
             // Goes from x 600 to 400 in the row, over the right end of the value, which reaches
             // to 470. The button is the later sibling, so it now hides part of that text, and the
             // place it left has to show the row again.
             Ref<RectTransform> rect = k.Find("Row1/BtnBuy")->GetOrAddRect();
             rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{-200, 0});
         },
         true},
        {"a button can no longer be pressed",
         [](TestKit& k) { k.Get<Button>("Row5/BtnBuy")->SetInteractable(false); }, true},
        {"a button is switched off", [](TestKit& k) { k.Get<Button>("Row4/BtnBuy")->SetEnabled(false); },
         true},
        {"and on again", [](TestKit& k) { k.Get<Button>("Row4/BtnBuy")->SetEnabled(true); }, true},
        {"a row's colour is switched off", [](TestKit& k) { k.Get<Image>("Row3")->SetEnabled(false); }, true},
        {"and on again", [](TestKit& k) { k.Get<Image>("Row3")->SetEnabled(true); }, true},
        {"a name is switched off", [](TestKit& k) { k.Get<Text>("Row2/Name")->SetEnabled(false); }, true},
        {"a name grows long",
         [](TestKit& k) { k.Get<Text>("Row0/Name")->SetText("Dish of the day, slow cooked"); }, true},
        // The text is as it was; only the width its lines are laid out at changes.
        {"its rectangle narrows, so it wraps",
         [](TestKit& k) {
             // Halves the width from 300 to 150, under the long name set by the change before it.
             k.Find("Row0/Name")->GetOrAddRect()->SetSizeDelta({150, 50});
         },
         true},
        {"the pointer hovers a button", [](TestKit& k) { EXPECT_TRUE(k.Hover(k.Find("Row0/BtnBuy"))); },
         true},
        {"the pointer leaves it", [](TestKit& k) { k.Unhover(); }, true},
        {"a row shows a picture", [&](TestKit& k) { k.Get<Image>("Row4")->SetSprite(sprite); }, true},
        // The first placeholder tile's label needs a size of its own too.
        {"a card's picture is missing",
         [](TestKit& k) { k.Get<Image>("CardA")->SetMissingSprite("Images/Ui/no_such_card"); }, false},
        {"a row is destroyed", [](TestKit& k) { k.Find("Row5")->Destroy(); }, true},
        {"a node is added",
         [](TestKit& k) {
             // Lands at (900, 500) with a size of 60 x 60, on paper that no other node covers.
             // Until now the renderer has never seen this node, so its place cannot come from an
             // earlier frame.
             NodeRef badge = Node::Create("Badge", k.Find("Canvas"));
             badge->Add<Image>()->SetColor(Color::Green());
             Ref<RectTransform> rect = badge->GetOrAddRect();
             rect->SetAnchorMin({0, 1});
             rect->SetAnchorMax({0, 1});
             rect->SetPivot({0, 1});
             rect->SetSizeDelta({60, 60});
             rect->SetAnchoredPosition({900, -500});
         },
         true},
        {"several things at once",
         [](TestKit& k) {
             // Stops at row 4, because the sixth row was destroyed by an earlier change.
             for (int i = 0; i < 5; ++i)
                 k.Get<Text>("Row" + std::to_string(i) + "/Value")->SetText(std::to_string(i * 7) + " kg");
             k.Get<Image>("CardB")->SetColor({0.1f, 0.1f, 0.1f, 0.3f});
         },
         false},
        {"the paper changes colour", [](TestKit& k) { k.Get<Image>("Paper")->SetColor(White); }, false},
    };
    // The changes pile up on one scene and are never undone, so their order matters: a row has to
    // be hidden before it can be shown again, and a later entry sees all that came before. The
    // engine runs a frame after each change, and both renderers then draw the same state.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(d.kit);
        d.kit.Frame();
        const TreeRenderer::Frame& frame = d.renderer.Draw(d.kit.engine, nullptr, 0);
        SDL_RenderPresent(d.target.Renderer());
        // Partial drawing is demanded only of the direct path, and there only for changes marked
        // local. Elsewhere it is enough that the frame was not kept, while the comparison of the
        // pictures below holds for all of them.
        if (direct && change.local) {
            EXPECT_EQ(frame.outcome, TreeRenderer::Outcome::Partial);
            // The limit is a quarter of the screen, 225,000 pixels.
            EXPECT_LT(d.renderer.LastStats().pixels, 1200L * 750 / 4) << "only around the change is drawn";
        } else {
            EXPECT_NE(frame.outcome, TreeRenderer::Outcome::Kept);
        }
        EXPECT_EQ(Differences(d, reference.Picture(d.kit)), "");
    }
}

namespace {

// A training row's bar, a list whose rows are as tall as their texts, and a scrolled list with its bar.
std::shared_ptr<const Template> LaidOutScene() {
    SceneBuilder scene("LaidOut");
    auto canvas = scene.Canvas();
    Box(canvas, "Paper", {0, 0, 1200, 750}, {0.96f, 0.93f, 0.87f, 1});
    // The width of 181 is chosen with fractions in mind: a quarter of it is 45.25, so the fill
    // ends inside a pixel, as the last part of the test below needs.
    auto bar = Box(canvas, "Bar", {40, 40, 181, 20}, {0.89f, 0.83f, 0.75f, 1});
    auto fill = Box(bar, "Fill", {0, 0, 0, 0}, {0.44f, 0.64f, 0.35f, 1});
    // With a size of 0 the fill is as large as the span between its anchors: the left quarter of
    // the bar at full height, in step with the slider's value of 0.25.
    fill.node()->GetOrAddRect()->SetAnchorMin({0, 0});
    fill.node()->GetOrAddRect()->SetAnchorMax({0.25f, 1});
    bar.With<Slider>([&](Slider& slider) {
        slider.fill = fill;
        slider.SetValue(0.25f);
    });
    canvas.Child("Percent", {230, 40, 60, 20}).With<Text>([](Text& text) {
        text.SetText("25%");
        text.SetFontSize(15);
        text.SetWrap(false);
        text.SetAlignment(TextAlignment::MiddleRight);
        text.SetColor(Color::Black());
    });
    // The height of 0 is a start value: the fitter added below sizes the list to its rows, so a
    // taller row also moves the list's lower end.
    auto list = Box(canvas, "List", {40, 100, 300, 0}, {1, 0.98f, 0.95f, 1});
    list.With<VerticalLayout>([](VerticalLayout& layout) {
        layout.spacing = 4;
        layout.controlChildMain = true;
    });
    list.With<ContentSizeFitter>();
    for (int i = 0; i < 5; ++i) {
        auto row = Box(list, "Row" + std::to_string(i), {0, 0, 300, 30}, {0.9f, 0.85f, 0.78f, 1});
        // The row's height follows from its children, the name and the swatch. This is how a name
        // that wraps makes its row taller.
        row.With<VerticalLayout>([](VerticalLayout& layout) { layout.controlChildMain = true; });
        row.Child("Name", {0, 0, 300, 24}).With<Text>([i](Text& text) {
            text.SetText("Dish " + std::to_string(i));
            text.SetFontSize(18);
            text.SetColor({0.29f, 0.2f, 0.15f, 1});
        });
        Box(row, "Swatch", {0, 0, 300, 6}, {0.85f, 0.47f, 0.23f, 1});
    }
    auto view = Box(canvas, "View", {600, 100, 300, 200}, White);
    auto viewport = view.Child("Viewport", {0, 0, 280, 200}).With<RectMask>();
    // Twelve lines of 40 with 11 gaps of 2 make 502 pixels, against a viewport of 200. So 302
    // pixels are left to scroll through.
    auto content = viewport.Child("Content", {0, 0, 280, 0});
    content.With<VerticalLayout>([](VerticalLayout& layout) { layout.spacing = 2; });
    content.With<ContentSizeFitter>();
    for (int i = 0; i < 12; ++i)
        Box(content, "Line" + std::to_string(i), {0, 0, 280, 40},
            i % 2 ? Color::Red() : Color{0.2f, 0.3f, 0.9f, 1});
    auto track = Box(view, "Track", {280, 0, 20, 200}, {0.8f, 0.8f, 0.8f, 1});
    // Fills the whole track to begin with. Its length and place follow from the content's size and
    // scroll position once the scroll view has its bar.
    auto handle = Box(track, "Handle", {0, 0, 0, 0}, {0.3f, 0.3f, 0.3f, 1});
    handle.node()->GetOrAddRect()->SetAnchorMin({0, 0});
    handle.node()->GetOrAddRect()->SetAnchorMax({1, 1});
    track.With<Scrollbar>([&](Scrollbar& scrollbar) { scrollbar.handle = handle; });
    view.With<ScrollView>([&](ScrollView& scroll) {
        scroll.viewport = viewport;
        scroll.content = content;
        // The track's Scrollbar has to be added before this, as it is looked up here.
        scroll.verticalScrollbar = track.node()->Get<Scrollbar>();
    });
    return scene.Build();
}

}  // namespace

// A change is walked again only below the node it touched, and what lies beside it and does not move
// is not walked; the picture is still the one a whole frame gives, also where a layout pass moves nodes
// the change did not touch itself (the rows below a taller one, a scrolled list's bar).
TEST_P(TreeRendererTest, AChangeIsWalkedAgainOnlyBelowWhatItMoves) {
    const bool direct = GetParam();
    Drawing d(direct);
    d.kit.Load(LaidOutScene());
    WholeFrames reference(direct);
    d.Draw();
    ASSERT_EQ(Differences(d, reference.Picture(d.kit)), "");
    // The node count of the first, complete walk, against which the changes that must walk
    // everything are measured.
    const size_t all = d.renderer.LastStats().nodes;

    struct Change {
        const char* what;
        std::function<void(TestKit&)> apply;
        size_t walked;  // at most this many nodes walked again (Whole: every node)
    };
    // A marker and not a limit: with it the count has to equal the full walk exactly.
    constexpr size_t Whole = 0;
    // The limits follow from the subtrees of the scene. The list has 16 nodes: itself and five
    // rows with a name and a swatch each. The scroll view has 17: itself, viewport, content,
    // twelve lines, track and handle. Adding a node to either means adjusting these numbers.
    const Change changes[] = {
        {"the bar fills further", [](TestKit& k) { k.Get<Slider>("Bar")->SetValue(0.6f); }, 1},
        {"by less than a pixel", [](TestKit& k) { k.Get<Slider>("Bar")->SetValue(0.601f); }, 1},
        {"its percentage moves on", [](TestKit& k) { k.Get<Text>("Percent")->SetText("60%"); }, 1},
        {"both at once",
         [](TestKit& k) {
             // Two changes in places far apart: the fill and the percentage are walked, but
             // nothing that lies between them.
             k.Get<Slider>("Bar")->SetValue(0.9f);
             k.Get<Text>("Percent")->SetText("90%");
         },
         2},
        {"a swatch changes colour", [](TestKit& k) { k.Get<Image>("List/Row3/Swatch")->SetColor(White); }, 1},
        // The row grows, the rows below it and the list's end move down: the list is laid out again.
        {"a row's name wraps onto a second line",
         [](TestKit& k) {
             k.Get<Text>("List/Row1/Name")->SetText("Dish of the day, slow cooked in a clay pot for hours");
         },
         16},
        {"and back to one", [](TestKit& k) { k.Get<Text>("List/Row1/Name")->SetText("Soup"); }, 16},
        {"the list scrolls to its end", [](TestKit& k) { k.Get<ScrollView>("View")->SetVerticalPosition(0); },
         17},
        {"and halfway back", [](TestKit& k) { k.Get<ScrollView>("View")->SetVerticalPosition(0.5f); }, 17},
        // The content grows; the scroll view's part of the layout pass moves it and its bar's handle.
        {"a line grows, so the bar's handle shrinks",
         [](TestKit& k) {
             // Allows for the content, its twelve lines and the bar's handle, which makes 14. The
             // view, viewport and track keep their places and need no walk.
             k.Find("View/Viewport/Content/Line3")->GetOrAddRect()->SetSizeDelta({280, 200});
         },
         14},
        {"a line of it changes colour",
         [](TestKit& k) { k.Get<Image>("View/Viewport/Content/Line6")->SetColor(Color::Green()); }, 1},
        {"the bar moves",
         [](TestKit& k) {
             // The bar and its fill are the two nodes. The percentage is a sibling and not a
             // child, so it stays behind.
             Ref<RectTransform> rect = k.Find("Bar")->GetOrAddRect();
             rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{0, -300});
         },
         2},
        {"the screen's size changes", [](TestKit& k) { k.engine.SetScreenSize(1200, 751); }, Whole},
        {"and back", [](TestKit& k) { k.engine.SetScreenSize(1200, 750); }, Whole},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(d.kit);
        d.kit.Frame();
        d.Draw();
        if (change.walked == Whole) {
            EXPECT_EQ(d.renderer.LastStats().nodes, all);
        } else {
            EXPECT_LE(d.renderer.LastStats().nodes, change.walked);
        }
        // The targets are 750 rows high and so is the reference picture. While the screen is 751
        // high, only the number of walked nodes is checked.
        if (d.kit.engine.ScreenHeight() == 750) {
            EXPECT_EQ(Differences(d, reference.Picture(d.kit)), "");
        }
    }

    // Straight into the pixels a bar that fills by less than a pixel fills the same pixels as before:
    // nothing is drawn or presented until it reaches the next one.
    Ref<Slider> slider = d.kit.Get<Slider>("Bar");
    // Straight into the pixels a change of the fill redraws its surroundings; through the backend
    // the whole frame is drawn again.
    const TreeRenderer::Outcome changed =
        direct ? TreeRenderer::Outcome::Partial : TreeRenderer::Outcome::Full;
    const struct {
        float value;  // its right end at 40 + 181 * value pixels
        // A pixel belongs to the fill when its centre does. Pixel 85 has its centre at 85.5, so an
        // end at 85.43 leaves it out and one at 85.70 takes it in. The last entry goes back from
        // 85.88 to 85.25 and has to clear that pixel again.
        TreeRenderer::Outcome outcome;
    } fills[] = {{0.25f, changed},                        // 85.25: up to pixel 84
                 {0.251f, TreeRenderer::Outcome::Kept},   // 85.43
                 {0.2525f, changed},                      // 85.70: pixel 85 too
                 {0.2535f, TreeRenderer::Outcome::Kept},  // 85.88
                 {0.25f, changed}};
    for (const auto& fill : fills) {
        SCOPED_TRACE(fill.value);
        slider->SetValue(fill.value);
        d.kit.Frame();
        TreeRenderer::Outcome outcome = d.renderer.Draw(d.kit.engine, nullptr, 0).outcome;
        // The backend is not held to an expected Kept, since the rule about whole pixels is that
        // of the direct path. Its picture is still compared below.
        if (direct || fill.outcome != TreeRenderer::Outcome::Kept) {
            EXPECT_EQ(outcome, fill.outcome);
        }
        SDL_RenderPresent(d.target.Renderer());
        EXPECT_EQ(Differences(d, reference.Picture(d.kit)), "");
    }
}

// Runs on the direct path alone, the one that draws part of a frame. The steps bracket the blink:
// the caret is on at 0.1 and 0.2, off at 0.7 and 0.8, and on again at 1.1. A frame is drawn only
// when the phase has changed.
TEST(TreeRendererDamage, ABlinkingCaretRedrawsOnlyItsField) {
    Drawing d(true);
    LoadFieldWithHi(d.kit);
    InputTranslator input([] { return std::string(); }, [](const std::string&) {});
    input.Sync(d.kit.engine);

    d.renderer.Draw(d.kit.engine, &input, 0.1);
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, &input, 0.2).outcome, TreeRenderer::Outcome::Kept);
    const TreeRenderer::Frame& hidden = d.renderer.Draw(d.kit.engine, &input, 0.7);
    ASSERT_EQ(hidden.outcome, TreeRenderer::Outcome::Partial);
    ASSERT_EQ(hidden.regions.size(), 1u);
    // The field is 400 x 40, so the region may reach 10 pixels beyond it in each direction, in
    // total, but not further into the window.
    EXPECT_LE(hidden.regions[0].w, 410);
    EXPECT_LE(hidden.regions[0].h, 50);
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, &input, 0.8).outcome, TreeRenderer::Outcome::Kept);
    EXPECT_EQ(d.renderer.Draw(d.kit.engine, &input, 1.1).outcome, TreeRenderer::Outcome::Partial);
}

#include "ui/framework/BaseTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "tests/ui/framework/MainScene.h"
#include "tests/ui/framework/OverlayCheck.h"
#include "tests/ui/framework/ScreenTour.h"

namespace {

const char* const Dialog = "Canvas/_BaseTools/BgDialog";
const char* const Info = "Canvas/_BaseTools/InfoView";
const char* const Blocker = "Canvas/_BaseTools/ClickBlockPanel";

std::string TextOf(const MainScene& s, const std::string& path) {
    Ref<Text> text = s.kit.Get<Text>(path);
    return text ? text->GetText() : "";
}

}  // namespace

TEST(BaseTools, AToastLastsItsTimeHoweverManyScreensStepAndALaterOneReplacesIt) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    // The main screen and the map screen both run the base's frame step.
    s.kit.RunFor(1.2, 0.1);
    s.Main()->ShowTab(Tabs::Map);
    s.kit.Frame(0.1);
    s.Main()->ShowToast("The goal is not reached yet...", nullptr, 3.5);
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/Toast")) << "shown from the next GUI step on";
    s.kit.Frame(0.1);
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/Toast"));
    EXPECT_EQ(TextOf(s, "Canvas/_BaseTools/Toast/Text"), "The goal is not reached yet...");
    s.kit.RunFor(3.3, 0.1);  // 3.4 s
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/Toast"));
    s.kit.RunFor(0.2, 0.1);  // 3.6 s
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/Toast"));

    // A second toast while the first shows takes its text and starts its time anew; opening and
    // closing a panel never cuts it short.
    s.Main()->ShowToast("first", nullptr, 3.5);
    s.kit.RunFor(2, 0.1);
    s.Main()->ShowToast("second", nullptr, 3.5);
    s.Main()->ShowDialog("Header", "Message", "OK");
    s.kit.RunFor(3.4, 0.1);
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/Toast"));
    EXPECT_EQ(TextOf(s, "Canvas/_BaseTools/Toast/Text"), "second");
    BaseTools::HideToast();
    s.kit.Frame();
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/Toast"));
}

// The toast shows for 3.5 s over whatever is open: it stands where no control of any screen or dialog
// lies and no figure of the head-up band, so that it never hides the button the player is about to press
// nor the money the player watches.
TEST(BaseTools, TheToastCoversNoControlOfAnyScreenOrDialogAndNoFigureOfTheBand) {
    TourMainScene([](restaurant_scene::RestaurantScene& s, const TourStop& stop) {
        ExpectToastClearOfControlsAndFigures(s.kit, stop.where);
    });
}

TEST(BaseTools, ADialogButtonClosesTheDialogBeforeItsActionSoTheActionMayOpenTheNext) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    Ref<UiMain> main = s.Main();
    int cancelled = 0;
    main->ShowDialog(
        "Start Game", "Do you want to start the game?",
        [&] {
            main->ShowDialog(
                "Saved", "The game was saved.", [&] { ++cancelled; }, "Nice");
        },
        [&] { ++cancelled; }, "OK", "Not yet");
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Dialog));
    EXPECT_TRUE(s.Active(Blocker));
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/TextHeader"), "Start Game");
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/Buttons/BtnCancel/Text"), "Not yet");
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::Dialog);

    ASSERT_TRUE(s.kit.Click(std::string(Dialog) + "/Buttons/BtnOk"));
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Dialog)) << "the action's dialog stays open";
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/TextHeader"), "Saved");
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/Buttons/BtnOk/Text"), "Nice");
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/Buttons/BtnCancel/Text"), "Cancel");
    EXPECT_EQ(cancelled, 0);

    // "Cancel" of the confirmation only closes it.
    ASSERT_TRUE(s.kit.Click(std::string(Dialog) + "/Buttons/BtnCancel"));
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Dialog));
    EXPECT_FALSE(s.Active(Blocker));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::None);
}

TEST(BaseTools, AOneButtonMessageHidesCancelAndTheNextConfirmationShowsIt) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    s.Main()->ShowDialog("Congratulations", "You received 500 total secrets for beating area 30!", "OK");
    s.kit.Frame();
    EXPECT_TRUE(s.Active(std::string(Dialog) + "/Buttons/BtnOk"));
    EXPECT_FALSE(s.Active(std::string(Dialog) + "/Buttons/BtnCancel"));
    // The lone button sits in the middle of the dialog.
    Rect dialog = s.kit.engine.ScreenRect(*s.Find(Dialog));
    Rect ok = s.kit.engine.ScreenRect(*s.Find(std::string(Dialog) + "/Buttons/BtnOk"));
    EXPECT_NEAR(ok.Center().x, dialog.Center().x, 1);

    s.Main()->ShowDialog(
        "Quit Game", "Do you want to quit the game?", [] {}, "Yes");
    s.kit.Frame();
    EXPECT_TRUE(s.Active(std::string(Dialog) + "/Buttons/BtnCancel"));
    EXPECT_EQ(TextOf(s, std::string(Dialog) + "/Buttons/BtnCancel/Text"), "Cancel");
}

TEST(BaseTools, OpeningTheInfoViewClosesAnOpenDialogWithoutRunningItsActions) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    int ran = 0;
    s.Main()->ShowDialog(
        "Header", "Message", [&] { ++ran; }, [&] { ++ran; }, "OK", "No");
    s.Main()->ShowInfoText("Log", "<b>Day 1</b>\nExplored the forest.");
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Dialog));
    EXPECT_TRUE(s.Active(Info));
    EXPECT_TRUE(s.Active(Blocker));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::InfoView);
    EXPECT_EQ(TextOf(s, std::string(Info) + "/TextHeader"), "Log");
}

TEST(BaseTools, TheInfoViewsContentIsAsTallAsItsTextAndStartsAtTheTop) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    std::string text;
    for (int line = 1; line <= 80; ++line)
        text += "Line " + std::to_string(line) + " of the offline report\n";
    s.Main()->ShowInfoText("Offline progress", text);
    s.kit.Frame();
    Ref<Text> content = s.kit.Get<Text>(std::string(Info) + "/Scroll/Viewport/Content");
    Ref<RectTransform> rect = content->GetNode()->Rect();
    EXPECT_TRUE(content->SupportRichText());
    EXPECT_NEAR(rect->Height(), content->PreferredHeight(), 1);
    Rect view = s.kit.engine.ScreenRect(*s.Find(std::string(Info) + "/Scroll/Viewport"));
    Rect shown = s.kit.engine.ScreenRect(*content->GetNode());
    EXPECT_NEAR(shown.y, view.y, 1) << "the first line stands at the top";
    EXPECT_GT(shown.height, view.height) << "eighty lines scroll";

    // Scrolled down and shown again with a short text: back at the top.
    s.kit.Get<ScrollView>(std::string(Info) + "/Scroll")->SetVerticalPosition(0);
    s.Main()->ShowInfoText("Log", "One line.");
    s.kit.Frame();
    EXPECT_NEAR(s.kit.engine.ScreenRect(*content->GetNode()).y, view.y, 1);
}

// The handle tells how much of the text the view shows, from the first opening on: a report longer
// than the view must not read as one with nothing below. Each opening measures its own text, not the one
// shown before it.
TEST(BaseTools, TheInfoViewsScrollHandleShowsTheShareOfTheTextInViewAtEveryOpening) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    auto lines = [](int count) {
        std::string text;
        for (int line = 1; line <= count; ++line)
            text += "Line " + std::to_string(line) + " of the offline report\n";
        return text;
    };
    const std::string scroll = std::string(Info) + "/Scroll";
    for (int count : {40, 80, 5, 60}) {
        SCOPED_TRACE(std::to_string(count) + " lines");
        s.Main()->ShowInfoText("Offline progress", lines(count));
        s.kit.Frame();
        Engine& engine = s.kit.engine;
        const float view = engine.ScreenRect(*s.Find(scroll + "/Viewport")).height;
        const float content = engine.ScreenRect(*s.Find(scroll + "/Viewport/Content")).height;
        const float track = engine.ScreenRect(*s.Find(scroll + "/Scrollbar")).height;
        const Rect handle = engine.ScreenRect(*s.Find(scroll + "/Scrollbar/Handle"));
        EXPECT_NEAR(handle.height, track * std::min(1.0f, view / content), 1);
        EXPECT_NEAR(handle.y, engine.ScreenRect(*s.Find(scroll + "/Scrollbar")).y, 1) << "at the top";
    }
}

TEST(BaseTools, TheInfoViewsBackButtonGetsOneListenerPerToolsHoweverOftenItShows) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    Ref<Button> back = s.kit.Get<Button>(std::string(Info) + "/BtnBack");
    const size_t before = back->onClick.ListenerCount();
    for (int showing = 0; showing < 5; ++showing)
        s.Main()->ShowInfoText("Log", "Entry " + std::to_string(showing));
    EXPECT_EQ(back->onClick.ListenerCount(), before + 1);

    // Other tools over the same overlay add their own, once, and one click closes the view for all.
    BaseTools other(s.Find("Canvas/_BaseTools"));
    other.ShowInfoView("Credits", "Thanks");
    other.ShowInfoView("Credits", "Thanks again");
    EXPECT_EQ(back->onClick.ListenerCount(), before + 2);
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Click(back->GetNode()));
    EXPECT_FALSE(s.Active(Info));
    EXPECT_EQ(other.CurrentTool(), BaseTools::Tools::None);
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::None);
}

TEST(BaseTools, EscapeClosesAnOpenPanelOnlyOffThePhone) {
    struct Case {
        Platform platform;
        bool dialog;  // a message dialog is open (else only a toast shows)
        bool closes;
    };
    const Case cases[] = {
        {Platform::Steam, true, true},
        {Platform::Kongregate, true, true},
        {Platform::Android, true, false},
        {Platform::Steam, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.platform) + (c.dialog ? " with a dialog" : " with a toast"));
        MainScene s;
        ASSERT_TRUE(s.loaded);
        UiBase::ScreenPlatform = c.platform;
        App::CurrentPlatform = c.platform;
        int ran = 0;
        if (c.dialog) {
            s.Main()->ShowDialog(
                "Header", "Message", [&] { ++ran; }, "OK");
        } else {
            s.Main()->ShowToast("A toast", nullptr, 3.5);
        }
        s.kit.Frame();
        s.kit.PressKey(Key::Escape);
        s.kit.Frame();
        EXPECT_EQ(s.Active(Dialog), c.dialog && !c.closes);
        EXPECT_EQ(s.Active("Canvas/_BaseTools/Toast"), !c.dialog) << "Escape leaves a toast alone";
        EXPECT_EQ(ran, 0) << "Escape runs neither action";
    }
}

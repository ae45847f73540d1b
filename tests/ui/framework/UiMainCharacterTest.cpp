// Character selection over the real main scene: a new player's first start, the part rows, the sex, the
// name, a new game's starting values and the pupil of a retirement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Kongregate.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/support/FakePortal.h"
#include "tests/support/ShownText.h"
#include "tests/ui/framework/OnlineScene.h"
#include "tests/ui/framework/SceneReader.h"
#include "ui/screens/world/AreaInfo.h"

using namespace scene_reader;

namespace {

const std::string Panel = "Canvas/AreaSelectChar";

// The main scene of a new player's first start in a window: no save, so character selection opens.
struct FirstStart {
    MainScene s{nullptr, [] { App::NewPlayerChoosesCook = true; }};

    std::string Count(const std::string& row) const { return TextAt(s, Panel + "/" + row + "/TextCount"); }
    ::testing::AssertionResult Press(const std::string& row, const std::string& button) {
        return Click(s, Panel + "/" + row + "/" + button);
    }
};

// The picture a layer of the panel's figure shows, e.g. "Female/12 clothesArm_0_".
std::string Picture(const MainScene& s, const std::string& figure, const std::string& layer) {
    Ref<TextureImage> image = s.kit.Get<TextureImage>(Panel + "/" + figure + "/" + layer);
    const std::string name = image ? image->TextureName() : std::string();
    const std::string base = "Images/Avatar/";
    return name.rfind(base, 0) == 0 ? name.substr(base.size()) : name;
}

bool Selected(const MainScene& s, const std::string& button) {
    Ref<Button> choice = s.kit.Get<Button>(Panel + "/" + button);
    Ref<Image> image = choice ? choice->GetImage() : Ref<Image>();
    return image && image->SpriteName() + image->MissingSprite() == "Images/Ui/main_tab_selected";
}

::testing::AssertionResult TypeName(MainScene& s, const std::string& name) {
    s.kit.Get<InputField>(Panel + "/InputName")->SetText("");
    return s.kit.Type(Panel + "/InputName", name);
}

}  // namespace

// A stored autosave that decodes to no cook: character selection opens, and the player learns at once,
// above it, that the save could not be read and where it was kept. Meanwhile nothing is saved, so the
// next start neither keeps it aside again nor tells it again.
TEST(CharacterSelection, ASaveThatHoldsNoCookIsToldAtOnceAboveTheSelectionAndNothingIsSaved) {
    const std::string damaged = Storage::CompressString("a-9001-b-9001-c");
    MainScene s{nullptr, [&] {
                    App::NewPlayerChoosesCook = true;
                    Preferences::SetString(Storage::AutoSave, damaged);
                }};
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Active(Panel));
    UiMain::ShowInfoDialog("Offline progress", "You were away.");
    s.kit.RunFor(0.2);
    ASSERT_TRUE(s.Active("Canvas/_BaseTools/InfoView"));
    EXPECT_EQ(TextAt(s, "Canvas/_BaseTools/InfoView/TextHeader"), "Save could not be read");
    EXPECT_TRUE(s.Active(Panel));
    // On top: its button takes the click, and the selection is there below it.
    ASSERT_TRUE(Click(s, "Canvas/_BaseTools/InfoView/BtnBack"));
    s.kit.RunFor(0.2);
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/InfoView")) << "the ordinary dialog waits for the selection";
    EXPECT_TRUE(s.Active(Panel));

    s.kit.RunFor(61, 0.25);
    EXPECT_FALSE(Storage::LoadSaveString(Storage::AutoSave).text.has_value())
        << "moved aside, not saved over";
    int kept = 0;
    for (const auto& [key, value] : s.game.store->Values()) {
        if (key.rfind(App::UnreadableSavePrefix, 0) == 0) {
            EXPECT_EQ(value, damaged);
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST(CharacterSelection, ANewPlayersFirstStartChoosesTheCookAndSavesNothingUntilTheGameStarts) {
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Active(Panel));
    std::shared_ptr<GameState> waiting = App::State;
    EXPECT_TRUE(waiting->Player->Name().empty());
    EXPECT_EQ(TextAt(s, Panel + "/TextHeader"), "Choose your cook");
    EXPECT_TRUE(Selected(s, "BtnMale"));
    EXPECT_FALSE(Selected(s, "BtnFemale"));
    EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy")) << "the tutorial waits for the cook";
    // A minute in the panel: no autosave of a game that has not started (the next start would take it
    // for a damaged save), and the panel holds back queued notices.
    UiMain::ShowInfoDialog("Offline progress", "You were away.");
    s.kit.RunFor(61, 0.25);
    EXPECT_FALSE(Storage::LoadSaveString(Storage::AutoSave).text.has_value());
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/InfoView"));

    ASSERT_TRUE(Click(s, Panel + "/BtnFemale"));
    ASSERT_TRUE(f.Press("Hair", "BtnNext"));
    ASSERT_TRUE(f.Press("Top", "BtnPrev"));
    ASSERT_TRUE(TypeName(s, "Ann"));
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    ASSERT_EQ(DialogHeader(s), "Start Game");
    EXPECT_EQ(DialogMessage(s), "Do you want to start the game as female with the name Ann?");
    EXPECT_EQ(TextAt(s, Dialog + "/Buttons/BtnOk/Text"), "OK");
    EXPECT_EQ(TextAt(s, Dialog + "/Buttons/BtnCancel/Text"), "Cancel");
    ASSERT_TRUE(DialogOk(s));

    std::shared_ptr<GameState> game = App::State;
    ASSERT_NE(game, waiting);
    EXPECT_EQ(game->Player->Name(), "Ann");
    EXPECT_EQ(game->Player->Sex, Gender::Female);
    EXPECT_EQ(game->Ava->Sex, Gender::Female);
    EXPECT_EQ(game->Ava->Hair, 1);
    EXPECT_EQ(game->Ava->Top, 10) << "the last of eleven tops";
    EXPECT_EQ(game->Player->Preparation, CDouble(98));
    ASSERT_EQ(game->PlayerTrainings.size(), 7u);
    for (const std::shared_ptr<Training>& training : game->PlayerTrainings)
        EXPECT_EQ(training->BaseLevel, CDouble(3)) << training->Name;
    EXPECT_EQ(game->Money, CDouble(100));
    EXPECT_EQ(game->CurrentTitle, "Newbie Cook");
    EXPECT_FALSE(s.Active(Panel));
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Train);
    EXPECT_TRUE(s.Active("Canvas/TrainingArea"));
    EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy")) << "the first tutorial page";
    EXPECT_TRUE(s.Active("Canvas/TutorialFairy")) << "the first goal";
    std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_TRUE(saved) << "saved at once";
    EXPECT_EQ(saved->Player->Name(), "Ann");
    s.kit.RunFor(0.2);
    EXPECT_EQ(TextAt(s, "Canvas/Hud/AreaAvatar/TextNameTitle"), "Ann, Newbie Cook");
    EXPECT_TRUE(s.Active("Canvas/Hud/AreaAvatar/Figure/AvatarFemale"));
}

namespace {

std::string ShownPlain(const MainScene& s, const std::string& path) {
    Ref<Text> text = s.kit.Get<Text>(path);
    return text ? ShownPlain(*text) : "(no text)";
}

}  // namespace

TEST(CharacterSelection, ANameOfMarkupShowsAsTypedInTheFieldTheQuestionAndTheHud) {
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    const std::string typed = "<size=300>Ann</size>";  // 20 characters: the field holds them
    ASSERT_TRUE(TypeName(s, typed));
    EXPECT_EQ(ShownPlain(s, Panel + "/InputName/Text"), typed);
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    EXPECT_EQ(ShownPlain(s, Dialog + "/TextMessage"),
              "Do you want to start the game as male with the name " + typed + "?");
    ASSERT_TRUE(DialogOk(s));
    EXPECT_EQ(App::State->Player->Name(), typed) << "the name is kept as typed";
    s.kit.RunFor(0.2);

    const std::string hud = "Canvas/Hud/AreaAvatar/TextNameTitle";
    EXPECT_EQ(ShownPlain(s, hud), typed + ", Newbie Cook");
    EXPECT_LT(s.kit.Get<Text>(hud)->PreferredHeight(), 40) << "a line of the HUD's own size";
}

TEST(CharacterSelection, TheQuitQuestionOverTheNameTakesItAndKeepsTheKeysFromIt) {
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_TRUE(TypeName(s, "Ann"));
    s.kit.Frame();
    s.kit.PressKey(Key::Escape);
    s.kit.Frame(0.1);
    ASSERT_EQ(DialogHeader(s), "Quit Game");
    EXPECT_FALSE(s.kit.engine.FocusedInput()) << "the dialog ended the edit";

    s.kit.engine.TypeText("xyz");
    s.kit.PressKey(Key::Backspace);
    s.kit.Frame();

    EXPECT_EQ(s.kit.Get<InputField>(Panel + "/InputName")->GetText(), "Ann");
}

TEST(CharacterSelection, EveryPartRowStepsRoundInBothDirections) {
    struct Case {
        const char* row;
        std::vector<const char*> presses;
        const char* shows;
    };
    const Case cases[] = {
        {"Hair", {}, "1 / 10"},
        {"Hair", {"BtnPrev"}, "10 / 10"},
        {"Hair", {"BtnPrev", "BtnNext"}, "1 / 10"},
        {"HairColor", {"BtnNext", "BtnNext"}, "3 / 10"},
        {"Face", {"BtnPrev", "BtnPrev"}, "9 / 10"},
        {"Top", {"BtnPrev"}, "11 / 11"},
        {"Bottom", {"BtnPrev", "BtnNext", "BtnNext"}, "2 / 11"},
        {"Shoes", {"BtnNext"}, "2 / 10"},
        {"Glasses", {"BtnPrev"}, "10 / 10"},
    };
    FirstStart f;
    ASSERT_TRUE(f.s.loaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " after " + std::to_string(c.presses.size()) + " presses");
        // Back to the first option from wherever the last case left the row.
        while (f.Count(c.row).rfind("1 / ", 0) != 0)
            ASSERT_TRUE(f.Press(c.row, "BtnNext"));
        for (const char* button : c.presses)
            ASSERT_TRUE(f.Press(c.row, button));
        EXPECT_EQ(f.Count(c.row), c.shows);
    }
    // Ten steps on come back to where they started.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(f.Press("Shoes", "BtnNext"));
    EXPECT_EQ(f.Count("Shoes"), "2 / 10");
}

TEST(CharacterSelection, SwitchingTheSexKeepsThePartsDrawsThatFigureAndRelabelsTheLastRow) {
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(f.Press("Hair", "BtnNext"));
    ASSERT_TRUE(f.Press("Hair", "BtnNext"));
    ASSERT_TRUE(f.Press("Glasses", "BtnNext"));
    EXPECT_EQ(TextAt(s, Panel + "/Glasses/TextLabel"), "Glasses");
    EXPECT_TRUE(s.Active(Panel + "/AvatarMale"));
    EXPECT_TRUE(s.Active(Panel + "/AvatarMale/acc")) << "glasses 2 are worn";

    struct Case {
        const char* button;
        const char* label;
        const char* shown;
        const char* hidden;
        const char* pictures;
    };
    const Case cases[] = {
        {"BtnFemale", "Socks", "AvatarFemale", "AvatarMale", "Female/"},
        {"BtnMale", "Glasses", "AvatarMale", "AvatarFemale", "Male/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Click(s, Panel + "/" + c.button));
        EXPECT_TRUE(Selected(s, c.button));
        EXPECT_EQ(TextAt(s, Panel + "/Glasses/TextLabel"), c.label);
        EXPECT_TRUE(s.Active(Panel + "/" + c.shown));
        EXPECT_FALSE(s.Active(Panel + "/" + c.hidden));
        for (const char* layer : {"hair", "head", "top", "shoes"})
            EXPECT_EQ(Picture(s, c.shown, layer).rfind(c.pictures, 0), 0u) << layer;
        EXPECT_EQ(f.Count("Hair"), "3 / 10");
        EXPECT_EQ(f.Count("Glasses"), "2 / 10");
    }
}

TEST(CharacterSelection, AnEmptyNameIsRefusedAndCancelLeavesThePanelAsItWas) {
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<GameState> waiting = App::State;
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    EXPECT_EQ(Toast(s), "Please input a name.");
    EXPECT_EQ(DialogHeader(s), "");
    EXPECT_TRUE(s.Active(Panel));

    // The separators of saved records never reach the name.
    ASSERT_TRUE(TypeName(s, "Bo;b&"));
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    EXPECT_EQ(DialogMessage(s), "Do you want to start the game as male with the name Bob?");
    ASSERT_TRUE(DialogCancel(s));
    EXPECT_TRUE(s.Active(Panel));
    EXPECT_EQ(App::State, waiting);
    EXPECT_EQ(TextAt(s, Panel + "/InputName/Text"), "Bob");
    EXPECT_FALSE(Storage::LoadSaveString(Storage::AutoSave).text.has_value());
}

TEST(CharacterSelection, ARetirementsPupilTakesTheNameAndTheSexChosenWhicheverItWasBefore) {
    struct Case {
        Gender before;
        const char* choose;
        Gender after;
        const char* sexText;
        const char* pictures;
    };
    const Case cases[] = {
        {Gender::Male, "BtnFemale", Gender::Female, "female", "Female/"},
        {Gender::Female, "BtnMale", Gender::Male, "male", "Male/"},
        {Gender::Female, "BtnFemale", Gender::Female, "female", "Female/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        std::shared_ptr<GameState> state = GameWithEveryTab();
        state->Player->Sex = c.before;
        MainScene s(state);
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        App::Retire();
        std::shared_ptr<GameState> pupil = App::State;
        const CDouble pupils = pupil->Statistic->Pupils;
        s.kit.Frame();
        ASSERT_TRUE(s.Active(Panel));
        EXPECT_EQ(TextAt(s, Panel + "/TextHeader"), "Your Pupil");
        EXPECT_EQ(TextAt(s, Panel + "/InputName/Text"), "Tester");
        EXPECT_TRUE(Selected(s, c.before == Gender::Female ? "BtnFemale" : "BtnMale"));

        ASSERT_TRUE(Click(s, Panel + "/" + c.choose));
        // Start-up part 2 of the new run draws the player's figure in the head-up band meanwhile.
        s.kit.RunFor(1.5);
        const std::string figure = c.after == Gender::Female ? "AvatarFemale" : "AvatarMale";
        for (const char* layer : {"hair", "head", "top", "shoes", "acc"})
            EXPECT_EQ(Picture(s, figure, layer).rfind(c.pictures, 0), 0u) << layer << " of the figure drawn";
        // Every drawing of the panel puts the player's name back.
        ASSERT_TRUE(TypeName(s, "Pip"));
        ASSERT_TRUE(Click(s, Panel + "/Face/BtnNext"));
        EXPECT_EQ(TextAt(s, Panel + "/InputName/Text"), "Tester");
        ASSERT_TRUE(TypeName(s, "Pip"));
        ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
        EXPECT_EQ(DialogMessage(s),
                  "Do you want to start the game as " + std::string(c.sexText) + " with the name Pip?");
        ASSERT_TRUE(DialogOk(s));

        EXPECT_EQ(App::State, pupil) << "the retirement made the run; the panel only names and dresses it";
        EXPECT_EQ(pupil->Player->Name(), "Pip");
        EXPECT_EQ(pupil->Player->Sex, c.after);
        EXPECT_EQ(pupil->Ava->Sex, c.after);
        EXPECT_EQ(pupil->Ava->Face, 1);
        EXPECT_EQ(pupil->Statistic->Pupils, pupils);
        EXPECT_EQ(pupil->Money, CDouble(0));
        EXPECT_FALSE(s.Active(Panel));
        EXPECT_EQ(UiMain::CurrentTab, Tabs::Train);
        EXPECT_EQ(Storage::LoadGameState(Storage::AutoSave)->Player->Name(), "Pip");
        EXPECT_TRUE(s.Active("Canvas/Hud/AreaAvatar/Figure/" + figure));
    }
}

TEST(CharacterSelection, ANameFromTheKeyboardOrAPasteKeepsToTwentyCharactersOfValidText) {
    const std::string fffd = "\xEF\xBF\xBD";
    auto times = [](const std::string& text, int count) {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += text;
        return all;
    };
    const std::string pizza = "\xF0\x9F\x8D\x95";  // four bytes
    struct Case {
        const char* what;
        std::string typed;
        std::string name;
    };
    const Case cases[] = {
        {"lone continuation bytes", "Ann" + std::string(400, '\x80'), "Ann" + times(fffd, 17)},
        {"a sequence cut short by a letter",
         "Jos\xC3"
         "e",
         "Jos" + fffd + "e"},
        {"a sequence cut short at the end", "Zo\xE2\x82", "Zo" + fffd},
        {"an overlong form",
         "A\xC0\xAF"
         "B",
         "A" + fffd + fffd + "B"},
        {"an encoded surrogate", "Kim\xED\xA0\x80", "Kim" + times(fffd, 3)},
        {"a four-byte character as the twentieth", std::string(19, 'a') + pizza + pizza,
         std::string(19, 'a') + pizza},
        {"a four-byte character beyond the twentieth", std::string(20, 'a') + pizza, std::string(20, 'a')},
        {"separators take no room", "A;n:n&a" + std::string(16, 'b') + ";;&x", "Anna" + std::string(16, 'b')},
        {"control characters are keys",
         "Li\tn\x7F"
         "a\xC2\x85",
         "Lina"},
    };
    FirstStart f;
    MainScene& s = f.s;
    ASSERT_TRUE(s.loaded);
    Ref<InputField> field = s.kit.Get<InputField>(Panel + "/InputName");
    ASSERT_EQ(field->CharacterLimit(), 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TypeName(s, c.typed));  // key by key
        EXPECT_EQ(field->GetText(), c.name);
        field->SetText("");
        field->Insert(0, c.typed);  // the window's paste: one edit
        EXPECT_EQ(field->GetText(), c.name);
    }

    // The name: what was typed is what the game and its save hold.
    ASSERT_TRUE(TypeName(s, "Ann" + std::string(40000, '\x80')));
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    ASSERT_TRUE(DialogOk(s));
    const std::string name = "Ann" + times(fffd, 17);
    EXPECT_EQ(App::State->Player->Name(), name);
    std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Player->Name(), name) << "a reload reads the name back as it was";
}

// The panel outlives a retirement: a reset in the same scene opens it again, for a new game.
TEST(CharacterSelection, AResetAfterARetirementOpensTheNewGamesHeading) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    App::Retire();
    s.kit.Frame();
    ASSERT_EQ(TextAt(s, Panel + "/TextHeader"), "Your Pupil");
    ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
    ASSERT_TRUE(DialogOk(s));
    ASSERT_FALSE(s.Active(Panel));

    ASSERT_TRUE(Click(s, "Canvas/AreaTabs/BtnInfo"));
    ASSERT_TRUE(Click(s, "Canvas/InfoArea/BtnResetGame"));
    ASSERT_EQ(DialogHeader(s), "Reset Game");
    ASSERT_TRUE(DialogOk(s));
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Panel));
    EXPECT_EQ(TextAt(s, Panel + "/TextHeader"), "Choose your cook");
}

// A save taken while the selection is open (the player's online load, a code's save, a save file the
// page hands over) is the player's game from then on: the selection and its "Start Game" question close,
// and no start replaces the game that was loaded.
TEST(CharacterSelection, ASaveLoadedWhileItIsOpenClosesItAndItsStartReplacesNothing) {
    enum class Road { OnlineLoad, TransferCode, PageFile };
    // A player of the web portal who has seen the first tutorial page.
    auto portalUser = [](GameState& g) {
        g.SetKongUser(7, "Ann");
        g.Tutorial->InitialShown = true;
    };
    for (Road road : {Road::OnlineLoad, Road::TransferCode, Road::PageFile}) {
        SCOPED_TRACE("road " + std::to_string(static_cast<int>(road)));
        SaveServer server;
        ScopedPortal page;
        std::shared_ptr<GameState> local = NamedGame("Local");
        portalUser(*local);
        OnlineScene online(server, local, OnlineScene::Options::On(Platform::Kongregate, {}));
        MainScene& s = online.scene;
        Ref<AreaInfo> info = online.OpenTab<AreaInfo>(Tabs::Info, "InfoArea");
        ASSERT_TRUE(info);
        server.SetMode(SaveServer::Mode::Garbage);
        const std::string loaded = SaveOf("Loaded", portalUser);
        server.SetGarbageText(road == Road::PageFile ? loaded : "30;" + loaded);

        // The selection as a reset opens it, with the start asked.
        s.Main()->ShowSelectCharacter(Gender::Male, nullptr, false);
        s.kit.Frame();
        ASSERT_TRUE(TypeName(s, "Mira"));
        ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
        ASSERT_EQ(DialogHeader(s), "Start Game");

        switch (road) {
            case Road::OnlineLoad:
                UiBase::TimeSinceLastOnlineRequest = 30;
                s.Main()->ServerAction(ServerActions::LoadOnline);
                break;
            case Road::TransferCode:
                info->StartRoutine(info->CheckConvertCodeGetOnlineSave(1550000001));
                ASSERT_TRUE(online.RunUntil([&s] { return DialogHeader(s) == "Replace Save"; }));
                ASSERT_TRUE(DialogOk(s));
                break;
            case Road::PageFile:
                ASSERT_TRUE(page.portal->Call("InfoArea", "FileSelected", server.BaseUrl() + "save.txt"));
                break;
        }
        ASSERT_TRUE(online.RunUntil([] { return App::State->Player->Name() == "Loaded"; }));
        s.kit.Frame();
        EXPECT_FALSE(s.Active(Panel));
        EXPECT_FALSE(s.Active(Dialog)) << DialogHeader(s);
        // Had the question stayed, its OK is what would have replaced the loaded game.
        if (s.Active(Dialog)) {
            EXPECT_TRUE(DialogOk(s));
        }
        if (s.Active(Panel)) {
            EXPECT_TRUE(Click(s, Panel + "/BtnStart"));
            EXPECT_TRUE(DialogOk(s));
        }
        s.kit.Frame();
        EXPECT_EQ(App::State->Player->Name(), "Loaded");
        App::SaveGameState();
        std::shared_ptr<GameState> stored = OnlineScene::LocalSave();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Player->Name(), "Loaded");
    }
}

// A new player of the web portal who signs in on the page while choosing a cook: the sign-in runs
// start-up part 1 again for a player without a name, which makes a new state without a cook. That is no
// game loaded: the selection, and its "Start Game" question when it is open, stay, and the start starts
// the game, with the portal's user in it.
TEST(CharacterSelection, ASignInOnThePortalWhileTheCookIsChosenLeavesTheSelectionToStartTheGame) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "the start asked" : "the selection open");
        ScopedPortal page;
        MainScene s{nullptr, [] {
                        App::NewPlayerChoosesCook = true;
                        UiBase::ScreenPlatform = Platform::Kongregate;
                    }};
        ASSERT_TRUE(s.loaded);
        NodeRef bridge = Node::Create("KongregateBridge");
        bridge->Add<Kongregate>();
        s.kit.Frame();
        ASSERT_TRUE(page.portal->Call("KongregateBridge", "OnKongregateAPILoaded", "0||"));  // a guest
        s.kit.RunFor(1.5);
        ASSERT_TRUE(s.Active(Panel));
        ASSERT_TRUE(TypeName(s, "Mira"));
        if (asked) {
            ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
            ASSERT_EQ(DialogHeader(s), "Start Game");
        }

        const std::shared_ptr<GameState> choosing = App::State;
        ASSERT_TRUE(page.portal->Call("KongregateBridge", "OnLogin", "12345|Alice|token-1"));
        ASSERT_NE(App::State, choosing) << "the sign-in ran start-up part 1 again";
        ASSERT_TRUE(App::State->Player->Name().empty());
        s.kit.RunFor(1.5);  // and its part 2
        EXPECT_TRUE(s.Active(Panel));
        EXPECT_EQ(DialogHeader(s), asked ? "Start Game" : "");
        EXPECT_EQ(TextAt(s, Panel + "/InputName/Text"), "Mira");
        EXPECT_FALSE(Storage::LoadSaveString(Storage::AutoSave).text.has_value());

        if (!asked) {
            ASSERT_TRUE(Click(s, Panel + "/BtnStart"));
        }
        ASSERT_TRUE(DialogOk(s));
        EXPECT_FALSE(s.Active(Panel));
        const std::shared_ptr<GameState> game = App::State;
        EXPECT_EQ(game->Player->Name(), "Mira");
        EXPECT_EQ(game->PlayerTrainings.size(), 7u);
        EXPECT_EQ(game->KongUserId, 12345);
        EXPECT_EQ(game->KongUserName, "Alice");
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved) << "saved at once";
        EXPECT_EQ(saved->Player->Name(), "Mira");
        s.kit.RunFor(1.5);
        EXPECT_EQ(App::State, game);
        EXPECT_FALSE(s.Active(Panel));
    }
}

namespace {

// The phone player's online game, "Online", played for `timePlayedMs`.
void PutPhoneGame(SaveServer& server, double timePlayedMs) {
    server.PutSave(SaveServer::Identity::Android, "g-phone-1",
                   SaveOf("Online",
                          [timePlayedMs](GameState& g) {
                              g.Statistic->TimePlayed = timePlayedMs;
                              g.Tutorial->InitialShown = true;
                          }),
                   1700000000);
}

}  // namespace

// A new player on the phone whose game comes by the online load once the cook is being chosen (a
// sign-in that completes late asks for it then): the selection closes, and the Train tab shows the
// loaded game's trainings, not the rows of the game without a cook that it was built from.
TEST(CharacterSelection, ALateOnlineLoadClosesANewPlayersSelectionOnTheLoadedGamesTrainings) {
    SaveServer server;
    OnlineScene::Options options;
    options.signIn = true;
    options.newPlayer = true;
    OnlineScene online(server, nullptr, options);
    MainScene& s = online.scene;
    ASSERT_TRUE(online.Settle());
    s.kit.RunFor(1.5);
    ASSERT_TRUE(s.Active(Panel)) << "the server held no game of the player's yet";
    ASSERT_TRUE(s.Active("Canvas/TrainingArea"));

    PutPhoneGame(server, 5400000);
    s.Main()->ServerAction(ServerActions::InitialLoadOnline);
    ASSERT_TRUE(online.RunUntil([] { return App::State->Player->Name() == "Online"; }));
    s.kit.RunFor(0.2);
    EXPECT_FALSE(s.Active(Panel));
    EXPECT_TRUE(s.Active("Canvas/TrainingArea"));
    NodeRef rows = s.Find("Canvas/TrainingArea/AreaTrainings/Scroll/Viewport/SvElements");
    ASSERT_TRUE(rows);
    EXPECT_FALSE(App::State->PlayerTrainings.empty());
    EXPECT_EQ(rows->Children().size(), App::State->PlayerTrainings.size());
}

// The new player's state counts play time while the cook is being chosen; it is no game, so the
// start-up's online load takes the player's online game however little it was played.
TEST(CharacterSelection, AStartUpOnlineLoadTakesTheOnlineGameHoweverShortWhileTheCookIsBeingChosen) {
    SaveServer server;
    OnlineScene::Options options;
    options.signIn = true;
    options.newPlayer = true;
    OnlineScene online(server, nullptr, options);
    MainScene& s = online.scene;
    ASSERT_TRUE(online.Settle());
    ASSERT_TRUE(s.Active(Panel));
    App::State->Statistic->TimePlayed = 7200000;

    PutPhoneGame(server, 60000);
    s.Main()->ServerAction(ServerActions::InitialLoadOnline);
    ASSERT_TRUE(online.RunUntil([&s] {
        return App::State->Player->Name() == "Online" ||
               s.log.Contains("Online save is older, so use local save.");
    }));
    EXPECT_EQ(App::State->Player->Name(), "Online");
    s.kit.RunFor(0.2);
    EXPECT_FALSE(s.Active(Panel));
}

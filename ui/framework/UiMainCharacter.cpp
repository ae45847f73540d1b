// Character selection: the sex, the seven parts of the look and the name of the player's cook, for a new
// game or for the pupil a retirement has just made.
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/PartType.h"
#include "model/progression/Training.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"

namespace {

// The part rows of the panel, in the order they are bound.
struct PartRow {
    const char* row;
    PartType type;
};
const PartRow kPartRows[] = {
    {"Hair", PartType::Hair},
    {"HairColor", PartType::HairColor},
    {"Face", PartType::Face},
    {"Top", PartType::Top},
    {"Bottom", PartType::Bottom},
    {"Shoes", PartType::Shoes},
    {"Glasses", PartType::SocksGlasses},
};

// The option of `type` that `avatar` wears and the number of options; {0, 0} for an unknown part.
std::pair<int32_t, CDouble> PartOf(const Avatar& avatar, PartType type) {
    switch (type) {
        case PartType::Hair:
            return {avatar.Hair, avatar.MaxHair};
        case PartType::HairColor:
            return {avatar.HairColor, avatar.MaxHairColor};
        case PartType::Top:
            return {avatar.Top, avatar.MaxTop};
        case PartType::Bottom:
            return {avatar.Bottom, avatar.MaxBottom};
        case PartType::Shoes:
            return {avatar.Shoes, avatar.MaxShoes};
        case PartType::SocksGlasses:
            return {avatar.SocksGlasses, avatar.MaxSocksGlasses};
        case PartType::Face:
            return {avatar.Face, avatar.MaxFace};
    }
    return {0, 0};
}

// The heading of a new game's selection; the scene's own text.
constexpr const char* NewGameHeading = "Choose your cook";

const char* SexName(Gender gender) {
    return gender == Gender::Female ? "female" : "male";
}

}  // namespace

void UiMain::ShowSelectCharacter(Gender gender, std::shared_ptr<Avatar> avatar, bool isRetire) {
    NodeRef panel = UiHelper::GetChildObject(Canvas, "AreaSelectChar");
    if (!panel) return;
    // Taken when the panel opens, not at its redraws (sex, parts), which a save loaded meanwhile may
    // follow.
    if (!selectionOpen_ || !panel->ActiveSelf()) {
        selectionPanel_ = panel;
        selectionGame_ = App::State;
        selectionOpen_ = true;
        startAsked_ = false;
    }
    panel->SetActive(true);
    if (!avatar) avatar = std::make_shared<Avatar>();
    // At every showing, not only for a new avatar: the pictures of the figure drawn below follow the
    // avatar's sex, and the acceptance gives the player the avatar's sex.
    avatar->Sex = gender;
    const bool female = gender == Gender::Female;

    RecipeWidgets::SetText(UiHelper::GetChildObject(panel, "Glasses"), "TextLabel",
                           female ? "Socks" : "Glasses");
    NodeRef male = UiHelper::GetChildObject(panel, "AvatarMale");
    NodeRef femaleFigure = UiHelper::GetChildObject(panel, "AvatarFemale");
    if (male) male->SetActive(!female);
    if (femaleFigure) femaleFigure->SetActive(female);
    SetAvatar(Canvas, female ? femaleFigure : male, avatar);

    Ref<InputField> input = UiHelper::GetInputField(panel, "InputName");
    if (isRetire) {
        std::shared_ptr<GameState> state = App::State;
        if (input && state && state->Player) input->SetText(state->Player->Name());
    }
    // Set in both modes: the panel outlives a retirement, and a reset after one opens it again.
    RecipeWidgets::SetText(panel, "TextHeader", isRetire ? "Your Pupil" : NewGameHeading);

    Ref<UiMain> self(this);
    Ref<Button> btnFemale = UiHelper::GetButton(panel, "BtnFemale", [self, avatar, isRetire] {
        if (self) self->ShowSelectCharacter(Gender::Female, avatar, isRetire);
    });
    Ref<Button> btnMale = UiHelper::GetButton(panel, "BtnMale", [self, avatar, isRetire] {
        if (self) self->ShowSelectCharacter(Gender::Male, avatar, isRetire);
    });
    RecipeWidgets::SetTabLook(btnFemale, female);
    RecipeWidgets::SetTabLook(btnMale, !female);

    for (const PartRow& part : kPartRows)
        SetAvatarPart(UiHelper::GetChildObject(panel, part.row), avatar, part.type, isRetire);

    UiHelper::GetButton(panel, "BtnStart", [self, gender, avatar, isRetire, input] {
        if (!self) return;
        UiMain& screen = *self;
        const std::string name = input ? input->GetText() : std::string();
        if (name.empty()) {
            screen.ShowToast("Please input a name.", nullptr, 3.5);
            return;
        }
        screen.startAsked_ = true;
        screen.ShowDialog(
            "Start Game",
            "Do you want to start the game as " + std::string(SexName(gender)) + " with the name " +
                RichText::Escape(name) + "?",
            [self, gender, avatar, isRetire, name] {
                if (!self) return;
                self->startAsked_ = false;
                // A save loaded since the question opened is the running game now: it stays.
                self->CloseSelectionOfAReplacedGame();
                if (!self->selectionOpen_) return;
                self->selectionOpen_ = false;
                if (isRetire) {
                    std::shared_ptr<GameState> state = App::State;
                    state->Ava = avatar;
                    state->Player->SetName(name);
                    state->Player->Sex = avatar->Sex;
                } else {
                    auto state = std::make_shared<GameState>();
                    App::Init(state, 0);
                    state->NewGame(gender, name, avatar);
                    state->Player->Preparation = 98;
                    App::ConnectToKongregate();
                    for (const std::shared_ptr<Training>& training : state->PlayerTrainings)
                        training->BaseLevel = 3;
                }
                UiMain& main = *self;
                main.CheckTutorial();
                main.SetActive("AreaSelectChar", false);
                App::SaveGameState();
                main.SetAvatar({}, {}, nullptr);
                main.ShowTab(Tabs::Train);
                main.Init();
            },
            [self] {
                if (self) self->startAsked_ = false;
            },
            "OK", "Cancel");
    });
}

void UiMain::CloseSelectionOfAReplacedGame() {
    if (!selectionOpen_) return;
    std::shared_ptr<GameState> running = App::State;
    if (selectionGame_.lock() == running) return;
    if (!running || !running->Player || running->Player->Name().empty()) {
        // A new state without a cook is no game (start-up part 1 run again, as a sign-in on the web
        // portal does for a player without a name): the player goes on choosing, and the start starts
        // the game in its place.
        selectionGame_ = running;
        return;
    }
    selectionOpen_ = false;
    if (selectionPanel_) selectionPanel_->SetActive(false);
    if (startAsked_ && Tools && Tools->CurrentTool() == BaseTools::Tools::Dialog) Tools->Hide();
    startAsked_ = false;
    Log::Debug("Another game was loaded while the character selection was open; the selection closes");
    // The loaded game starts as a chosen one does, on the Train tab built from it: the tab built under
    // the selection showed the game that was replaced (for a new player, one without trainings).
    ShowTab(Tabs::Train);
}

void UiMain::SetAvatarPart(NodeRef row, std::shared_ptr<Avatar> avatar, PartType type, bool isRetire) {
    if (!row || !avatar) return;
    const auto [index, count] = PartOf(*avatar, type);
    RecipeWidgets::SetText(row, "TextCount", std::to_string(int64_t{index} + 1) + " / " + count.GuiText());
    Ref<UiMain> self(this);
    UiHelper::GetButton(row, "BtnPrev", [self, avatar, type, isRetire] {
        if (!self) return;
        if (avatar->Prev(type)) avatar->SetMax(type);
        self->ShowSelectCharacter(avatar->Sex, avatar, isRetire);
    });
    UiHelper::GetButton(row, "BtnNext", [self, avatar, type, isRetire] {
        if (!self) return;
        if (avatar->Next(type)) avatar->SetMin(type);
        self->ShowSelectCharacter(avatar->Sex, avatar, isRetire);
    });
}

std::vector<::Lookup> UiMain::CharacterLookups() {
    const std::string panel = "Canvas/AreaSelectChar";
    std::vector<::Lookup> lookups = {
        {"Canvas", "AreaSelectChar", "", ""},
        {panel, "TextHeader", "Text", ""},
        {panel, "InputName", "InputField", ""},
        {panel, "BtnFemale", "Button", ""},
        {panel, "BtnMale", "Button", ""},
        {panel, "BtnStart", "Button", ""},
        {panel, "AvatarMale", "", ""},
        {panel, "AvatarFemale", "", ""},
        {panel + "/Glasses", "TextLabel", "Text", ""},
    };
    for (const char* button : {"BtnFemale", "BtnMale"})
        lookups.push_back({panel + "/" + button, "Text", "Text", ""});
    for (const PartRow& part : kPartRows) {
        lookups.push_back({panel, part.row, "", ""});
        for (const char* widget : {"BtnPrev", "BtnNext"})
            lookups.push_back({panel + "/" + part.row, widget, "Button", ""});
        lookups.push_back({panel + "/" + part.row, "TextCount", "Text", ""});
    }
    for (const char* figure : {"AvatarMale", "AvatarFemale"}) {
        std::vector<std::string> layers = {"hair", "head", "acc", "bottom", "shoes", "top", "top_arm"};
        if (std::string(figure) == "AvatarFemale") layers.insert(layers.end(), {"bottom2", "top2"});
        for (const std::string& layer : layers)
            lookups.push_back({panel + "/" + figure, layer, "TextureImage", ""});
    }
    return lookups;
}

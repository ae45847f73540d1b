// The magic screen's fairy page: one unlocked fairy with its values, skills and bars, and every action on
// it: the neighbours, renaming, feeding a chosen dish, the mascot place, evolving with the skill choice,
// changing the second skill and a magic token for more growth.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/restaurant/MascotPlaces.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// What a skill change costs, in cooking medals.
const CDouble SkillChangeMedals = 100;

// The room the food store needs for a feeding: 3 hours, a satiation of 87.5 % or less.
const CDouble FeedingRoomMs = CDouble(3 * Conv::OneHourMs);

// The skills a choice offers: every skill but None, Defender, Medals and those of `held`.
std::vector<FairySkill> OfferedSkills(const std::vector<FairySkill>& held) {
    // The result follows the order of AllFairySkill, so the rows of a choice keep the same order
    // for each fairy.
    std::vector<FairySkill> offered;
    for (FairySkill skill : AllFairySkill) {
        if (skill == FairySkill::None || skill == FairySkill::Defender || skill == FairySkill::Medals)
            continue;
        // A None or a repeated skill in `held` does no harm: None is already skipped above, and a
        // repeat only sets the flag again.
        bool isHeld = false;
        for (FairySkill mine : held)
            isHeld = isHeld || mine == skill;
        if (!isHeld) offered.push_back(skill);
    }
    return offered;
}

// The second and third skill lines of the page: "Locked", or "NAME boost 1.23%".
std::string LaterSkillLine(const Fairy& fairy, FairySkill skill) {
    // None marks a skill slot that evolution has not filled yet; it is caught here so no boost is
    // asked for it.
    if (skill == FairySkill::None) return "Locked";
    return ToString(skill) + " boost " + fairy.SkillBoost(skill).ToGuiText(false) + "%";
}

// Used both when the page is built and at each refresh, so the wording stays the same while the
// numbers move.
std::string ExperienceTooltip(const Fairy& fairy) {
    return "You will receive 1 experience for each magic growth after a full meditation bar.\n" +
           fairy.Experience.GuiText() + " / " + fairy.ExpToNextLevel().GuiText() + ".";
}

// Either part may be missing when the scene lacks the node; the other one is still updated.
void ShowBar(const FairyUiElement& bar, float value, const std::string& text) {
    if (bar.SliderProgress) bar.SliderProgress->SetValue(value);
    if (bar.TextProgress) bar.TextProgress->SetText(text);
}

// A bar of the page: its slider, the slider's percent text and its tooltip.
FairyUiElement Bar(const NodeRef& page, const std::string& name, const std::shared_ptr<Fairy>& fairy) {
    // If the node is not found, the record keeps empty references, which ShowBar and RefreshFairy
    // test before they write.
    FairyUiElement bar;
    bar.Fairy = fairy;
    if (NodeRef node = UiHelper::GetChildObject(page, name)) {
        bar.SliderProgress = node->Get<Slider>();
        bar.TextProgress = UiHelper::GetText(node, "TextProgress");
        bar.MouseOver = node->Get<MouseOver>();
    }
    return bar;
}

}  // namespace

// Builds the whole page anew and is called again after each action on it. The button callbacks
// capture this fairy, so moving to a neighbour has to go through here to point them at the new
// one.
void AreaMagic::ShowFairy(NodeRef areaFairy, std::shared_ptr<Fairy> fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !areaFairy || !fairy) return;
    // A name typed for one fairy must not become the next one's on Finish.
    NodeRef nameNode = UiHelper::GetChildObject(areaFairy, "NameInput");
    // Must run before SelectedFairy is set, or the comparison would find no difference. A rebuild
    // for the same fairy leaves an open field open, which Rename needs.
    if (nameNode && fairy != SelectedFairy) nameNode->SetActive(false);
    // From here on the timed refresh in StepScreen reads this fairy.
    SelectedFairy = fairy;

    Ref<AreaMagic> self(this);
    // ShowArea rebuilds the list instead of merely showing it, so a new name or mascot state made
    // on the page reaches the rows.
    UiHelper::GetButton(areaFairy, "BtnBack", [self, areaFairy] {
        if (!self) return;
        if (areaFairy) areaFairy->SetActive(false);
        self->ShowArea();
    });
    UiHelper::GetInputField(areaFairy, "NameInput");

    // Only unlocked fairies can be stepped through, in the order of the game state. The list page
    // keeps that order among its unlocked rows, so both agree.
    std::vector<std::shared_ptr<Fairy>> unlocked;
    for (const std::shared_ptr<Fairy>& each : state->Fairies) {
        if (each->IsUnlocked) unlocked.push_back(each);
    }
    // One past the end stands for "not found", and the test below turns the neighbour buttons off
    // in that case.
    size_t at = unlocked.size();
    for (size_t i = 0; i < unlocked.size(); ++i) {
        if (unlocked[i] == fairy) at = i;
    }
    const bool neighbours = unlocked.size() >= 2 && at < unlocked.size();
    // Going back is written as size - 1 steps forward, which keeps the unsigned index from
    // dropping below zero. With 4 fairies at index 0, previous gives (0 + 3) % 4 = 3 and wraps to
    // the last; from index 3, next gives (3 + 1) % 4 = 0.
    for (const auto& [name, step] : {std::pair<const char*, size_t>{"BtnPrev", unlocked.size() - 1},
                                     std::pair<const char*, size_t>{"BtnNext", 1}}) {
        // The test on `neighbours` also guards the remainder: with an empty list it would divide
        // by zero.
        std::shared_ptr<Fairy> other = neighbours ? unlocked[(at + step) % unlocked.size()] : nullptr;
        if (Ref<Button> button = UiHelper::GetButton(areaFairy, name, [self, areaFairy, other] {
                if (self && other) self->ShowFairy(areaFairy, other);
            })) {
            button->GetNode()->SetActive(neighbours);
        }
    }

    Kit::SetText(areaFairy, "Name", RichText::Escape(fairy->Name));
    // This text and the others stored in members are filled by RefreshFairy; only the references
    // are fetched here.
    Level = UiHelper::GetText(areaFairy, "LevelValue");
    Magic = UiHelper::GetText(areaFairy, "MagicValue");
    // Growth is written only here and not by RefreshFairy, so an action that changes it has to
    // call ShowFairy to make it visible, as Feed and UseToken do.
    Kit::SetText(areaFairy, "GrowthValue",
                 fairy->MagicGrowth.ToGuiText(false) + " / " + fairy->TotalMagicGrowth().ToGuiText(false));
    TextSkill1 = UiHelper::GetText(areaFairy, "Skill1Value");
    TextSkill2 = UiHelper::GetText(areaFairy, "Skill2Value");
    TextSkill3 = UiHelper::GetText(areaFairy, "Skill3Value");
    UiHelper::SetSprite(UiHelper::GetImage(areaFairy, "Image"), fairy->ImagePath());

    if (Ref<Button> rename = UiHelper::GetButton(areaFairy, "BtnRename", [self, areaFairy, fairy] {
            if (self) self->Rename(areaFairy, fairy);
        })) {
        // The label follows the visibility of the input field, which Rename switches before it
        // calls ShowFairy.
        Kit::SetText(rename->GetNode(), "Text", nameNode && nameNode->ActiveSelf() ? "Finish" : "Rename");
    }
    UiHelper::GetButton(areaFairy, "BtnFeed", [self, areaFairy, fairy] {
        if (self) self->Feed(areaFairy, fairy);
    });
    UiHelper::GetButton(areaFairy, "BtnMascot", [self, areaFairy, fairy] {
        if (self) self->Mascot(areaFairy, fairy);
    });
    UiHelper::GetButton(areaFairy, "BtnEvolve", [self, areaFairy, fairy] {
        if (self) self->Evolve(areaFairy, fairy);
    });
    if (Ref<Button> change = UiHelper::GetButton(areaFairy, "BtnChangeSkill", [self, areaFairy, fairy] {
            if (self) self->ShowDialogChangeSkill(areaFairy, fairy);
        })) {
        // A second skill must exist before it can be exchanged, so the button stays hidden while
        // the slot is None.
        change->GetNode()->SetActive(fairy->Skill2 != FairySkill::None);
    }
    if (Ref<Button> token = UiHelper::GetButton(areaFairy, "BtnToken", [self, areaFairy, fairy] {
            if (self) self->UseToken(areaFairy, fairy);
        })) {
        // Decided at build time; UseToken checks the tokens again when its question is answered.
        token->GetNode()->SetActive(state->Upgrades->MagicTokens > CDouble(0));
    }

    // An area number of 0 means that the fairy serves nowhere. If the number names no area, the
    // text stays empty as well.
    const std::shared_ptr<Area> mascotArea =
        fairy->MascotInArea != 0 ? MascotPlaces::NamedArea(*state, *fairy) : nullptr;
    Kit::SetText(areaFairy, "Mascot",
                 mascotArea ? "Mascot in\n" + RichText::Escape(mascotArea->Name) : std::string());

    // The bars are bound before RefreshFairy runs at the end, as it writes through these records.
    HungerSlider = Bar(areaFairy, "SliderHunger", fairy);
    ExperienceSlider = Bar(areaFairy, "SliderExperience", fairy);
    MeditationSlider = Bar(areaFairy, "SliderMeditation", fairy);

    // Captures locals by reference, which is fine only because it is called within this method; it
    // must not be handed to a button. It returns the tooltip so that the skill ones can be kept.
    auto tip = [&](const std::string& anchor, const std::string& header, const std::string& text, float x,
                   float y) {
        return SetMouseOver(UiHelper::GetChildObject(areaFairy, anchor), header, text, x, y);
    };
    tip("BtnChangeSkill", "Change Skill",
        "Here you can change the second skill for a cost of 100 cooking medals.", 40, -20);
    tip("SliderHunger", "Satiation",
        "Satiation decreases over time. It takes 24 hours to decrease from 100 to 0%\nYou can feed your "
        "fairy if "
        "the satiation is 87.5% or lower.\nWhen you feed your fairy, it will receive 1 base growth, 1 extra "
        "growth "
        "if you feed the right dish, 1 extra growth if it includes her wanted ingredient and extra growth "
        "depending "
        "on the quality of the dish.",
        40, 100);
    tip("SliderExperience", "Experience", ExperienceTooltip(*fairy), 40, 100);
    tip("SliderMeditation", "Meditation",
        "Your fairy will meditate for more magic and experience if she is not set as a mascot.", 40, 100);
    tip("Level", "Level",
        "A higher level increases the magic your fairy gains after meditating by 10%.\nThe level will reset "
        "after "
        "retiring.",
        40, -20);
    tip("Magic", "Magic", "Your magic. Your skills are more effective if you have more magic.", 40, -20);
    tip("Growth", "Growth",
        "The amount of magic you gain for each time the meditation bar fills (Base / Total).\nThe growth "
        "won't "
        "reset after retiring.",
        40, -20);
    // The three are kept because their texts change with the fairy's values. RefreshFairy rewrites
    // the text but not the header, so a newly chosen skill gets its name here through a rebuild.
    MoSkill1 = tip("Skill1", ToString(fairy->Skill1), fairy->SkillDescription(fairy->Skill1), 40, -20);
    MoSkill2 = tip("Skill2", ToString(fairy->Skill2), fairy->SkillDescription(fairy->Skill2), 40, -20);
    MoSkill3 = tip("Skill3", ToString(fairy->Skill3), fairy->SkillDescription(fairy->Skill3), 40, -20);
    tip("BtnFeed", "Feed",
        "Each time you feed your fairy, the satiation bar increases by 12.5%. You can't feed the fairy if "
        "the bar "
        "is higher than 87.5%.\nFeeding the pet will increase the magic growth depending on the food.\n" +
            RichText::Escape(fairy->Name) + " wants to eat a " + ToString(fairy->WantedDish) + " dish.",
        40, -20);
    tip("BtnMascot", "Mascot",
        "Set your creature as a mascot to any of your restaurant to boost its sell prices without decreasing "
        "the "
        "sell speed.\nA fairy which is set as a mascot can't meditate to increase its level and magic.",
        40, -20);
    tip("BtnEvolve", "Evolve",
        "Each creature can evolve four times. The image changes on the second and fourth time.\n" +
            fairy->EvolutionInfo() +
            "\nYou can also use Magic Tokens to increase the growth by 10%, with a minimum of 100 and "
            "maximum of "
            "1,000.",
        40, -20);
    // Fills the values at once, so the page does not show those of the former fairy until the next
    // timed refresh.
    RefreshFairy();
}

// Runs up to once per refresh interval, so it only writes into references that ShowFairy has
// stored and looks up no nodes.
void AreaMagic::RefreshFairy() {
    // No fairy is selected until the first visit.
    if (!SelectedFairy) return;
    const Fairy& fairy = *SelectedFairy;
    ShowBar(HungerSlider, fairy.ProgressHunger(), fairy.PercentTextHunger());
    ShowBar(ExperienceSlider, fairy.ProgressLevel(), fairy.PercentTextLevel());
    // The tooltip holds the current experience as numbers and would go stale if only the bar were
    // moved.
    if (ExperienceSlider.MouseOver) ExperienceSlider.MouseOver->ToolTipText = ExperienceTooltip(fairy);
    ShowBar(MeditationSlider, fairy.ProgressMeditation(), fairy.PercentTextMeditation());
    if (Level) Level->SetText(fairy.Level.GuiText());
    if (Magic) Magic->SetText(fairy.Magic.GuiText());
    // Holds pointers to the members, so one loop can pair each tooltip with the skill in its slot.
    const std::pair<Ref<MouseOver>*, FairySkill> tooltips[] = {
        {&MoSkill1, fairy.Skill1}, {&MoSkill2, fairy.Skill2}, {&MoSkill3, fairy.Skill3}};
    for (const auto& [tooltip, skill] : tooltips) {
        if (*tooltip) (*tooltip)->ToolTipText = fairy.SkillDescription(skill);
    }
    // The first slot uses the wording shared with the list row; the other two can be empty and
    // therefore use the line that knows "Locked".
    if (TextSkill1) TextSkill1->SetText(SkillLine(fairy, fairy.Skill1));
    if (TextSkill2) TextSkill2->SetText(LaterSkillLine(fairy, fairy.Skill2));
    if (TextSkill3) TextSkill3->SetText(LaterSkillLine(fairy, fairy.Skill3));
}

// One button serves both halves of a rename. The first click fills and opens the field, the second
// takes its text and closes it; whether the field is visible is the only memory of which half is
// due.
void AreaMagic::Rename(NodeRef areaFairy, const std::shared_ptr<Fairy>& fairy) {
    NodeRef node = UiHelper::GetChildObject(areaFairy, "NameInput");
    Ref<InputField> input = node ? node->Get<InputField>() : Ref<InputField>();
    if (!input) return;
    if (node->ActiveSelf()) {
        fairy->Name = input->GetText();
    } else {
        // Starts from the present name, so finishing without typing leaves it unchanged.
        input->SetText(fairy->Name);
    }
    // Switched after the branch above has read the old state and before ShowFairy, which picks
    // "Finish" or "Rename" from the new one.
    node->SetActive(!node->ActiveSelf());
    ShowFairy(areaFairy, fairy);
}

void AreaMagic::Feed(NodeRef areaFairy, const std::shared_ptr<Fairy>& fairy) {
    // The difference is the room left in the food store. With a store of 24 hours, 90% satiation
    // leaves 2.4 hours and is refused, while 87.5% leaves exactly 3 hours and is allowed.
    if (fairy->TotalHungerTime - fairy->FeedCoolDown < FeedingRoomMs) {
        UiMain::Toast(RichText::Escape(fairy->Name) + " is not hungry yet.");
        return;
    }
    // Theme and order are set before the recipe dialog opens, so that it starts with the wanted
    // dishes, sorted by quality.
    ShownTheme = fairy->WantedDish;
    ShownOrder = Orders::Quality;
    Ref<AreaMagic> self(this);
    ShowRecipes(
        nullptr, RichText::Escape(fairy->Name) + " wants to eat a " + ToString(fairy->WantedDish) + " dish.",
        RecipeDialogType::Fairy,
        [self, areaFairy, fairy](std::shared_ptr<Recipe> recipe) {
            // The choice arrives later, so the screen, the recipe and the game state are all
            // tested again.
            if (!self || !recipe || !App::State) return;
            fairy->Feed(*App::State, *recipe, true);
            // Feeding changes the growth and may change other values that only a rebuild shows.
            self->ShowFairy(areaFairy, fairy);
            UiMain::NextAction = Actions::Init;
        },
        true);
}

// A toggle on the area number: 0 opens the choice of a place, anything else leads to the removal.
void AreaMagic::Mascot(NodeRef areaFairy, const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    if (fairy->MascotInArea == 0) {
        ShowSetMascotDialog(areaFairy, fairy);
        return;
    }
    Ref<AreaMagic> self(this);
    // Shared by the question below and by the path without one, so both end with the same rebuild
    // of the page.
    auto remove = [self, areaFairy, fairy] {
        if (!self || !App::State) return;
        MascotPlaces::Remove(*App::State, fairy);
        self->ShowFairy(areaFairy, fairy);
    };
    // The restaurant that holds the fairy, else the area its number names (the page said it serves
    // there); with neither there is nothing to ask about.
    std::shared_ptr<Area> area = MascotPlaces::HoldingArea(*state, fairy);
    if (!area) area = MascotPlaces::NamedArea(*state, *fairy);
    if (!area) {
        // The area number is set but leads nowhere, so the removal runs straight away without a
        // question that would need a name.
        remove();
        return;
    }
    ShowDialog("Remove",
               "Do you want to remove your fairy as a mascot from " + RichText::Escape(area->Name) + "?",
               remove, "OK");
}

// Rewrites a dialog that the recipe list uses too, so title and rows are set anew on each opening
// and nothing may be assumed about what they held before.
void AreaMagic::ShowSetMascotDialog(NodeRef areaFairy, std::shared_ptr<Fairy> fairy) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectOrder");
    if (!state || !dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    Kit::SetText(dialog, "Title", "Select Area");
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaOrderTypes");
    // Takes away the rows of the previous use, which may have been sort orders and not areas.
    DestroyChildElements(rows);
    Ref<AreaMagic> self(this);
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        // Areas the player does not own get no row, so they cannot be chosen as a place.
        if (!area->IsPlayerProperty) continue;
        NodeRef row = Kit::AddRow("TextButtonLine", rows);
        if (!row) continue;
        Kit::SetText(row, "Text", RichText::Escape(area->Name));
        // The place is set before the page is rebuilt, since ShowFairy reads the area to show
        // below the fairy.
        UiHelper::GetButton(row, "BtnSelect", [self, dialog, areaFairy, area, fairy] {
            if (!self || !App::State) return;
            MascotPlaces::Place(*App::State, area, fairy);
            if (dialog) dialog->SetActive(false);
            self->ShowFairy(areaFairy, fairy);
        });
    }
}

// Tests growth before medals, so a fairy short of both is told about the growth first. An empty
// result is the sign for "can evolve" that Evolve and EvolveOrRefuse go by.
std::string AreaMagic::EvolveRefusal(Fairy& fairy) {
    const CDouble growth = fairy.GetEvoMinGrowth();
    // The model's own tests: at least the growth and the medals, two decimals deciding equality.
    if (!(fairy.MagicGrowth >= growth))
        return "Your fairy needs to have at least " + growth.GuiText() + " Magic Growth!";
    const CDouble medals = fairy.GetEvoMedalCost();
    // Without a game state there are no medals to compare, and only the growth decides.
    if (App::State && !(App::State->Upgrades->CookingMedals >= medals))
        return "You need to have at least " + medals.ToString() + " cooking medals!";
    return "";
}

bool AreaMagic::EvolveOrRefuse(const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return false;
    // The tier is remembered because success is judged by comparing it afterwards, not by an
    // answer from the model.
    const CDouble before = fairy->Evolution;
    // The growth and the medals were enough when the question opened; the model checks them again.
    const std::string refusal = EvolveRefusal(*fairy);
    fairy->Evolve(*state);
    if (fairy->Evolution > before) return true;
    // The tier can stay the same without a refusal text; then nothing is shown, and the caller
    // learns of it from the false result alone.
    if (!refusal.empty()) ShowToast(refusal, nullptr, Kit::ToastSeconds);
    return false;
}

// Chooses between two ways: a tier that brings a skill opens the dialog with the choice, any other
// asks a plain question. Nothing is paid before the player confirms.
void AreaMagic::Evolve(NodeRef areaFairy, const std::shared_ptr<Fairy>& fairy) {
    // Refuses up front, so the player does not pick a skill only to learn that growth or medals
    // are short.
    if (const std::string refusal = EvolveRefusal(*fairy); !refusal.empty()) {
        ShowToast(refusal, nullptr, Kit::ToastSeconds);
        return;
    }
    if (fairy->CanGetEvolutionSkill()) {
        ShowDialogEvolve(areaFairy, fairy);
        return;
    }
    Ref<AreaMagic> self(this);
    ShowDialog(
        "Evolve " + RichText::Escape(fairy->Name),
        "Do you want to evolve " + RichText::Escape(fairy->Name) + "?\n\n" + fairy->EvolutionInfo(),
        [self, areaFairy, fairy] {
            if (!self) return;
            const bool evolved = self->EvolveOrRefuse(fairy);
            // Rebuilt whether or not the tier rose. The success message depends on the result,
            // because EvolveOrRefuse has already explained a refusal.
            self->ShowFairy(areaFairy, fairy);
            if (evolved)
                self->ShowToast(RichText::Escape(fairy->Name) + " can now meditate faster!", nullptr,
                                Kit::ToastSeconds);
        },
        "OK");
}

// Used by both skill dialogs, which differ in the skills offered and in what `choose` does.
// `fairy` is read only while the rows are built, so a plain reference is enough.
void AreaMagic::ListSkills(NodeRef dialog, const Fairy& fairy, const std::vector<FairySkill>& skills,
                           const std::function<void(FairySkill)>& choose, float x, float y) {
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaElements");
    DestroyChildElements(rows);
    for (FairySkill skill : skills) {
        NodeRef row = Kit::AddRow("RecipeLine", rows);
        if (!row) continue;
        Kit::SetText(row, "Name", ToString(skill));
        // The row is the one made for recipes; a skill has no picture to put there.
        Kit::SetActive(row, "Image", false);
        SetMouseOver(row, ToString(skill), fairy.SkillDescription(skill), x, y);
        // Each button keeps its own copy of `choose`. A reference would dangle, since the callers
        // pass temporaries that end with the call.
        if (Ref<Button> select = UiHelper::GetButton(row, "BtnSelect", [choose, skill] { choose(skill); }))
            Kit::SetText(select->GetNode(), "Text", "Select");
    }
}

void AreaMagic::ShowDialogEvolve(NodeRef areaFairy, std::shared_ptr<Fairy> fairy) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogEvolve");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // Cleared here too because ListSkills runs only when a skill is on offer; otherwise old rows
    // would remain.
    DestroyChildElements(UiHelper::GetChildObject(dialog, "AreaElements"));
    UiHelper::SetSprite(UiHelper::GetImage(dialog, "FairyBefore"), fairy->ImagePath());
    // A throwaway fairy with only type and tier set, used to ask for the picture of the next tier.
    // The real one stays unchanged until a skill is chosen.
    Fairy after;
    after.Type = fairy->Type;
    after.Evolution = fairy->Evolution + CDouble(1);
    UiHelper::SetSprite(UiHelper::GetImage(dialog, "FairyAfter"), after.ImagePath());
    Kit::SetText(dialog, "Info", fairy->EvolutionInfo());
    const bool withSkill = fairy->CanGetEvolutionSkill();
    Kit::SetActive(dialog, "ScrollView", withSkill);
    if (!withSkill) return;
    Ref<AreaMagic> self(this);
    // Leaves out the first skill, so the choice cannot repeat it.
    ListSkills(
        dialog, *fairy, OfferedSkills({fairy->Skill1}),
        [self, dialog, areaFairy, fairy](FairySkill skill) {
            if (!self) return;
            // The skill comes with the tier: when the evolution did nothing, neither does the choice.
            const bool evolved = self->EvolveOrRefuse(fairy);
            if (evolved) {
                // The tier has already risen here. A rise from 0 to 1 is below 3 and fills the
                // second slot; a rise from 2 to 3 fills the third.
                if (fairy->Evolution < CDouble(3)) {
                    fairy->Skill2 = skill;
                } else {
                    fairy->Skill3 = skill;
                }
            }
            // Closes after a refusal as well; EvolveOrRefuse has shown the reason by then.
            if (dialog) dialog->SetActive(false);
            if (evolved)
                self->ShowToast(RichText::Escape(fairy->Name) + " evolved and can use " + ToString(skill) +
                                    " as its new skill!",
                                nullptr, Kit::ToastSeconds);
            self->ShowFairy(areaFairy, fairy);
        },
        0, 0);
}

void AreaMagic::ShowDialogChangeSkill(NodeRef areaFairy, std::shared_ptr<Fairy> fairy) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // Checked before the dialog opens, so that nobody browses skills they cannot pay for. Exactly
    // 100 medals are enough.
    if (state->Upgrades->CookingMedals < SkillChangeMedals) {
        ShowToast("You need 100 cooking medals to change the skill!", nullptr, Kit::ToastSeconds);
        return;
    }
    // An unevolved fairy has no second skill to exchange, so the call ends without a message.
    if (!(fairy->Evolution > CDouble(0))) return;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogChangeSkill");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    UiHelper::SetSprite(UiHelper::GetImage(dialog, "FairyBefore"), fairy->ImagePath());
    Ref<AreaMagic> self(this);
    // The last of three steps: a row picks the skill, a question confirms it, and only then does
    // this run and take the medals.
    auto change = [self, dialog, areaFairy, fairy](FairySkill skill) {
        if (!self || !App::State) return;
        Upgrades& upgrades = *App::State->Upgrades;
        // The medals were there when the dialog opened; they must still be, or the change would run the
        // player into a debt of medals.
        if (upgrades.CookingMedals < SkillChangeMedals) {
            self->ShowToast("You need 100 cooking medals to change the skill!", nullptr, Kit::ToastSeconds);
            // Returns with the dialog still open and the skill unchanged.
            return;
        }
        // Payment and change follow each other with no exit between them, so neither happens
        // without the other.
        upgrades.CookingMedals -= SkillChangeMedals;
        fairy->Skill2 = skill;
        if (dialog) dialog->SetActive(false);
        self->ShowToast(
            RichText::Escape(fairy->Name) + " changed her skill to " + ToString(fairy->Skill2) + "!", nullptr,
            Kit::ToastSeconds);
        self->ShowFairy(areaFairy, fairy);
    };
    // The current second skill is left out along with the first, so the player cannot pay 100
    // medals for the skill already held.
    ListSkills(
        dialog, *fairy, OfferedSkills({fairy->Skill1, fairy->Skill2}),
        [self, change](FairySkill skill) {
            if (!self) return;
            self->ShowDialog(
                "Change skill", "Changing the skill costs 100 cooking medals. Are you sure?",
                [change, skill] { change(skill); }, "OK");
        },
        0, 100);
}

void AreaMagic::UseToken(NodeRef areaFairy, const std::shared_ptr<Fairy>& fairy) {
    // A tenth of the growth, held between 100 and 1,000: a growth of 500 gives 50 and is raised to
    // 100, 4,000 gives 400, and 25,000 gives 2,500 and is cut to 1,000.
    const CDouble gain = Check::MinMax(fairy->MagicGrowth / CDouble(10), 100, 1000);
    Ref<AreaMagic> self(this);
    ShowDialog(
        "Use Magic Token",
        "Do you want to use a Magic Token to increase the magic growth by " + gain.GuiText() + "?",
        [self, areaFairy, fairy, gain] {
            if (!self || !App::State) return;
            Upgrades& upgrades = *App::State->Upgrades;
            // Tests for a whole token, as exactly 1 is taken below; the balance cannot go under
            // zero this way.
            if (!(upgrades.MagicTokens >= CDouble(1))) {
                self->ShowToast("You need a Magic Token to increase the magic growth!", nullptr,
                                Kit::ToastSeconds);
                return;
            }
            fairy->MagicGrowth += gain;
            upgrades.MagicTokens -= CDouble(1);
            // Writes the new growth and hides the token button when the last token was used.
            self->ShowFairy(areaFairy, fairy);
        },
        "OK");
}

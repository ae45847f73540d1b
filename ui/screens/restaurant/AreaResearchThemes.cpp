// The research screen's Themes sub-tab: one row per dish theme with its level, progress, target level and
// Start/Stop, built once per screen and bound again to the running game's themes at every showing.
#include <string>

#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The unnamed namespace keeps this helper local, so it does not clash with the one of the same
// name in the Recipes sub-tab.
bool LowPerformance(const GameState& state) {
    return state.GameSettings && state.GameSettings->LowPerformance;
}

// The percentage is written even with low performance; ShowThemes has hidden its label by then.
void ShowProgress(const CSliderElement<Research>& row, const Research& research) {
    if (row.TextLevel) row.TextLevel->SetText(research.Level.GuiText());
    if (row.SliderProgress) row.SliderProgress->SetValue(research.Progress());
    if (row.TextProgress) row.TextProgress->SetText(research.PercentText());
}

}  // namespace

// The first call builds the rows, later calls only bind them again by position. The picture and
// the name label are set at building alone, so position i has to stand for the same theme in each
// game that is loaded. The look of the Start buttons is left to UpdateThemeRows.
void AreaResearch::ShowThemes() {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef area = UiHelper::GetChildObject(Canvas, "ResearchArea");
    NodeRef themes = UiHelper::GetChildObject(area, "AreaThemes");
    if (!state || !themes) return;
    themes->SetActive(true);
    NodeRef content = UiHelper::GetChildObject(themes, "AreaContent");
    Ref<AreaResearch> self(this);

    // The target is taken when the edit ends, into the research the row shows then: a load or a retirement
    // gives the row another theme at the next showing. Taken on every keystroke, typing "150" would pass
    // "1" and stop the theme at level 1 or more on the way.
    auto bindTarget = [self](size_t i, const NodeRef& row) {
        return UiHelper::BindTypedValue(row, "InputFieldNext", [self, i](const std::string& text) {
            // The text is handed back unchanged when the row has no entry or no research, which is
            // also the case while the row is still being built.
            if (!self || i >= self->ThemeElements.size() || !self->ThemeElements[i].UiElement.Custom)
                return text;
            Research& research = *self->ThemeElements[i].UiElement.Custom;
            // An edit that ends on the shown text changes nothing, so a target that was rounded
            // for display is not overwritten by its rounded form.
            if (text == TargetText(research.NextAt)) return text;
            research.NextAt = UiHelper::TypedNumber(text);
            return TargetText(research.NextAt);
        });
    };

    // With low performance no row redraws its percentage while it runs, so none shows one.
    const bool lowPerformance = LowPerformance(*state);
    if (!ThemeElements.empty()) {
        // The loop ends at the shorter of the two lists, so neither index can run past its end.
        for (size_t i = 0; i < ThemeElements.size() && i < state->Themes.size(); ++i) {
            ThemeUiElement& element = ThemeElements[i];
            element.Theme = state->Themes[i];
            std::shared_ptr<Research> research = element.Theme->Research;
            element.UiElement.Custom = research;
            // The figures have to be drawn here, because UpdateThemeRows leaves idle rows alone
            // once their button text is white. Without this an idle row would keep the figures of
            // the theme it was bound to before.
            ShowProgress(element.UiElement, *research);
            if (element.UiElement.MouseOver)
                element.UiElement.MouseOver->ToolTipText = research->ToString() + research->TooltipInfo();
            UiHelper::ShowTypedValue(element.NextAt, TargetText(research->NextAt));
            bindTarget(i, element.UiElement.BaseObject);
            if (lowPerformance && element.UiElement.TextProgress)
                element.UiElement.TextProgress->GetNode()->SetActive(false);
            // The listener holds the research itself, unlike the target field, which looks it up
            // by position. It must therefore be set again whenever the row gets another theme, or
            // the button would switch the old one.
            UiHelper::AddListener(element.BtnStart, [self, research] {
                if (self) self->SetThemeActive(research);
            });
        }
        return;
    }

    DestroyChildElements(content);
    ThemeElements.clear();
    SetMouseOver(
        UiHelper::GetChildObject(area, "HeaderName"), "Theme",
        "Level up your recipes with specific themes. Recipes with this theme will receive a "
        "popularity boost (increases sales speed) of 0.75% for each level.\nIn areas where the "
        "speciality is this theme, it is 1%.\nAfter level 100, additional levels give a lower boost.",
        -20, 50);
    for (const std::shared_ptr<Theme>& theme : state->Themes) {
        NodeRef row = RecipeWidgets::MakeRow("RecipeResearch", content);
        if (!row) return;
        std::shared_ptr<Research> research = theme->Research;
        if (Ref<Image> image = UiHelper::GetImage(row, "Image")) image->SetSprite(theme->SpriteImage());
        ThemeUiElement element;
        element.Theme = theme;
        // The row is not in the list yet, so the present size is the position it will get: with 3
        // rows made, the next one is bound to index 3.
        element.NextAt = bindTarget(ThemeElements.size(), row);
        UiHelper::ShowTypedValue(element.NextAt, TargetText(research->NextAt));
        Kit::SetText(row, "TextRecipe", theme->Name);
        CSliderElement<Research>& widgets = element.UiElement;
        widgets.BaseObject = row;
        widgets.Custom = research;
        widgets.TextLevel = UiHelper::GetText(row, "TextLevel");
        if (NodeRef slider = UiHelper::GetChildObject(row, "SliderProgress"))
            widgets.SliderProgress = slider->Get<Slider>();
        widgets.TextProgress = UiHelper::GetText(row, "TextProgress");
        ShowProgress(widgets, *research);
        if (lowPerformance && widgets.TextProgress) widgets.TextProgress->GetNode()->SetActive(false);
        // The tooltip object is kept so that UpdateThemeRows can replace its text without looking
        // it up again.
        widgets.MouseOver = SetMouseOver(UiHelper::GetChildObject(row, "TextRecipe"), theme->Name,
                                         theme->Description + research->TooltipInfo(), -20, 50);
        element.BtnStart = UiHelper::GetButton(row, "BtnStart", [self, research] {
            if (self) self->SetThemeActive(research);
        });
        if (element.BtnStart) element.BtnText = UiHelper::GetText(element.BtnStart->GetNode(), "Text");
        Kit::SetActive(row, "BtnDelete", false);
        ThemeElements.push_back(element);
    }
}

// Running rows are redrawn at each call, idle ones only once after they stop, while the tooltip is
// renewed for both. Rows without a research are skipped.
void AreaResearch::UpdateThemeRows() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    const bool lowPerformance = LowPerformance(*state);
    for (const ThemeUiElement& element : ThemeElements) {
        const CSliderElement<Research>& row = element.UiElement;
        if (!row.Custom) continue;
        const Research& research = *row.Custom;
        // The colour of the button text serves as the memory of what the row last showed: yellow
        // for running, white for idle. When a research stops at its target the text is still
        // yellow, so the idle branch draws the final figures once and changes the look; at the
        // next call it is white and the row is left alone. Changing these colours in ShowStartLook
        // means changing them here too. Without a text neither flag is set, and the look is
        // applied at each call.
        const bool yellow = element.BtnText && element.BtnText->GetColor() == Color::Yellow();
        const bool white = element.BtnText && element.BtnText->GetColor() == Color::White();
        if (research.IsActive) {
            if (row.TextLevel) row.TextLevel->SetText(research.Level.GuiText());
            if (row.SliderProgress) row.SliderProgress->SetValue(research.Progress());
            if (!lowPerformance && row.TextProgress) row.TextProgress->SetText(research.PercentText());
            if (!yellow) ShowStartLook(element.BtnStart, element.BtnText, true);
        } else if (!white) {
            // An idle row shows its figures once more when it turns idle, and then keeps them.
            ShowProgress(row, research);
            ShowStartLook(element.BtnStart, element.BtnText, false);
        }
        if (row.MouseOver) row.MouseOver->ToolTipText = research.ToString() + research.TooltipInfoTheme();
    }
}

// Only the flag is changed; the button is not redrawn here. UpdateThemeRows sees at its next call
// that the text colour no longer fits the state and redraws it. A start that MayStartResearch
// refuses leaves the research idle.
void AreaResearch::SetThemeActive(const std::shared_ptr<Research>& research) {
    if (!research) return;
    if (research->IsActive) {
        research->IsActive = false;
    } else if (MayStartResearch()) {
        research->IsActive = true;
    }
}

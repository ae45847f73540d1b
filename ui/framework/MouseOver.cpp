#include "ui/framework/MouseOver.h"

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/framework/UiHelper.h"

namespace {

bool TooltipsOn() {
    std::shared_ptr<GameState> state = App::State;
    return !state || !state->GameSettings || state->GameSettings->ShowTooltips;
}

Vec3 PointerOf(const PointerEvent& event) {
    return {event.canvas.x, event.canvas.y, 0};
}

}  // namespace

MouseOver::MouseOver() {
    HandlePointer(PointerEvents::Enter | PointerEvents::Exit);
}

void MouseOver::OnPointerEnter(const PointerEvent& event) {
    Open(PointerOf(event));
}

void MouseOver::OnPointerExit(const PointerEvent& event) {
    Close(PointerOf(event));
}

void MouseOver::Hide() {
    Close(Engine::Exists() ? Vec3{Engine::Get().PointerPosition().x, Engine::Get().PointerPosition().y, 0}
                           : Vec3{});
}

std::string MouseOver::Body() const {
    return ToolTipHeader.empty() ? ToolTipText : "\n\n" + ToolTipText;
}

void MouseOver::Open(Vec3 pointer) {
    if (!TooltipsOn()) return;
    if (OnEnterAction) {
        OnEnterAction(pointer);
        return;
    }
    if (!ToolTip) return;
    ToolTip->SetActive(true);
    TextSize = {0, 0};
    Ref<Text> header = UiHelper::GetText(ToolTip, "TextHeader");
    if (header) {
        header->SetText(ToolTipHeader);
        TextSize = {header->LaidOutWidth(), header->PreferredHeight()};
    }
    if (Ref<Text> body = UiHelper::GetText(ToolTip, "Text")) {
        // The two line breaks keep the body clear of the header drawn over its first lines.
        body->SetText(header ? Body() : ToolTipText);
        TTText = body;
        float height = body->PreferredHeight();
        if (Ref<RectTransform> rect = body->GetNode()->Rect()) rect->SetOffsetMin({15, -15 - height});
        TextSize = {TextSize.x + 25, TextSize.y + height + 10};
    }
    BgTransform = ToolTip->Rect();
    isShowing_ = true;
}

void MouseOver::Close(Vec3 pointer) {
    if (OnExitAction) OnExitAction(pointer);
    if (ToolTip) ToolTip->SetActive(false);
    isShowing_ = false;
}

void MouseOver::OnFrame(double) {
    if (isShowing_) {
        if (TTText) TTText->SetText(Body());
        if (BgTransform) {
            if (Resize) UiHelper::SetSize(BgTransform, TextSize);
            BgTransform->SetLocalPosition({Position.x, Position.y + BgTransform->Height() * 0.5f, 0});
        }
    }
    if (CloseAll) {
        Close({});
        CloseAll = false;
    }
}

BtnPointerDown::BtnPointerDown() {
    HandlePointer(PointerEvents::Down);
}

void BtnPointerDown::OnPointerDown(const PointerEvent&) {
    if (PointerDownAction) PointerDownAction();
}

// The avatar view of the screen base: a figure's layers get the pictures of an avatar's parts.
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Resources.h"
#include "engine/TextureImage.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiHelper.h"

namespace {

// Gives the layer `name` below `figure` the avatar picture `picture` (relative to "Images/Avatar/").
// Returns the layer's node (empty when the figure has no such layer).
NodeRef Layer(const NodeRef& figure, const std::string& name, const std::string& picture) {
    NodeRef layer = UiHelper::GetChildObject(figure, name);
    if (!layer) return layer;
    if (Ref<TextureImage> image = layer->Get<TextureImage>())
        image->SetTexture(Resources::LoadTexture("Images/Avatar/" + picture));
    return layer;
}

void SetActive(const NodeRef& node, bool active) {
    if (node) node->SetActive(active);
}

// What a figure was last drawn with: the avatar's sex and parts. The main screen draws the head-up
// figure again at every refresh of its goal box, mostly with the same avatar.
using AvatarLook = std::array<int32_t, 8>;
struct DrawnFigure {
    NodeRef figure;  // empty once the figure is gone, so a new node at its address is drawn afresh
    AvatarLook look;
};
std::unordered_map<const Node*, DrawnFigure>& DrawnFigures() {
    static std::unordered_map<const Node*, DrawnFigure> drawn;
    return drawn;
}

AvatarLook LookOf(const Avatar& avatar) {
    return {static_cast<int32_t>(avatar.Sex),
            avatar.Hair,
            avatar.Face,
            avatar.Top,
            avatar.Bottom,
            avatar.SocksGlasses,
            avatar.Shoes,
            avatar.HairColor};
}

// Steps 4 to 6 of drawing: the seven common layers, the female figure's alternative bottom and top
// layers (exactly one of each pair is active), and the accessory shown for a female avatar (socks) or
// a male one with glasses. A figure that already shows this avatar is left as it is.
void Draw(const NodeRef& figure, const Avatar& avatar) {
    if (!figure) return;
    const AvatarLook look = LookOf(avatar);
    std::unordered_map<const Node*, DrawnFigure>& drawn = DrawnFigures();
    auto found = drawn.find(figure.Get());
    if (found != drawn.end() && found->second.figure == figure && found->second.look == look) return;
    if (drawn.size() > 64) {
        // Figures of scenes that are gone.
        for (auto it = drawn.begin(); it != drawn.end();)
            it = it->second.figure ? std::next(it) : drawn.erase(it);
    }
    drawn[figure.Get()] = DrawnFigure{figure, look};
    const bool female = avatar.Sex == Gender::Female;
    Layer(figure, "hair", avatar.ImageHair());
    Layer(figure, "head", avatar.ImageFace());
    NodeRef acc = Layer(figure, "acc", avatar.ImageSocksGlasses());
    NodeRef bottom = Layer(figure, "bottom", avatar.ImageBottom());
    Layer(figure, "shoes", avatar.ImageShoes());
    NodeRef top = Layer(figure, "top", avatar.ImageTop());
    Layer(figure, "top_arm", avatar.ImageTopArm());
    if (female) {
        NodeRef bottom2 = Layer(figure, "bottom2", avatar.ImageBottom());
        NodeRef top2 = Layer(figure, "top2", avatar.ImageTop());
        SetActive(bottom2, avatar.Bottom == 0);
        SetActive(bottom, avatar.Bottom != 0);
        SetActive(top2, avatar.Top == 0);
        SetActive(top, avatar.Top != 0);
    }
    SetActive(acc, female || avatar.SocksGlasses != 0);
}

}  // namespace

void UiBase::SetAvatar(NodeRef root, NodeRef figure, std::shared_ptr<Avatar> avatar) {
    if (!root) root = Canvas;
    std::shared_ptr<GameState> state = App::State;
    if (!figure) {
        // The head-up figures are drawn again at every refresh of the main screen: found once, not
        // searched for through the whole canvas each time.
        const bool hud = root == Canvas;
        if (hud && !HudAvatarMale) HudAvatarMale = UiHelper::GetChildObject(root, "AvatarMale");
        if (hud && !HudAvatarFemale) HudAvatarFemale = UiHelper::GetChildObject(root, "AvatarFemale");
        NodeRef male = hud ? HudAvatarMale : UiHelper::GetChildObject(root, "AvatarMale");
        NodeRef female = hud ? HudAvatarFemale : UiHelper::GetChildObject(root, "AvatarFemale");
        const bool isFemale = state && state->Player && state->Player->Sex == Gender::Female;
        if (state && state->Ava && state->Player) state->Ava->Sex = state->Player->Sex;
        SetActive(male, !isFemale);
        SetActive(female, isFemale);
        figure = isFemale ? female : male;
    }
    if (!avatar && state) avatar = state->Ava;
    if (!avatar) return;
    // An index out of its range names no picture; the clamped value is kept.
    avatar->CheckValues();
    Draw(figure, *avatar);
}

void UiBase::SetRandomAvatar(NodeRef root, Gender gender) {
    if (!root) root = Canvas;
    NodeRef male = UiHelper::GetChildObject(root, "AvatarMale");
    NodeRef female = UiHelper::GetChildObject(root, "AvatarFemale");
    Avatar avatar;
    avatar.Sex = gender;
    avatar.Randomize();
    SetActive(male, gender != Gender::Female);
    SetActive(female, gender == Gender::Female);
    Draw(gender == Gender::Female ? female : male, avatar);
}

// The avatar view: the player's figure in the main scene's head-up band, drawn layer by layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/TextureImage.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/FakeRandom.h"
#include "tests/ui/framework/MainScene.h"

namespace {

// Ends in a slash, so a variant's name and then a layer can be appended directly.
const std::string Figure = "Canvas/Hud/AreaAvatar/Figure/";

// The picture a layer shows, without "Images/Avatar/"; "" when it has none.
std::string Picture(const MainScene& s, const std::string& figure, const std::string& layer) {
    // A layer without a TextureImage yields an empty name here instead of a crash, so a comparison
    // reports it as a plain mismatch.
    Ref<TextureImage> image = s.kit.Get<TextureImage>(Figure + figure + "/" + layer);
    std::string name = image ? image->TextureName() : std::string();
    const std::string base = "Images/Avatar/";
    // rfind with position 0 tests for a prefix: "Images/Avatar/Male/Top4" becomes "Male/Top4",
    // while a name from another folder is returned whole and so shows up in the failure.
    return name.rfind(base, 0) == 0 ? name.substr(base.size()) : name;
}

bool Shown(const MainScene& s, const std::string& figure, const std::string& layer) {
    return s.Active(Figure + figure + "/" + layer);
}

}  // namespace

// Builds a scene for each combination of sex and parts, then checks which layers are shown and
// which picture each one names. The two are separate: a hidden layer still gets its picture.
TEST(AvatarView, LayersFollowTheAvatarsPartsAndItsSex) {
    struct Case {
        const char* why;
        Gender sex;
        int top;
        int bottom;
        int glasses;
        // For a male figure this layer holds the glasses and is hidden at 0; for a female one it
        // holds the socks and is shown at 0 as well.
        bool accShown;
        bool topShown;  // female: "top" shown, else "top2"
        bool bottomShown;
    };
    const Case cases[] = {
        {"female, top 0 and bottom 0: the second layers", Gender::Female, 0, 0, 0, true, false, false},
        {"female, top 2 and bottom 3: the first layers", Gender::Female, 2, 3, 0, true, true, true},
        {"male without glasses", Gender::Male, 0, 0, 0, false, true, true},
        {"male with glasses 3", Gender::Male, 4, 1, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::shared_ptr<GameState> game = GameWithEveryTab();
        // The sex is set on the cook alone; the avatar has to take it over when the scene draws
        // it.
        game->Player->Sex = c.sex;
        Avatar& avatar = *game->Ava;
        avatar.Top = c.top;
        avatar.Bottom = c.bottom;
        avatar.SocksGlasses = c.glasses;
        // Hair and its colour count from 0 while their pictures count from 1, so 2 and 4 give
        // "3_5" below. Top and bottom go into the names unshifted.
        avatar.Hair = 2;
        avatar.HairColor = 4;
        MainScene s(game);
        ASSERT_TRUE(s.loaded);

        const bool female = c.sex == Gender::Female;
        const std::string shown = female ? "AvatarFemale" : "AvatarMale";
        EXPECT_TRUE(s.Active(Figure + shown));
        EXPECT_FALSE(s.Active(Figure + (female ? "AvatarMale" : "AvatarFemale")));
        EXPECT_EQ(Shown(s, shown, "acc"), c.accShown);
        // The male name is checked even for glasses 0, where the layer is hidden but still names
        // "Male/Glasses0".
        EXPECT_EQ(Picture(s, shown, "acc"),
                  female ? "Female/9-leg_1_1" : "Male/Glasses" + std::to_string(c.glasses));
        EXPECT_EQ(Picture(s, shown, "hair"), female ? "Female/1 hair_3_5" : "Male/Hair_front3_5");
        EXPECT_EQ(Picture(s, shown, "top_arm"), female
                                                    ? "Female/12 clothesArm_" + std::to_string(c.top) + "_1"
                                                    : "Male/Top_Arm" + std::to_string(c.top));
        for (const char* layer : {"hair", "head", "shoes", "top_arm"})
            EXPECT_TRUE(Shown(s, shown, layer)) << layer;
        if (female) {
            // Exactly one layer of each pair is shown; both carry the same picture.
            EXPECT_EQ(Shown(s, shown, "top"), c.topShown);
            // top2 must be the exact opposite of top: both shown would draw the garment twice,
            // neither would leave it out.
            EXPECT_EQ(Shown(s, shown, "top2"), !c.topShown);
            EXPECT_EQ(Shown(s, shown, "bottom"), c.bottomShown);
            EXPECT_EQ(Shown(s, shown, "bottom2"), !c.bottomShown);
            EXPECT_EQ(Picture(s, shown, "top"), "Female/5 clothes_" + std::to_string(c.top) + "_1");
            EXPECT_EQ(Picture(s, shown, "top2"), Picture(s, shown, "top"));
            EXPECT_EQ(Picture(s, shown, "bottom2"), Picture(s, shown, "bottom"));
        } else {
            EXPECT_EQ(Picture(s, shown, "top"), "Male/Top" + std::to_string(c.top));
            EXPECT_EQ(Picture(s, shown, "bottom"), "Male/bottom" + std::to_string(c.bottom));
        }
        // Every layer names a picture that exists.
        for (const char* layer : {"hair", "head", "acc", "bottom", "shoes", "top", "top_arm"})
            EXPECT_TRUE(s.kit.Get<TextureImage>(Figure + shown + "/" + layer)->GetTexture()) << layer;
    }
}

// Puts the avatar out of step with the cook and out of range, then redraws it. The corrections are
// expected in the avatar itself, not just in the pictures.
TEST(AvatarView, ThePlayersAvatarTakesTheCooksSexAndKeepsItsIndicesClamped) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    Avatar& avatar = *App::State->Ava;
    // The player's cook turned male while the avatar still says female, with indices out of range.
    App::State->Player->Sex = Gender::Male;
    avatar.Sex = Gender::Female;
    // Each index lies beyond one end of its range: 40 falls to 9, -2 rises to 0, 11 falls to 10
    // and 12 falls to 9.
    avatar.Hair = 40;
    avatar.HairColor = -2;
    avatar.Top = 11;
    avatar.SocksGlasses = 12;
    // With no figure and no avatar given, the call falls back on the scene's own figure and the
    // player's avatar.
    s.Main()->SetAvatar({}, {}, nullptr);

    EXPECT_EQ(avatar.Sex, Gender::Male);
    EXPECT_EQ(avatar.Hair, 9);
    EXPECT_EQ(avatar.HairColor, 0);
    EXPECT_EQ(avatar.Top, 10);
    EXPECT_EQ(avatar.SocksGlasses, 9);
    EXPECT_TRUE(s.Active(Figure + "AvatarMale"));
    EXPECT_FALSE(s.Active(Figure + "AvatarFemale"));
    // The clamped hair 9 and colour 0, each shifted by one for the picture's name.
    EXPECT_EQ(Picture(s, "AvatarMale", "hair"), "Male/Hair_front10_1");
    EXPECT_EQ(Picture(s, "AvatarMale", "top"), "Male/Top10");
    EXPECT_EQ(Picture(s, "AvatarMale", "acc"), "Male/Glasses9");
}

// Covers the two ways of drawing someone else: a given avatar into a given figure, and a random
// avatar of a chosen sex. The serialized player's avatar must be the same after both.
TEST(AvatarView, AGivenFigureAndAvatarLeaveTheVariantsAndTheGameAlone) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    // The whole record is kept as a string, so a change to any serialized part shows.
    const std::string before = App::State->Ava->Serialize();
    auto other = std::make_shared<Avatar>();
    other->Sex = Gender::Male;
    // Differs from the player's avatar in a visible part: face 6 is drawn as "face7".
    other->Face = 6;
    // Drawn into the hidden male variant: the female one stays shown.
    s.Main()->SetAvatar({}, s.Find(Figure + "AvatarMale"), other);
    EXPECT_EQ(Picture(s, "AvatarMale", "head"), "Male/face7");
    EXPECT_TRUE(s.Active(Figure + "AvatarFemale"));
    EXPECT_EQ(App::State->Ava->Serialize(), before);

    // A random figure of a sex: that variant alone, the player's avatar untouched.
    auto random = std::make_shared<FakeRandom>();
    // The values are handed out in the order of the draws, so the list depends on that order. Hair
    // 1 and colour 2 give "2_3", top 3 stays 3 and face 7 gives "face8".
    random->ints = {1, 2, 3, 4, 5, 6, 7};  // hair, hair colour, top, bottom, shoes, socks, face
    // Has to be in place before SetRandomAvatar draws its numbers, and holds until the end of the
    // test.
    ScopedRandom scoped(random);
    s.Main()->SetRandomAvatar({}, Gender::Male);
    // Unlike the call with a given figure above, this one switches the variants.
    EXPECT_TRUE(s.Active(Figure + "AvatarMale"));
    EXPECT_FALSE(s.Active(Figure + "AvatarFemale"));
    EXPECT_EQ(Picture(s, "AvatarMale", "hair"), "Male/Hair_front2_3");
    EXPECT_EQ(Picture(s, "AvatarMale", "top"), "Male/Top3");
    EXPECT_EQ(Picture(s, "AvatarMale", "head"), "Male/face8");
    EXPECT_EQ(App::State->Ava->Serialize(), before);
}

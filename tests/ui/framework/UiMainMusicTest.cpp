// The music: one source for the whole process, its clip by scene, its picture and volume by the settings.
#include <gtest/gtest.h>

#include <string>

#include "core/LoadLevel.h"
#include "core/Settings.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "tests/ui/framework/MainScene.h"

namespace {

const std::string Music = "Canvas/Hud/RightArea/BtnMusic";

std::string ButtonPicture(const MainScene& s) {
    Ref<Image> image = s.kit.Get<Button>(Music)->GetImage();
    return image->SpriteName() + image->MissingSprite();
}

// The voice the one music source plays on, as the audio output saw it.
const FakeAudio::Voice& Voice(const MainScene& s) {
    static const FakeAudio::Voice none;
    if (s.kit.audio->voices.size() != 1) {
        ADD_FAILURE() << s.kit.audio->voices.size() << " voices instead of one";
        return none;
    }
    return s.kit.audio->voices.begin()->second;
}

int Sources(const MainScene& s) {
    int count = 0;
    for (const NodeRef& root : s.kit.engine.Roots())
        count += root->Name() == "bgmusic" ? 1 : 0;
    return count;
}

// The battle scene's start as far as the music goes.
class BattleMusic : public Component {
protected:
    void OnStart() override { UiMain::PlayMusic(true); }
};

}  // namespace

TEST(Music, TheButtonSwitchesTheMusicAndItsPictureAndAVolumeOfNoneBecomesAHalf) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->GameSettings->Volume = 0;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    // Off at launch: nothing is made, nothing plays.
    EXPECT_FALSE(UiMain::bgMusic);
    EXPECT_EQ(Sources(s), 0);
    EXPECT_TRUE(s.kit.audio->calls.empty());
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music_off");

    ASSERT_TRUE(s.kit.Click(Music));
    const Settings& settings = *game->GameSettings;
    EXPECT_TRUE(settings.MusicOn);
    EXPECT_FLOAT_EQ(settings.Volume, 0.5f);
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music");
    ASSERT_TRUE(UiMain::bgMusic);
    EXPECT_EQ(Voice(s).clip, "bg_loop");
    EXPECT_TRUE(Voice(s).loop);
    EXPECT_TRUE(Voice(s).playing);
    EXPECT_FLOAT_EQ(Voice(s).volume, 0.5f);
    EXPECT_TRUE(UiMain::bgMusicMp3 && !UiMain::bgMusicMp3->file.empty()) << "the clip is shipped";

    ASSERT_TRUE(s.kit.Click(Music));
    EXPECT_FALSE(settings.MusicOn);
    EXPECT_TRUE(Voice(s).paused);
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music_off");
    ASSERT_TRUE(s.kit.Click(Music));
    EXPECT_FALSE(Voice(s).paused);
    EXPECT_EQ(s.kit.audio->calls.back(), "resume");
}

TEST(Music, AtVolumeNoneTheMusicPlaysOnSilentlyAndShowsAsOff) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->GameSettings->MusicOn = true;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music");
    s.Main()->ShowSettingsDialog();
    s.kit.Get<Slider>("Canvas/DialogSettings/Panel/SliderVolume")->SetValue(0);
    s.kit.Frame();
    EXPECT_FLOAT_EQ(game->GameSettings->Volume, 0);
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music_off");
    EXPECT_TRUE(Voice(s).playing);
    EXPECT_FALSE(Voice(s).paused);
    EXPECT_FLOAT_EQ(Voice(s).volume, 0);

    s.kit.Get<Slider>("Canvas/DialogSettings/Panel/SliderVolume")->SetValue(0.3f);
    s.kit.Frame();
    EXPECT_FLOAT_EQ(Voice(s).volume, 0.3f);
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music");
}

TEST(Music, OneSourceOutlivesTheScenesAndSwitchesBetweenTheMainAndTheBattleTheme) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->GameSettings->MusicOn = true;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    Ref<AudioSource> source = UiMain::bgMusic;
    ASSERT_TRUE(source);

    // The main scene again (the two-hour reload): the same source goes on, not started anew.
    LoadLevel::Load(Scenes::Main, false);
    s.kit.RunFor(0.5);
    EXPECT_TRUE(UiMain::bgMusic == source);
    EXPECT_EQ(Sources(s), 1);
    EXPECT_EQ(s.kit.audio->calls.size(), 2u) << "one start and one volume, nothing more";
    EXPECT_EQ(s.kit.audio->calls.front(), "play bg_loop");

    // A battle scene: the same source plays the battle theme; the main button is gone and skipped.
    s.kit.Load(std::make_shared<Template>("Battle"), "Battle");
    Node::Create("Battle")->Add<BattleMusic>();
    s.kit.Frame();
    EXPECT_FALSE(UiMain::BtnMusic);
    EXPECT_TRUE(UiMain::bgMusic == source);
    EXPECT_EQ(Voice(s).clip, "battle_loop");
    EXPECT_TRUE(Voice(s).playing);
    EXPECT_EQ(UiMain::bgMusicMp3->name, "battle_loop");

    // Back in the main scene: the main theme.
    LoadLevel::Load(Scenes::Main, false);
    s.kit.RunFor(0.5);
    EXPECT_TRUE(UiMain::bgMusic == source);
    EXPECT_EQ(Sources(s), 1);
    EXPECT_EQ(Voice(s).clip, "bg_loop");
    EXPECT_EQ(ButtonPicture(s), "Images/Ui/music");
}

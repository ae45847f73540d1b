// The game's one music track: the main theme in the main scene, the battle theme in the battle scene,
// played by one audio source that outlives every scene.
#include <memory>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"

void UiMain::PlayMusic(bool battle) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->GameSettings) return;
    const Settings& settings = *state->GameSettings;
    // Music on at volume 0 keeps playing, silently, and shows as off.
    if (BtnMusic) {
        UiHelper::SetSprite(BtnMusic->GetImage(), settings.MusicOn && settings.Volume > 0
                                                      ? "Images/Ui/music"
                                                      : "Images/Ui/music_off");
    }
    if (settings.MusicOn) bgMusicMp3 = Resources::LoadAudio(battle ? "battle_loop" : "bg_loop");
    if (bgMusic) {
        bgMusic->SetClip(bgMusicMp3);
        bgMusic->SetVolume(settings.Volume);
        if (settings.MusicOn && !bgMusic->IsPlaying()) bgMusic->Play();
        if (!settings.MusicOn && bgMusic->IsPlaying()) bgMusic->Pause();
        return;
    }
    if (!settings.MusicOn || !Engine::Exists()) return;
    NodeRef node = Node::Create("bgmusic");
    Ref<AudioSource> source = node->Add<AudioSource>();
    source->SetClip(bgMusicMp3);
    source->SetLoop(true);
    source->SetVolume(settings.Volume);
    source->Play();
    Engine::Get().KeepAcrossScenes(node);
    bgMusic = source;
}

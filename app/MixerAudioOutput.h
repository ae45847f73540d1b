#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioOutput.h"

// The engine's audio output through SDL2_mixer. A looping clip is music: it streams from its file, and
// one voice at a time owns the music (a new looping clip takes it over). A clip that does not loop is a
// sound, decoded once and played on a channel of its voice. A clip that cannot be read is logged once
// and stays silent.
class MixerAudioOutput : public AudioOutput {
public:
    // Opens the audio device; nullptr (logged) when there is none, and the game then runs silent.
    static std::shared_ptr<MixerAudioOutput> Open();
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    void Play(uint64_t voice, const AudioClip& clip, bool loop, float volume) override;
    void Pause(uint64_t voice) override;
    void Resume(uint64_t voice) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;

private:
    MixerAudioOutput() = default;
    // The file of `clip` on disk ("" when it has none).
    static std::string PathOf(const AudioClip& clip);
    Mix_Music* MusicOf(const std::string& path);
    Mix_Chunk* ChunkOf(const std::string& path);
    int ChannelOf(uint64_t voice);
    static int MixerVolume(float volume);

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<uint64_t, int> channels_;
    std::optional<uint64_t> musicVoice_;  // the voice that owns the music
    bool musicPaused_ = false;
};

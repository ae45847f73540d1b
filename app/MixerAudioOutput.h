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
    // Starts the audio system; nullptr (logged) when there is none, and the game then runs silent. The
    // device itself is opened at the first clip played (its mixing thread would otherwise run all the
    // while the music is off); when it cannot be opened that is logged once and the game stays silent.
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

    // Opens the device at the first call; false (logged once) when it cannot be opened.
    bool DeviceOpen();

    enum class Device { Closed, Open, Failed };
    Device device_ = Device::Closed;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<uint64_t, int> channels_;
    std::optional<uint64_t> musicVoice_;  // the voice that owns the music
    bool musicPaused_ = false;
};

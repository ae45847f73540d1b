/*
 * Plays looping clips on the mixer's single music stream and other clips on one channel per voice.
 * Play resolves the file, opens the device if needed, and takes the loaded data from a cache keyed
 * by path. The remaining controls look up what the voice holds, which may be the music, a channel,
 * or both, and do nothing for a voice that has neither. The caches own the loaded data until the
 * destructor frees it.
 */
#include "app/MixerAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Paths.h"

std::shared_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used. An object exists only after
    // a successful SDL_InitSubSystem, which the destructor's SDL_QuitSubSystem balances.
    return std::shared_ptr<MixerAudioOutput>(new MixerAudioOutput());
}

bool MixerAudioOutput::DeviceOpen() {
    if (device_ == Device::Open) return true;
    // A failure is final: later clips return here without another attempt or log line.
    if (device_ == Device::Failed) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::Error(std::string("No sound: the audio device cannot be opened (") + Mix_GetError() + ")");
        Mix_Quit();
        device_ = Device::Failed;
        return false;
    }
    device_ = Device::Open;
    return true;
}

MixerAudioOutput::~MixerAudioOutput() {
    if (device_ == Device::Open) {
        // Playback stops before the data it reads is freed, and the data is freed before the
        // device closes. Null entries are files that failed to load.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, music] : music_) {
            if (music != nullptr) Mix_FreeMusic(music);
        }
        for (auto& [path, chunk] : chunks_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioOutput::PathOf(const AudioClip& clip) {
    if (clip.file.empty()) return {};
    return Paths::ResourceDir() + "/" + clip.file;
}

int MixerAudioOutput::MixerVolume(float volume) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0. With
    // MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 is capped to 128.
    if (!(volume >= 0)) volume = 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Music* MixerAudioOutput::MusicOf(const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) Log::Error("The music " + path + " cannot be played: " + Mix_GetError());
    // A failed load is stored as null too, so the file is neither tried nor logged again.
    music_[path] = music;
    return music;
}

Mix_Chunk* MixerAudioOutput::ChunkOf(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    // Decodes to the format of the opened device, so DeviceOpen must have succeeded first; Play
    // sees to that.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) Log::Error("The sound " + path + " cannot be played: " + Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

int MixerAudioOutput::ChannelOf(uint64_t voice) {
    auto found = channels_.find(voice);
    if (found != channels_.end()) return found->second;
    // Channels are numbered by first use and kept by their voice, so the map's size is the next
    // free number. With 8 channels allocated, the ninth voice gets channel 8 and the total grows
    // to 16.
    int channel = static_cast<int>(channels_.size());
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 8);
    channels_[voice] = channel;
    return channel;
}

void MixerAudioOutput::Play(uint64_t voice, const AudioClip& clip, bool loop, float volume) {
    std::string path = PathOf(clip);
    if (path.empty() || !DeviceOpen()) return;
    if (loop) {
        Mix_Music* music = MusicOf(path);
        if (music == nullptr) return;
        // Overwriting the owner is the whole takeover: the previous voice no longer matches, so
        // its later Pause or Stop leaves this music alone.
        musicVoice_ = voice;
        musicPaused_ = false;
        Mix_VolumeMusic(MixerVolume(volume));
        Mix_PlayMusic(music, -1);
        return;
    }
    // A voice going from a looping clip to a single sound gives up the music first, even if the
    // sound then fails to load.
    if (musicVoice_ == voice) {
        Mix_HaltMusic();
        musicVoice_.reset();
    }
    Mix_Chunk* chunk = ChunkOf(path);
    if (chunk == nullptr) return;
    int channel = ChannelOf(voice);
    Mix_Volume(channel, MixerVolume(volume));
    // Starting on the voice's own channel replaces a sound still playing there.
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioOutput::Pause(uint64_t voice) {
    // An empty musicVoice_ equals no voice, so this is skipped when nobody owns the music.
    if (voice == musicVoice_) {
        Mix_PauseMusic();
        musicPaused_ = true;
    }
    if (auto found = channels_.find(voice); found != channels_.end()) Mix_Pause(found->second);
}

void MixerAudioOutput::Resume(uint64_t voice) {
    if (voice == musicVoice_ && musicPaused_) {
        Mix_ResumeMusic();
        musicPaused_ = false;
    }
    if (auto found = channels_.find(voice); found != channels_.end()) Mix_Resume(found->second);
}

void MixerAudioOutput::Stop(uint64_t voice) {
    if (voice == musicVoice_) {
        Mix_HaltMusic();
        musicVoice_.reset();
        musicPaused_ = false;
    }
    // The channel stays assigned after the halt, and the next Play of this voice uses it again.
    if (auto found = channels_.find(voice); found != channels_.end()) Mix_HaltChannel(found->second);
}

void MixerAudioOutput::SetVolume(uint64_t voice, float volume) {
    if (voice == musicVoice_) Mix_VolumeMusic(MixerVolume(volume));
    if (auto found = channels_.find(voice); found != channels_.end())
        Mix_Volume(found->second, MixerVolume(volume));
}

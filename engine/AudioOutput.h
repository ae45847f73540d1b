#pragma once

#include <cstdint>
#include <memory>
#include <string>

// An audio clip by resource path ("Audio/bg_loop" is data/Audio/bg_loop.ogg or .wav).
struct AudioClip {
    std::string name;  // the resource path it was loaded by
    std::string file;  // the file found on disk ("" for clips made in memory by tests)
};

// Where AudioSource components play. The window backs it with SDL2_mixer; headless it is silent. Each
// source is one `voice`, a number that stays the same for the source's life.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` from its beginning on `voice`; `loop` repeats it; `volume` from 0 to 1.
    virtual void Play(uint64_t voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Pause(uint64_t voice) = 0;
    // Continues a paused voice.
    virtual void Resume(uint64_t voice) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
};

// The silent output used headless.
class NullAudioOutput : public AudioOutput {
public:
    void Play(uint64_t, const AudioClip&, bool, float) override {}
    void Pause(uint64_t) override {}
    void Resume(uint64_t) override {}
    void Stop(uint64_t) override {}
    void SetVolume(uint64_t, float) override {}
};

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"

// Records what AudioSource components ask the audio output to do.
class FakeAudio : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        bool loop = false;
        float volume = 0;
        bool playing = false;
        bool paused = false;
    };

    void Play(uint64_t voice, const AudioClip& clip, bool loop, float volume) override;
    void Pause(uint64_t voice) override;
    void Resume(uint64_t voice) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;

    // One line per call: "play bg_loop", "pause", "resume", "stop", "volume 0.5".
    std::vector<std::string> calls;
    std::map<uint64_t, Voice> voices;
};

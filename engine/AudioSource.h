#pragma once

#include <memory>

#include "engine/AudioOutput.h"
#include "engine/Component.h"

// Plays one clip through the engine's AudioOutput (silent headless). IsPlaying() is true from Play until
// Pause or Stop (a clip's natural end is not tracked headless); a paused source is not playing.
class AudioSource : public Component {
public:
    AudioSource();
    // A copy takes the clip and settings, not the playback: it is silent until played, on its own voice.
    AudioSource(const AudioSource& other);
    // Stops what it plays (the voice is kept from the start, since a destroyed source's identity is gone).
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> Clip() const { return clip_; }
    // Sets the clip; a playing source goes on with the new clip from its start, a paused one stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Volume from 0 to 1 (clamped).
    void SetVolume(float volume);
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    // Starts the clip from the beginning, or continues it when paused.
    void Play();
    void Pause();
    void Stop();
    // Starts playing when enabled (a scene's music).
    bool playOnEnable = false;

protected:
    void OnEnable() override;

private:
    uint64_t Voice() const { return voice_; }
    uint64_t voice_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
};

/*
 * Turns play, pause and stop requests into AudioOutput calls on one voice number made from the
 * component's id. The flags playing_ and paused_ are never both true and decide which call goes
 * out. Without an engine, Play changes nothing, while Pause and Stop still update the flags.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace {

uint64_t VoiceOf(ObjectId id) {
    // Slot in the upper half, generation in the lower: slot 2, generation 5 gives 0x200000005.
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

}  // namespace

AudioSource::AudioSource() : voice_(VoiceOf(Id())) {
    SetReceivesSteps(false);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnEnable(other.playOnEnable),
      voice_(VoiceOf(Id())),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    if ((playing_ || paused_) && Engine::Exists()) Engine::Get().Audio().Stop(Voice());
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // A paused source forgets the old clip's place: the next Play starts the new clip.
    if (paused_) Stop();
    clip_ = std::move(clip);
    if (playing_) Play();
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (playing_ && Engine::Exists()) Engine::Get().Audio().SetVolume(Voice(), volume_);
}

void AudioSource::Play() {
    if (!Engine::Exists()) return;
    AudioOutput& output = Engine::Get().Audio();
    if (paused_) {
        paused_ = false;
        playing_ = true;
        output.Resume(Voice());
        return;
    }
    playing_ = true;
    // Without a clip the source still counts as playing, so a later SetClip starts the sound.
    if (clip_) output.Play(Voice(), *clip_, loop_, volume_);
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (Engine::Exists()) Engine::Get().Audio().Pause(Voice());
}

void AudioSource::Stop() {
    if (!playing_ && !paused_) return;
    playing_ = false;
    paused_ = false;
    if (Engine::Exists()) Engine::Get().Audio().Stop(Voice());
}

void AudioSource::OnEnable() {
    if (playOnEnable && !playing_) Play();
}

/*
 * Keeps the latest state of each voice in a map and logs every call in order as text that leaves
 * out the voice number.
 */
#include "tests/support/FakeAudio.h"

#include <sstream>

void FakeAudio::Play(uint64_t voice, const AudioClip& clip, bool loop, float volume) {
    voices[voice] = {clip.name, loop, volume, true, false};
    calls.push_back("play " + clip.name);
}

void FakeAudio::Pause(uint64_t voice) {
    // A voice never played gets a default entry here, with an empty clip and playing false.
    voices[voice].paused = true;
    calls.push_back("pause");
}

void FakeAudio::Resume(uint64_t voice) {
    voices[voice].paused = false;
    calls.push_back("resume");
}

void FakeAudio::Stop(uint64_t voice) {
    voices[voice].playing = false;
    calls.push_back("stop");
}

void FakeAudio::SetVolume(uint64_t voice, float volume) {
    voices[voice].volume = volume;
    std::ostringstream line;
    line << "volume " << volume;
    calls.push_back(line.str());
}

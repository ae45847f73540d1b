/*
 * Checks how animations and audio sources behave as frames pass, inside a TestKit that supplies
 * the engine, the resources and a recording audio output. Templates and clips are first added to
 * the kit's resources and then loaded through Resources, while kit.Frame moves time on. The audio
 * tests judge a source by what reaches the output: the ordered list of calls, and the voices with
 * their playing flags.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

TEST(Animation, PlaysANamedStateOnACopyOfATemplate) {
    TestKit kit;
    kit.resources->AddTemplate("Prefabs/AnimScore", R"(
nodes:
  - name: AnimScore
    rect: {size: [100, 30]}
    components:
      - Text: {text: "+1"}
      - Animation: {states: [{name: Score, duration: 0.5, move: [0, 40], alphaFrom: 1, alphaTo: 0}]}
)");
    auto tpl = Resources::LoadTemplate("Prefabs/AnimScore");
    ASSERT_TRUE(tpl);
    NodeRef copy = tpl->Instantiate();
    Ref<Animation> animation = copy->Get<Animation>();
    ASSERT_TRUE(animation->Play("Score"));
    EXPECT_TRUE(animation->IsPlaying());
    kit.Frame(0.25);  // starts and steps once
    kit.Frame(0.25);
    // Two frames of 0.25 s fill the 0.5 s state, so the node stands at the full move of 40 and the
    // text's alpha has gone from 1 to 0.
    EXPECT_NEAR(copy->Rect()->AnchoredPosition().y, 40, 0.01);
    EXPECT_NEAR(copy->Get<Text>()->GetColor().a, 0, 0.01);
    kit.Frame(0.25);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->CurrentState(), "Score");
    LogCapture log;
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_TRUE(log.Contains("has no state \"Nope\""));
}

TEST(AudioSource, PlaysPausesAndSwapsClipsThroughTheOutput) {
    TestKit kit;
    kit.resources->AddAudio("Audio/bg_loop");
    kit.resources->AddAudio("Audio/battle_loop");
    NodeRef music = Node::Create("bgmusic");
    kit.engine.KeepAcrossScenes(music);
    Ref<AudioSource> source = music->Add<AudioSource>();
    source->SetClip(Resources::LoadAudio("bg_loop"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // continues
    // A new clip on a playing source starts at once: the output gets "play battle_loop" without
    // another call to Play.
    source->SetClip(Resources::LoadAudio("battle_loop"));
    // The volume is clamped to 1, and the output hears "volume 1". The 0.5 set before the first
    // Play leaves no call of its own in the list.
    source->SetVolume(2);
    EXPECT_EQ(source->Volume(), 1);
    std::vector<std::string> expected = {"play bg_loop", "pause", "resume", "play battle_loop", "volume 1"};
    EXPECT_EQ(kit.audio->calls, expected);

    // A paused source given another clip plays that clip from its start, not the old one on.
    source->Pause();
    // The swap sends "stop" and clears the pause, which is why the next Play sends "play bg_loop"
    // and not "resume".
    source->SetClip(Resources::LoadAudio("bg_loop"));
    EXPECT_FALSE(source->IsPaused());
    source->Play();
    expected.insert(expected.end(), {"pause", "stop", "play bg_loop"});
    EXPECT_EQ(kit.audio->calls, expected);
}

TEST(AudioSource, ACopyHasAVoiceOfItsOwnAndADestroyedSourceFallsSilent) {
    TestKit kit;
    kit.resources->AddAudio("Audio/bg_loop");
    NodeRef music = Node::Create("bgmusic");
    Ref<AudioSource> source = music->Add<AudioSource>();
    source->SetClip(Resources::LoadAudio("bg_loop"));
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(kit.audio->voices.size(), 1u);
    // The id is taken while the map holds a single voice; once the copy plays too, begin() could
    // be either of them.
    const uint64_t voice = kit.audio->voices.begin()->first;

    // A copy of a playing node is silent until it is played itself, and then plays on a voice of its own.
    NodeRef copy = Instantiate(music);
    Ref<AudioSource> copied = copy->Get<AudioSource>();
    EXPECT_FALSE(copied->IsPlaying());
    copied->Play();
    EXPECT_EQ(kit.audio->voices.size(), 2u);
    copy->Destroy();
    kit.Frame();
    EXPECT_TRUE(kit.audio->voices[voice].playing) << "stopping the copy leaves the original playing";

    // A scene change destroys the source's node: its music stops with it.
    music->Destroy();
    kit.Frame();
    // A stopped voice keeps its entry in the map, so the size shows that no voice was added, and
    // the playing flag tells whether one still sounds.
    EXPECT_EQ(kit.audio->voices.size(), 2u) << "no other voice is stopped";
    EXPECT_FALSE(kit.audio->voices[voice].playing);
}

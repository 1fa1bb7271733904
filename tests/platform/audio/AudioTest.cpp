// Sound sources on the silent backend: state follows the clips' lengths as the world steps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Plays clips through an AudioSource on the silent backend, where sound time moves only when the
// world steps. One step is 0.05 s, so the step counts in the tests are chosen to fall just before
// or after a clip's end. Backend, pause and master volume are shared statics, so the fixture
// resets them before creating its source. A last test outside the fixture starts and stops voices
// on the SDL mixer and then returns to the silent backend.
constexpr float kDt = 0.05f;

class Sound : public ::testing::Test {
  protected:
    Sound() {
        Audio::Reset();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
        GameObject* o = GameObject::Create("Speaker");
        source = o->AddComponent<AudioSource>();
    }
    ~Sound() override { Audio::Reset(); }
    // The cast holds only while the silent backend is installed, which the Reset in the
    // constructor sees to. A test that switches to the mixer must not call this.
    SilentAudioBackend& silent() { return static_cast<SilentAudioBackend&>(Audio::backend()); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    World world;
    AudioSource* source = nullptr;
};

TEST_F(Sound, GameClipsLoadByNameWithTheirLengths) {
    auto clip = AudioClips::Get("round_win");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.52f, 0.01f);
    EXPECT_FALSE(AudioClips::Get("no_such_clip"));
    // Names are plain: both a step up and a subfolder are refused, even though round_win itself
    // loads.
    EXPECT_FALSE(AudioClips::Get("../sounds/round_win"));
    EXPECT_FALSE(AudioClips::Get("sub/round_win"));
}

TEST_F(Sound, APlayedClipStopsWhenItWouldEnd) {
    source->SetClip("potion_refuse");  // 0.36 s
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Steps(7);  // 0.35 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.35f, 1e-4f);
    // The eighth step reaches 0.40 s, past the clip's 0.36 s, so the voice ends here.
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    Steps(3);
    source->Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, LoopingVolumeOneShotsAndMissingClips) {
    source->SetClip("bullet_hit");  // 0.15 s
    source->SetLoop(true);
    source->Play();
    // One second, more than six passes of the 0.15 s clip.
    Steps(20);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays on";
    source->SetLoop(false);
    // Four steps are 0.2 s, longer than a whole pass, so the current one must finish wherever it
    // stood.
    Steps(4);
    EXPECT_FALSE(source->isPlaying()) << "switched off, it ends at the end of the pass";

    source->SetVolume(0.5f);
    source->PlayOneShot("coins_in", 0.5f);  // 0.53 s
    // One-shots count towards isPlaying although the source's own clip has already ended, and each
    // takes a voice of its own.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent().playingCount(), 1u);
    source->PlayOneShot("footstep");
    EXPECT_EQ(silent().playingCount(), 2u);
    Steps(4);  // the footstep (0.14 s) is over, the coins still sound
    EXPECT_EQ(silent().playingCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    // With the four steps before, this makes 0.6 s, past the 0.53 s of the coins.
    Steps(8);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip("no_such_clip");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot("");
    EXPECT_EQ(silent().playingCount(), 0u);
}

TEST_F(Sound, DisablingTheObjectStopsItsSoundsAndTheListenerPausesTime) {
    source->SetClip("feng1");
    source->SetLoop(true);
    source->Play();
    source->gameObject->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Switched on again first, so that the pause below is tested on an active source.
    source->gameObject->SetActive(true);
    source->SetClip("round_lose");
    source->SetLoop(false);
    source->Play();
    AudioListener::SetPause(true);
    // Five seconds of stepping while paused, after which the time must still be zero.
    Steps(100);
    EXPECT_TRUE(source->isPlaying()) << "paused voices keep their place";
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    AudioListener::SetPause(false);
    Steps(50);
    EXPECT_FALSE(source->isPlaying());
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.25f);
}

TEST_F(Sound, FieldsWrittenDirectlyReachThePlayingVoiceWithinTheFrame) {
    source->clip = "feng2";
    source->loop = true;
    source->Play();
    // Keeps the id so that the backend can be asked about this very voice after the fields change.
    const VoiceId voice = silent().lastStarted();
    // Plain field writes, with no setter to pass them on: the next step carries them to the voice.
    source->volume = 0.3f;
    source->loop = false;
    Steps(1);
    EXPECT_FLOAT_EQ(silent().Volume(voice), 0.3f);
    source->mute = true;
    Steps(1);
    // Mute brings the voice to zero volume without stopping it.
    EXPECT_FLOAT_EQ(silent().Volume(voice), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    source->mute = false;
    Steps(200);  // 10 s: the loop was switched off, so the 5 s clip has ended
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, SceneSetSourcePlaysOnAwake) {
    // The scene names its components by type, so AudioSource has to be registered before the text
    // is loaded.
    RegisterAudioTypes();
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"({"objects": [{"name": "Ambient", "components": [
        {"type": "AudioSource", "fields": {"clip": "hailang1", "loop": true, "volume": 0.4, "playOnAwake": true}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "hailang2"}}]}]})",
                                    "SoundScene", &error))
        << error;
    auto* ambient = GameObject::Find("Ambient")->GetComponent<AudioSource>();
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_FLOAT_EQ(ambient->volume, 0.4f);
    EXPECT_FALSE(GameObject::Find("Quiet")->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// The device backend on SDL's dummy driver: voices start, stop, and stale ids never match a reused
// channel. Playback itself runs in real time there, so clip ends are left to the silent backend's tests.
TEST(MixerBackend, VoicesStartAndStopOnTheDevice) {
    // Must be set before the mixer opens its device, since SDL reads the driver's name at that
    // point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!Audio::UseMixer(&error)) GTEST_SKIP() << "no dummy audio driver: " << error;
    AudioBackend& b = Audio::backend();
    EXPECT_STREQ(b.name(), "SDL2_mixer");
    auto clip = AudioClips::Get("feng1");
    ASSERT_TRUE(clip);
    const VoiceId first = b.Start(clip, 0.5f, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(b.IsPlaying(first));
    b.Stop(first);
    EXPECT_FALSE(b.IsPlaying(first));
    const VoiceId second = b.Start(clip, 0.5f, true);  // may reuse the channel
    EXPECT_NE(second, first);
    b.Stop(first);  // a stale id leaves the new voice alone
    EXPECT_TRUE(b.IsPlaying(second));
    b.StopAll();
    EXPECT_FALSE(b.IsPlaying(second));
    // Without a clip no voice starts, and the answer is 0, the id that stands for none.
    EXPECT_EQ(b.Start(nullptr, 1.0f, false), 0u);
    // The backend is shared by the whole process, so the silent one is put back for the tests that
    // follow.
    Audio::Reset();
    EXPECT_STREQ(Audio::backend().name(), "silent");
}

}  // namespace
}  // namespace cb

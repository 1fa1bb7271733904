// Animation players: clips from JSON, Play, CrossFade weights, IsPlaying, wrap modes and speed.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"

namespace cb {
namespace {

constexpr float kDt = 0.1f;

// A clip that moves "Arm" along x from 0 to `to` over one second.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float to, const char* wrap = "Once") {
    std::string error;
    auto clip =
        AnimationClip::FromText(R"({"name": ")" + name + R"(", "wrapMode": ")" + wrap +
                                    R"(", "curves": [{"path": "Arm", "position": [[0, [0, 0, 0]], [1, [)" +
                                    std::to_string(to) + R"(, 0, 0]]]}]})",
                                &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

class Animations : public ::testing::Test {
  protected:
    Animations() {
        Time::SetTimeScale(1.0f);
        body = GameObject::Create("Body");
        arm = GameObject::Create("Arm");
        arm->transform->SetParent(body->transform, false);
        anim = body->AddComponent<Animation>();
        anim->AddClip(Slide("Walk", 10.0f, "Loop"));
        anim->AddClip(Slide("Idle", -10.0f, "Loop"));
        anim->AddClip(Slide("Attack", 4.0f, "Once"));
        anim->AddClip(Slide("Sitdown", 2.0f, "ClampForever"));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    float armX() const { return arm->transform->localPosition().x; }

    World world;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    Animation* anim = nullptr;
};

TEST_F(Animations, PlaySamplesTheChildAndDoesNotRewindAPlayingState) {
    EXPECT_TRUE(anim->Play("Walk"));
    Steps(3);
    EXPECT_NEAR(armX(), 3.0f, 1e-3f);
    EXPECT_TRUE(anim->Play("Walk"));  // already playing: keeps its time
    Steps(1);
    EXPECT_NEAR(armX(), 4.0f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Walk"));
    EXPECT_TRUE(anim->Play("Idle"));  // stops the others of its layer at once
    EXPECT_FALSE(anim->IsPlaying("Walk"));
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->GetState("Missing"), nullptr);
}

TEST_F(Animations, CrossFadeMovesWeightsOverTheFadeTimeThenStopsTheOldState) {
    anim->Play("Walk");
    Steps(2);
    anim->CrossFade("Idle", 0.4f);
    Steps(2);  // halfway through the fade
    EXPECT_NEAR(anim->GetState("Walk")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(anim->GetState("Idle")->weight, 0.5f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Walk"));
    // Walk at 0.4 s is x = 4, Idle at 0.2 s is x = -2: the blend is the weighted mean.
    EXPECT_NEAR(armX(), 1.0f, 1e-3f);
    Steps(2);
    EXPECT_FALSE(anim->IsPlaying("Walk"));
    EXPECT_NEAR(anim->GetState("Idle")->weight, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->GetState("Walk")->time, 0.0f) << "a stopped state is rewound";
    EXPECT_NEAR(armX(), -4.0f, 1e-3f);
}

struct WrapCase {
    const char* clip;
    int steps;
    float x;
    bool playing;
};

TEST_F(Animations, WrapModesPastTheEnd) {
    anim->AddClip(Slide("Bounce", 10.0f, "PingPong"));
    const WrapCase cases[] = {
        {"Walk", 15, 5.0f, true},     // loops back to 0.5 s
        {"Attack", 10, 4.0f, false},  // shows its end, then stops
        {"Sitdown", 25, 2.0f, true},  // holds its last pose and keeps playing
        {"Bounce", 15, 5.0f, true},   // 1.5 s: on the way back
    };
    for (const WrapCase& c : cases) {
        anim->Stop();
        anim->Play(c.clip);
        Steps(c.steps);
        EXPECT_NEAR(armX(), c.x, 1e-3f) << c.clip;
        EXPECT_EQ(anim->IsPlaying(c.clip), c.playing) << c.clip;
    }
}

TEST_F(Animations, SpeedScalesPlaybackAndStopEndsEverything) {
    AnimationState* attack = (*anim)["Attack"];
    ASSERT_NE(attack, nullptr);
    attack->speed *= 0.5f;
    anim->Play("Attack");
    Steps(10);
    EXPECT_NEAR(armX(), 2.0f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Attack")) << "half speed: one second is half the clip";
    Steps(10);
    EXPECT_FALSE(anim->IsPlaying("Attack"));
    anim->Play("Walk");
    anim->Blend("Sitdown", 1.0f, 0.0f);
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Animations, ClipsLoadFromAssetsAndBadClipsAreRefused) {
    AnimationClips::UnloadAll();
    auto clip = AnimationClips::Get("PlayerSitdown");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length, 0.0f);
    EXPECT_FALSE(AnimationClips::Get("../scenes/x"));
    EXPECT_FALSE(AnimationClips::Get("NoSuchClip"));
    const char* bad[] = {
        R"([1, 2])",
        R"({"curves": [{"path": "A", "position": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]}]})",  // keys out of
                                                                                           // order
        R"({"curves": [{"path": "A", "position": [[0, [0, 0]]]}]})",                       // two numbers
        R"({"wrapMode": "Sometimes"})",
        R"({"length": -1})",
        R"({"curves": "none"})",
        // Numbers a float cannot hold: the key would pose the object at infinity or NaN.
        R"({"curves": [{"path": "", "rotation": [[0, [0, 1e300, 0]]]}]})",
        R"({"curves": [{"path": "", "position": [[1e39, [0, 0, 0]]]}]})",
        R"({"length": 1e300})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(Animations, SceneSetPlayerPlaysItsDefaultClip) {
    Animation::Register();
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"({"objects": [{"name": "Main Camera", "components": [
        {"type": "Animation", "fields": {"clips": ["PlayerSitdown", "PlayerDance"], "clip": "PlayerDance"}}]}]})",
                                    "AnimScene", &error))
        << error;
    auto* player = GameObject::Find("Main Camera")->GetComponent<Animation>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClipCount(), 2);
    EXPECT_TRUE(player->IsPlaying("PlayerDance"));
    player->CrossFade("PlayerSitdown", 0.2f);
    world.Step(0.1f);
    EXPECT_NEAR(player->GetState("PlayerSitdown")->weight, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// A camera gesture ends on its last pose and lets go of the camera, so game code can glide the
// camera back while the pose would otherwise be held.
TEST_F(Animations, AFinishedOnceClipLeavesItsLastPoseAndStopsWriting) {
    anim->Play("Attack");
    Steps(12);
    EXPECT_FALSE(anim->IsPlaying("Attack"));
    EXPECT_NEAR(armX(), 4.0f, 1e-3f);
    arm->transform->SetLocalPosition({1.5f, 0, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(armX(), 1.5f);
}

}  // namespace
}  // namespace cb

// The controller with its on-screen stick and its footstep sources: a finger on the stick walks.
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIJoystick.h"

namespace {

// The stick's template as the game ships it: own root and camera, the stick at the bottom left.
constexpr const char* kJoystick = R"({"name": "Joystick", "components": [{"type": "UIRoot"}], "children": [
  {"name": "Camera", "layer": 30, "components": [{"type": "UICamera", "fields": {"depth": 10, "cullingMask": 1073741824}}]},
  {"name": "Stick", "layer": 30, "components": [
    {"type": "UISprite", "fields": {"spriteName": "JoystickBase", "width": 220, "height": 220, "depth": 1,
      "anchorSide": "BottomLeft", "anchorOffset": [170, 170], "color": [1, 1, 1, 0.6]}},
    {"type": "UICollider", "fields": {"size": [440, 440]}},
    {"type": "UIJoystick", "fields": {"radius": 90, "thumb": "Joystick/Stick/Thumb"}}],
   "children": [{"name": "Thumb", "layer": 30, "components": [
    {"type": "UISprite", "fields": {"spriteName": "JoystickThumb", "width": 110, "height": 110, "depth": 2}}]}]}
]})";

// Keeps the name of every clip started, in order.
class RecordingAudio : public cb::AudioBackend {
  public:
    // The log is borrowed, not owned, and has to outlive the backend.
    explicit RecordingAudio(std::vector<std::string>* log) : started_(log) {}
    cb::VoiceId Start(const std::shared_ptr<const cb::AudioClip>& clip, float, bool) override {
        // A start without a clip is kept as an empty name, so it still counts as a sound.
        started_->push_back(clip ? clip->name() : std::string());
        return ++next_;
    }
    void Stop(cb::VoiceId) override {}
    void StopAll() override {}
    bool IsPlaying(cb::VoiceId) const override { return false; }
    void SetVolume(cb::VoiceId, float) override {}
    void SetLoop(cb::VoiceId, bool) override {}
    float Time(cb::VoiceId) const override { return 0.0f; }
    void SetMasterVolume(float) override {}
    void SetPaused(bool) override {}
    void Advance(float) override {}
    const char* name() const override { return "recording"; }

  private:
    std::vector<std::string>* started_;
    cb::VoiceId next_ = 0;
};

// Adds an on-screen stick and a recording audio backend to the movement fixture, so tests can
// steer by touch and read back which clips were started.
class ZTJoyStickWidgetTest : public ControlsFixture {
  protected:
    void SetUp() override {
        // Order matters here: the template names UI component types, so they are registered before
        // it is parsed, and both it and the backend are in place before the base set-up makes the
        // controller.
        cb::RegisterUiTypes();
        cb::Audio::UseBackend(std::make_unique<RecordingAudio>(&sounds));
        ASSERT_TRUE(cb::Prefab::FromText(kJoystick, "Joystick"));
        ControlsFixture::SetUp();
    }
    void TearDown() override {
        ControlsFixture::TearDown();
        cb::Prefab::ClearCache();
        // Comes after the base tear-down, while the vector the backend writes to still exists.
        cb::Audio::Reset();
    }
    std::vector<std::string> sounds;
};

TEST_F(ZTJoyStickWidgetTest, AFingerDraggedUpOnTheStickWalksForward) {
    ASSERT_NE(controls->joystick.get(), nullptr);
    Settle();
    // The stick's centre is 170 units from the bottom-left corner; 720 units fill 720 pixels.
    cb::Input::BeginTouch(0, {170.0f, 170.0f});
    // The finger first rests on the centre for a frame, so that the stick is held before the drag
    // begins.
    Step();
    EXPECT_TRUE(controls->joystick->held());
    // 260 - 170 = 90 units up, exactly the stick's radius, which gives a full axis of 1.
    cb::Input::MoveTouch(0, {170.0f, 260.0f});
    Step();
    EXPECT_NEAR(controls->joystick->yAxis(), 1.0f, 0.01f);
    // Measured only once the axis is full, so all ten frames count at the full 3 units per second.
    const cb::Vector3 from = Position();
    Step(10);
    EXPECT_EQ(controls->actionState, playerActionState::walk);
    EXPECT_NEAR((Position() - from).z / (10 * kDt), 3.0f, 0.05f);
    cb::Input::EndTouch(0);
    // Two frames let the release reach the stick and then the controller, whichever of them
    // updates first.
    Step(2);
    EXPECT_EQ(controls->actionState, playerActionState::idle);
}

TEST_F(ZTJoyStickWidgetTest, TheStickGoesWithItsController) {
    ASSERT_NE(controls->joystick.get(), nullptr);
    // The stick has its own root and is not removed by the test itself, so its absence after the
    // next frame comes from the controller's end.
    cb::Object::Destroy(player);
    Step();
    EXPECT_EQ(cb::GameObject::Find("Joystick"), nullptr);
}

TEST_F(ZTJoyStickWidgetTest, FootstepsEveryHalfSecondOfWalkingAndInWaterTheirOwn) {
    cb::GameObject* dry = cb::GameObject::Create(world, "PlayerFoot");
    dry->AddComponent<cb::AudioSource>()->SetClip("footstep");
    cb::GameObject* wet = cb::GameObject::Create(world, "PlayerFootInWater");
    wet->AddComponent<cb::AudioSource>()->SetClip("footstep_water");
    Settle();
    // Setting clips and standing still must start nothing, or the counts below would be off.
    EXPECT_TRUE(sounds.empty());
    Stick(0.0f, 1.0f);
    // Holds two full half-seconds, with a sound at the end of each; a sound at the first step as
    // well would make three.
    StepSeconds(1.1f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"footstep", "footstep"}));
    // Set by hand, as there is no water trigger here. Walking goes on from 1.1 to 1.6 seconds,
    // which takes in the step due at 1.5.
    controls->isInWater = true;
    StepSeconds(0.5f);
    EXPECT_EQ(sounds.back(), "footstep_water");
    const size_t count = sounds.size();
    Stick(0.0f, 0.0f);
    // Walking would have added two more sounds in this second.
    StepSeconds(1.0f);
    EXPECT_EQ(sounds.size(), count);
}

}  // namespace

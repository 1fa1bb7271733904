// The swipe look: which touches turn the view, how far, the pitch limits and the sensitivity.
#include "ControlsFixture.h"

namespace {

// Feeds touches and mouse axes to a Sliderotate on the fixture's player and reads the turn back
// from two objects: yaw from the player itself, pitch from the look pivot. Swipe plays a whole
// gesture with one frame per event, so expected angles follow from counting frames. At the default
// sensitivity of 3.2, a pixel is worth 0.1 * 3.2 = 0.32 degrees. The component keeps its pitch in
// rotationY, positive upward, while the pivot's angle has the opposite sign.
class SliderotateTest : public ControlsFixture {
  protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        slide = player->AddComponent<Sliderotate>();
        // One frame lets the component start, which is when it reads the sensitivity and finds the
        // look object.
        Step();
    }
    float Yaw() const { return player->transform->localEulerAngles().y; }
    float Pitch() const {
        float x = look->transform->localEulerAngles().x;
        // Euler angles come back as 0 to 360, so 325 becomes -35 and the limits can be compared
        // with a sign.
        return x > 180.0f ? x - 360.0f : x;
    }
    // A finger that goes down at `from` and moves by `step` pixels in each of `moves` frames.
    void Swipe(int finger, cb::Vector2 from, cb::Vector2 step, int moves) {
        cb::Input::BeginTouch(finger, from);
        Step();
        cb::Vector2 at = from;
        for (int i = 0; i < moves; ++i) {
            at = {at.x + step.x, at.y + step.y};
            cb::Input::MoveTouch(finger, at);
            Step();
        }
        cb::Input::EndTouch(finger);
        Step();
    }
    Sliderotate* slide = nullptr;
};

TEST_F(SliderotateTest, StartTakesTheStoredSensitivityAndTheLookObject) {
    EXPECT_EQ(slide->sensitivityX, 3.2f);
    EXPECT_EQ(slide->sensitivityY, 3.2f);
    EXPECT_EQ(slide->cameratransform.get(), look->transform);
    // Stored before the second component's first frame, because the value is picked up at its
    // start.
    cb::Prefs::SetFloat("Sensitivity", 5.0f);
    auto* second = camera->AddComponent<Sliderotate>();
    Step();
    EXPECT_EQ(second->sensitivityX, 5.0f);
}

TEST_F(SliderotateTest, ASwipeOnTheRightTurnsByATenthOfItsPixelsTimesTheSensitivity) {
    struct Case {
        float startX;
        cb::Vector2 step;
        // Five moves turn the view four times: 4 * 10 * 0.32 = 12.8 degrees, and a turn to the
        // left wraps to 347.2.
        float yaw;    // expected, degrees
        float pitch;  // of the look pivot, negative = up
    } const cases[] = {
        // The first moved frame only records where the finger is.
        {900.0f, {10.0f, 0.0f}, 4 * 10 * 0.1f * 3.2f, 0.0f},
        {900.0f, {0.0f, 5.0f}, 0.0f, -(4 * 5 * 0.1f * 3.2f)},
        {900.0f, {-10.0f, 0.0f}, 360.0f - 4 * 10 * 0.1f * 3.2f, 0.0f},
        // 0.35 of 1280 = 448: a swipe starting left of it belongs to the stick.
        {440.0f, {-10.0f, 0.0f}, 0.0f, 0.0f},
        {448.0f, {10.0f, 0.0f}, 4 * 10 * 0.1f * 3.2f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startX << " " << c.step.x << "," << c.step.y);
        player->transform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // The pitch is accumulated here, so resetting the pivot alone would let the 6.4 degrees of
        // the second row carry into the next.
        slide->rotationY = 0.0f;
        look->transform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        Swipe(0, {c.startX, 300.0f}, c.step, 5);
        EXPECT_NEAR(Yaw(), c.yaw, 0.01f);
        EXPECT_NEAR(Pitch(), c.pitch, 0.01f);
    }
}

TEST_F(SliderotateTest, PitchStopsAt35DegreesBothWays) {
    // Eleven counted moves of 12.8 degrees make 140.8, far past the limit. The way back needs 70
    // degrees, which 23 counted moves easily cover.
    Swipe(0, {900.0f, 100.0f}, {0.0f, 40.0f}, 12);
    EXPECT_EQ(slide->rotationY, 35.0f);
    EXPECT_NEAR(Pitch(), -35.0f, 0.01f);
    Swipe(0, {900.0f, 600.0f}, {0.0f, -40.0f}, 24);
    EXPECT_EQ(slide->rotationY, -35.0f);
    EXPECT_NEAR(Pitch(), 35.0f, 0.01f);
}

TEST_F(SliderotateTest, TwoFingersAddTheirMovesAndTheSecondAloneTurns) {
    cb::Input::BeginTouch(0, {900.0f, 300.0f});
    cb::Input::BeginTouch(1, {1000.0f, 300.0f});
    Step();
    // These 5 pixel moves only set each finger's reference. The next ones add 10 + 10 pixels for
    // 6.4 degrees, and the second finger's last 10 bring it to 9.6.
    cb::Input::MoveTouch(0, {905.0f, 300.0f});
    cb::Input::MoveTouch(1, {1005.0f, 300.0f});
    Step();
    cb::Input::MoveTouch(0, {915.0f, 300.0f});
    cb::Input::MoveTouch(1, {1015.0f, 300.0f});
    Step();
    EXPECT_NEAR(Yaw(), (10.0f + 10.0f) * 0.1f * 3.2f, 0.01f);
    // Only the second finger moves now.
    cb::Input::MoveTouch(1, {1025.0f, 300.0f});
    Step();
    EXPECT_NEAR(Yaw(), (30.0f) * 0.1f * 3.2f, 0.01f);
}

TEST_F(SliderotateTest, TheDesktopLookDragTurnsAsASwipeOfTheSamePixels) {
    cb::Input::SetAxis("Mouse X", 0.5f);  // 10 pixels of right-button drag
    cb::Input::SetAxis("Mouse Y", -0.25f);
    // An axis unit is worth 20 pixels, and this single frame already turns: 3.2 degrees of yaw and
    // -1.6 of pitch. The frame after it, with the axes at zero, must add nothing.
    Step();
    cb::Input::SetAxis("Mouse X", 0.0f);
    cb::Input::SetAxis("Mouse Y", 0.0f);
    Step();
    EXPECT_NEAR(Yaw(), 10.0f * 0.1f * 3.2f, 0.01f);
    EXPECT_NEAR(slide->rotationY, -5.0f * 0.1f * 3.2f, 0.01f);
}

TEST_F(SliderotateTest, MouseYModeTiltsItsOwnObjectAndMouseXModeTurnsNothing) {
    slide->axes = RotationAxes::MouseY;
    player->transform->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    cb::Input::SetAxis("Mouse Y", 1.0f);
    Step(3);
    // In this mode the axis is multiplied by the sensitivity alone, 3.2 degrees a frame. Twenty
    // more frames would reach 73.6, so the same limit of 35 applies.
    EXPECT_NEAR(slide->rotationY, 3 * 3.2f, 0.01f);
    EXPECT_NEAR(player->transform->localEulerAngles().y, 30.0f, 0.01f);
    EXPECT_NEAR(player->transform->localEulerAngles().x, 360.0f - 3 * 3.2f, 0.01f);
    Step(20);
    EXPECT_EQ(slide->rotationY, 35.0f);

    // The axis would otherwise stay at 1 and feed into the next part.
    cb::Input::SetAxis("Mouse Y", 0.0f);
    slide->axes = RotationAxes::MouseX;
    player->transform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Swipe(0, {900.0f, 300.0f}, {20.0f, 20.0f}, 4);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    EXPECT_EQ(slide->curX, 0.0f);
}

TEST_F(SliderotateTest, TheSliderSetsAndStoresBothSensitivities) {
    struct Case {
        float val, sensitivity;
    } const cases[] = {{0.0f, 1.0f}, {0.5f, 4.0f}, {1.0f, 7.0f}};
    for (const Case& c : cases) {
        // The slider's 0 to 1 maps to 1 + 6 * val, so the middle gives 4. It is stored under the
        // key that a new component reads at its start.
        slide->OnSliderChange(c.val);
        EXPECT_EQ(slide->sensitivityX, c.sensitivity);
        EXPECT_EQ(slide->sensitivityY, c.sensitivity);
        EXPECT_EQ(cb::Prefs::GetFloat("Sensitivity"), c.sensitivity);
    }
}

}  // namespace

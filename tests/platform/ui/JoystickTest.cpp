// The virtual joystick's axes from a finger dragged from its centre.
#include <cmath>

#include "UIFixture.h"

namespace cb::test {
namespace {

class Joystick : public UIFixture {
  protected:
    Joystick() {
        GameObject* o = Box("Joystick", -400, -200, 300, 300);
        thumb = Box("Thumb", 0, 0, 60, 60, 1, o, false);
        stick = o->AddComponent<UIJoystick>();
        stick->radius = 100;
        stick->thumb = thumb;
    }
    UIJoystick* stick = nullptr;
    GameObject* thumb = nullptr;
};

struct AxisCase {
    float dx, dy;  // finger offset from the centre, units
    float x, y;    // expected axes
};

TEST_F(Joystick, AxesFollowTheFingerWithinTheRadius) {
    const AxisCase cases[] = {
        {50, 0, 0.5f, 0.0f},  {0, -100, 0.0f, -1.0f},
        {300, 0, 1.0f, 0.0f},  // beyond the radius: clamped to 1
        {60, 80, 0.6f, 0.8f}, {200, 200, std::sqrt(0.5f), std::sqrt(0.5f)},
        {5, 5, 0.0f, 0.0f},  // inside the dead zone
    };
    Input::BeginTouch(3, Px(-400, -200));
    Steps(1);
    ASSERT_TRUE(stick->held());
    for (const AxisCase& c : cases) {
        Input::MoveTouch(3, Px(-400 + c.dx, -200 + c.dy));
        Steps(1);
        EXPECT_NEAR(stick->xAxis(), c.x, 1e-4f) << c.dx << "," << c.dy;
        EXPECT_NEAR(stick->yAxis(), c.y, 1e-4f) << c.dx << "," << c.dy;
    }
    Input::MoveTouch(3, Px(-400 + 300, -200));
    Steps(1);
    EXPECT_NEAR(thumb->transform->localPosition().x, 100.0f, 1e-3f) << "the thumb stops at the radius";
    Input::EndTouch(3);
    Steps(1);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->position(), Vector2::zero());
    EXPECT_NEAR(thumb->transform->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(Joystick, OtherFingersAndTheKeysWhenIdle) {
    Input::BeginTouch(1, Px(400, 0));  // a finger elsewhere does not hold the stick
    Steps(1);
    EXPECT_FALSE(stick->held());
    Input::SetAxis("Horizontal", -1.0f);
    Input::SetAxis("Vertical", 1.0f);
    EXPECT_NEAR(stick->xAxis(), -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(stick->yAxis(), std::sqrt(0.5f), 1e-4f);
    Input::BeginTouch(2, Px(-400, -200));
    Input::MoveTouch(2, Px(-350, -200));
    Steps(1);
    EXPECT_NEAR(stick->xAxis(), 0.5f, 1e-4f) << "a holding finger overrides the keys";
    stick->useKeyboardAxes = false;
    Input::EndTouch(2);
    Steps(1);
    EXPECT_EQ(stick->position(), Vector2::zero());
}

}  // namespace
}  // namespace cb::test

// The virtual joystick's axes from a finger dragged from its centre.
#include <cmath>

#include "UIFixture.h"

namespace cb::test {
namespace {

// A stick with a radius of 100 in a box that reaches 150 units from its centre. The thumb is a
// child, so its local position is its offset from that centre, and it has no collider, which
// leaves the stick's box as the one to be touched.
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
    // Axes are the offset divided by the radius of 100, so {60, 80}, of length 100, gives 0.6 and
    // 0.8. Longer offsets keep their direction and shrink to length 1: {200, 200} gives 0.707 on
    // both axes. {50, 0} reads exactly 0.5, so values outside the dead zone are not rescaled to
    // make up for it.
    const AxisCase cases[] = {
        {50, 0, 0.5f, 0.0f},  {0, -100, 0.0f, -1.0f},
        {300, 0, 1.0f, 0.0f},  // beyond the radius: clamped to 1
        {60, 80, 0.6f, 0.8f}, {200, 200, std::sqrt(0.5f), std::sqrt(0.5f)},
        {5, 5, 0.0f, 0.0f},  // inside the dead zone
    };
    // One press at the centre serves all the cases. Some of them take the finger outside the
    // stick's box, and the stick must go on following it.
    Input::BeginTouch(3, Px(-400, -200));
    Steps(1);
    ASSERT_TRUE(stick->held());
    for (const AxisCase& c : cases) {
        Input::MoveTouch(3, Px(-400 + c.dx, -200 + c.dy));
        Steps(1);
        EXPECT_NEAR(stick->xAxis(), c.x, 1e-4f) << c.dx << "," << c.dy;
        EXPECT_NEAR(stick->yAxis(), c.y, 1e-4f) << c.dx << "," << c.dy;
    }
    // The last case left the finger in the dead zone, so it is moved out again before the thumb is
    // checked.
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
    // Both keys together would have length 1.41; they are scaled to length 1, so each axis reads
    // 0.707. No step runs between setting and reading, so the axes must take the keys' state when
    // asked.
    Input::SetAxis("Horizontal", -1.0f);
    Input::SetAxis("Vertical", 1.0f);
    EXPECT_NEAR(stick->xAxis(), -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(stick->yAxis(), std::sqrt(0.5f), 1e-4f);
    // Press and move fall in the same frame, and the stick must still be caught and read 50 / 100.
    // Finger 1 is still down elsewhere.
    Input::BeginTouch(2, Px(-400, -200));
    Input::MoveTouch(2, Px(-350, -200));
    Steps(1);
    EXPECT_NEAR(stick->xAxis(), 0.5f, 1e-4f) << "a holding finger overrides the keys";
    // The key axes are still set from above, so the zero position after release shows that they
    // are left out.
    stick->useKeyboardAxes = false;
    Input::EndTouch(2);
    Steps(1);
    EXPECT_EQ(stick->position(), Vector2::zero());
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

// The template the touch controls load: its own root and camera, the stick at the bottom left.
TEST(JoystickTemplate, InstanceReadsAFingerNearTheBottomLeftCorner) {
    // UIFixture is not used because the prefab brings its own root and camera. The component types
    // must be registered before the text that names them is read.
    World world;
    Input::Reset();
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    std::string error;
    // The camera's mask 1073741824 is 1 << 30, which matches layer 30 of the stick and its thumb.
    // The thumb is given as a path that starts at the prefab's root, and the check on stick->thumb
    // below shows that it was resolved.
    Prefab prefab = Prefab::FromText(R"({"name": "Joystick", "components": [{"type": "UIRoot"}], "children": [
      {"name": "Camera", "layer": 30, "components": [{"type": "UICamera", "fields": {"depth": 10, "cullingMask": 1073741824}}]},
      {"name": "Stick", "layer": 30, "components": [
        {"type": "UISprite", "fields": {"spriteName": "JoystickBase", "width": 220, "height": 220, "depth": 1,
          "anchorSide": "BottomLeft", "anchorOffset": [170, 170], "color": [1, 1, 1, 0.6]}},
        {"type": "UICollider", "fields": {"size": [440, 440]}},
        {"type": "UIJoystick", "fields": {"radius": 90, "thumb": "Joystick/Stick/Thumb"}}],
       "children": [{"name": "Thumb", "layer": 30, "components": [
        {"type": "UISprite", "fields": {"spriteName": "JoystickThumb", "width": 110, "height": 110, "depth": 2}}]}]}
    ]})",
                                     "Joystick", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* made = Object::Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    auto* stick = made->GetComponentInChildren<UIJoystick>();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->thumb);
    // The stick has no position in the text, just an anchor 170 units in from the corner. This
    // step lets the layout run before the finger goes down at that point.
    world.Step(kDt);
    Input::BeginTouch(0, {170, 170});
    world.Step(kDt);
    // 90 pixels up is exactly the radius, so the axis reads 1 and the thumb moves by 90.
    Input::MoveTouch(0, {170, 260});
    world.Step(kDt);
    EXPECT_NEAR(stick->yAxis(), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->xAxis(), 0.0f, 1e-4f);
    EXPECT_NEAR(stick->thumb->transform->localPosition().y, 90.0f, 1e-3f);
    Input::EndTouch(0);
    world.Step(kDt);
    EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace cb::test

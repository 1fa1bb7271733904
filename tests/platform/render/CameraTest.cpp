// Camera math: projections, screen and viewport conversions, viewport rectangles.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace cb {
namespace {

// Each test places cameras in a fresh world on an 800 x 600 screen and compares their conversions
// with values worked out by hand, or with the result of the inverse conversion. Screen points have
// their origin at the bottom left and carry the depth along the view axis in z. The fixed screen
// size set before each test is what makes the expected pixels valid.
class CameraMath : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    Camera* MakeCamera(Vector3 at, Quaternion rotation = Quaternion::identity()) {
        GameObject* o = GameObject::Create(world, "Cam");
        o->transform->SetPosition(at);
        o->transform->SetRotation(rotation);
        return o->AddComponent<Camera>();
    }
    World world;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMath, PerspectiveMapsTheViewAxisToTheCentreAndKeepsScreenAxesUpright) {
    Camera* cam = MakeCamera({0, 0, 0});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {400, 300, 10});
    // The top edge of the view at distance 10 lies at 10 * tan(30 deg) for a 60 degree field of view.
    float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {400, 600, 10});
    // The half width is the half height times the aspect: 5.77 * 4/3 = 7.70 at distance 10, which
    // lands on the right edge at x = 800.
    ExpectNear(cam->WorldToScreenPoint({top * 800.0f / 600.0f, 0, 10}), {800, 300, 10});
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "points behind the camera have negative depth";
}

TEST_F(CameraMath, ScreenAndWorldConversionsAreInverse) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 2, -3}, Quaternion::Euler(20, 35, 0));
        cam->orthographic = ortho;
        for (Vector3 world : {Vector3(0, 0, 5), Vector3(3, -1, 8), Vector3(-2, 4, 12)}) {
            Vector3 screen = cam->WorldToScreenPoint(world);
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
            Ray ray = cam->ScreenPointToRay(screen);
            // Dropping the point perpendicularly onto the ray gives the point itself when the ray
            // passes through it. The formula needs a direction of unit length.
            Vector3 onRay = ray.origin + ray.direction * Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(onRay, world, 2e-3f);
        }
    }
}

TEST_F(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    ExpectNear(cam->WorldToScreenPoint({0, 5, 10}), {400, 600, 10});
    // Half the width is 5 * 800/600 = 6.67, so this is the left edge. Depth 40 instead of 10
    // leaves x alone, as an orthographic view does not shrink with distance.
    ExpectNear(cam->WorldToScreenPoint({-5.0f * 800 / 600, 0, 40}), {0, 300, 40});
}

TEST_F(CameraMath, ViewportRectangleSetsPixelRectAndAspect) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 300));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);
    // The view axis maps to the middle of the camera's own rectangle, 400 + 200 and 0 + 150, while
    // viewport coordinates stay relative to that rectangle.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {600, 150, 10});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    // A rectangle reaching past the screen is cut to it.
    cam->rect = Rect(0.75f, -0.5f, 1.0f, 1.0f);
    // Across, 600 to 1400 is cut at 800, leaving 200. Upward, -300 to 300 is cut at 0, leaving
    // 300.
    EXPECT_EQ(cam->pixelRect(), Rect(600, 0, 200, 300));
}

TEST_F(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera({0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->gameObject->tag = "MainCamera";
    // The lower depth puts this camera earlier in drawing order, yet the tag alone decides.
    other->depth = -5;
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMath, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(cam->Sees(0));
    EXPECT_TRUE(cam->Sees(5));
    EXPECT_FALSE(cam->Sees(4));
    EXPECT_FALSE(cam->Sees(31));
    // Layers below 0 or above 31 have no bit in the mask and must be refused before shifting,
    // since C++ leaves such a shift of a 32-bit value undefined.
    EXPECT_FALSE(cam->Sees(-1));
    EXPECT_FALSE(cam->Sees(32));
}

}  // namespace
}  // namespace cb

// Screen points to rays: centre, edges, off-centre viewports and orthographic cameras.
#include "platform/physics/ScreenRay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cb {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ScreenRay, TheCentreLooksStraightAheadFromTheNearPlane) {
    CameraProjection cam;
    cam.position = {1, 2, 3};
    cam.rotation = Quaternion::Euler(0, 90, 0);  // looking along +x
    const Ray ray = ScreenPointToRay(cam, {400, 300}, {800, 600});
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, {1 + cam.nearClipPlane, 2, 3});
    ExpectNear(ScreenToNearPlanePoint(cam, {400, 300}, {800, 600}), ray.origin);
}

TEST(ScreenRay, EdgesOpenByHalfTheFieldOfView) {
    CameraProjection cam;
    cam.fieldOfView = 90.0f;
    const Vector2 screen{1000, 500};  // aspect 2
    // Top edge centre: 45 degrees up.
    Ray top = ScreenPointToRay(cam, {500, 500}, screen);
    ExpectNear(top.direction, Vector3(0, 1, 1).normalized());
    // Bottom-left corner: origin at the corner of the near plane, y up from the bottom.
    Ray corner = ScreenPointToRay(cam, {0, 0}, screen);
    const float h = cam.nearClipPlane;  // tan(45) = 1
    ExpectNear(corner.origin, {-2 * h, -h, h});
    ExpectNear(corner.direction, Vector3(-2, -1, 1).normalized());
}

TEST(ScreenRay, ViewportRectAndOrthographic) {
    CameraProjection cam;
    cam.pixelRect = Rect(100, 0, 200, 100);  // centre of the rect at (200, 50)
    ExpectNear(ScreenPointToRay(cam, {200, 50}, {1000, 1000}).direction, {0, 0, 1});

    CameraProjection ortho;
    ortho.orthographic = true;
    ortho.orthographicSize = 5;
    const Ray r = ScreenPointToRay(ortho, {800, 600}, {800, 600});  // top-right corner
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(r.origin, {5.0f * 800 / 600, 5, ortho.nearClipPlane});
}

}  // namespace
}  // namespace cb

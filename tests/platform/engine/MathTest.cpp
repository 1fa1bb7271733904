// Rotations and directions in the engine's left-handed, y-up world.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// Pins down the conventions of the rotation and angle helpers: which way a positive turn goes, in
// which order rotations combine, and where values clamp or wrap. Rotations are compared by what
// they do to a direction or by the angle between them, because a quaternion and its negative are
// the same rotation. ExpectNear compares each component within a tolerance, as float trigonometry
// is not exact.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, TurnsForwardClockwiseAboutUp) {
    // Looking down from +y, a positive turn about up takes forward (+z) to right (+x).
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A positive pitch about right tips forward down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // A positive roll about forward lifts right towards up.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The angles lie in 0 to 360 with the pitch within 90 degrees of level, so each triple is the
    // one read back and can be compared directly.
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {80, 270, 15}, {0, 180, 0}, {30, 0, 300}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f) << e.x << "," << e.y << "," << e.z;
        ExpectNear(back, e, 0.01f);
    }
    // Straight down: gimbal lock, still the same rotation.
    Quaternion down = Quaternion::Euler(90, 30, 40);
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so 30 and 40 need not come
    // back; only the rotation is compared.
    EXPECT_LT(Quaternion::Angle(down, Quaternion::Euler(down.eulerAngles())), 0.05f);
}

TEST(Quaternion, LookRotationPointsForwardAtTarget) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, 1, 0}, {0, -1, 0}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        // For straight up and down the cross product is zero and no level right is defined, so the
        // roll check is skipped.
        if (Vector3::Cross(Vector3::up(), d).sqrMagnitude() > 0) {
            EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);  // no roll
        }
    }
}

TEST(Quaternion, SlerpInverseAndComposition) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward(),
               Quaternion::Euler(0, 45, 0) * Vector3::forward());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 1e-3f);  // t is clamped
    Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_NEAR(Quaternion::Angle(q * Quaternion::Inverse(q), Quaternion::identity()), 0.0f, 1e-3f);
    // a * b applies b first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)), 0.0f,
                1e-2f);
}

TEST(Mathf, AngleHelpers) {
    // The short way from 350 to 10 passes through 360, which gives +20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // The value climbs to 2 and then turns back, so 3 gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_TRUE(Rect(0, 0, 10, 5).Contains({0, 0}));
    // The lower edges belong to the rectangle, but x = 10 on the far edge does not.
    EXPECT_FALSE(Rect(0, 0, 10, 5).Contains({10, 1}));
}

}  // namespace
}  // namespace cb

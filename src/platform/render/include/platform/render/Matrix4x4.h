// Matrix4x4: the 4x4 transforms of the renderer (object to world, world to camera, projection).
#pragma once

#include "platform/engine/Math.h"

namespace cb {

// Column-major (m[column * 4 + row]), so the array goes to OpenGL as it is. Points are columns:
// M * p. The world is left-handed with y up; a camera looks along its +z.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Perspective for a left-handed view: z in [near, far] maps to depth -1..1 (OpenGL clip space).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // `halfHeight` world units above and below the view centre.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    Vector3 MultiplyPoint(Vector3 p) const;     // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
    Vector3 MultiplyVector(Vector3 v) const;    // rotation and scale, no translation
    // x, y, z and w of M * (p, 1), without the divide.
    void Transform(Vector3 p, float out[4]) const;
    Matrix4x4 inverse() const;  // identity for a singular matrix
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace cb

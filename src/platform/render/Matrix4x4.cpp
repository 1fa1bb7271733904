// Matrix4x4: products, inverse and the standard projections.
#include "platform/render/Matrix4x4.h"

#include <cmath>

namespace cb {

// Builds and applies 4x4 transforms for column vectors, so in a * b the right-hand matrix acts
// first. The array m holds one column after another: TRS puts the scaled axes in its first three
// columns and the position in m[12] to m[14]. Both projections look along +z and map the near
// plane to -1 and the far plane to 1, as OpenGL expects. Transform does the full product, and the
// point methods differ in what they do with the resulting w.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // Each column is where one scaled unit axis ends up after rotation, so scale acts first, then
    // rotation, then translation.
    Vector3 x = q * Vector3(s.x, 0, 0), y = q * Vector3(0, s.y, 0), z = q * Vector3(0, 0, s.z);
    Matrix4x4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
    return r;
}

// Takes the full vertical angle in degrees; 90 gives t = 1. Aspect must not be zero and n must
// differ from f, since both end up in divisors.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovY * 0.5f * 3.14159265358979f / 180.0f);
    Matrix4x4 r;
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = (f + n) / (f - n);
    // Copies z into w, so the later division by w shrinks distant things. With n = 1 and f = 3,
    // m[10] is 2 and m[14] is -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    r.m[11] = 1.0f;
    r.m[14] = -2.0f * f * n / (f - n);
    r.m[15] = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Matrix4x4 r;
    r.m[0] = 1.0f / (halfHeight * aspect);
    r.m[5] = 1.0f / halfHeight;
    // With n = 1 and f = 3 the scale is 1 and the offset -2, so z = 1 maps to -1 and z = 3 to 1.
    // Elements not set here keep their default-constructed values.
    r.m[10] = 2.0f / (f - n);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

void Matrix4x4::Transform(Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float v[4];
    Transform(p, v);
    // A w of zero has no finite point; dividing by 1 instead returns the raw x, y and z rather
    // than infinities.
    float w = v[3] != 0.0f ? v[3] : 1.0f;
    return Vector3(v[0] / w, v[1] / w, v[2] / w);
}

// Skips the division by w, so it matches MultiplyPoint just for matrices that leave w at 1, such
// as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    float v[4];
    Transform(p, v);
    return Vector3(v[0], v[1], v[2]);
}

// Leaves out the translation column, as directions have no position. Scale still applies, so a
// unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return Vector3(at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                   at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                   at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion (the classic MESA gluInvertMatrix layout), exact enough for transforms.
    const float* a = m;
    // Collects the adjugate, the transposed cofactors, which becomes the inverse once divided by
    // the determinant. The indices work for row or column storage alike, because the inverse of a
    // transpose is the transpose of the inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors just computed: the determinant is one line of the matrix times the
    // matching entries of the adjugate.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A matrix that is singular or nearly so yields a default-constructed matrix, with no error
    // reported. A uniform scale of 0.0000001 already falls here, as its determinant is about
    // 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace cb

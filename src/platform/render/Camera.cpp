// Camera: projections, the screen and viewport conversions, and the list of cameras to draw.
#include "platform/render/Camera.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace cb {

namespace {
// Converts points between world, viewport and screen space, builds the camera matrices and lists
// the cameras in drawing order. The matrices are rebuilt on every call from the transform, the
// clip planes and the screen size, so a moved camera or resized screen takes effect at once.
// Screen conversions go through pixelRect and then the viewport ones, and the way back to the
// world goes through a ray. Each camera draws an increasing number at construction, which settles
// the order of cameras with equal depth.
std::uint64_t NextCameraOrder() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Camera::Camera() : order_(NextCameraOrder()) {}
Camera::~Camera() = default;

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && !c->destroyPending()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order() < b->order();
    });
    return cameras;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size: x = -0.25 with width 0.5 gives edges 0 and 0.25, a
    // quarter of the screen rather than half.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is left out on purpose, so a scaled parent does not stretch the view.
    return Matrix4x4::TRS(transform->position(), transform->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    return orthographic ? Matrix4x4::Orthographic(orthographicSize, aspect(), n, f)
                        : Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    float clip[4];
    projectionMatrix().Transform(view, clip);
    float w = clip[3] != 0.0f ? clip[3] : 1e-6f;
    // z is the view-space depth, not the clip depth, and ViewportToWorldPoint takes that same z
    // back.
    return Vector3((clip[0] / w + 1.0f) * 0.5f, (clip[1] / w + 1.0f) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The point at depth z (along the camera's forward) on the view ray through the viewport point.
    Ray ray = ViewportPointToRay(viewport);
    Vector3 eye = transform->position(), forward = transform->forward();
    // The ray starts on the near plane, not at the eye, so that distance is taken off: near 0.3
    // and z 10 follow the ray for 9.7.
    if (orthographic) return ray.GetPoint(viewport.z - Vector3::Dot(ray.origin - eye, forward));
    float along = Vector3::Dot(ray.direction, forward);
    // Turns depth into distance along the slanted ray: 60 degrees off the axis, along is 0.5 and
    // depth 10 lies 20 units away.
    return eye + ray.direction * (along > 1e-6f ? viewport.z / along : viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
          vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportToWorldPoint(Vector3(vx, vy, screen.z));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector3 nearPoint = inv.MultiplyPoint(Vector3(nx, ny, -1.0f));
    Vector3 farPoint = inv.MultiplyPoint(Vector3(nx, ny, 1.0f));
    return Ray{nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
          vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportPointToRay(Vector3(vx, vy, 0.0f));
}

}  // namespace cb

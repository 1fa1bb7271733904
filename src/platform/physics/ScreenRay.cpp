// Screen points to world rays for a camera: the projection math behind Camera::ScreenPointToRay.
#include "platform/physics/ScreenRay.h"

#include <cmath>

namespace cb {
namespace {

// Maps a screen pixel to -1..1 coordinates within the camera's rect, then to an offset on the near
// plane along the camera's rotated axes. An orthographic view moves the ray's origin and keeps its
// direction; a perspective view fans rays out from the camera position.
Rect ViewportOf(const CameraProjection& camera, Vector2 screenSize) {
    if (camera.pixelRect.width > 0.0f && camera.pixelRect.height > 0.0f) return camera.pixelRect;
    return Rect(0.0f, 0.0f, screenSize.x, screenSize.y);
}

// The screen point in normalised device coordinates of the camera's rect: -1..1 on both axes.
Vector2 ToNdc(const Rect& view, Vector2 p) {
    // An empty rect divides by 1 instead of 0, which keeps the result finite.
    const float w = view.width > 0.0f ? view.width : 1.0f;
    const float h = view.height > 0.0f ? view.height : 1.0f;
    // With view.x = 100 and width 800, p.x = 700 gives 600 / 800 * 2 - 1 = 0.5.
    return {(p.x - view.x) / w * 2.0f - 1.0f, (p.y - view.y) / h * 2.0f - 1.0f};
}

}  // namespace

Vector3 ScreenToNearPlanePoint(const CameraProjection& camera, Vector2 screenPoint, Vector2 screenSize) {
    return ScreenPointToRay(camera, screenPoint, screenSize).origin;
}

Ray ScreenPointToRay(const CameraProjection& camera, Vector2 screenPoint, Vector2 screenSize) {
    const Rect view = ViewportOf(camera, screenSize);
    const Vector2 ndc = ToNdc(view, screenPoint);
    const float aspect = view.height > 0.0f ? view.width / view.height : 1.0f;
    const Vector3 right = camera.rotation * Vector3::right();
    const Vector3 up = camera.rotation * Vector3::up();
    const Vector3 forward = camera.rotation * Vector3::forward();
    const float nearPlane = camera.nearClipPlane;

    if (camera.orthographic) {
        const float halfHeight = camera.orthographicSize;
        const Vector3 origin = camera.position + forward * nearPlane + right * (ndc.x * halfHeight * aspect) +
                               up * (ndc.y * halfHeight);
        return Ray(origin, forward);
    }
    // Half the near plane's height: 60 degrees and a near distance of 0.3 give 0.3 * tan(30°),
    // about 0.173.
    const float halfHeight = nearPlane * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 onNear =
        forward * nearPlane + right * (ndc.x * halfHeight * aspect) + up * (ndc.y * halfHeight);
    // The offset from the camera serves as direction too, since the ray's line passes through the
    // camera position.
    return Ray(camera.position + onNear, onNear);
}

}  // namespace cb

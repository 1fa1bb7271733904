// Screen points to world rays for a camera: the projection math behind Camera::ScreenPointToRay.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Math.h"

namespace cb {

// What the projection needs to know about a camera. Screen points are pixels with the origin at the
// bottom-left corner of the screen, y upwards; `pixelRect` is the part of the screen the camera
// draws into (the whole screen when its size is zero).
struct CameraProjection {
    Vector3 position;
    Quaternion rotation;        // the camera looks along rotation * forward, up is rotation * up
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent of the view (orthographic)
    Rect pixelRect;
};

// The ray from the camera through a screen point, starting on the near plane. A point outside the
// camera's rect still gives the ray through that point of the extended view.
Ray ScreenPointToRay(const CameraProjection& camera, Vector2 screenPoint, Vector2 screenSize);

// The world point on the near plane under a screen point (the origin of ScreenPointToRay).
Vector3 ScreenToNearPlanePoint(const CameraProjection& camera, Vector2 screenPoint, Vector2 screenSize);

}  // namespace cb

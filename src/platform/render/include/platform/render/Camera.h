// Camera: a view of the world drawn into a rectangle of the screen, with its projection and culling.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Geometry.h"  // one Ray for the camera and the ray casts it feeds
#include "platform/engine/Math.h"
#include "platform/render/Matrix4x4.h"

namespace cb {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings, and depth
    SolidColor,  // backgroundColor, and depth
    Depth,       // depth only: draws over the cameras before it (weapon overlay, interface)
    Nothing,     // keeps colour and depth
};

// Screen points are pixels with the origin at the bottom-left of the screen (the convention of
// Input's touches and mouse); z is the distance in world units in front of the camera.
// Viewport points are 0..1 over the camera's rectangle, bottom-left origin.
class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport, bottom-left origin
    float depth = 0.0f;                 // lower depth draws first
    int cullingMask = -1;               // bit n set: objects on layer n are drawn

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras of active objects in the current world, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;  // in screen pixels, bottom-left origin
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // True when an object on `layer` passes the culling mask.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    // Creation order, for stable sorting of equal depths.
    std::uint64_t order() const { return order_; }

  private:
    std::uint64_t order_;
};

}  // namespace cb

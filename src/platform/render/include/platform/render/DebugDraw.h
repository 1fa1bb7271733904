// DebugDraw: world-space lines for this frame (the collider view and other diagnostics).
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

struct DebugLine {
    Vector3 from, to;
    Color color;
};

// Lines are collected until the renderer takes them at the end of the frame. When
// RenderSettings::showColliders is off nothing is collected, so callers may draw unconditionally.
class DebugDraw {
  public:
    static void Line(Vector3 from, Vector3 to, Color color);
    // A box of `size` centred at `centre`, turned by `rotation`.
    static void WireBox(Vector3 centre, Vector3 size, Quaternion rotation, Color color);
    static void WireSphere(Vector3 centre, float radius, Color color);
    // A capsule along its local y between the centres of its two end spheres.
    static void WireCapsule(Vector3 centre, float radius, float height, Quaternion rotation, Color color);

    // Producers of lines that the renderer asks once per frame while the view is on (the physics
    // colliders, wired up by the app, which links both). Answers a token for RemoveSource.
    static int AddSource(std::function<void()> source);
    static void RemoveSource(int token);

    // The renderer's side: runs the sources (when enabled), hands over and clears the lines.
    static std::vector<DebugLine> TakeLines();
    static bool enabled();
};

}  // namespace cb

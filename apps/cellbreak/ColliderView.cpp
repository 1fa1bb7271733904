// ColliderView: physics wire frames handed to the renderer's debug lines.
#include "ColliderView.h"

#include "platform/physics/Physics.h"
#include "platform/render/DebugDraw.h"

namespace cb::client {

// Draws physics shapes as coloured debug lines: the source registered by InstallColliderView
// passes a ColliderView to the physics, and each line handed to DrawLine goes on to DebugDraw in
// the colour of its kind.
Color ColliderColour(DebugShapeKind kind) {
    switch (kind) {
        case DebugShapeKind::Static:
            return Color(0.55f, 0.85f, 0.55f, 1.0f);
        case DebugShapeKind::Trigger:
            return Color(1.0f, 0.9f, 0.2f, 1.0f);
        case DebugShapeKind::Dynamic:
            return Color(0.3f, 0.9f, 1.0f, 1.0f);
        case DebugShapeKind::Sleeping:
            return Color(0.35f, 0.5f, 1.0f, 1.0f);
        case DebugShapeKind::Kinematic:
            return Color(1.0f, 0.4f, 1.0f, 1.0f);
        case DebugShapeKind::Character:
            return Color(1.0f, 0.6f, 0.2f, 1.0f);
    }
    // Reached only by a value outside the kinds listed above.
    return Color::white();
}

void ColliderView::DrawLine(const Vector3& from, const Vector3& to, DebugShapeKind kind) {
    DebugDraw::Line(from, to, ColliderColour(kind));
}

void InstallColliderView() {
    // A function-local static is initialised once, so calling this again adds no second source and
    // no line is drawn twice.
    static const int token = DebugDraw::AddSource([] {
        ColliderView view;
        Physics::DrawColliders(view);
    });
    (void)token;
}

}  // namespace cb::client

// RenderSettings: the look of the world that no single object owns (sky, ambient light, fog).
#pragma once

#include "platform/engine/Math.h"

namespace cb {

struct RenderSettings {
    Color skyTop{0.27f, 0.52f, 0.86f, 1.0f};
    Color skyHorizon{0.74f, 0.85f, 0.96f, 1.0f};
    Color ground{0.60f, 0.66f, 0.66f, 1.0f};  // below the horizon of the sky
    Color ambientLight{0.34f, 0.37f, 0.44f, 1.0f};
    bool fog = true;
    Color fogColor{0.74f, 0.85f, 0.96f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
    // The sun casts shadows within `shadowDistance` world units around the main view's focus.
    bool shadows = true;
    float shadowDistance = 25.0f;
    // Lays the surface pictures (brick, wood...) on the materials that name one; off, they show
    // their plain colour (the lowest picture quality).
    bool surfaces = true;
    // Draws the wire shapes of the colliders (and any other DebugDraw lines) over the scene.
    bool showColliders = false;

    // The settings of the current process; the windowed app and the scenes change them.
    static RenderSettings& current();
};

}  // namespace cb

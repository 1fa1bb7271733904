// RenderDemo: a small lit scene with a name tag and a 2D layer, to show that the client draws.
#pragma once

namespace cb {

class World;

// Builds into `world`: a main camera, the sun, a floor, coloured boxes, a sphere, a capsule and a
// cylinder, a name tag, an overlay with a title, a button and a health bar, and an OnGUI label.
// The objects are named ("Main Camera", "Sun", "Floor", "Red Box", "Name Tag", "Demo Overlay"),
// and the overlay's button is at RenderDemoLayout::ButtonRect so tests and scripts can find it.
// The button lights up while the mouse is over it and counts clicks of finger 0 in its label.
void BuildRenderDemo(World& world);

struct RenderDemoLayout {
    // Top-left origin pixel rectangles for a screen of the given size.
    static void ButtonRect(int screenWidth, int screenHeight, float& x, float& y, float& w, float& h);
};

}  // namespace cb

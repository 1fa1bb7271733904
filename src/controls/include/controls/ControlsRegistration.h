// Registration of the controls' component types for scenes and templates.
#pragma once

// Call once at start, after the engine's own registrations (the apps and the scene tests do).
void RegisterControlsComponents();

namespace cb {
class GameObject;
}

// Completes the touch controls of a local player object that carries `ZTJoyStickController`: adds
// the ladder latch and the swipe look when the scene has not put them there. Call it before the
// controller's start (right after the scene loads), as the controller takes the latch at start.
void AddTouchControls(cb::GameObject* player);

// Registration of the round's component types for scenes and templates.
#pragma once

// Call once at start, after the engine's, the physics' and the controls' registrations.
void RegisterRoundComponents();
// The prison's world objects (doors, valves, ladder slots, props, chest boxes, the world-event
// hub); called by RegisterRoundComponents.
void RegisterRoundWorldComponents();

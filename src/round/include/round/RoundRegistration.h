// Registration of the round's component types for scenes and templates.
#pragma once

// Call once at start, after the engine's, the physics' and the controls' registrations.
void RegisterRoundComponents();

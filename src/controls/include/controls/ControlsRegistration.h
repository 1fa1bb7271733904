// Registration of the controls' component types for scenes and templates.
#pragma once

// Call once at start, after the engine's own registrations (the apps and the scene tests do).
void RegisterControlsComponents();

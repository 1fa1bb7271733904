// Registration of the HUD's data readers for scenes and templates.
#pragma once

// Call once at start, after RegisterFrontendComponents; every program and test that loads a round or
// battle scene needs it.
void RegisterHudComponents();

// Registration of the session's component types for scenes and templates.
#pragma once

// Call once at start, after the round's registrations.
void RegisterSessionComponents();

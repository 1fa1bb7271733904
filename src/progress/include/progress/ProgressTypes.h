// Registration of the progression components with the engine (their factories and scene fields).
#pragma once

// Call once at start, before scenes that hold these components are loaded.
void RegisterProgressTypes();

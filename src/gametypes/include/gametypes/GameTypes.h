// Every component type a shipped scene or template may name.
#pragma once

// Platform libraries first, then the game's subsystems in the order they build on each other (the
// session's and the front end's registrations come after the round's). Registering twice is harmless.
void RegisterGameSceneTypes();

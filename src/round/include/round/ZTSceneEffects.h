// The sounds the round plays and the views and renderers it switches on and off.
#pragma once

#include <string>

namespace cb {
class GameObject;
}

// Plays the sound source of `holder` once (nothing for null or an object without one).
void ZTPlaySound(cb::GameObject* holder);
// Plays `clip` once on the sound source of `holder` (nothing for null, no source or no clip name).
void ZTPlayClipOnce(cb::GameObject* holder, const std::string& clip);
// Starts the sound source of `holder` in a loop, or stops it and its looping.
void ZTSetLoopingSound(cb::GameObject* holder, bool playing);
// Switches the camera and the listener on `holder` on or off (the view the player sees and hears
// through). Nothing for null; an object without them is left alone.
void ZTSetViewEnabled(cb::GameObject* holder, bool enabled);
// Shows or hides what is drawn of `holder` (its renderers), leaving the object and its colliders alone.
void ZTSetRendererEnabled(cb::GameObject* holder, bool enabled);

// The sounds the round plays and the views and renderers it switches on and off.
#pragma once

#include <string>

namespace cb {
class GameObject;
}

// Plays the sound source of `holder` once (nothing for null).
void ZTPlaySound(cb::GameObject* holder);
// Plays `clip` once on the sound source of `holder` (nothing for null or an empty clip name).
void ZTPlayClipOnce(cb::GameObject* holder, const std::string& clip);

// Switches the camera and the listener on `holder` on or off (the view the player sees and hears
// through). Nothing for null; an object without them is left alone.
void ZTSetViewEnabled(cb::GameObject* holder, bool enabled);
// Shows or hides what is drawn of `holder` (its renderers), leaving the object and its colliders alone.
void ZTSetRendererEnabled(cb::GameObject* holder, bool enabled);

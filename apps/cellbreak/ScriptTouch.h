// ScriptTouch: the script's `tap`/`click` as a real finger on the widget toolkit.
#pragma once

#include <optional>
#include <string>

#include "ScriptRunner.h"
#include "platform/engine/Math.h"

namespace cb {
class GameObject;
class World;
}  // namespace cb

namespace cb::client {

// Where a finger must go down to hit `target` through the toolkit's touch routing: the centre of
// its UICollider's box on the screen. Nothing, with the reason, when the object has no enabled
// collider, no event camera shows it, or another widget on top takes the touch there.
std::optional<Vector2> TouchPointOf(GameObject& target, std::string& why);

// The `tap OBJECT` / `click OBJECT` command: on an object with a UICollider, finger 0 goes down at
// TouchPointOf, one frame runs, the finger lifts and one more frame runs, so the toolkit delivers
// OnPress, OnClick and everything else a person's tap would (buttons, toggles, sliders, fields).
// A tap is refused when a real finger would not reach the object. An object without a UICollider
// (a world object, not a widget) gets the "OnClick" message directly instead, as it has no place
// on the screen a finger could press.
ScriptRunner::Extension MakeTouchTap(World& world);

// The `type TEXT` command: the text as typed on a keyboard, for the selected object (a text field a
// tap selected), then one frame. Return is `key return`.
ScriptRunner::Extension MakeTypeText();

}  // namespace cb::client

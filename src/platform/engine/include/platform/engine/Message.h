// The argument of a message sent by name (SendMessage, BroadcastMessage, Invoke) and how a missing
// receiver is treated.
#pragma once

#include <string>
#include <variant>

#include "platform/engine/Math.h"

namespace cb {

class GameObject;

// One optional argument. A registered method taking an argument accepts the matching alternative;
// an int is also accepted where a float is expected.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, GameObject*>;

enum class SendMessageOptions {
    RequireReceiver,      // no registered method of that name on any component: logged as an error
    DontRequireReceiver,  // silently ignored
};

}  // namespace cb

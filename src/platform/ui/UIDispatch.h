// UIDispatch: delivery of one notification to an object's receivers and to its named methods.
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace cb {
class GameObject;
namespace ui_detail {
void SendPress(GameObject* target, bool pressed);
void SendClick(GameObject* target);
void SendDragStart(GameObject* target);
void SendDrag(GameObject* target, Vector2 delta);
void SendDragEnd(GameObject* target);
void SendSelect(GameObject* target, bool selected);
void SendInput(GameObject* target, const std::string& text);
}  // namespace ui_detail
}  // namespace cb

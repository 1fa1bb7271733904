// IphoneXUIAdaptCenterNode: rescales a centred node on a screen exactly 2436 pixels wide.
#include "frontend/IphoneXUIAdaptCenterNode.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

void IphoneXUIAdaptCenterNode::Start() {
    if (cb::Screen::width() == 2436) transform->SetLocalScale({scaleSizeX, scaleSizeY, 1.0f});
}

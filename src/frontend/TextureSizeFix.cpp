// TextureSizeFix: fits a picture's height to the screen's aspect.
#include "frontend/TextureSizeFix.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

void TextureSizeFix::Start() {
    if (cb::Screen::height() <= 0) return;
    cb::Vector3 s = transform->localScale();
    s.y = s.x * 325.0f / 911.0f * static_cast<float>(cb::Screen::width()) /
          static_cast<float>(cb::Screen::height());
    transform->SetLocalScale(s);
}

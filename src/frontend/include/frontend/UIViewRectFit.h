// UIViewRectFit: keeps a list camera's view rectangle on the screen rectangle of a frame widget of
// the main interface, whatever the screen's shape (the interface's width in units changes with it).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UIWidget;
}

class UIViewRectFit : public cb::Behaviour {
  public:
    cb::Ref<cb::UIWidget> frame;

    void LateUpdate() override;
};

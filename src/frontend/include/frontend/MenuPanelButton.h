// MenuPanelButton: a menu button that shows or hides one panel of its scene (the weapons and
// settings panels of the main menu), as the panel director shows and hides its own.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

class MenuPanelButton : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    cb::Ref<cb::GameObject> panel;
    bool show = true;

    void OnClick() override;
};

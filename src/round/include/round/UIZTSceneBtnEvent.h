// The round screen's own buttons: which director operation a click on this button stands for.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class UIZTSceneBtnEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : std::int32_t {
        Nil = 0,
        OpenOnePotion = 1,
        UsinPotion = 2,
        ChangeView = 3,
        Food = 4
    };

    ButtonName buttonName = ButtonName::Nil;

    // Ignored while disabled. Food reads the button object's name as the slot number ("1", "2").
    void OnClick() override;
};

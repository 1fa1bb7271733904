// RatingPopButtonEvent: the buttons of the rating pop-up (rate now, later, never).
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class RatingPopButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // 4 to 14 are the consent and privacy buttons of the advertising part.
    enum class ButtonName : std::int32_t { Nil = 0, RatingNow = 1, RemindLater = 2, NeverRemind = 3 };
    // The game's own store page, opened by RatingNow.
    static constexpr const char* kStorePageAddress = "https://cellbreak.example/store/cellbreak";

    ButtonName buttonName = ButtonName::Nil;

    void OnClick() override;
};

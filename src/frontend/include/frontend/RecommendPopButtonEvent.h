// RecommendPopButtonEvent: the buttons of the pop-up that recommends another game.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class RecommendPopButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : std::int32_t { Nil = 0, Download = 1, Close = 2 };
    static constexpr const char* kRecommendedGameAddress = "https://cellbreak.example/store/cellbreak-runner";

    ButtonName buttonName = ButtonName::Nil;

    void OnClick() override;
};

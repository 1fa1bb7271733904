// SNSReward: the social-follow button; following the game's social page is offered once.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class SNSReward : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : std::int32_t { Nil = 0, Facebook = 1, Twitter = 2 };

    ButtonName buttonName = ButtonName::Nil;

    void Start() override;
    void OnClick() override;
    static void Register();
};

// UIMoreGameBtnEvent: the buttons of the more-games scene: back to the menu, the feedback mail and
// seven other games' store pages.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class UIMoreGameBtnEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : std::int32_t {
        Nil = 0,
        Back = 1,
        Feedback = 2,
        Game_1 = 3,
        Game_2 = 4,
        Game_3 = 5,
        Game_4 = 6,
        Game_5 = 7,
        Game_6 = 8,
        Game_7 = 9
    };
    static constexpr int kGameCount = 7;
    static const char* const kFeedbackAddress;
    // The other games' store pages, Game_1 first.
    static const char* const kGameAddresses[kGameCount];
    static const char* const kGameTitles[kGameCount];

    ButtonName buttonName = ButtonName::Nil;

    void OnClick() override;
};

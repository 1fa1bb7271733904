// MapSelectButtonEvent: the buttons of the selection scenes and of the free-run map choice with
// its two-page guide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class MapSelectButtonEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : std::int32_t {
        Nil = 0,
        FreeRun3 = 1,
        FreeRun4 = 2,
        Guide = 3,
        GuideBack = 4,
        GuidePre = 5,
        GuideNext = 6,
        ChoiceBack = 7,
        LocalChoice = 8,
        WorldWideChoice = 9,
        LocalBack = 10,
        WorldWideBack = 11,
        WWJoin = 12,
        WWCreate = 13,
        WWRoomListBack = 14,
        WWRoomCreateBack = 15,
        WWMapPre = 16,
        WWMapNext = 17,
        WWMaxNumAdd = 18,
        WWMaxNumSub = 19,
        WWStart = 20,
        LWFMapPre = 21,
        LWFMapNext = 22,
        LWFStart = 23,
        WWMaxTimeAdd = 24,
        WWMaxTimeSub = 25,
    };
    // The free-run maps the two map buttons load: the battle arenas of the bot battle.
    static constexpr const char* kFreeRunMaps[2] = {"FreeRun", "FreeRun2"};

    ButtonName buttonName = ButtonName::Nil;
    std::vector<std::string> mGuideTexture;

    void OnClick() override;

    // The guide entry to show after GuidePre or GuideNext on page `page`.
    static int PreviousGuideEntry(int page);
    static int NextGuideEntry(int page);

  private:
    void LoadFreeRun(const char* scene);
    void SwitchGuide(bool open);
    void TurnGuidePage(bool next);
};

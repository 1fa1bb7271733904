// One of the four team badge buttons: checks its own box, writes the badge into the local record
// and shows it on the round screen.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"
#include "round/ZTVocabulary.h"

namespace cb {
class UIToggle;
}

class TeamLogoSwitch : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // The badge this button stands for, scene-set.
    ZTTeamLogo myTag = ZTTeamLogo::TeamLogo_0;
    // "Checkbox_TeamLogo_0" .. "Checkbox_TeamLogo_3", found when it starts (a missing one is null).
    std::vector<cb::Ref<cb::UIToggle>> mTeamLogoChk;

    void Start() override;
    // Ignored while disabled.
    void OnClick() override;
};

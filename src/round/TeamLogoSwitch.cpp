// The team badge choice on the round screen.
#include "round/TeamLogoSwitch.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIToggle.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"

// Clearing first means a second run rebuilds the four entries and does not append to them.
void TeamLogoSwitch::Start() {
    mTeamLogoChk.clear();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Checkbox_TeamLogo_" + std::to_string(i);
        cb::GameObject* go = cb::GameObject::Find(name);
        cb::UIToggle* box = go ? go->GetComponent<cb::UIToggle>() : nullptr;
        if (!box) cb::Log::Warning(name + " not found");
        // A missing box still takes its slot as null, so each index stays equal to the number in
        // the name.
        mTeamLogoChk.emplace_back(box);
    }
}

void TeamLogoSwitch::OnClick() {
    if (!enabled()) return;
    const int mine = static_cast<int>(myTag);
    // With mine at 2, box 2 is checked and 0, 1 and 3 are unchecked; null slots are skipped.
    for (int i = 0; i < static_cast<int>(mTeamLogoChk.size()); ++i)
        if (cb::UIToggle* box = mTeamLogoChk[i]) box->SetChecked(i == mine);
    // Player and screen are updated independently, so either may be absent.
    if (ZTPlayer::mInstance)
        if (ZTPlayerInfo* info = ZTPlayer::mInstance->getPlayerInfo()) info->mTeamLogo = myTag;
    if (UIZTSceneDirector::mInstance) UIZTSceneDirector::mInstance->UpdateTeamLogo(myTag);
}

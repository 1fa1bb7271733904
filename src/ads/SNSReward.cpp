// SNSReward: the follow button opens the social page once and then goes away for good.
#include "ads/SNSReward.h"

#include "ads/OutsideAddresses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/web/OutsideLink.h"
#include "progress/UserDataKeys.h"

// Offers the social page until the first click, which stores a flag, hides the button and opens
// the page; Start reads the flag and hides the button on later runs.
void SNSReward::Start() {
    if (buttonName == ButtonName::Twitter && cb::Prefs::GetInt(UserDataKeys::kFollowTwitter, 0) == 1)
        gameObject->SetActive(false);
}

void SNSReward::OnClick() {
    if (!enabled() || buttonName != ButtonName::Twitter) return;
    // Stops a repeated click from opening the page again, since the flag is set before the link
    // opens.
    if (cb::Prefs::GetInt(UserDataKeys::kFollowTwitter, 0) != 0) return;
    cb::Prefs::SetInt(UserDataKeys::kFollowTwitter, 1);
    gameObject->SetActive(false);
    cb::OutsideLink::Open(OutsideAddresses::Current().socialPage);
}

void SNSReward::Register() {
    using B = SNSReward::ButtonName;
    cb::RegisterEnum<B>({{"Nil", B::Nil}, {"Facebook", B::Facebook}, {"Twitter", B::Twitter}});
    cb::RegisterComponent<SNSReward>("SNSReward").Field("buttonName", &SNSReward::buttonName);
}

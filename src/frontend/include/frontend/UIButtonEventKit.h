// UIButtonEventKit: the generic button of the menus and the round and battle screens; its
// `buttonName`, set in the scene, says which button-front operation or scene load a click is.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

class UIButtonEventKit : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // 29 to 37 name no button.
    enum class ButtonName : std::int32_t {
        Nil = 0,
        Pause = 1,
        Mainmenu = 2,
        Resume = 3,
        Restart = 4,
        Play = 5,
        Mod1 = 6,
        Mod2 = 7,
        Mod3 = 8,
        Leaderboard = 9,
        InnerLeaderboard = 10,
        InnerLeaderboardBack = 11,
        MultiplayerLocalBtn = 12,
        Prop = 13,
        Facebook = 14,
        Twitter = 15,
        Fire = 16,
        Jump = 17,
        RightTap = 18,
        SiglePlayer = 19,
        WVT = 20,
        Upgrade_AK = 21,
        Upgrade_M4 = 22,
        Upgrade_Deagle = 23,
        Upgrade_Rifle = 24,
        Cancel = 25,
        VerifyOK = 26,
        TipsOK = 27,
        Store = 28,
        AddBullet = 38,
        Quit = 39,
        Respawn = 40,
        ZTRestart = 41,
        Chat = 42,
        SendMsg = 43,
        Aim = 44,
        TopUp = 45,
        TopDown = 46,
        BottomUp = 47,
        BottomDown = 48,
        GotoHall = 49,
        PushChatText = 50,
        ZTLocalMultiplayer = 51,
        ZTWorldwideMultiplayer = 52,
        MoreGame = 53,
        OpenOnePotion = 54,
        UsinPotion = 55,
    };

    // The banner advert's show and hide; the advertising part installs them (nothing until then).
    static inline void (*showBanner)() = nullptr;
    static inline void (*hideBanner)() = nullptr;
    // The interstitial offer with a rate in percent; installed by the advertising part.
    static inline void (*offerInterstitial)(int rate) = nullptr;

    ButtonName buttonName = ButtonName::Nil;
    // The leaderboard panel "Panel(LocalLeaderboard)", found when a leaderboard button starts.
    cb::Ref<cb::GameObject> InnerLeaderboard;

    void Start() override;
    void OnClick() override;

    static void Register();

  private:
    void Dispatch();
    void TogglePushChatText();
    cb::Task DeactivateAfter(cb::Ref<cb::GameObject> object, float seconds);
};

// Registers the menus' components with the fields and messages their scenes set.
#include "frontend/MenuRegistration.h"

#include "frontend/LoadingToMainMenu.h"
#include "frontend/MainMenuDirector.h"
#include "frontend/MenuPanelButton.h"
#include "frontend/MenuRandomSoundEffect.h"
#include "frontend/RandomTipsShow.h"
#include "frontend/RatingPopButtonEvent.h"
#include "frontend/RecommendPopButtonEvent.h"
#include "frontend/UIButtonEventKit.h"
#include "frontend/UIMoreGameDirector.h"
#include "platform/engine/TypeRegistry.h"

namespace {

void RegisterMainMenu() {
    MainMenuDirector::Register();
    using R = RatingPopButtonEvent::ButtonName;
    cb::RegisterEnum<R>({{"Nil", R::Nil},
                         {"RatingNow", R::RatingNow},
                         {"RemindLater", R::RemindLater},
                         {"NeverRemind", R::NeverRemind}});
    cb::RegisterComponent<RatingPopButtonEvent>("RatingPopButtonEvent")
        .Field("buttonName", &RatingPopButtonEvent::buttonName);
    using P = RecommendPopButtonEvent::ButtonName;
    cb::RegisterEnum<P>({{"Nil", P::Nil}, {"Download", P::Download}, {"Close", P::Close}});
    cb::RegisterComponent<RecommendPopButtonEvent>("RecommendPopButtonEvent")
        .Field("buttonName", &RecommendPopButtonEvent::buttonName);
    cb::RegisterComponent<LoadingToMainMenu>("LoadingToMainMenu")
        .Field("timeCount", &LoadingToMainMenu::timeCount)
        .Field("count", &LoadingToMainMenu::count);
    cb::RegisterComponent<MenuRandomSoundEffect>("MenuRandomSoundEffect")
        .Field("mSoundEffects", &MenuRandomSoundEffect::mSoundEffects)
        .Field("played", &MenuRandomSoundEffect::played);
    cb::RegisterComponent<RandomTipsShow>("RandomTipsShow");
    cb::RegisterComponent<MenuPanelButton>("MenuPanelButton")
        .Field("panel", &MenuPanelButton::panel)
        .Field("show", &MenuPanelButton::show);
}

void RegisterMoreGame() {
    cb::RegisterComponent<UIMoreGameDirector>("UIMoreGameDirector");
    using M = UIMoreGameBtnEvent::ButtonName;
    cb::RegisterEnum<M>({{"Nil", M::Nil},
                         {"Back", M::Back},
                         {"Feedback", M::Feedback},
                         {"Game_1", M::Game_1},
                         {"Game_2", M::Game_2},
                         {"Game_3", M::Game_3},
                         {"Game_4", M::Game_4},
                         {"Game_5", M::Game_5},
                         {"Game_6", M::Game_6},
                         {"Game_7", M::Game_7}});
    cb::RegisterComponent<UIMoreGameBtnEvent>("UIMoreGameBtnEvent")
        .Field("buttonName", &UIMoreGameBtnEvent::buttonName);
}

}  // namespace

void UIButtonEventKit::Register() {
    using N = ButtonName;
    cb::RegisterEnum<N>({{"Nil", N::Nil},
                         {"Pause", N::Pause},
                         {"Mainmenu", N::Mainmenu},
                         {"Resume", N::Resume},
                         {"Restart", N::Restart},
                         {"Play", N::Play},
                         {"Mod1", N::Mod1},
                         {"Mod2", N::Mod2},
                         {"Mod3", N::Mod3},
                         {"Leaderboard", N::Leaderboard},
                         {"InnerLeaderboard", N::InnerLeaderboard},
                         {"InnerLeaderboardBack", N::InnerLeaderboardBack},
                         {"MultiplayerLocalBtn", N::MultiplayerLocalBtn},
                         {"Prop", N::Prop},
                         {"Facebook", N::Facebook},
                         {"Twitter", N::Twitter},
                         {"Fire", N::Fire},
                         {"Jump", N::Jump},
                         {"RightTap", N::RightTap},
                         {"SiglePlayer", N::SiglePlayer},
                         {"WVT", N::WVT},
                         {"Upgrade_AK", N::Upgrade_AK},
                         {"Upgrade_M4", N::Upgrade_M4},
                         {"Upgrade_Deagle", N::Upgrade_Deagle},
                         {"Upgrade_Rifle", N::Upgrade_Rifle},
                         {"Cancel", N::Cancel},
                         {"VerifyOK", N::VerifyOK},
                         {"TipsOK", N::TipsOK},
                         {"Store", N::Store},
                         {"AddBullet", N::AddBullet},
                         {"Quit", N::Quit},
                         {"Respawn", N::Respawn},
                         {"ZTRestart", N::ZTRestart},
                         {"Chat", N::Chat},
                         {"SendMsg", N::SendMsg},
                         {"Aim", N::Aim},
                         {"TopUp", N::TopUp},
                         {"TopDown", N::TopDown},
                         {"BottomUp", N::BottomUp},
                         {"BottomDown", N::BottomDown},
                         {"GotoHall", N::GotoHall},
                         {"PushChatText", N::PushChatText},
                         {"ZTLocalMultiplayer", N::ZTLocalMultiplayer},
                         {"ZTWorldwideMultiplayer", N::ZTWorldwideMultiplayer},
                         {"MoreGame", N::MoreGame},
                         {"OpenOnePotion", N::OpenOnePotion},
                         {"UsinPotion", N::UsinPotion}});
    cb::RegisterComponent<UIButtonEventKit>("UIButtonEventKit").Field("buttonName", &UIButtonEventKit::buttonName);
}

void RegisterMenuComponents() {
    UIButtonEventKit::Register();
    RegisterMainMenu();
    RegisterMoreGame();
}

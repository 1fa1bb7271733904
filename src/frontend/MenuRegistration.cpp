// Registers the menus' components with the fields and messages their scenes set.
#include "frontend/MenuRegistration.h"

#include "frontend/AssetsUnloadAuto.h"
#include "frontend/BloodScript.h"
#include "frontend/ButtonScaleFix.h"
#include "frontend/IphoneXUIAdapt.h"
#include "frontend/IphoneXUIAdaptCenterNode.h"
#include "frontend/LoadingToMainMenu.h"
#include "frontend/MainMenuDirector.h"
#include "frontend/MapSelectButtonEvent.h"
#include "frontend/MenuPanelButton.h"
#include "frontend/MenuRandomSoundEffect.h"
#include "frontend/MultiplayerSelectDirector.h"
#include "frontend/NetPingShow.h"
#include "frontend/NickNameInputSynInMenu.h"
#include "frontend/RandomTipsShow.h"
#include "frontend/RatingPopButtonEvent.h"
#include "frontend/RecommendPopButtonEvent.h"
#include "frontend/RoomFilterCheckBox.h"
#include "frontend/RoomNameInputSynInMenu.h"
#include "frontend/SensitivitySliderInit.h"
#include "frontend/ServerSelectCheckBox.h"
#include "frontend/TextureSizeFix.h"
#include "frontend/UIButtonEventKit.h"
#include "frontend/UIEventListenerDemo.h"
#include "frontend/UIMoreGameBtnEvent.h"
#include "frontend/UIMoreGameDirector.h"
#include "frontend/UIViewRectFit.h"
#include "frontend/UIWWTeamChangeLabel.h"
#include "frontend/WVTConnectMenu.h"
#include "frontend/WVTRoomInfo.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITweener.h"

namespace {

// Tells the type registry which menu components exist, under which names, and which of their
// fields and messages can be reached by text. RegisterMenuComponents is the entry point and runs
// one registrar per group of screens; two classes bring their own Register from other files. Each
// entry pairs a string with a member pointer or an enumerator. The string is the name used from
// outside, so renaming a C++ member calls for a new pointer but the old string, or data that uses
// the old name no longer matches.
void RegisterMainMenu() {
    // The director lists its own fields and its StartToHandle message in its own file, so a new
    // director field is added there and not here.
    MainMenuDirector::Register();
    using R = RatingPopButtonEvent::ButtonName;
    // The compiler checks the enumerators but not the strings, nor whether the list is complete.
    // An enumerator added to the class and forgotten here still builds, but has no name in the
    // registry. The same holds for the other enum lists below.
    cb::RegisterEnum<R>({{"Nil", R::Nil},
                         {"RatingNow", R::RatingNow},
                         {"RemindLater", R::RemindLater},
                         {"NeverRemind", R::NeverRemind},
                         {"AcceptTerms", R::AcceptTerms},
                         {"ShowAgreement", R::ShowAgreement},
                         {"AgreeCheckbox", R::AgreeCheckbox},
                         {"PrivacyData", R::PrivacyData},
                         {"ClosePrivacyData", R::ClosePrivacyData},
                         {"CheckGameData", R::CheckGameData},
                         {"CloseCheckGameData", R::CloseCheckGameData},
                         {"DeleteGameData", R::DeleteGameData},
                         {"OpenPrivacyPolicy", R::OpenPrivacyPolicy},
                         {"OpenTermsOfUse", R::OpenTermsOfUse}});
    // The member pointers are formed in a free function, so the members listed must be accessible
    // from outside the class. A static member function such as MainMenuDirector::Register can also
    // list private ones.
    cb::RegisterComponent<RatingPopButtonEvent>("RatingPopButtonEvent")
        .Field("buttonName", &RatingPopButtonEvent::buttonName);
    using P = RecommendPopButtonEvent::ButtonName;
    cb::RegisterEnum<P>({{"Nil", P::Nil}, {"Download", P::Download}, {"Close", P::Close}});
    cb::RegisterComponent<RecommendPopButtonEvent>("RecommendPopButtonEvent")
        .Field("buttonName", &RecommendPopButtonEvent::buttonName);
    // Both counters go on from whatever value they hold, as Start does not reset them. A timeCount
    // set to 0.5 therefore shortens the two-second wait to about 1.5 seconds. The flag that stops
    // a second load request is not registered.
    cb::RegisterComponent<LoadingToMainMenu>("LoadingToMainMenu")
        .Field("timeCount", &LoadingToMainMenu::timeCount)
        .Field("count", &LoadingToMainMenu::count);
    // The player draws a clip number from 1 to 3, so a fourth clip would never be heard. With only
    // two clips a draw of 3 plays nothing. The played field goes up by one for each clip started,
    // so it counts sounds and not attempts.
    cb::RegisterComponent<MenuRandomSoundEffect>("MenuRandomSoundEffect")
        .Field("mSoundEffects", &MenuRandomSoundEffect::mSoundEffects)
        .Field("played", &MenuRandomSoundEffect::played);
    // Registered by name alone: there is no field for a scene to set.
    cb::RegisterComponent<RandomTipsShow>("RandomTipsShow");
    // Without a panel the button ignores clicks. The show flag picks the direction, so a panel
    // that opens and closes needs two buttons, one with each value.
    cb::RegisterComponent<MenuPanelButton>("MenuPanelButton")
        .Field("panel", &MenuPanelButton::panel)
        .Field("show", &MenuPanelButton::show);
}

void RegisterMoreGame() {
    // The director has no fields here; what differs from button to button in this group is the
    // buttonName below.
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

// The server enum comes first, then the connect menu and the components used around it. The
// one-letter aliases are local to each function, so R is the room entry here and the rating
// button's enum in RegisterMainMenu.
void RegisterConnectMenu() {
    using S = WVTConnectMenu::WWServerList;
    cb::RegisterEnum<S>(
        {{"Default", S::Default}, {"US", S::US}, {"EU", S::EU}, {"ASIA", S::ASIA}, {"JP", S::JP}});
    using C = WVTConnectMenu;
    // The message name and the method need not match: SwitchToServer is bound to
    // SwitchToServerMessage, so a sender uses the shorter name. The other two messages are also
    // called directly by MultiplayerSelectDirector when it empties the room list, so a change to
    // either method affects both routes.
    cb::RegisterComponent<C>("WVTConnectMenu")
        .Field("newRoomName", &C::newRoomName)
        .Field("tCurServer", &C::tCurServer)
        .Field("playerName", &C::playerName)
        .Field("roomEntryTemplate", &C::roomEntryTemplate)
        .Field("roomObjParent", &C::roomObjParent)
        .Field("viewCamera", &C::viewCamera)
        .Field("searchInputLabel", &C::searchInputLabel)
        .Field("searchString", &C::searchString)
        .Field("statusLabel", &C::statusLabel)
        .Field("roomFilter", &C::roomFilter)
        .Message("SwitchToServer", &C::SwitchToServerMessage)
        .Message("RemoveAllRoomObjs", &C::RemoveAllRoomObjs)
        .Message("ResetViewCameraPos", &C::ResetViewCameraPos);
    using R = WVTRoomInfo;
    cb::RegisterComponent<R>("WVTRoomInfo")
        .Field("toBeDestroyed", &R::toBeDestroyed)
        .Field("hasBeenSetted", &R::hasBeenSetted)
        .Field("playerCount", &R::playerCount)
        .Field("mapNameLabel", &R::mapNameLabel)
        .Field("PlayerNumberLabel", &R::PlayerNumberLabel)
        .Field("roomNameLabel", &R::roomNameLabel)
        .Field("mapLogoSprite", &R::mapLogoSprite);
    cb::RegisterComponent<ServerSelectCheckBox>("ServerSelectCheckBox")
        .Field("mServertag", &ServerSelectCheckBox::mServertag);
    cb::RegisterComponent<NickNameInputSynInMenu>("NickNameInputSynInMenu");
    cb::RegisterComponent<RoomNameInputSynInMenu>("RoomNameInputSynInMenu");
}

void RegisterSelection() {
    using D = MultiplayerSelectDirector;
    // This value decides the opening screen: the director's Start shows the worldwide room list
    // for Worldwide and the local screen for anything else.
    cb::RegisterEnum<D::MultiplayerSelectSceneType>(
        {{"Local", D::MultiplayerSelectSceneType::Local},
         {"Worldwide", D::MultiplayerSelectSceneType::Worldwide}});
    // Only the inner worldwide sub-screen has its names registered. The outer one, MSD_SubScene,
    // is passed to ToSubScene as an argument and not kept in a field there.
    cb::RegisterEnum<D::MSD_SubSceneInWorldWide>({{"RoomChoice", D::MSD_SubSceneInWorldWide::RoomChoice},
                                                  {"RoomCreate", D::MSD_SubSceneInWorldWide::RoomCreate}});
    // Some of these fields depend on each other. The pictures in mWWMapTexture must follow the
    // order of WorldwideMaps, because one index serves both and the local maps borrow from the
    // same list. The two map selections must name an entry of their map list, or the previous and
    // next buttons do nothing. Values given for mWWMaxPlayersNum and mWWMaxRoundTime do not last,
    // as Awake replaces them with the stored settings.
    cb::RegisterComponent<D>("MultiplayerSelectDirector")
        .Field("mUIRootChoice", &D::mUIRootChoice)
        .Field("mUIRootLocal", &D::mUIRootLocal)
        .Field("mUIRootWorldWide", &D::mUIRootWorldWide)
        .Field("mUIRootLoading", &D::mUIRootLoading)
        .Field("mLoadingLabel", &D::mLoadingLabel)
        .Field("mTipsLabel", &D::mTipsLabel)
        .Field("connectMenu", &D::connectMenu)
        .Field("mRoomChoicePanel", &D::mRoomChoicePanel)
        .Field("mRoomCreatePanel", &D::mRoomCreatePanel)
        .Field("mRoomScrollViewRoot", &D::mRoomScrollViewRoot)
        .Field("TweenAlphaObj", &D::TweenAlphaObj)
        .Field("mWWMapTexture", &D::mWWMapTexture)
        .Field("mWWMapUITexture", &D::mWWMapUITexture)
        .Field("mLWFMapUITexture", &D::mLWFMapUITexture)
        .Field("mWWMapNameLabel", &D::mWWMapNameLabel)
        .Field("mLWFMapNameLabel", &D::mLWFMapNameLabel)
        .Field("mRoundTimeRow", &D::mRoundTimeRow)
        .Field("mCurWWMapSelect", &D::mCurWWMapSelect)
        .Field("mWWMaxPlayersNum", &D::mWWMaxPlayersNum)
        .Field("mMaxNumLabel", &D::mMaxNumLabel)
        .Field("mWWMaxRoundTime", &D::mWWMaxRoundTime)
        .Field("mMaxTimeLabel", &D::mMaxTimeLabel)
        .Field("newRoomName", &D::newRoomName)
        .Field("mCurWWSubScene", &D::mCurWWSubScene)
        .Field("mCurLWFMapSelect", &D::mCurLWFMapSelect)
        .Field("curSceneType", &D::curSceneType);
    using M = MapSelectButtonEvent::ButtonName;
    // Nil, WWJoin and WWRoomListBack are listed although their clicks do nothing, so that text
    // naming them still has a value to map to. A new name needs an entry here as well as a case in
    // MapSelectButtonEvent::OnClick.
    cb::RegisterEnum<M>({{"Nil", M::Nil},
                         {"FreeRun3", M::FreeRun3},
                         {"FreeRun4", M::FreeRun4},
                         {"Guide", M::Guide},
                         {"GuideBack", M::GuideBack},
                         {"GuidePre", M::GuidePre},
                         {"GuideNext", M::GuideNext},
                         {"ChoiceBack", M::ChoiceBack},
                         {"LocalChoice", M::LocalChoice},
                         {"WorldWideChoice", M::WorldWideChoice},
                         {"LocalBack", M::LocalBack},
                         {"WorldWideBack", M::WorldWideBack},
                         {"WWJoin", M::WWJoin},
                         {"WWCreate", M::WWCreate},
                         {"WWRoomListBack", M::WWRoomListBack},
                         {"WWRoomCreateBack", M::WWRoomCreateBack},
                         {"WWMapPre", M::WWMapPre},
                         {"WWMapNext", M::WWMapNext},
                         {"WWMaxNumAdd", M::WWMaxNumAdd},
                         {"WWMaxNumSub", M::WWMaxNumSub},
                         {"WWStart", M::WWStart},
                         {"LWFMapPre", M::LWFMapPre},
                         {"LWFMapNext", M::LWFMapNext},
                         {"LWFStart", M::LWFStart},
                         {"WWMaxTimeAdd", M::WWMaxTimeAdd},
                         {"WWMaxTimeSub", M::WWMaxTimeSub}});
    // The guide pictures must stand in page order, and each name must end in an underscore and its
    // page number, counted from 1. The page buttons read that number from the picture on show and
    // turn it into an index into this list.
    cb::RegisterComponent<MapSelectButtonEvent>("MapSelectButtonEvent")
        .Field("buttonName", &MapSelectButtonEvent::buttonName)
        .Field("mGuideTexture", &MapSelectButtonEvent::mGuideTexture);
    cb::RegisterComponent<RoomFilterCheckBox>("RoomFilterCheckBox")
        .Field("otherPlayerNumChkList", &RoomFilterCheckBox::otherPlayerNumChkList);
    cb::RegisterComponent<NetPingShow>("NetPingShow")
        .Field("pingNum", &NetPingShow::pingNum)
        .Field("pingValue", &NetPingShow::pingValue)
        .Field("pingLabel", &NetPingShow::pingLabel);
    cb::RegisterComponent<UIViewRectFit>("UIViewRectFit").Field("frame", &UIViewRectFit::frame);
}

// Two of these calls fan out further: RegisterUiHelperComponents is defined below, and BloodScript
// registers itself in its own file.
void RegisterHelpers() {
    cb::RegisterComponent<UIEventListenerDemo>("UIEventListenerDemo");
    RegisterUiHelperComponents();
    cb::RegisterComponent<UIWWTeamChangeLabel>("UIWWTeamChangeLabel")
        .Field("frame", &UIWWTeamChangeLabel::frame);
    cb::RegisterComponent<AssetsUnloadAuto>("AssetsUnloadAuto");
    BloodScript::Register();
}

}  // namespace

// Stands outside the unnamed namespace, so other code can register just these helpers.
// RegisterMenuComponents already reaches it through RegisterHelpers; a program that calls both
// registers these types twice.
void RegisterUiHelperComponents() {
    cb::RegisterComponent<SensitivitySliderInit>("SensitivitySliderInit")
        .Field("mSlider", &SensitivitySliderInit::mSlider);
    // The deltas are shares of the screen and not units. Under a root 640 units high on a 1136 by
    // 640 screen, a deltaX of 0.025 moves a node by 0.025 * 1136 = 28.4 units. The node lists are
    // not registered because Awake fills them by tag, and it does so only when isNeedAdapt is set.
    cb::RegisterComponent<IphoneXUIAdapt>("IphoneXUIAdapt")
        .Field("isNeedAdapt", &IphoneXUIAdapt::isNeedAdapt)
        .Field("deltaX", &IphoneXUIAdapt::deltaX)
        .Field("deltaY", &IphoneXUIAdapt::deltaY);
    // These factors replace the node's x and y scale instead of multiplying it, and only at the
    // one screen width tested in Start; z becomes 1.
    cb::RegisterComponent<IphoneXUIAdaptCenterNode>("IphoneXUIAdaptCenterNode")
        .Field("scaleSizeX", &IphoneXUIAdaptCenterNode::scaleSizeX)
        .Field("scaleSizeY", &IphoneXUIAdaptCenterNode::scaleSizeY);
    cb::RegisterComponent<ButtonScaleFix>("ButtonScaleFix");
    cb::RegisterComponent<TextureSizeFix>("TextureSizeFix");
}

// A static member of the button class, defined here beside the other registrations. Each string
// repeats its enumerator letter for letter, and lookups by text depend on that exact spelling, so
// an entry must not be respelled on one side only.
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
    // One component class serves all these buttons, and the buttonName set on each object tells
    // them apart.
    cb::RegisterComponent<UIButtonEventKit>("UIButtonEventKit")
        .Field("buttonName", &UIButtonEventKit::buttonName);
}

// Every registrar of this file is reached from here exactly once, directly or through
// RegisterHelpers. A component added to one of the groups needs no change here, while a new group
// function does.
void RegisterMenuComponents() {
    UIButtonEventKit::Register();
    RegisterMainMenu();
    RegisterMoreGame();
    RegisterConnectMenu();
    RegisterSelection();
    RegisterHelpers();
}

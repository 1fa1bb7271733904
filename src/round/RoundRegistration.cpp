// Scene names, settable fields and network-reachable messages of the round's components.
#include "round/RoundRegistration.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "round/FightRegistration.h"
#include "round/TeamLogoSwitch.h"
#include "round/UIZTSceneBtnEvent.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTAudioManager.h"
#include "round/ZTCop.h"
#include "round/ZTEntranceDoor.h"
#include "round/ZTEscape.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTRobber.h"
#include "round/ZTSpwan.h"
#include "round/ZTSpwanProp.h"
#include "round/ZTTimer.h"

namespace {

// These name tables cover the round's own enumerations; RegisterWorldEnums holds those of the
// prison's objects. Each row pairs a string with an enumerator by hand, so a new enumerator has no
// name here until a row is added, and the compiler does not check that the two sides of a row
// agree.
void RegisterEnums() {
    cb::RegisterEnum<ZTTeamType>(
        {{"Nil", ZTTeamType::Nil}, {"Cop", ZTTeamType::Cop}, {"Robber", ZTTeamType::Robber}});
    cb::RegisterEnum<ZTServerOrClient>(
        {{"Server", ZTServerOrClient::Server}, {"Client", ZTServerOrClient::Client}});
    // The saved user data stores this type as an integer, 0 or 1, while this table ties it to
    // text. Renumbering the enumerators would change the meaning of saved values but leave these
    // names as they are.
    cb::RegisterEnum<ZTThemeType>(
        {{"ThemeNormal", ZTThemeType::ThemeNormal}, {"ThemeChristmas", ZTThemeType::ThemeChristmas}});
    // The four logos match the four checkboxes that TeamLogoSwitch::Start looks up, numbered 0 to
    // 3. A fifth logo needs a row here and a higher loop bound there.
    cb::RegisterEnum<ZTTeamLogo>({{"TeamLogo_0", ZTTeamLogo::TeamLogo_0},
                                  {"TeamLogo_1", ZTTeamLogo::TeamLogo_1},
                                  {"TeamLogo_2", ZTTeamLogo::TeamLogo_2},
                                  {"TeamLogo_3", ZTTeamLogo::TeamLogo_3}});
    using Btn = UIZTSceneBtnEvent::ButtonName;
    cb::RegisterEnum<Btn>({{"Nil", Btn::Nil},
                           {"OpenOnePotion", Btn::OpenOnePotion},
                           {"UsinPotion", Btn::UsinPotion},
                           {"ChangeView", Btn::ChangeView},
                           {"Food", Btn::Food}});
}

// Registers one role class under the given name. T must have all five members with fitting types,
// or the instantiation does not compile. The word template before Field is required because the
// type it is called on depends on T; without it the < would be read as less-than.
template <class T>
void RegisterRole(const char* name) {
    cb::RegisterComponent<T>(name)
        .template Field<cb::Ref<cb::GameObject>>("audioEnemyDie", &T::audioEnemyDie)
        .template Field<int>("m_Blood", &T::m_Blood)
        .template Field<cb::Ref<ZTPlayerInfo>>("PlayerInfo", &T::PlayerInfo)
        .template Field<cb::Ref<ZTMillorPlayerAnimationControl>>("m_MillorPlayerAnimationCtrl",
                                                                 &T::m_MillorPlayerAnimationCtrl)
        .template Field<cb::Ref<ZTMillorPlayerWeaponSelect>>("m_MillorPlayerWeaponSelect",
                                                             &T::m_MillorPlayerWeaponSelect);
}

void RegisterRoundScreen() {
    using D = UIZTSceneDirector;
    // GenChangeViewEvent is called without an object, so its address would be a plain function
    // pointer and not a pointer to member like those of the two tip methods. The lambda gives it
    // the shape of a handler that receives the object and the argument, and ignores both.
    cb::RegisterComponent<D>("UIZTSceneDirector")
        .Field("potionClips", &D::potionClips)
        .Field("usingPotionBtn", &D::usingPotionBtn)
        .Field("openPotionBtn", &D::openPotionBtn)
        .Field("usingPotionFrontSprite", &D::usingPotionFrontSprite)
        .Field("potionNumLabel", &D::potionNumLabel)
        .Field("tapUsePotionTip", &D::tapUsePotionTip)
        .Field("tapOpenPotionTip", &D::tapOpenPotionTip)
        .Field("controlPanel", &D::controlPanel)
        .Field("commandPanel", &D::commandPanel)
        .Field("changeViewBtn", &D::changeViewBtn)
        .Field("foodBtn", &D::foodBtn)
        .Field("teamLogoSprite", &D::teamLogoSprite)
        .Field("counterLabel", &D::counterLabel)
        .Message("HideOpenPotionTip", &D::HideOpenPotionTip)
        .Message("HideUsePotionTip", &D::HideUsePotionTip)
        .Message("GenChangeViewEvent", std::function<void(D&, const cb::MessageArg&)>(
                                           [](D&, const cb::MessageArg&) { D::GenChangeViewEvent(); }));
    cb::RegisterComponent<UIZTSceneBtnEvent>("UIZTSceneBtnEvent")
        .Field("buttonName", &UIZTSceneBtnEvent::buttonName);
    // TeamLogoSwitch::OnClick casts myTag to int and compares it with checkbox positions 0 to 3,
    // so this setting decides which box stays checked.
    cb::RegisterComponent<TeamLogoSwitch>("TeamLogoSwitch").Field("myTag", &TeamLogoSwitch::myTag);
    cb::RegisterComponent<ZTAudioManager>("ZTAudioManager");
}

}  // namespace

// Both groups of enumerations are registered ahead of the components in these two files whose
// fields take them. Keep that order when adding a type: its name table first, then the component
// that uses it.
void RegisterRoundComponents() {
    RegisterEnums();
    RegisterRoundWorldComponents();
    RegisterFightComponents();
    // mTeamLogo is not among these fields; TeamLogoSwitch::OnClick writes it at run time.
    cb::RegisterComponent<ZTPlayerInfo>("ZTPlayerInfo")
        .Field<std::string>("mId", &ZTPlayerInfo::mId)
        .Field<std::string>("mNickName", &ZTPlayerInfo::mNickName)
        .Field<ZTTeamType>("mTeam", &ZTPlayerInfo::mTeam)
        .Field<std::string>("mSkinName", &ZTPlayerInfo::mSkinName)
        .Field<int>("mHp", &ZTPlayerInfo::mHp);
    cb::RegisterComponent<ZTGame>("ZTGame")
        .Field("m_WinAudio", &ZTGame::m_WinAudio)
        .Field("m_LoseAudio", &ZTGame::m_LoseAudio);
    cb::RegisterComponent<ZTInput>("ZTInput");
    cb::RegisterComponent<ZTEntranceDoor>("ZTEntranceDoor");
    cb::RegisterComponent<ZTEscape>("ZTEscape");
    cb::RegisterComponent<ZTTimer>("ZTTimer");
    cb::RegisterComponent<ZTSpwan>("ZTSpwan");
    cb::RegisterComponent<ZTSpwanProp>("ZTSpwanProp")
        .Field("goPropBow", &ZTSpwanProp::goPropBow)
        .Field("goPropLadder", &ZTSpwanProp::goPropLadder)
        .Field("goPropValve", &ZTSpwanProp::goPropValve)
        .Field("goPropSword", &ZTSpwanProp::goPropSword)
        .Field("goPropClub", &ZTSpwanProp::goPropClub)
        .Field("goPropFood1", &ZTSpwanProp::goPropFood1)
        .Field("goPropFood2", &ZTSpwanProp::goPropFood2);
    // Both roles go through the same template, so their field names cannot drift apart.
    RegisterRole<ZTRobber>("ZTRobber");
    RegisterRole<ZTCop>("ZTCop");
    // The two messages other devices may address to the local player object ("ExampleCharacter").
    cb::RegisterComponent<ZTPlayer>("ZTPlayer")
        .Field("RobberCopDieVoice", &ZTPlayer::RobberCopDieVoice)
        .Field("BeAttackedAudio", &ZTPlayer::BeAttackedAudio)
        .Field("BeAttackedbyFireAudio", &ZTPlayer::BeAttackedbyFireAudio)
        .Field("m_BloodScreenObj", &ZTPlayer::m_BloodScreenObj)
        .Field("m_BloodAddScreenObj", &ZTPlayer::m_BloodAddScreenObj)
        .Message("DamageToPlayerStrOnline", &ZTPlayer::DamageToPlayerStrOnline)
        .Message("PickUpOneProp", &ZTPlayer::PickUpOneProp);
    RegisterRoundScreen();
}

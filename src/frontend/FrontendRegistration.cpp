// Registers the panel director and the button front, with the operations a scene may bind by name.
#include "frontend/FrontendRegistration.h"

#include "frontend/MenuRegistration.h"
#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/TypeRegistry.h"

// Makes the two director components known to the type registry, tying text names to fields and
// methods so that scenes can refer to them. RegisterFrontendComponents is the entry point and runs
// both Register methods, then hands over to the menu's own registration. The strings are the
// lookup keys: when a C++ method is renamed, its string must stay as it is or scene data using the
// old name no longer matches.
void UIMenuDirector::Register() {
    using D = UIMenuDirector;
    cb::RegisterComponent<D>("UIMenuDirector")
        .Field("mUIRootLoading", &D::mUIRootLoading)
        .Field("lUIRootLoading", &D::lUIRootLoading)
        .Message("BottomUpEvent", &D::BottomUpEvent)
        .Message("BottomDownEvent", &D::BottomDownEvent)
        .Message("TopUpEvent", &D::TopUpEvent)
        .Message("TopDownEvent", &D::TopDownEvent)
        .Message("UpChatTextPosition", &D::UpChatTextPosition)
        .Message("ResetChatTextPosition", &D::ResetChatTextPosition)
        .Message("GenSendMsgEvent", &D::GenSendMsgEvent);
}

// Only messages are registered here and no fields, so this component offers scenes operations to
// bind but no data to fill in through the registry.
void UIMenuDirectorExt::Register() {
    using E = UIMenuDirectorExt;
    // The cast on PlayBtnPressed selects the overload without parameters, because the address of
    // an overloaded method is ambiguous until a target type is given.
    cb::RegisterComponent<E>("UIMenuDirectorExt")
        .Message("PauseBtnPressed", &E::PauseBtnPressed)
        .Message("ResumeBtnPressed", &E::ResumeBtnPressed)
        .Message("RestartBtnPressed", &E::RestartBtnPressed)
        .Message("PlayBtnPressed", static_cast<void (E::*)()>(&E::PlayBtnPressed))
        .Message("FacebookBtnPressed", &E::FacebookBtnPressed)
        .Message("TwitterBtnPressed", &E::TwitterBtnPressed)
        .Message("FireBtnPressed", &E::FireBtnPressed)
        .Message("RightTapPressed", &E::RightTapPressed)
        .Message("JumpBtnPressed", &E::JumpBtnPressed)
        .Message("AimBtnPressed", &E::AimBtnPressed)
        .Message("StoreBtnPressed", &E::StoreBtnPressed)
        .Message("MenuBtnPressed", &E::MenuBtnPressed)
        .Message("QuitBtnPressed", &E::QuitBtnPressed)
        .Message("RespawnBtnPressed", &E::RespawnBtnPressed)
        .Message("ZTRestartBtnPressed", &E::ZTRestartBtnPressed)
        .Message("ChatBtnPressed", &E::ChatBtnPressed)
        .Message("BottomUpBtnPressed", &E::BottomUpBtnPressed)
        .Message("BottomDownBtnPressed", &E::BottomDownBtnPressed)
        .Message("TopUpBtnPressed", &E::TopUpBtnPressed)
        .Message("TopDownBtnPressed", &E::TopDownBtnPressed)
        .Message("PushChatTextBtnPressed", &E::PushChatTextBtnPressed)
        .Message("GameOverEvent", &E::GameOverEvent)
        .Message("ZTGameOverEvent", &E::ZTGameOverEvent)
        .Message("ZTDiePanelPushEvent", &E::ZTDiePanelPushEvent)
        .Message("PushUIRootLoading", &E::PushUIRootLoading)
        .Message("AddBulletBtnPressed", &E::AddBulletBtnPressed)
        .Message("PropBtnPressed", &E::PropBtnPressed);
}

void RegisterFrontendComponents() {
    // Each row pairs a text name with its enumerator. The table is written by hand, so a value
    // added to SceneTag needs a row here as well before it can be found by name.
    cb::RegisterEnum<UIMenuDirector::SceneTag>(
        {{"Nil", UIMenuDirector::SceneTag::Nil},
         {"MainMenu", UIMenuDirector::SceneTag::MainMenu},
         {"FreeRun", UIMenuDirector::SceneTag::FreeRun},
         {"FreeRun2", UIMenuDirector::SceneTag::FreeRun2},
         {"MultiplayerLocal", UIMenuDirector::SceneTag::MultiplayerLocal},
         {"SinglePlayer", UIMenuDirector::SceneTag::SinglePlayer},
         {"WVT", UIMenuDirector::SceneTag::WVT},
         {"Store", UIMenuDirector::SceneTag::Store}});
    // A component whose Register is not reached from this function stays unknown to the registry,
    // so a new one in this group needs its call added here.
    UIMenuDirector::Register();
    UIMenuDirectorExt::Register();
    RegisterMenuComponents();
}

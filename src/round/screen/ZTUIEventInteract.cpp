// The front end's action buttons as round input flags.
#include "round/ZTUIEventInteract.h"

#include "controls/ZTJoyStickController.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/Input.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTInput.h"

// Subscribed while enabled, so a re-enabled component listens again and a disabled one is silent.
void ZTUIEventInteract::OnEnable() {
    UIMenuDirector::OnFire.Subscribe(this, &ZTUIEventInteract::OnFire);
    UIMenuDirector::OnJump.Subscribe(this, &ZTUIEventInteract::OnJump);
    UIMenuDirector::OnRightTap.Subscribe(this, &ZTUIEventInteract::OnRightTap);
    UIMenuDirector::OnProp.Subscribe(this, &ZTUIEventInteract::OnProp);
    UIZTSceneDirector::OnRun.Subscribe(this, &ZTUIEventInteract::OnRun);
}

// The events are static and outlive this component, so each subscription made on enable needs its
// removal here; one left behind would call into a destroyed object.
void ZTUIEventInteract::OnDisable() {
    UIMenuDirector::OnFire.UnsubscribeAll(this);
    UIMenuDirector::OnJump.UnsubscribeAll(this);
    UIMenuDirector::OnRightTap.UnsubscribeAll(this);
    UIMenuDirector::OnProp.UnsubscribeAll(this);
    UIZTSceneDirector::OnRun.UnsubscribeAll(this);
}

void ZTUIEventInteract::Update() {
    // GetButtonDown is true only in the frame the key goes down, so holding it gives a single
    // call.
    if (cb::Input::GetButtonDown("Fire1")) OnFire();
    if (cb::Input::GetButtonDown("Use")) OnRightTap();
}

void ZTUIEventInteract::OnFire() {
    if (!fireButtonCanPress) return;
    if (ZTInput::mInstance) ZTInput::mInstance->m_bFire = true;
    if (ZTJoyStickController::mInstance) ZTJoyStickController::mInstance->fireFlag = true;
    // The lock closes even when neither receiver exists. With presses at 0.00, 0.20 and 0.40 s,
    // the second is dropped and the third passes, as the lock reopens at about 0.38 s.
    fireButtonCanPress = false;
    // Found by text, so the name must match the one given to Message in
    // RegisterRoundScreenComponents, or firing stays locked after the first shot.
    Invoke("ResetFireButton", kFireInterval);
}

void ZTUIEventInteract::OnJump() {
    if (ZTInput::mInstance) ZTInput::mInstance->m_bJump = true;
}

void ZTUIEventInteract::OnRightTap() {
    // A plain flag, not a count: several taps before it is read merge into one use.
    if (ZTInput::mInstance) ZTInput::mInstance->m_bUse = true;
}

void ZTUIEventInteract::OnProp(std::string iconName) {
    if (!ZTInput::mInstance) return;
    // The name goes in with the flag, so a raised switch request has its icon; a later tap
    // replaces an unread one.
    ZTInput::mInstance->m_PropIconName = std::move(iconName);
    ZTInput::mInstance->m_bSwitch = true;
}

void ZTUIEventInteract::OnRun() {
    if (ZTInput::mInstance) ZTInput::mInstance->m_bRun = true;
}

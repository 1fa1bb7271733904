// DesktopActions: fire, use, sprint, chat and pause from the keyboard and the mouse.
#include "DesktopActions.h"

#include "PauseMenu.h"
#include "ScriptTouch.h"
#include "SettingsPanel.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/JoyStickController.h"
#include "botbattle/PlayerLogic.h"
#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/UICamera.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTInput.h"

namespace cb::client {

namespace {

// The left button pressed over the 3D view rather than over a widget: a shot, like the fire
// button. Drags that began on a widget (the stick, a slider) never count.
bool ClickInWorldView() {
    if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0)) return false;
    static bool pressOnWorld = false;
    if (Input::GetMouseButtonDown(0))
        pressOnWorld =
            UICamera::Raycast(Vector2(Input::mousePosition().x, Input::mousePosition().y)) == nullptr;
    return pressOnWorld;
}

// The soldier's fire press, as the 3D fire button gives it while touched.
void PressBattleFire() {
    PlayerLogic* soldier = PlayerLogic::mInstance;
    if (!soldier || soldier->bDied) return;
    if (GunInfoHud::mInstance && GunInfoHud::mInstance->noClips) return;
    auto* pad = soldier->GetComponent<JoyStickController>();
    if (!pad) return;
    soldier->mStatus =
        soldier->mWeaponType == WeaponType::BallisticKnife ? PlayerStatus::knifeFire : PlayerStatus::fire;
    pad->StartFireStatusDelayHolding();
}

// The round screen reads the "Fire1" and "Use" buttons itself (ZTUIEventInteract); a click in the
// 3D view is the fire button's press, which spaces its own presses.
void ClickFire(const SceneActions& scene) {
    if (!scene.round) return;
    if (UIMenuDirectorExt* ext = UIMenuDirectorExt::mInstance) ext->FireBtnPressed();
}

void Sprint(const SceneActions& scene) {
    if (!scene.round) return;
    if (UIZTSceneDirector* screen = UIZTSceneDirector::mInstance) screen->UsingPotionBtnPressed();
}

void ToggleChat() {
    if (UIMenuDirectorExt* ext = UIMenuDirectorExt::mInstance) ext->ChatBtnPressed();
}

// Return opens the chat only where a tap on its button would: under the team lobby the button is
// covered, and a chat opened there lies behind the panel, out of sight.
void ReturnToChat() {
    const bool open = UIMenuDirector::mInstance && UIMenuDirector::mInstance->isChat;
    GameObject* button = GameObject::Find("Image Button(Chat)");
    std::string why;
    if (open || (button && TouchPointOf(*button, why))) ToggleChat();
}

// Escape closes the topmost thing first: the settings, then the chat, then the pause menu; with
// nothing open it pauses.
void Escape(const SceneActions& scene) {
    if (SettingsPanel::IsOpen()) {
        SettingsPanel::Close();
    } else if (PauseMenu::IsOpen()) {
        PauseMenu::Close();
    } else if (scene.chat && UIMenuDirector::mInstance && UIMenuDirector::mInstance->isChat) {
        ToggleChat();
    } else {
        PauseMenu::Open();
    }
}

}  // namespace

SceneActions ActionsOfCurrentScene() {
    SceneActions s;
    s.round = ZTInput::mInstance != nullptr;
    s.battle = PlayerLogic::mInstance != nullptr;
    s.chat = UIMenuDirector::mInstance != nullptr && UIMenuDirector::mInstance->chatPanel;
    return s;
}

void ApplyDesktopActions() {
    const SceneActions scene = ActionsOfCurrentScene();
    const bool typing = UICamera::textInputActive();
    if (Input::GetButtonDown("Cancel")) {
        // A field being typed into lets go of the keyboard first.
        if (typing)
            UICamera::SetSelectedObject(nullptr);
        else
            Escape(scene);
        return;
    }
    if (typing || PauseMenu::IsOpen() || SettingsPanel::IsOpen()) return;
    if (Input::GetButtonDown("Submit") && scene.chat) ReturnToChat();
    const bool click = ClickInWorldView();
    if (click) ClickFire(scene);
    // The soldier's fire button is held, not pressed: a held key keeps the pistol firing.
    if (scene.battle && (click || Input::GetButton("Fire1"))) PressBattleFire();
    if (Input::GetButtonDown("Sprint")) Sprint(scene);
}

}  // namespace cb::client

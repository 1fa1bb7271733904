// The crosshair's gap rules and its drawing.
#include "round/ZTCrossHair.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/GUI.h"
#include "platform/render/SpriteAtlas.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"
#include "round/ZTWeaponManager.h"
#include "round/ZTWeaponScript.h"

namespace {

// Draws a crosshair of four bars whose gap follows the held weapon. Update takes over the
// manager's selected weapon and passes the press state and frame time to UpdateGap, which picks a
// target gap by fire mode and eases distance towards it. OnGUI draws from distance and the
// crosshair flag. A press counts just in the frame where the button goes down or a touch begins.
bool PressedThisFrame() {
    if (cb::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < cb::Input::touchCount(); ++i)
        if (cb::Input::GetTouch(i).phase == cb::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void ZTCrossHair::Awake() {
    if (cb::GameObject* m = cb::GameObject::FindWithTag("WeaponManager"))
        weaponManager = m->GetComponent<ZTWeaponManager>();
}

void ZTCrossHair::Update() {
    // While the manager has no selection, the last weapon stays in use.
    if (weaponManager && weaponManager->SelectedWeapon) weaponScript = weaponManager->SelectedWeapon;
    // With time all but stopped, the gap and the aiming flag stay as they are.
    if (cb::Time::timeScale() < 0.01f) return;
    UpdateGap(PressedThisFrame(), cb::Time::deltaTime());
}

void ZTCrossHair::EaseTo(float target, float dt) {
    // The share is clamped to 1 so that a long frame lands on the target instead of overshooting.
    // With dt a quarter of smooth, a gap of 40 heading for 20 becomes 35.
    distance += (target - distance) * std::clamp(dt / smooth, 0.0f, 1.0f);
}

void ZTCrossHair::UpdateGap(bool pressed, float dt) {
    if (!dynamicCrosshair) {
        distance = defaultDistance;
    } else if (!weaponScript) {
        currentDistance = crosshairResponce;
        EaseTo(crosshairResponce, dt);
    } else {
        const ZTWeaponScript& w = *weaponScript;
        const float wide = crosshairResponce * 2.0f;
        if (!pressed) {
            if (!w.fire) {
                currentDistance = crosshairResponce;
                EaseTo(crosshairResponce, dt);
            } else if (w.singleFire) {
                // Between presses a single-fire weapon's gap shrinks back from the kick given
                // below.
                EaseTo(defaultDistance, dt);
            } else {
                const float t = w.noBullets ? defaultDistance : wide;
                currentDistance = t;
                EaseTo(t, dt);
            }
        } else if (!w.singleFire) {
            const float t = w.fire && !w.noBullets ? wide : defaultDistance;
            currentDistance = t;
            EaseTo(t, dt);
        } else if (w.canFire && !w.isReload && !w.noBullets) {
            // The limit is tested before the kick: with a response of 10, a gap of 35 still grows
            // to 45, and further presses add nothing until it has shrunk below 40.
            if (distance < crosshairResponce * 4.0f) distance += crosshairResponce;
        } else {
            EaseTo(defaultDistance, dt);
        }
    }
    crosshair = !(weaponScript && weaponScript->aimed);
}

void ZTCrossHair::OnGUI() {
    const float W = static_cast<float>(cb::Screen::width());
    const float H = static_cast<float>(cb::Screen::height());
    if (!crosshair || distance > H / 2) return;
    if (hiddenUnder && hiddenUnder->activeInHierarchy()) return;
    // The died, win and lose panels hold the middle of the screen once the player is out.
    if (ZTGame::mInstance && ZTGame::mInstance->m_Gamestate == ZTGameState::GameOver) return;
    if (ZTPlayer::mInstance && ZTPlayer::mInstance->m_Lifestate != ZTLifeState::Live) return;
    const auto& atlas = cb::SpriteAtlas::Main();
    const cb::Sprite* sprite = atlas ? atlas->Find(crosshairTexture) : nullptr;
    if (!sprite) return;
    const float d = distance, l = length, w = width;
    // distance is the full opening between facing bars, so each side gets half. On a screen 800
    // wide with d = 20 and l = 10, the left bar spans 380 to 390 and the right one starts at 410.
    cb::GUI::DrawTexture({(W - d) / 2 - l, (H - w) / 2, l, w}, *sprite);
    cb::GUI::DrawTexture({(W + d) / 2, (H - w) / 2, l, w}, *sprite);
    cb::GUI::DrawTexture({(W - w) / 2, (H - d) / 2 - l, w, l}, *sprite);
    cb::GUI::DrawTexture({(W - w) / 2, (H + d) / 2, w, l}, *sprite);
}

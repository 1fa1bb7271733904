// Drawing, switching and the inventory mark of the hand-held weapons.
#include "round/ZTWeaponManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "round/ZTInput.h"
#include "round/ZTPlayer.h"

// Keeps one of the listed weapon objects active and sets SelectedWeapon from index on every
// unpaused frame, so index decides what is in hand. Update marks the inventory slots that match
// the selection, then takes a pending switch request from ZTInput and looks its icon name up among
// the weapons. The pick-up code also calls SwitchWeapons and edits allWeapons and index itself, so
// the two have to stay in step.
ZTWeaponManager* ZTWeaponManager::mInstance = nullptr;

void ZTWeaponManager::Awake() {
    mInstance = this;
    for (cb::Transform* child : transform->children()) child->gameObject->SetActive(false);
    for (const cb::Ref<ZTWeaponScript>& w : allWeapons)
        if (w) w->gameObject->SetActive(false);
    if (index >= 0 && index < static_cast<int>(allWeapons.size())) TakeFirstWeapon(allWeapons[index].get());
}

void ZTWeaponManager::OnDestroy() {
    // A manager destroyed after another one has woken leaves the newer one in place.
    if (mInstance == this) mInstance = nullptr;
}

void ZTWeaponManager::Update() {
    if (cb::Time::timeScale() < 0.01f) return;
    if (index >= 0 && index < static_cast<int>(allWeapons.size())) SelectedWeapon = allWeapons[index];
    MarkInventory();
    // A pending switch request waits here until a second weapon arrives.
    if (allWeapons.size() < 2 || !canSwitch) return;
    ZTInput* input = ZTInput::mInstance;
    if (!input || !input->m_bSwitch) return;
    // Cleared before the lookup, so a name that no listed weapon carries drops the request instead
    // of repeating it every frame.
    input->m_bSwitch = false;
    iconName = input->m_PropIconName;
    for (int i = 0; i < static_cast<int>(allWeapons.size()); ++i) {
        ZTWeaponScript* w = allWeapons[i].get();
        if (!w || w->weaponName != iconName) continue;
        if (i != index) SwitchWeapons(allWeapons[index].get(), w);
        index = i;
    }
}

void ZTWeaponManager::MarkInventory() {
    ZTPlayer* player = ZTPlayer::mInstance;
    if (!player) return;
    const std::string selected = SelectedWeapon ? SelectedWeapon->weaponName : std::string();
    // Slots past the sixth keep whatever mark they had.
    const std::size_t n = std::min<std::size_t>(player->m_STProps.size(), 6);
    for (std::size_t i = 0; i < n; ++i) {
        ZTSTProp& slot = player->m_STProps[i];
        slot.PropSelected = slot.PropIconName == selected && selected != "hand";
    }
}

void ZTWeaponManager::TakeFirstWeapon(ZTWeaponScript* nextWeapon) {
    PlayTakeIn();
    if (nextWeapon) {
        nextWeapon->gameObject->SetActive(true);
        nextWeapon->selectWeapon();
    }
    canSwitch = true;
}

void ZTWeaponManager::SwitchWeapons(ZTWeaponScript* currentWeapon, ZTWeaponScript* nextWeapon) {
    canSwitch = false;
    // Deselecting comes before the object is hidden, and the new weapon is armed last.
    if (currentWeapon && currentWeapon->gameObject->activeSelf()) currentWeapon->deselectWeapon();
    PlayTakeIn();
    if (currentWeapon) currentWeapon->gameObject->SetActive(false);
    if (nextWeapon) {
        nextWeapon->gameObject->SetActive(true);
        nextWeapon->selectWeapon();
    }
    canSwitch = true;
}

// Compares objects, not names; -1 means the weapon is not listed.
int ZTWeaponManager::IndexOf(const ZTWeaponScript* weapon) const {
    for (int i = 0; i < static_cast<int>(allWeapons.size()); ++i)
        if (allWeapons[i].get() == weapon) return i;
    return -1;
}

void ZTWeaponManager::PlayTakeIn() {
    if (takeInAudio.empty()) return;
    if (auto* audio = GetComponent<cb::AudioSource>()) audio->PlayOneShot(takeInAudio);
}

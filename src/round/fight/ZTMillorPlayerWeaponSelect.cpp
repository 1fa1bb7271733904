// The avatar's weapon display.
#include "round/ZTMillorPlayerWeaponSelect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "round/ZTPlayerInfo.h"

namespace {

// Shows one weapon model in the avatar's right hand. Start picks the normal or Christmas hand set,
// hides the other and looks up the models; Update calls ShowOnly when weaponSelectName differs
// from tempWeaponName, the name last taken over.
cb::GameObject* Child(cb::Transform* set, const char* name) {
    cb::Transform* t = set ? set->Find(name) : nullptr;
    return t ? t->gameObject : nullptr;
}

}  // namespace

void ZTMillorPlayerWeaponSelect::Start() {
    if (!pInfo) pInfo = GetComponentInParent<ZTPlayerInfo>();
    cb::Transform* root = pInfo ? pInfo->transform : transform;
    const bool festive = pInfo && pInfo->mThemeType == ZTThemeType::ThemeChristmas;
    cb::Transform* normal = root->Find("Capsule/handother/handright");
    cb::Transform* winter = root->Find("Capsule/handother/handrightThemeChristmas");
    cb::Transform* set = festive ? winter : normal;
    if (cb::Transform* other = festive ? normal : winter) other->gameObject->SetActive(false);
    if (set) set->gameObject->SetActive(true);
    hand = Child(set, "hand");
    sword = Child(set, "sword");
    bow = Child(set, "bow");
    club = Child(set, "club");
    ladder = Child(set, "ladder");
    valve = Child(set, "valve");
    // Holds until Update finds a different weaponSelectName.
    tempWeaponName = root->gameObject->CompareTag("Cop") ? "sword" : "hand";
    ShowOnly(tempWeaponName);
}

void ZTMillorPlayerWeaponSelect::Update() {
    if (weaponSelectName == tempWeaponName) return;
    // Stored even if ShowOnly does not know the name, so an unknown one is tried once and not on
    // each update.
    tempWeaponName = weaponSelectName;
    ShowOnly(tempWeaponName);
}

bool ZTMillorPlayerWeaponSelect::ShowOnly(const std::string& name) {
    const std::pair<const char*, cb::GameObject*> models[] = {
        {"hand", hand.get()}, {"sword", sword.get()},   {"bow", bow.get()},
        {"club", club.get()}, {"ladder", ladder.get()}, {"valve", valve.get()}};
    bool known = false;
    // Checked before any model is touched, so an unknown name leaves the present weapon visible
    // instead of emptying the hand. A listed weapon whose model is missing still counts as known.
    for (const auto& [n, obj] : models) known = known || name == n;
    if (!known) return false;
    for (const auto& [n, obj] : models)
        if (obj) obj->SetActive(name == n);
    return true;
}

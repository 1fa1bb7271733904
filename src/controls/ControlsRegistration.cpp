// Scene names and settable fields of the controls' components.
#include "controls/ControlsRegistration.h"

#include "controls/ZTBloodBar.h"
#include "controls/ZTJoyStickController.h"
#include "controls/ZTMillorPlayerAnimationControl.h"
#include "controls/ZTMillorPlayerWeaponSelect.h"
#include "controls/ZTWeaponManager.h"
#include "controls/ZTWeaponScript.h"
#include "platform/engine/TypeRegistry.h"

void RegisterControlsComponents() {
    using S = playerActionState;
    cb::RegisterEnum<playerActionState>({
        {"idle", S::idle},
        {"walk", S::walk},
        {"idleattack", S::idleattack},
        {"walkattack", S::walkattack},
        {"jump", S::jump},
        {"onladder", S::onladder},
        {"beattack", S::beattack},
        {"sitDown", S::sitDown},
        {"crouch", S::crouch},
        {"pushup", S::pushup},
        {"dance", S::dance},
        {"happy", S::happy},
        {"hug", S::hug},
        {"sitDownComplete", S::sitDownComplete},
        {"crouchComplete", S::crouchComplete},
        {"pushupComplete", S::pushupComplete},
        {"hugComplete", S::hugComplete},
        {"idleattackComplete", S::idleattackComplete},
        {"walkattackComplete", S::walkattackComplete},
    });
    cb::RegisterComponent<ZTJoyStickController>("ZTJoyStickController")
        .Field("actionState", &ZTJoyStickController::actionState);
    cb::RegisterComponent<ZTWeaponScript>("ZTWeaponScript").Field("weaponName", &ZTWeaponScript::weaponName);
    cb::RegisterComponent<ZTWeaponManager>("ZTWeaponManager")
        .Field("SelectedWeapon", &ZTWeaponManager::SelectedWeapon);
    cb::RegisterComponent<ZTMillorPlayerWeaponSelect>("ZTMillorPlayerWeaponSelect")
        .Field("weaponSelectName", &ZTMillorPlayerWeaponSelect::weaponSelectName);
    cb::RegisterComponent<ZTMillorPlayerAnimationControl>("ZTMillorPlayerAnimationControl")
        .Field("actionState", &ZTMillorPlayerAnimationControl::actionState);
    cb::RegisterComponent<ZTBloodBar>("ZTBloodBar").Field("looktTarget", &ZTBloodBar::looktTarget);
}

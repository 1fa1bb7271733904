// Scene names and settable fields of the hand-held weapons, the use button and the avatar display.
#include "round/FightRegistration.h"

#include "platform/anim/Animation.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderFieldCodecs.h"
#include "round/ZTBloodBar.h"
#include "round/ZTCharacterSkin.h"
#include "round/ZTCrossHair.h"
#include "round/ZTExampleSkin.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTPropBody.h"
#include "round/ZTThemeWeaponSelect.h"
#include "round/ZTWeaponManager.h"
#include "round/ZTWeaponPickUp.h"
#include "round/ZTWeaponScript.h"

namespace {

// Tells the type registry which fight components exist and which of their members can be reached
// by name, data through Field and methods through Message. RegisterFightComponents is the way in:
// it registers the animation types, then runs one helper for weapons, crosshair, pick-ups and
// loose props and another for the avatar's display. Each entry pairs a text with a member pointer,
// and nothing ties the two together, so renaming a C++ member leaves its registered name as it
// was.
void RegisterWeapons() {
    using W = ZTWeaponScript;
    // ZTCrossHair::UpdateGap reads canFire, isReload, aimed, fire, singleFire and noBullets, so a
    // value set by name here also moves or hides the crosshair.
    cb::RegisterComponent<W>("ZTWeaponScript")
        .Field("weaponType", &W::weaponType)
        .Field("weaponName", &W::weaponName)
        .Field("firePoint", &W::firePoint)
        .Field("arrow", &W::arrow)
        .Field("Attack", &W::Attack)
        .Field("bowAttack", &W::bowAttack)
        .Field("reloadSound", &W::reloadSound)
        .Field("canFire", &W::canFire)
        .Field("isReload", &W::isReload)
        .Field("aimed", &W::aimed)
        .Field("lastShot", &W::lastShot)
        .Field("fire", &W::fire)
        .Field("singleFire", &W::singleFire)
        .Field("noBullets", &W::noBullets)
        .Message("selectWeapon", &W::selectWeapon)
        .Message("deselectWeapon", &W::deselectWeapon);
    using M = ZTWeaponManager;
    // ZTCrossHair::Update follows SelectedWeapon.
    cb::RegisterComponent<M>("ZTWeaponManager")
        .Field("allWeapons", &M::allWeapons)
        .Field("index", &M::index)
        .Field("SelectedWeapon", &M::SelectedWeapon)
        .Field("canSwitch", &M::canSwitch)
        .Field("takeInAudio", &M::takeInAudio)
        .Field("iconName", &M::iconName);
    using C = ZTCrossHair;
    // distance and crosshair are working state that UpdateGap rewrites, so a value set here is
    // just a starting point. The tuning values defaultDistance, crosshairResponce and smooth are
    // not in this list.
    cb::RegisterComponent<C>("ZTCrossHair")
        .Field("crosshairTexture", &C::crosshairTexture)
        .Field("length", &C::length)
        .Field("width", &C::width)
        .Field("dynamicCrosshair", &C::dynamicCrosshair)
        .Field("distance", &C::distance)
        .Field("crosshair", &C::crosshair)
        .Field("hiddenUnder", &C::hiddenUnder);
    // Has no fields to set: its Start works from the current theme and fixed object paths.
    cb::RegisterComponent<ZTThemeWeaponSelect>("ZTThemeWeaponSelect");
    // An enumerator added to PickUpStyle needs its own pair here to have a name.
    cb::RegisterEnum<PickUpStyle>({{"Replace", PickUpStyle::Replace}, {"Add", PickUpStyle::Add}});
    using P = ZTWeaponPickUp;
    // Sword, bow and club have a second field for Christmas, while ladder and valve have one each.
    cb::RegisterComponent<P>("ZTWeaponPickUp")
        .Field("pickUpStyle", &P::pickUpStyle)
        .Field("throwForce", &P::throwForce)
        .Field("spawnObject", &P::spawnObject)
        .Field("playerWeapons", &P::playerWeapons)
        .Field("swordFlag", &P::swordFlag)
        .Field("bowFlag", &P::bowFlag)
        .Field("clubFlag", &P::clubFlag)
        .Field("ladderFlag", &P::ladderFlag)
        .Field("valveFlag", &P::valveFlag)
        .Field("throwWeaponName", &P::throwWeaponName)
        .Field("sword", &P::sword)
        .Field("swordChristmas", &P::swordChristmas)
        .Field("bow", &P::bow)
        .Field("bowChristmas", &P::bowChristmas)
        .Field("club", &P::club)
        .Field("clubChristmas", &P::clubChristmas)
        .Field("ladder", &P::ladder)
        .Field("valve", &P::valve)
        .Field("doorSound", &P::doorSound);
    using B = ZTPropBody;
    // A flight ends once the speed has stayed under restSpeed for restTime, or at maxFlightTime
    // whatever the speed. A simulated body below lowestY is put back at its recorded starting
    // point.
    cb::RegisterComponent<B>("ZTPropBody")
        .Field("restSpeed", &B::restSpeed)
        .Field("restTime", &B::restTime)
        .Field("maxFlightTime", &B::maxFlightTime)
        .Field("lowestY", &B::lowestY);
}

// The one-letter aliases are local to each function: B is ZTBloodBar here and ZTPropBody above.
// Where pInfo is registered, the component's Start searches the parents only if it is still null,
// so a value set by name wins.
void RegisterAvatarDisplay() {
    using S = ZTMillorPlayerWeaponSelect;
    // weaponSelectName is the requested weapon. tempWeaponName is the one taken over, and Start
    // overwrites it.
    cb::RegisterComponent<S>("ZTMillorPlayerWeaponSelect")
        .Field("weaponSelectName", &S::weaponSelectName)
        .Field("tempWeaponName", &S::tempWeaponName)
        .Field("pInfo", &S::pInfo);
    using A = ZTMillorPlayerAnimationControl;
    cb::RegisterComponent<A>("ZTMillorPlayerAnimationControl")
        .Field("actionState", &A::actionState)
        .Field("pInfo", &A::pInfo)
        .Field("arrow", &A::arrow)
        .Field("arrowsShot", &A::arrowsShot);
    using K = ZTCharacterSkin;
    // The two lists are paired by index: the hat at k is worn with the body at k.
    cb::RegisterComponent<K>("ZTCharacterSkin")
        .Field("robberBodySkin", &K::robberBodySkin)
        .Field("robberHatSkin", &K::robberHatSkin)
        .Field("pInfo", &K::pInfo);
    using B = ZTBloodBar;
    // m_blood is overwritten from the player record on update, while m_totalNum is the full health
    // it is divided by. mTeamLogoMaterials is indexed by the team logo's number.
    cb::RegisterComponent<B>("ZTBloodBar")
        .Field("m_totalNum", &B::m_totalNum)
        .Field("m_blood", &B::m_blood)
        .Field("looktTarget", &B::looktTarget)
        .Field("mTeamLogoMaterials", &B::mTeamLogoMaterials);
    using E = ZTExampleSkin;
    cb::RegisterComponent<E>("ZTExampleSkin")
        .Field("handmaterial", &E::handmaterial)
        .Field("robberHandSkin", &E::robberHandSkin);
}

}  // namespace

void RegisterFightComponents() {
    // The weapons and avatars of every round scene carry animation players.
    cb::RegisterAnimTypes();
    RegisterWeapons();
    RegisterAvatarDisplay();
}

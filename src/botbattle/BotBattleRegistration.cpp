// Scene names, settable fields and messages of the bot battle's components.
#include "botbattle/BotBattleRegistration.h"
#include "botbattle/BloodBarSingle.h"

#include "botbattle/BotWalker.h"
#include "botbattle/BulletEnemy.h"
#include "botbattle/FreeRunGun.h"
#include "botbattle/Game.h"
#include "botbattle/Gun.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/JoyStickController.h"
#include "botbattle/MiniMap.h"
#include "botbattle/NPC.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/PropLogic.h"
#include "botbattle/PropsRotation.h"
#include "botbattle/UnloadResource.h"
#include "botbattle/enemyLogic.h"
#include "frontend/BloodScript.h"
#include "frontend/MenuRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/RenderFieldCodecs.h"

// Makes the bot battle's components known to the engine by name, with the fields that can be set
// and the messages that can be sent by name. Each Register function describes one component, and
// RegisterBotBattleComponents calls them all, together with the shared UI helpers and the
// navigation mesh. The names are plain strings tied to member pointers: renaming a member breaks
// the build here, but changing a string goes unnoticed until something looks it up. The last
// function also gives the health bar its way to read the soldier's health.
void PlayerLogic::Register() {
    using P = PlayerLogic;
    // The messages other devices address to the soldier through the team battle session.
    cb::RegisterComponent<P>("PlayerLogic")
        .Field("PeopleNum", &P::PeopleNum)
        .Field("blood", &P::blood)
        .Field("killedNum", &P::killedNum)
        .Field("deadNum", &P::deadNum)
        .Message("PlayerDamageStrOnline", &P::PlayerDamageStrOnline)
        .Message("AddOneKill", &P::AddOneKill)
        .Message("PlayerDamageOnline", &P::PlayerDamageOnline)
        .Message("GetMyFirePointPosOnline", &P::GetMyFirePointPosOnline)
        .Message("PlayerDamage", &P::PlayerDamage)
        .Message("addKilledNum", &P::addKilledNum)
        .Message("RandomPosition", &P::RandomPosition)
        .Message("OnGameOver", &P::OnGameOver);
}

// The two messages take part in the delayed end of the firing state; they are listed because a
// message can only be found under a name registered for its component.
void JoyStickController::Register() {
    using J = JoyStickController;
    cb::RegisterComponent<J>("JoyStickController")
        .Field("moveSpeed", &J::moveSpeed)
        .Message("StartFireStatusDelayHolding", &J::StartFireStatusDelayHolding)
        .Message("CutDownFireStatusDelayTimeCount", &J::CutDownFireStatusDelayTimeCount);
}

// The HUD gets the bullets and the gun name as messages, so a sender needs the registered names
// and not this type.
void GunInfoHud::Register() {
    cb::RegisterComponent<GunInfoHud>("GunInfoHud")
        .Message("receiveBullets", &GunInfoHud::receiveBullets)
        .Message("receiveGunName", &GunInfoHud::receiveGunName);
}

// The spelling RPGLanucherEffect is part of the message name; a sender has to use the same
// letters.
void Gun::Register() {
    cb::RegisterComponent<Gun>("Gun")
        .Message("RPGLanucherEffect", &Gun::RPGLanucherEffect)
        .Message("GrenadeEffect", &Gun::GrenadeEffect);
}

// The blood field listed here is the value BloodBarSingle reads in each Update, so a health value
// set by name shows on the bar at its next update.
void enemyLogic::Register() {
    cb::RegisterComponent<enemyLogic>("enemyLogic")
        .Field("bullet", &enemyLogic::bullet)
        .Field("blood", &enemyLogic::blood)
        .Field("bEscape", &enemyLogic::bEscape)
        .Message("ReceiveDamage", &enemyLogic::ReceiveDamage)
        .Message("decreaseBlood", &enemyLogic::decreaseBlood);
}

void BulletEnemy::Register() {
    cb::RegisterComponent<BulletEnemy>("BulletEnemy").Field("life", &BulletEnemy::life);
}

// Only values are listed and no messages, so other code reaches the gun's actions through the type
// itself.
void FreeRunGun::Register() {
    using G = FreeRunGun;
    cb::RegisterComponent<G>("FreeRunGun")
        .Field("gunName", &G::gunName)
        .Field("damage", &G::damage)
        .Field("magazineSize", &G::magazineSize)
        .Field("rounds", &G::rounds)
        .Field("reserve", &G::reserve)
        .Field("fireInterval", &G::fireInterval)
        .Field("reloadSeconds", &G::reloadSeconds)
        .Field("reach", &G::reach)
        .Field("maxReserve", &G::maxReserve);
}

// The distances and speeds are plain fields, so a bot can be tuned by name without a change to the
// code.
void BotWalker::Register() {
    using W = BotWalker;
    cb::RegisterComponent<W>("BotWalker")
        .Field("walkSpeed", &W::walkSpeed)
        .Field("turnSpeed", &W::turnSpeed)
        .Field("engageDistance", &W::engageDistance)
        .Field("keepDistance", &W::keepDistance)
        .Field("repathSeconds", &W::repathSeconds)
        .Field("arriveDistance", &W::arriveDistance)
        .Field("deadLift", &W::deadLift);
}

void NPC::Register() {
    cb::RegisterComponent<NPC>("NPC")
        .Field("name", &NPC::name)
        .Field("HP", &NPC::HP)
        .Field("TotalHP", &NPC::TotalHP)
        .Field("blood_red", &NPC::blood_red)
        .Field("blood_black", &NPC::blood_black);
}

void MiniMap::Register() {
    using M = MiniMap;
    cb::RegisterComponent<M>("MiniMap")
        .Field("target", &M::target)
        .Field("walkDistance", &M::walkDistance)
        .Field("height", &M::height)
        .Field("xSpeed", &M::xSpeed)
        .Field("ySpeed", &M::ySpeed)
        .Field("heightDamping", &M::heightDamping)
        .Field("rotationDamping", &M::rotationDamping)
        .Field("manualOrbit", &M::manualOrbit);
}

void PropLogic::Register() {
    cb::RegisterComponent<PropLogic>("PropLogic").Field("goPropBullet", &PropLogic::goPropBullet);
}

// Nothing can be set or sent by name here; the registration only makes the component's own name
// known.
void BulletProp::Register() {
    cb::RegisterComponent<BulletProp>("BulletProp");
}

void PropsRotation::Register() {
    cb::RegisterComponent<PropsRotation>("PropsRotation").Field("rotateSpeed", &PropsRotation::rotateSpeed);
}

void CameraRotation::Register() {
    cb::RegisterComponent<CameraRotation>("CameraRotation")
        .Field("rotateSpeed", &CameraRotation::rotateSpeed);
}

void UnloadResource::Register() {
    cb::RegisterComponent<UnloadResource>("UnloadResource");
}

// Call this before anything looks up one of these components by name. Game and BloodBarSingle
// define their Register functions elsewhere, but they still have to be called from here like the
// others.
void RegisterBotBattleComponents() {
    FreeRunGun::Register();
    JoyStickController::Register();
    GunInfoHud::Register();
    Gun::Register();
    enemyLogic::Register();
    BulletEnemy::Register();
    Game::Register();
    PlayerLogic::Register();
    BotWalker::Register();
    NPC::Register();
    BloodBarSingle::Register();
    MiniMap::Register();
    PropLogic::Register();
    BulletProp::Register();
    PropsRotation::Register();
    CameraRotation::Register();
    UnloadResource::Register();
    // The soldier's health bar: a front-end component that cannot see the soldier, so it reads the
    // health through this.
    BloodScript::Register();
    // The lambda looks up the soldier at each call, so it follows a replaced instance and gives 0
    // while there is none. It captures nothing and so holds no pointer that could outlive the
    // soldier.
    BloodScript::playerHealth = [] { return PlayerLogic::mInstance ? PlayerLogic::mInstance->blood : 0; };
    // The battle screen's look slider and phone-layout helpers.
    RegisterUiHelperComponents();
    // The arenas' navigation mesh; no other subsystem walks on one yet.
    cb::NavMeshSurface::Register();
}

// Scene names, settable fields and messages of the bot battle's components.
#include "botbattle/BotBattleRegistration.h"

#include "botbattle/BulletEnemy.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "platform/engine/TypeRegistry.h"

void PlayerLogic::Register() {
    using P = PlayerLogic;
    // The messages other devices address to the soldier through the team battle session.
    cb::RegisterComponent<P>("PlayerLogic")
        .Message("PlayerDamageStrOnline", &P::PlayerDamageStrOnline)
        .Message("AddOneKill", &P::AddOneKill);
}

void enemyLogic::Register() {
    cb::RegisterComponent<enemyLogic>("enemyLogic")
        .Field("bullet", &enemyLogic::bullet)
        .Message("ReceiveDamage", &enemyLogic::ReceiveDamage)
        .Message("decreaseBlood", &enemyLogic::decreaseBlood);
}

void BulletEnemy::Register() {
    cb::RegisterComponent<BulletEnemy>("BulletEnemy").Field("life", &BulletEnemy::life);
}

void RegisterBotBattleComponents() {
    enemyLogic::Register();
    BulletEnemy::Register();
    Game::Register();
    PlayerLogic::Register();
}

// A bot's bullet: straight flight, lifetime, and what each kind of collider it enters suffers.
#include "botbattle/BulletEnemy.h"

#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace {

// Flies a bot's shot straight ahead until its lifetime runs out or it enters a collider that
// counts. The side named in theParent decides which bots it can hurt, while theParentObject picks
// the damage and is told of the result: a bot that is hit gets the shooter as another target, and
// a wall adds to the shooter's wall hits. Start aims once, so a target that moves later does not
// bend the flight.
bool TeamMode() {
    return Game::mInstance && Game::mInstance->gameMode == Game::Mode::Team;
}

}  // namespace

void BulletEnemy::Start() {
    if (cb::GameObject* aim = theTarget.get()) transform->LookAt(aim->transform->position(), transform->up());
}

void BulletEnemy::Update() {
    const float dt = cb::Time::deltaTime();
    transform->Translate(cb::Vector3{0.0f, 0.0f, kSpeed * dt});
    life -= dt;
    if (life < 0.0f) cb::Object::Destroy(gameObject);
}

int BulletEnemy::DrawDamage() const {
    cb::GameObject* shooter = theParentObject.get();
    if (!shooter) return kDefaultDamage;
    const std::string& name = shooter->name;
    const int row = BotTemplateRow(name);
    // A negative row must not reach the table below. Friend2(Clone) takes the default even when it
    // has a row.
    if (row < 0 || name == "Friend2(Clone)") return kDefaultDamage;
    return cb::Random::Range(shootPowerRange[row][0], shootPowerRange[row][1]);
}

void BulletEnemy::OnTriggerEnter(cb::Collider* other) {
    // A bullet already marked for destruction can still enter a second collider; this keeps it to
    // one hit.
    if (!other || gameObject->destroyPending()) return;
    cb::GameObject* hit = other->gameObject;
    cb::GameObject* shooter = theParentObject.get();
    const bool botHit = (hit->CompareTag("EnemyTag") && TeamMode() && theParent == "FriendTag") ||
                        (hit->CompareTag("FriendTag") && theParent == "EnemyTag");
    if (hit->CompareTag("Player")) {
        if (PlayerLogic::mInstance) PlayerLogic::mInstance->PlayerDamage(DrawDamage());
    } else if (botHit) {
        if (auto* bot = hit->GetComponentInParent<enemyLogic>()) {
            bot->ReceiveDamage(DrawDamage());
            if (shooter) bot->setAnotherTarget(shooter);
        }
    } else if (hit->CompareTag("City") || hit->CompareTag("City2")) {
        if (shooter)
            if (auto* bot = shooter->GetComponent<enemyLogic>()) bot->AddWallHit();
    } else {
        // A bot on the shooter's own side ends up here, so the bullet flies on through it.
        return;
    }
    cb::Object::Destroy(gameObject);
}

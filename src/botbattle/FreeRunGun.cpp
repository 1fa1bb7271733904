// The soldier's pistol: cadence, magazine and reserve, reloads, and hits on the bots in its line.
#include "botbattle/FreeRunGun.h"

#include <algorithm>

#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/PlayerLogic.h"
#include "botbattle/enemyLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

// Fires while the soldier's status is fire, at most once per fireInterval, and settles each shot
// at once with a ray instead of a flying bullet. Shoot spends a round, hurts the bot that
// BotOnLine finds and starts Reload when the magazine runs dry; reloading_ then blocks shots until
// the coroutine ends. Each change of rounds or reserve is followed by SendMagazine, which keeps
// the HUD current.
void FreeRunGun::Start() {
    if (GunInfoHud::mInstance) GunInfoHud::mInstance->receiveGunName(gunName);
    SendMagazine();
}

void FreeRunGun::Update() {
    // Clamped at zero because the test before Shoot compares with exactly zero.
    cooldown_ = std::max(0.0f, cooldown_ - cb::Time::deltaTime());
    PlayerLogic* soldier = PlayerLogic::mInstance;
    if (!soldier || soldier->bDied || (Game::mInstance && Game::mInstance->PauseState)) return;
    if (soldier->mStatus != PlayerStatus::fire) return;
    if (cooldown_ == 0.0f) Shoot();
}

bool FreeRunGun::Shoot() {
    if (rounds <= 0 || reloading_) return false;
    rounds -= 1;
    cooldown_ = fireInterval;
    enemyLogic* bot = BotOnLine();
    if (bot) bot->decreaseBlood(damage);
    if (rounds == 0 && reserve > 0) StartCoroutine(Reload());
    SendMagazine();
    return bot != nullptr;
}

void FreeRunGun::Refill() {
    // A reload left waiting would wake later and take rounds from the fresh reserve. Once stopped
    // it cannot clear reloading_, so that is done here.
    StopAllCoroutines();
    reloading_ = false;
    rounds = magazineSize;
    reserve = maxReserve;
    SendMagazine();
}

std::string FreeRunGun::MagazineText() const {
    return std::to_string(rounds) + " | " + std::to_string(reserve);
}

// The nearest collider on the line that is not the soldier itself; a bot there is hit when it is
// on the other side.
enemyLogic* FreeRunGun::BotOnLine() const {
    const cb::Vector3 origin = transform->parent() ? transform->parent()->position() : transform->position();
    const cb::Vector3 direction = transform->parent() ? transform->parent()->forward() : transform->forward();
    for (const cb::RaycastHit& hit : cb::Physics::RaycastAll(origin, direction, reach)) {
        if (!hit.gameObject || hit.gameObject->CompareTag("Player")) continue;
        enemyLogic* bot = hit.gameObject->GetComponentInParent<enemyLogic>();
        // A wall or a friend ends the search, so the shot does not pass through to a bot behind.
        if (!bot || bot->IsFriend()) return nullptr;
        return bot;
    }
    return nullptr;
}

void FreeRunGun::SendMagazine() const {
    if (GunInfoHud::mInstance) GunInfoHud::mInstance->receiveBullets(MagazineText());
}

cb::Task FreeRunGun::Reload() {
    reloading_ = true;
    co_await cb::Seconds(reloadSeconds);
    // With a magazine of 7 and a reserve of 5, this loads 5 and leaves 0.
    const int loaded = std::min(magazineSize, reserve);
    rounds = loaded;
    reserve -= loaded;
    reloading_ = false;
    SendMagazine();
}

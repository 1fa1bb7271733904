// A bot's rules: opponent choice, gun turning, firing cadence, damage from bots and the player.
#include "botbattle/enemyLogic.h"

#include "botbattle/BulletEnemy.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/MeshRenderer.h"

// Drives one bot: Update picks a target by game mode, turns the gun and fires on randomly chosen
// frames. In team mode the opponent is kept as an index, intRandomNum, which ResolveTeamTarget
// turns into a target; bFindNewTarget asks for that to be done again. ReceiveDamage and
// decreaseBlood lower health, may set bEscape, which swaps the opponent for a hide position, and
// end in Die. After that bDead stops Update while the body waits to be destroyed.
enemyLogic* enemyLogic::mInstance = nullptr;

namespace {

constexpr const char* kPlayerAim = "ExampleCharacter/PlayerPosition";

Game::Mode CurrentMode() {
    return Game::mInstance ? Game::mInstance->gameMode : Game::Mode::Kill;
}

cb::Transform* TargetPointOf(cb::GameObject* go) {
    return go ? go->transform->Find("TargetPosition") : nullptr;
}

void ShowRenderer(cb::GameObject* go, bool shown) {
    if (!go) return;
    if (auto* renderer = go->GetComponent<cb::MeshRenderer>()) renderer->SetEnabled(shown);
}

}  // namespace

// The row picks the bot's line in shootRate. Both friend templates share row 4, and an unknown
// name gives -1, which must be checked before indexing.
int BotTemplateRow(const std::string& name) {
    if (name == "Enemy1(Clone)") return 0;
    if (name == "Enemy2(Clone)") return 1;
    if (name == "Enemy3(Clone)") return 2;
    if (name == "Enemy4(Clone)") return 3;
    if (name == "Friend(Clone)" || name == "Friend2(Clone)") return 4;
    return -1;
}

enemyLogic::~enemyLogic() {
    if (mInstance == this) mInstance = nullptr;
}

void enemyLogic::Awake() {
    // Each bot overwrites this, so with several bots it points to the one that woke last.
    mInstance = this;
    shootWallNum = 0;
    if (cb::GameObject* go = cb::GameObject::Find("EnemyDieAudio"))
        dieAudio_ = go->GetComponent<cb::AudioSource>();
    if (cb::GameObject* go = cb::GameObject::Find("BulletHitAudio"))
        hitAudio_ = go->GetComponent<cb::AudioSource>();
    if (cb::Transform* audio = transform->Find("Audio"))
        fireAudio_ = audio->gameObject->GetComponent<cb::AudioSource>();
    // Firing ranges in frames, in the row order of BotTemplateRow and with the upper end
    // exclusive: {25, 31} draws 25 to 30.
    shootRate = {{{25, 31}, {22, 28}, {38, 41}, {57, 63}, {32, 50}}};
}

void enemyLogic::Start() {
    if (gameObject->name == "Enemy4(Clone)")
        if (cb::Transform* rocket = transform->Find("EnemyAnimation/1_3/qiang_5_bullet"))
            LauncherBullet = rocket->gameObject;
    firePoint = transform->Find("FirePoint");
    if (cb::Transform* flash = transform->Find("FirePoint/MuzzleFlash")) muzzleFlash = flash->gameObject;
    if (cb::Transform* anim = transform->Find("EnemyAnimation")) enemyAnimation = anim->gameObject;
    blood = 100;
    if (CurrentMode() == Game::Mode::Team) ChooseOpponent();
}

void enemyLogic::Update() {
    if (bDead || (Game::mInstance && Game::mInstance->PauseState)) return;
    const Game::Mode mode = CurrentMode();
    // Tested before the modes so that a fleeing bot keeps its hide position as target; ctrl makes
    // the choice happen once.
    if (bEscape) {
        if (ctrl != 1) ChooseHidePosition();
    } else if (mode == Game::Mode::Team) {
        if (PlayerLogic::mInstance && PlayerLogic::mInstance->bDied) {
            bFindNewTarget = true;
            ChooseOpponent();
        }
        if (bFindNewTarget || !target) RefreshTeamTarget();
    } else if (mode == Game::Mode::Kill) {
        // Looked up every frame; without the aim object the target becomes null and the bot
        // neither turns nor fires.
        cb::GameObject* aim = cb::GameObject::Find(kPlayerAim);
        target = aim ? aim->transform : nullptr;
    }
    if (!target || !firePoint) return;

    TurnGun(2.5f * cb::Time::deltaTime(), 0.0f);
    const int n = DrawCadence();
    cb::Animation* animator = Animator();
    // n is drawn anew each frame, so shots come irregularly. With a range of 25 to 30, frame 150
    // fires if n is 25 or 30, and frame 151 cannot fire because no n in the range divides it. The
    // pace is counted in frames, so it follows the frame rate.
    if (n > 0 && cb::Time::frameCount() % n == 0) {
        if (animator) animator->Stop("walkway");
        PlayOn(fireAudio_);
        Fire();
    }
    if (animator) animator->Play("walkway");
}

void enemyLogic::ReceiveDamage(int damageBlood) {
    // A bot already out of health ignores further hits, so one death is counted once.
    if (blood <= 0) return;
    blood -= damageBlood;
    if (blood <= 0) {
        if (Game* game = Game::mInstance) {
            if (IsFriend()) game->EnemyKillWeNumInTeamMode += 1;
            if (IsEnemy()) game->WeKillEnemyNumInTeamMode += 1;
        }
        if (PlayerLogic::mInstance) PlayerLogic::mInstance->killedNum += 1;
        Die(false);
    } else if (blood >= 75 && blood <= 85) {
        bEscape = true;
    }
}

// Unlike ReceiveDamage, this plays the hit and death sounds, credits IKillEnemyNum, and has a
// lower escape band: two hits of 25 leave 50 and start the flight.
void enemyLogic::decreaseBlood(int nblood) {
    if (blood <= 0) return;
    PlayOn(hitAudio_);
    blood -= nblood;
    if (blood <= 0) {
        if (Game* game = Game::mInstance) {
            game->IKillEnemyNum += 1;
            game->WeKillEnemyNumInTeamMode += 1;
        }
        Die(true);
    } else if (blood >= 45 && blood <= 55) {
        bEscape = true;
    }
}

// An object without a "TargetPosition" child leaves the target null, which makes Update look for
// another in team mode.
void enemyLogic::setAnotherTarget(cb::GameObject* go) {
    target = TargetPointOf(go);
    bFindNewTarget = false;
}

// Aiming at itself would freeze the bot, so a bot that keeps hitting walls draws a fresh opponent
// (team mode); in kill mode its target is the player again on the next frame anyway.
void enemyLogic::AddWallHit() {
    shootWallNum += 1;
    if (shootWallNum < kWallHitsBeforeRetarget) return;
    shootWallNum = 0;
    if (CurrentMode() == Game::Mode::Team && !bEscape) {
        ChooseOpponent();
        // ChooseOpponent changes only the index; this flag makes the next Update turn it into a
        // target.
        bFindNewTarget = true;
    }
}

void enemyLogic::ChooseOpponent() {
    if (IsFriend()) {
        const int enemies = static_cast<int>(cb::GameObject::FindGameObjectsWithTag("EnemyTag").size());
        intRandomNum = cb::Random::Range(0, enemies);
        return;
    }
    const int friends = static_cast<int>(cb::GameObject::FindGameObjectsWithTag("FriendTag").size());
    intRandomNum = cb::Random::Range(0, friends);
    // One time in three an enemy bot goes for the player instead of the friend just drawn.
    if (cb::Random::Range(0, 3) == 0) intRandomNum = kPlayerTarget;
}

// A stored index goes stale as bots disappear: index 3 is refused once three opponents remain. One
// redraw is tried; if that fails too, the old target and bFindNewTarget stay as they were.
void enemyLogic::RefreshTeamTarget() {
    if (ResolveTeamTarget()) return;
    ChooseOpponent();
    ResolveTeamTarget();
}

// The index refers to the tag list as it is now, so the same number can mean another bot after one
// has gone. Nothing changes unless a target point is found.
bool enemyLogic::ResolveTeamTarget() {
    cb::Transform* found = nullptr;
    if (!IsFriend() && intRandomNum == kPlayerTarget) {
        if (cb::GameObject* aim = cb::GameObject::Find(kPlayerAim)) found = aim->transform;
    } else {
        const auto others = cb::GameObject::FindGameObjectsWithTag(IsFriend() ? "EnemyTag" : "FriendTag");
        if (intRandomNum >= 0 && intRandomNum < static_cast<int>(others.size()))
            found = TargetPointOf(others[static_cast<size_t>(intRandomNum)]);
    }
    if (!found) return false;
    target = found;
    bFindNewTarget = false;
    return true;
}

int enemyLogic::DrawCadence() const {
    const int row = BotTemplateRow(gameObject->name);
    // An unknown template fires on every 60th frame.
    if (row < 0) return 60;
    return cb::Random::Range(shootRate[row][0], shootRate[row][1]);
}

void enemyLogic::Fire() {
    cb::Transform* point = firePoint.get();
    cb::Transform* aim = target.get();
    if (!point || !aim) return;
    if (cb::GameObject* shot = bullet.valid()
                                   ? cb::Object::Instantiate(bullet, point->position(), point->rotation())
                                   : nullptr) {
        if (auto* b = shot->GetComponent<BulletEnemy>()) {
            b->theTarget = aim->gameObject;
            // The tag is stored in the bullet as text, so the shooter's side is still known if the
            // bot is destroyed while the bullet flies.
            b->theParent = gameObject->tag;
            b->theParentObject = gameObject;
        }
    }
    // Snaps the gun to a direction raised by 0.2; the turns in later updates ease it back.
    TurnGun(1.0f, 0.2f);
    if (muzzleFlash) {
        ShowRenderer(muzzleFlash.get(), true);
        StartCoroutine(FlashMuzzle());
    }
    if (LauncherBullet) {
        // Hides the loaded rocket until ReloadLauncher shows it again; the firing cadence does not
        // wait for this.
        LauncherBullet->SetActive(false);
        StartCoroutine(ReloadLauncher());
    }
}

bool enemyLogic::IsEnemy() const {
    return gameObject->CompareTag("EnemyTag");
}

bool enemyLogic::IsFriend() const {
    return gameObject->CompareTag("FriendTag");
}

// The drawn hide position, or when the navigation mesh says the bot cannot get there, the next
// one it can reach (in order, wrapping); a bot with nowhere reachable keeps the drawn one.
void enemyLogic::ChooseHidePosition() {
    // Set before the search, so a search that finds nothing is not repeated.
    ctrl = 1;
    const int n = cb::Random::Range(1, 9);
    cb::NavMeshSurface* surface = cb::NavMeshSurface::Active();
    cb::NavMesh* mesh = surface ? surface->mesh() : nullptr;
    cb::Transform* drawn = nullptr;
    for (int k = 0; k < 8; ++k) {
        // Wraps within 1 to 8: a draw of 7 tries 7, 8, 1, 2 and so on up to 6.
        const int index = (n - 1 + k) % 8 + 1;
        cb::GameObject* hide =
            cb::GameObject::Find("EscapePositionBloodMap/EscapePosition" + std::to_string(index));
        if (!hide) continue;
        if (k == 0) drawn = hide->transform;
        // Without a navigation mesh, the first hide object that exists is taken.
        if (!mesh || mesh->IsReachable(transform->position(), hide->transform->position())) {
            target = hide->transform;
            return;
        }
    }
    if (drawn) target = drawn;
}

// The gun model faces along (model − fire point); `fraction` 1 snaps it there.
void enemyLogic::TurnGun(float fraction, float lift) {
    cb::Transform* gun = GunModel();
    cb::Transform* point = firePoint.get();
    if (!gun || !point) return;
    const cb::Vector3 along = gun->position() - point->position() + cb::Vector3{0.0f, lift, 0.0f};
    // With the two points together there is no direction to look along, so the gun keeps its
    // rotation.
    if (along.sqrMagnitude() < 1e-12f) return;
    const cb::Quaternion look = cb::Quaternion::LookRotation(along);
    // A smaller fraction covers that share of the remaining turn: Update's 2.5 per second gives
    // 0.05 in a frame of 0.02 s.
    gun->SetRotation(fraction >= 1.0f ? look : cb::Quaternion::Slerp(gun->rotation(), look, fraction));
}

void enemyLogic::Die(bool playDieSound) {
    bDead = true;
    // "dead" is played once and held on its last pose (the clip clamps): a clip that rewound at
    // its end would stand the body up again for the rest of its two seconds.
    if (cb::Animation* animator = Animator()) {
        if (cb::AnimationState* dead = animator->GetState("dead"))
            dead->wrapMode = cb::WrapMode::ClampForever;
        animator->Play("dead");
    }
    if (playDieSound) PlayOn(dieAudio_);
    // The two-second delay leaves the body lying in its last pose before it is removed.
    cb::Object::Destroy(gameObject, 2.0f);
}

void enemyLogic::PlayOn(const cb::Ref<cb::AudioSource>& source) {
    if (cb::AudioSource* s = source.get()) s->Play();
}

cb::Animation* enemyLogic::Animator() const {
    cb::GameObject* go = enemyAnimation.get();
    return go ? go->GetComponent<cb::Animation>() : nullptr;
}

cb::Transform* enemyLogic::GunModel() const {
    cb::GameObject* go = enemyAnimation.get();
    return go ? go->transform->Find("1_3") : nullptr;
}

cb::Task enemyLogic::FlashMuzzle() {
    co_await cb::Seconds(0.04f);
    ShowRenderer(muzzleFlash.get(), false);
}

cb::Task enemyLogic::ReloadLauncher() {
    co_await cb::Seconds(1.0f);
    // Tested again after the wait because the rocket may be gone by then.
    if (LauncherBullet) LauncherBullet->SetActive(true);
}

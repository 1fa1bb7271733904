// The practice soldier's rules: the lobby's buttons, the chase, the aim, the shots, and its account.
#include "PracticeSoldier.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "botbattle/JoyStickController.h"
#include "botbattle/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "teambattle/LobbyButtonEvent.h"
#include "teambattle/LobbyDataReader.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/TeamBattleEnd.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

// Press puts a button's name behind this prefix, so "Image Button(Go)" is looked up as "UI
// Root/Panel(Lobby)/Image Button(Go)".
constexpr const char* kLobby = "UI Root/Panel(Lobby)/";
// Lobby waits, in game seconds: for the others to be known, and between two presses.
constexpr float kMeetSeconds = 3.0f;
constexpr float kPressPause = 0.5f;
// Soldiers stay in the room this long after their result, so that slower screens in the room still
// count them on their boards when their own clock runs out.
constexpr float kFinishAfter = 10.0f;

// Counts the slots of other players that are taken. A free slot carries the text "null" as its id,
// and the soldier's own entry is not in this list, so the count compares directly with
// `expectedOthers`.
int Known(const WVTMultiplayerManager& session) {
    int n = 0;
    for (const PlayerInfo& r : session.otherPlayersInfoList) n += r.mId != "null" ? 1 : 0;
    return n;
}

}  // namespace

void PracticeSoldier::Say(const std::string& line) {
    if (report) report(line);
}

// Clicks through the button's own OnClick, so the choice passes the same lobby rules as a player's
// press. False means the object or its LobbyButtonEvent was not found and nothing was clicked.
bool PracticeSoldier::Press(const std::string& button) {
    cb::GameObject* go = cb::GameObject::Find(kLobby + button);
    auto* event = go ? go->GetComponent<LobbyButtonEvent>() : nullptr;
    if (!event) return false;
    event->OnClick();
    return true;
}

// Runs one stage a frame; a stage set by Lobby or Battle is first acted on in the next frame. Once
// `finished` is set nothing here runs again.
void PracticeSoldier::Update() {
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    PlayerLogic* me = GetComponent<PlayerLogic>();
    if (!session || !me || finished) return;
    // The field starts at -1, which marks the wait as not begun. It is stamped in the first frame
    // that has both session and soldier, so time spent before that does not eat into kMeetSeconds.
    if (stageAt_ < 0.0f) stageAt_ = cb::Time::time();
    switch (stage_) {
        case Stage::Lobby:
        case Stage::Picked:
        case Stage::Going:
            Lobby(*session);
            break;
        case Stage::Battle:
            Battle(*session, *me);
            break;
        case Stage::Ended:
            Report(*session, *me);
            break;
    }
}

// Walks Lobby, Picked, Going and then Battle, with at most one button press a frame. Each stage
// returns early until its condition holds, and the next frame asks again.
void PracticeSoldier::Lobby(WVTMultiplayerManager& session) {
    const float now = cb::Time::time();
    const PlayerInfo& mine = session.myPlayerInfo;
    const bool relay = session.multiplayerMode == MultiMode::CloudOnline;
    if (mine.mId == "null") return;  // not numbered by the relay or the link yet
    switch (stage_) {
        case Stage::Lobby:
            // Waiting needs both conditions. With 3 others expected and 2 known, it waits at 1.0 s
            // but picks at 3.0 s anyway; with the default of 0 expected it picks at once.
            if (Known(session) < expectedOthers && now - stageAt_ < kMeetSeconds) return;
            Press(wantsCop ? "Image Button(CopSelect)" : "Image Button(RobberSelect)");
            stage_ = Stage::Picked;
            // The same field now times the pause between the two presses, so it has to be
            // restamped here.
            stageAt_ = now;
            return;
        case Stage::Picked:
            if (now - stageAt_ < kPressPause) return;
            // A room on the relay is entered with Go, a session in any other mode with Start.
            Press(relay ? "Image Button(Go)" : "Image Button(Start)");
            stage_ = Stage::Going;
            return;
        default:
            break;
    }
    // The session takes the soldier into the battle and hides the lobby the frame after Go.
    const cb::GameObject* lobby = session.mLobbyPanel.get();
    // Both signs are required: the session must count this soldier as in the game, and the lobby
    // panel must be hidden or gone. Until then the stage stays Going.
    if (mine.mConnnectStatus != ConnectStatus::InGame || (lobby && lobby->activeSelf())) return;
    stage_ = Stage::Battle;
    // The base for `leaveAfter`, which therefore counts from entering the battle and not from the
    // lobby.
    enteredAt_ = now;
    // The clock reads at least the head start; a room that is further along keeps its own time.
    session.mGameRoundTimeStart = std::min(session.mGameRoundTimeStart, now - headStart);
    // `mine` refers into the session, so this prints the team the soldier really has, which can
    // differ from `wantsCop` when the lobby refused the change.
    Say(std::string("team: ") + TeamTypeName(mine.mTeam));
    Say("battle: entered as player " + mine.mId);
}

// Walks the slots in step: index i of the avatars and index i of the player list mean the same
// player. Slots without an avatar, team mates and the dead are passed over, and null comes back
// when nobody is left.
cb::Transform* PracticeSoldier::Target(const WVTMultiplayerManager& session) const {
    cb::Transform* best = nullptr;
    float bestDistance = 1e9f;
    for (int i = 0; i < WVTMultiplayerManager::MAX_PLAYER_NUM; ++i) {
        cb::GameObject* avatar = session.otherPlayerObject[static_cast<std::size_t>(i)].get();
        const PlayerInfo& r = session.otherPlayersInfoList[static_cast<std::size_t>(i)];
        if (!avatar || r.mTeam == session.myPlayerInfo.mTeam || r.mStatus == PlayerStatus::dead) continue;
        const float d = cb::Vector3::Distance(avatar->transform->position(), transform->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = avatar->transform;
        }
    }
    return best;
}

// The first listed hit that is not passed over decides: something belonging to a
// NetPlayerController leaves the line clear, anything else blocks it. With no such hit the line is
// clear.
bool PracticeSoldier::ClearLine(const cb::Vector3& from, const cb::Vector3& to) const {
    const cb::Vector3 line = to - from;
    const float length = line.magnitude();
    // Nearly equal points have no usable direction, and dividing by their length below would blow
    // up.
    if (length < 1e-3f) return true;
    for (const cb::RaycastHit& hit : cb::Physics::RaycastAll(from, line / length, length)) {
        if (!hit.gameObject || hit.gameObject->CompareTag("Player")) continue;
        return hit.gameObject->GetComponentInParent<NetPlayerController>() != nullptr;
    }
    return true;
}

// Splits the aim in two: the body turns only in yaw, so it stays upright, and LookObject alone
// takes the pitch. The jitter goes into yaw only; at 4 degrees, a target at yaw 45 is aimed at
// somewhere from 41 to 49.
void PracticeSoldier::Aim(const cb::Vector3& point) {
    cb::GameObject* look = cb::GameObject::Find("ExampleCharacter/LookObject");
    const cb::Vector3 eye = look ? look->transform->position() : transform->position();
    const cb::Vector3 d = point - eye;
    const float jitter = cb::Random::Range(-aimJitterDegrees, aimJitterDegrees);
    // The order x, z makes yaw 0 face +z and yaw 90 face +x.
    const float yaw = std::atan2(d.x, d.z) * cb::Mathf::Rad2Deg + jitter;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Looking up is a negative pitch, hence the minus: a point 2 above the eye and 2 away on the
    // ground gives -45.
    const float pitch = -std::atan2(d.y, flat) * cb::Mathf::Rad2Deg;
    transform->SetEulerAngles({0.0f, yaw, 0.0f});
    if (look) look->transform->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

// The length of `direction` scales the speed, so a vector of length 0.5 moves at half of
// `runSpeed`. Without a CharacterController the soldier stays where it is.
void PracticeSoldier::Run(const cb::Vector3& direction) {
    auto* mover = GetComponent<cb::CharacterController>();
    if (!mover) return;
    cb::Vector3 motion = direction * (runSpeed * cb::Time::deltaTime());
    // Off the ground, a fall step is added for this frame only. No fall speed is stored between
    // frames, so the soldier drops at a constant rate.
    if (!mover->isGrounded()) motion += cb::Physics::gravity() * cb::Time::deltaTime();
    mover->Move(motion);
}

// The status comes as an int because the header does not declare PlayerStatus. Battle and Report
// call this every frame they want a status kept, which also restarts the fire hold.
void PracticeSoldier::Hold(PlayerLogic& me, int status) {
    me.mStatus = static_cast<PlayerStatus>(status);
    // The stick's controls leave the status alone while the fire hold runs.
    if (auto* stick = GetComponent<JoyStickController>()) stick->StartFireStatusDelayHolding();
}

// Kills and deaths are told before the checks that can end the battle, so one that falls in the
// last frame still reaches the account.
void PracticeSoldier::Battle(WVTMultiplayerManager& session, PlayerLogic& me) {
    const float now = cb::Time::time();
    if (me.killedNum > kills_) {
        // Prints one line for each kill, so two kills within one frame give two lines.
        for (; kills_ < me.killedNum; ++kills_) Say("kill");
    }
    if (me.bDied != wasDead_) {
        wasDead_ = me.bDied;
        Say(me.bDied ? "died" : "back");
    }
    if (leaveAfter > 0.0f && now - enteredAt_ >= leaveAfter) {
        Say("leaving the battle");
        leftEarly = true;
        // Stops Update for good, so Report does not run and `result` stays unset for a soldier
        // that leaves early.
        finished = true;
        return;
    }
    auto* end = cb::GameObject::Find("UI Root")
                    ? cb::GameObject::Find("UI Root")->GetComponent<TeamBattleEnd>()
                    : nullptr;
    if (end && end->ended) {
        Say("battle: time is up");
        stage_ = Stage::Ended;
        return;
    }
    if (me.bDied) return;
    cb::Transform* target = Target(session);
    if (!target) {
        // Idle is only the starting point; the crossing below replaces it with walk in the same
        // frame.
        Hold(me, static_cast<int>(PlayerStatus::idle));
        // Nobody in sight: cross to the other side of the arena.
        const float side = session.myPlayerInfo.mTeam == TeamType::Cop ? 1.0f : -1.0f;
        // Cops head for z = 18, the other team for z = -18. Taking the soldier's own height keeps
        // the way there level.
        const cb::Vector3 goal{0.0f, transform->position().y, 18.0f * side};
        const cb::Vector3 to = goal - transform->position();
        // Within one unit of the goal it stands still instead of stepping back and forth over the
        // point.
        if (to.magnitude() > 1.0f) {
            transform->SetEulerAngles({0.0f, std::atan2(to.x, to.z) * cb::Mathf::Rad2Deg, 0.0f});
            Run(to.normalized());
            Hold(me, static_cast<int>(PlayerStatus::walk));
        }
        return;
    }
    const cb::Vector3 chest = target->position() + cb::Vector3{0.0f, 0.3f, 0.0f};
    Aim(chest);
    const cb::Vector3 eye = transform->position() + cb::Vector3{0.0f, 0.7f, 0.0f};
    const float distance = cb::Vector3::Distance(eye, chest);
    const bool clear = ClearLine(eye, chest);
    cb::Vector3 toward = chest - transform->position();
    toward.y = 0.0f;
    toward = toward.normalized();
    if (clear && distance <= fireRange) {
        Hold(me, static_cast<int>(PlayerStatus::fire));
        // Closes in at half speed while firing. With the defaults, a clear target at 20 units is
        // shot at and approached; at 9 or nearer the soldier stands.
        if (distance > keepDistance) Run(toward * 0.5f);
        return;
    }
    // Blocked or far: run at the target, and sideways for a while when cover is in the way.
    if (!clear && now >= strafeUntil_) {
        // The side is held for 1.5 s; drawing it again every frame would cancel the sideways
        // movement out.
        strafeUntil_ = now + 1.5f;
        strafeSign_ = cb::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    }
    // The added vector is `toward` turned a quarter circle on the ground. For toward (0, 0, 1) and
    // sign 1 the sum is (1.5, 0, 1), about 56 degrees off the direct way, and normalizing keeps
    // the speed at `runSpeed`.
    cb::Vector3 direction = toward;
    if (!clear)
        direction = (toward + cb::Vector3{toward.z, 0.0f, -toward.x} * (1.5f * strafeSign_)).normalized();
    Run(direction);
    Hold(me, static_cast<int>(PlayerStatus::walk));
}

// Works in two steps told apart by `endedAt_`: while it is 0 the result is awaited and printed
// once, afterwards only the time until `finished` is counted.
void PracticeSoldier::Report(WVTMultiplayerManager& session, PlayerLogic& me) {
    auto* root = cb::GameObject::Find("UI Root");
    auto* end = root ? root->GetComponent<TeamBattleEnd>() : nullptr;
    Hold(me, static_cast<int>(PlayerStatus::idle));
    // The end of the battle and its result text need not come in the same frame; until the text is
    // there, nothing is printed and the final wait does not start.
    if (!end || end->result.empty()) return;
    if (endedAt_ == 0.0f) {
        endedAt_ = cb::Time::time();
        std::vector<std::string> rows;
        const auto row = [&](const PlayerInfo& r) {
            rows.push_back(r.mNickName + " " + TeamTypeName(r.mTeam) + " " + std::to_string(r.mKillNum) +
                           " " + std::to_string(r.mDeadNum));
        };
        row(session.myPlayerInfo);
        for (const PlayerInfo& r : session.otherPlayersInfoList)
            if (r.mId != "null" && r.mConnnectStatus == ConnectStatus::InGame) row(r);
        // Sorting the finished texts makes the order independent of the slots, which differ from
        // client to client because each lists itself apart from the others.
        std::sort(rows.begin(), rows.end());
        std::string line = "scores:";
        for (const std::string& r : rows) line += " [" + r + "]";
        Say(line);
        Say("result: " + end->result + " " + std::to_string(end->copKills) + ":" +
            std::to_string(end->robberKills));
        result = end->result;
        return;
    }
    if (cb::Time::time() - endedAt_ >= kFinishAfter) finished = true;
}

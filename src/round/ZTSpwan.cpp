// Arena spawn point and battle position choice from the player identifiers.
#include "round/ZTSpwan.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "round/ZTRoundSession.h"
#include "round/ZTWireText.h"

ZTSpwan* ZTSpwan::mInstance = nullptr;

namespace {

// An identifier is a member number; one that does not read as a number counts as 0, the same
// spawn point a device without a room number takes.
long long IdNumber(const std::string& id) {
    std::int64_t value = 0;
    return ZTWireText::ParseInt64(id, value) ? value : 0;
}

// Non-negative remainder: member numbers are positive, but a negative one must not index outside.
int Mod(long long value, int m) {
    return static_cast<int>(((value % m) + m) % m);
}

std::optional<cb::Vector3> PositionOf(const std::string& path) {
    if (cb::GameObject* go = cb::GameObject::Find(path)) return go->transform->position();
    cb::Log::Info("ZTSpwan: no scene object " + path);
    return std::nullopt;
}

std::string LocalId() {
    ZTRoundSession* session = ZTRoundSession::mInstance;
    return session && session->myPlayerInfo ? session->myPlayerInfo->mId : std::string("null");
}

}  // namespace

void ZTSpwan::Awake() {
    mInstance = this;
    m_SpawnPositionOccupation.fill(false);
}

void ZTSpwan::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

int ZTSpwan::ChooseSpawnIndex() {
    const long long a = IdNumber(LocalId());
    if (ZTRoundSession* session = ZTRoundSession::mInstance)
        for (const ZTPlayerRecord* other : session->GetTmpAllPlayerInfoList())
            m_SpawnPositionOccupation[static_cast<std::size_t>(Mod(IdNumber(other->mId), SPAWANNUM))] = true;

    int b = Mod(a, SPAWANNUM);
    if (!m_SpawnPositionOccupation[static_cast<std::size_t>(b)]) return b;
    // Walk the free points in order; each one taken ends the walk with probability 501/2001, so
    // players who collide on a point spread over the free ones.
    for (int i = 0; i < SPAWANNUM; ++i) {
        if (m_SpawnPositionOccupation[static_cast<std::size_t>(i)]) continue;
        b = i;
        if (cb::Random::Range(0, 2001) >= 1500) break;
    }
    return b;
}

std::optional<cb::Vector3> ZTSpwan::GetSpawnRobberPosition() {
    return PositionOf(SpawnPositionPath(ChooseSpawnIndex()));
}

std::optional<cb::Vector3> ZTSpwan::GetSpawnRobberBattlePosition() const {
    return PositionOf(BattlePositionPath(BattleIndexForId(IdNumber(LocalId()))));
}

std::string ZTSpwan::SpawnPositionPath(int b) {
    return "SpawnPosition/Position" + std::to_string(b + 1);
}

std::string ZTSpwan::BattlePositionPath(int k) {
    return "SpawnPosition/PositionBattle" + std::to_string(k + 1);
}

int ZTSpwan::BattleIndexForId(long long id) {
    const int k = Mod(id, SPAWANNUM);
    return k >= 1 && k < BATTLEPOSITIONNUM ? k : 0;
}

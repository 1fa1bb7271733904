// The team battle record to text and back, against a plain stream-based formatter doing the same work.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "NaiveRecordText.h"

#include "teambattle/PlayerInfo.h"

namespace {

// The values are varied on purpose of coverage: negative coordinates, unit-length rotations and a
// round time with four decimals. The gun levels not set here keep their defaults.
PlayerInfo Sample() {
    PlayerInfo r("12", "Alice");
    r.mHp = 73;
    r.mWeaponType = WeaponType::MP5KA4;
    r.mStatus = PlayerStatus::fire;
    r.mPosition = {12.5f, -3.25f, 120.75f};
    r.mBodyRotation = {0.0f, 0.7071068f, 0.0f, -0.7071068f};
    r.mGunRotation = {0.1305262f, 0.0f, 0.0f, 0.9914449f};
    r.mTeam = TeamType::Robber;
    r.mConnnectStatus = ConnectStatus::InGame;
    r.mFirePointPos = {12.9f, -1.75f, 121.5f};
    r.mKillNum = 7;
    r.mDeadNum = 3;
    r.mGameRoundTime = 431.2871f;
    r.mGunLv_MP5KA4 = 3;
    r.mGunLv_STW25 = 2;
    return r;
}

// The baseline: what a quick implementation with standard streams looks like.
namespace naive {

// The shared pieces; what is left here is this record's field order.
using namespace ::naive;

// Writes 18 fields joined by '_', with enums as integers. Read picks them up by position, so a
// field added or moved here needs the same change in its indices and its count.
std::string Write(const PlayerInfo& r) {
    std::ostringstream os;
    Prepare(os);
    os << r.mHp << '_' << int(r.mWeaponType) << '_' << int(r.mStatus) << '_';
    Vec(os, r.mPosition);
    os << '_';
    Rot(os, r.mBodyRotation);
    os << '_';
    Rot(os, r.mGunRotation);
    os << '_' << r.mId << '_' << int(r.mTeam) << '_' << int(r.mConnnectStatus) << '_' << r.mNickName << '_';
    Vec(os, r.mFirePointPos);
    // The new precision stays on the stream, so it is set only after the vectors and rotations are
    // out. Only the gun levels follow the round time.
    os << '_' << r.mKillNum << '_' << r.mDeadNum << '_' << std::setprecision(4) << r.mGameRoundTime << '_'
       << r.mGunLv_MP5KA4 << '_' << r.mGunLv_STW25 << '_' << r.mGunLv_Deagle << '_' << r.mGunLv_M87T;
    return os.str();
}

// Returns false on a wrong field count or a number that does not parse. Plain numbers go straight
// into r, so a failed read can leave it partly changed; enums, vectors and rotations are copied
// only after everything has parsed.
bool Read(const std::string& line, PlayerInfo& r) {
    const std::vector<std::string> p = Pieces(line);
    if (p.size() != 18) return false;
    // In order, e holds weapon, status, team and connection status; v is the position, q and g the
    // body and gun rotations, f the fire point.
    int e[4];
    float v[3], q[4], g[4], f[3];
    // The chain stops at the first failure, so the arrays may be only partly filled until ok has
    // been checked. Pieces 6 and 9, the id and nickname, are text and are left out here.
    const bool ok = Num(p[0], r.mHp) && Num(p[1], e[0]) && Num(p[2], e[1]) && Floats(p[3], v, 3) &&
                    Floats(p[4], q, 4) && Floats(p[5], g, 4) && Num(p[7], e[2]) && Num(p[8], e[3]) &&
                    Floats(p[10], f, 3) && Num(p[11], r.mKillNum) && Num(p[12], r.mDeadNum) &&
                    Num(p[13], r.mGameRoundTime) && Num(p[14], r.mGunLv_MP5KA4) &&
                    Num(p[15], r.mGunLv_STW25) && Num(p[16], r.mGunLv_Deagle) && Num(p[17], r.mGunLv_M87T);
    if (!ok) return false;
    r.mWeaponType = WeaponType(e[0]);
    r.mStatus = PlayerStatus(e[1]);
    r.mPosition = {v[0], v[1], v[2]};
    r.mBodyRotation = {q[0], q[1], q[2], q[3]};
    r.mGunRotation = {g[0], g[1], g[2], g[3]};
    r.mId = p[6];
    r.mTeam = TeamType(e[2]);
    r.mConnnectStatus = ConnectStatus(e[3]);
    r.mNickName = p[9];
    r.mFirePointPos = {f[0], f[1], f[2]};
    return true;
}

}  // namespace naive

// One iteration writes a record and parses it back. The line buffer lives outside the loop and is
// only cleared, so its storage can be reused.
void BM_TeamRecordRoundTrip_ToChars(benchmark::State& state) {
    PlayerInfo sent = Sample();
    std::string line;
    for (auto _ : state) {
        line.clear();
        PlayerInfo::AppendPlayerInfoText(sent, line);
        benchmark::DoNotOptimize(PlayerInfo::StringToPlayerInfo(line));
        // Moves the player a little so that the text does not stay the same: x starts at 12.5 and
        // is near 13.5 after 100 iterations.
        sent.mPosition.x += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("records written and read");
}
BENCHMARK(BM_TeamRecordRoundTrip_ToChars);

// Does the same work as the benchmark above with the same sample, drift and item count, so their
// rates compare directly. Here each pass builds a new line and fills the same received record.
void BM_TeamRecordRoundTrip_Streams(benchmark::State& state) {
    PlayerInfo sent = Sample();
    PlayerInfo received;
    for (auto _ : state) {
        const std::string line = naive::Write(sent);
        benchmark::DoNotOptimize(naive::Read(line, received));
        sent.mPosition.x += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("records written and read");
}
BENCHMARK(BM_TeamRecordRoundTrip_Streams);

// Writing alone, with an unchanging record, so the parsing share of the round trip can be told
// apart.
void BM_TeamRecordToText(benchmark::State& state) {
    const PlayerInfo sent = Sample();
    std::string line;
    for (auto _ : state) {
        line.clear();
        PlayerInfo::AppendPlayerInfoText(sent, line);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TeamRecordToText);

void BM_TextToTeamRecord(benchmark::State& state) {
    // Written once before the loop, so only parsing is timed.
    const std::string line = PlayerInfo::PlayerInfoToString(Sample());
    for (auto _ : state) benchmark::DoNotOptimize(PlayerInfo::StringToPlayerInfo(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToTeamRecord);

}  // namespace

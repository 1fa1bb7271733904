// Player record to text and back, against a plain stream-based formatter doing the same work.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "NaiveRecordText.h"

#include "round/ZTPlayerRecord.h"

namespace {

// Times turning a player record into one line of text and back, once with the record's own methods
// and once with a stream-based baseline. Both start from the same sample, and the round trips
// shift its x position a little each pass so that the text to write keeps changing. The one-way
// benchmarks keep their input fixed and time a single direction. The baseline's Write and Read
// share a layout of 20 pieces joined by '_', so a field added or moved in one must be changed in
// the other.
ZTPlayerRecord Sample() {
    ZTPlayerRecord r("12", "Alice");
    r.mHp = 73;
    r.mWeaponType = ZTHandheldStatus::Bow;
    r.mPosition = {12.5f, -3.25f, 120.75f};
    r.mBodyRotation = {0.0f, 0.7071068f, 0.0f, -0.7071068f};
    r.mTeam = ZTTeamType::Robber;
    r.mConnnectStatus = ZTConnectStatus::InGame;
    r.mGameRoundTime = 431.2871f;
    r.mActionStatus = ZTActionStatus::Walk;
    r.mSkinName = "Skin_12";
    return r;
}

// The baseline: what a quick implementation with standard streams looks like.
namespace naive {

// The shared pieces; what is left here is this record's field order.
using namespace ::naive;

std::string Write(const ZTPlayerRecord& r) {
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
    // The precision stays set on the stream, so it comes after the last vector. The skin name
    // loses its first five characters, as its own '_' would make an extra piece: "Skin_12" is
    // written as "12". A name shorter than five characters makes substr throw.
    os << '_' << r.mKillNum << '_' << r.mDeadNum << '_' << std::setprecision(4) << r.mGameRoundTime << '_'
       << int(r.mActionStatus) << '_' << int(r.mServerOrClient) << '_' << r.mWinOrLose << '_'
       << int(r.mThemeType) << '_' << r.mSkinName.substr(5) << '_' << int(r.mTeamLogo);
    return os.str();
}

bool Read(const std::string& line, ZTPlayerRecord& r) {
    const std::vector<std::string> p = Pieces(line);
    // Checked before any piece is read, since the code below indexes up to p[19]. A nickname
    // containing '_' gives 21 pieces and the line is refused.
    if (p.size() != 20) return false;
    // The numbers of the enum fields wait in `e` in line order, from e[0] for the weapon to e[7]
    // for the team logo, until the whole line has parsed.
    int e[11];
    float v[3], q[4], g[4], f[3];
    // The chain stops at the first bad piece. Health, kills, deaths, round time and win or lose go
    // straight into `r`, so a refused line can leave some of them changed; the other fields are
    // set only after success. Pieces 6, 9 and 18 are text and need no parsing.
    bool ok = Num(p[0], r.mHp) && Num(p[1], e[0]) && Num(p[2], e[1]) && Floats(p[3], v, 3) &&
              Floats(p[4], q, 4) && Floats(p[5], g, 4) && Num(p[7], e[2]) && Num(p[8], e[3]) &&
              Floats(p[10], f, 3) && Num(p[11], r.mKillNum) && Num(p[12], r.mDeadNum) &&
              Num(p[13], r.mGameRoundTime) && Num(p[14], e[4]) && Num(p[15], e[5]) &&
              Num(p[16], r.mWinOrLose) && Num(p[17], e[6]) && Num(p[19], e[7]);
    if (!ok) return false;
    r.mWeaponType = ZTHandheldStatus(e[0]);
    r.mStatus = ZTSurvivalStatus(e[1]);
    r.mPosition = {v[0], v[1], v[2]};
    r.mBodyRotation = {q[0], q[1], q[2], q[3]};
    r.mGunRotation = {g[0], g[1], g[2], g[3]};
    r.mId = p[6];
    r.mTeam = ZTTeamType(e[2]);
    r.mConnnectStatus = ZTConnectStatus(e[3]);
    r.mNickName = p[9];
    r.mFirePointPos = {f[0], f[1], f[2]};
    r.mActionStatus = ZTActionStatus(e[4]);
    r.mServerOrClient = ZTServerOrClient(e[5]);
    r.mThemeType = ZTThemeType(e[6]);
    // Puts back the prefix that Write cut off: "12" becomes "Skin_12".
    r.mSkinName = "Skin_" + p[18];
    r.mTeamLogo = ZTTeamLogo(e[7]);
    return true;
}

}  // namespace naive

void BM_RecordRoundTrip_ToChars(benchmark::State& state) {
    ZTPlayerRecord sent = Sample();
    ZTPlayerRecord received;
    std::string line;
    for (auto _ : state) {
        // The text is appended, so without the clear the line would grow by one record a pass and
        // no longer parse as one. Clearing a string normally keeps its memory for reuse.
        line.clear();
        sent.AppendPlayerInfoText(line);
        benchmark::DoNotOptimize(received.ParseStringToPlayerInfo(line));
        sent.mPosition.x += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("records written and read");
}
BENCHMARK(BM_RecordRoundTrip_ToChars);

void BM_RecordRoundTrip_Streams(benchmark::State& state) {
    ZTPlayerRecord sent = Sample();
    ZTPlayerRecord received;
    for (auto _ : state) {
        // A new stream and a new string on each pass are part of the baseline's cost.
        const std::string line = naive::Write(sent);
        benchmark::DoNotOptimize(naive::Read(line, received));
        sent.mPosition.x += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("records written and read");
}
BENCHMARK(BM_RecordRoundTrip_Streams);

void BM_RecordToText(benchmark::State& state) {
    const ZTPlayerRecord sent = Sample();
    std::string line;
    for (auto _ : state) {
        line.clear();
        sent.AppendPlayerInfoText(line);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordToText);

void BM_TextToRecord(benchmark::State& state) {
    // The line is written once outside the loop, so only the reading is timed.
    const std::string line = Sample().ParsePlayerInfoToString();
    ZTPlayerRecord received;
    for (auto _ : state) benchmark::DoNotOptimize(received.ParseStringToPlayerInfo(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToRecord);

}  // namespace

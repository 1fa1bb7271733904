// Writing and reading the team battle record line: field order, separators and number formats.
#include "teambattle/PlayerInfo.h"

#include <array>
#include <cstdint>

#include "round/ZTWireText.h"

namespace {

constexpr char kSeparator = '_';
// Longest piece text quoted in a failure description: the line comes from the network.
constexpr std::size_t kQuoteLimit = 40;

// Indexed by piece number, so the order must match both the pieces read in ReadPieces and the
// fields written in AppendPlayerInfoText. A name out of place would put the wrong field in the
// failure text.
constexpr std::array<const char*, PlayerInfo::kFieldCount> kFieldNames = {
    "mHp",      "mWeaponType",    "mStatus",         "mPosition",    "mBodyRotation", "mGunRotation",
    "mId",      "mTeam",          "mConnnectStatus", "mNickName",    "mFirePointPos", "mKillNum",
    "mDeadNum", "mGameRoundTime", "mGunLv_MP5KA4",   "mGunLv_STW25", "mGunLv_Deagle", "mGunLv_M87T"};

// The caller may pass no string and get no description. The field must be below kFieldCount, as it
// indexes the name table.
void Describe(std::string* error, std::size_t field, std::string_view piece) {
    if (!error) return;
    *error = "piece ";
    *error += std::to_string(field);
    *error += " (";
    *error += kFieldNames[field];
    *error += ") does not read: \"";
    *error += piece.substr(0, kQuoteLimit);
    // A piece of 50 characters shows its first 40 and then the dots; one of exactly 40 is shown
    // whole.
    if (piece.size() > kQuoteLimit) *error += "...";
    *error += '"';
}

// Reads the pieces in table order; answers the index of the first piece that fails, or kFieldCount.
std::size_t ReadPieces(const std::array<std::string_view, PlayerInfo::kFieldCount>& p, PlayerInfo& r) {
    using namespace ZTWireText;
    // Braced initializers run from left to right, and all six are read even if the first fails.
    // The loop below then reports the lowest failing index.
    const bool steps[] = {ParseInt(p[0], r.mHp),
                          ParseEnum(p[1], r.mWeaponType),
                          ParseEnum(p[2], r.mStatus),
                          ParseVector(p[3], r.mPosition),
                          ParseRotation(p[4], r.mBodyRotation),
                          ParseRotation(p[5], r.mGunRotation)};
    for (std::size_t i = 0; i < std::size(steps); ++i)
        if (!steps[i]) return i;
    // The id and the nickname are taken as they come, so pieces 6 and 9 have no failure to report.
    r.mId.assign(p[6]);
    if (!ParseEnum(p[7], r.mTeam)) return 7;
    if (!ParseEnum(p[8], r.mConnnectStatus)) return 8;
    r.mNickName.assign(p[9]);
    if (!ParseVector(p[10], r.mFirePointPos)) return 10;
    if (!ParseInt(p[11], r.mKillNum)) return 11;
    if (!ParseInt(p[12], r.mDeadNum)) return 12;
    if (!ParseFloat(p[13], r.mGameRoundTime)) return 13;
    if (!ParseInt(p[14], r.mGunLv_MP5KA4)) return 14;
    if (!ParseInt(p[15], r.mGunLv_STW25)) return 15;
    if (!ParseInt(p[16], r.mGunLv_Deagle)) return 16;
    if (!ParseInt(p[17], r.mGunLv_M87T)) return 17;
    return PlayerInfo::kFieldCount;
}

}  // namespace

// Adds to the end of the given string and keeps what it already holds. A separator stands between
// fields and none after the last, so 18 fields take 17 separators. Changing the order here means
// changing ReadPieces and kFieldNames with it.
void PlayerInfo::AppendPlayerInfoText(const PlayerInfo& info, std::string& out) {
    using namespace ZTWireText;
    AppendInt(out, info.mHp);
    out += kSeparator;
    AppendInt(out, RawEnum(info.mWeaponType));
    out += kSeparator;
    AppendInt(out, RawEnum(info.mStatus));
    out += kSeparator;
    AppendVector(out, info.mPosition);
    out += kSeparator;
    AppendRotation(out, info.mBodyRotation);
    out += kSeparator;
    AppendRotation(out, info.mGunRotation);
    out += kSeparator;
    out += info.mId;
    out += kSeparator;
    AppendInt(out, RawEnum(info.mTeam));
    out += kSeparator;
    AppendInt(out, RawEnum(info.mConnnectStatus));
    out += kSeparator;
    // The name loses its underscores, so "a_b" travels as "ab". Left in, one would be read as a
    // separator and the reader would find a piece too many.
    for (char c : info.mNickName)
        if (c != kSeparator) out += c;
    out += kSeparator;
    AppendVector(out, info.mFirePointPos);
    out += kSeparator;
    AppendInt(out, info.mKillNum);
    out += kSeparator;
    AppendInt(out, info.mDeadNum);
    out += kSeparator;
    AppendDecimal(out, info.mGameRoundTime);
    out += kSeparator;
    AppendInt(out, info.mGunLv_MP5KA4);
    out += kSeparator;
    AppendInt(out, info.mGunLv_STW25);
    out += kSeparator;
    AppendInt(out, info.mGunLv_Deagle);
    out += kSeparator;
    AppendInt(out, info.mGunLv_M87T);
}

std::string PlayerInfo::PlayerInfoToString(const PlayerInfo& info) {
    std::string out;
    // Sets aside room up front to save regrowth; a longer record still fits.
    out.reserve(192);
    AppendPlayerInfoText(info, out);
    return out;
}

// The pieces are views into the given text, which must stay alive during the call; the id and
// nickname are copied into the record.
std::optional<PlayerInfo> PlayerInfo::StringToPlayerInfo(std::string_view text, std::string* error) {
    std::array<std::string_view, kFieldCount> pieces;
    // Too few or too many pieces refuse the line before any value is read, and the error string is
    // left untouched.
    if (ZTWireText::SplitFields(text, kSeparator, pieces) != kFieldCount) return std::nullopt;
    PlayerInfo record;
    // Reading may stop with some fields already filled. They go into a local record, so the caller
    // gets a complete one or nothing.
    const std::size_t failed = ReadPieces(pieces, record);
    if (failed != kFieldCount) {
        Describe(error, failed, pieces[failed]);
        return std::nullopt;
    }
    return record;
}

// Writing and reading the player record line: field order, separators and number formats.
#include "round/ZTPlayerRecord.h"

#include <array>
#include <cstdint>

#include "round/ZTWireText.h"

namespace {

constexpr char kSeparator = '_';
constexpr std::string_view kSkinPrefix = "Skin_";
// Field 6 is the identifier; a line needs at least seven fields for it.
constexpr std::size_t kIdField = 6;

// The skin number travels alone: the part of the name between its first and second "_". A name
// without "_" travels as an empty number, so the line keeps its twenty fields.
std::string_view SkinNumber(std::string_view skinName) {
    const std::size_t first = skinName.find(kSeparator);
    if (first == std::string_view::npos) return {};
    const std::string_view rest = skinName.substr(first + 1);
    return rest.substr(0, rest.find(kSeparator));
}

}  // namespace

void ZTPlayerRecord::AppendPlayerInfoText(std::string& out) const {
    using namespace ZTWireText;
    AppendInt(out, mHp);
    out += kSeparator;
    AppendInt(out, RawEnum(mWeaponType));
    out += kSeparator;
    AppendInt(out, RawEnum(mStatus));
    out += kSeparator;
    AppendVector(out, mPosition);
    out += kSeparator;
    AppendRotation(out, mBodyRotation);
    out += kSeparator;
    AppendRotation(out, mGunRotation);
    out += kSeparator;
    out += mId;
    out += kSeparator;
    AppendInt(out, RawEnum(mTeam));
    out += kSeparator;
    AppendInt(out, RawEnum(mConnnectStatus));
    out += kSeparator;
    out += mNickName;
    out += kSeparator;
    AppendVector(out, mFirePointPos);
    out += kSeparator;
    AppendInt(out, mKillNum);
    out += kSeparator;
    AppendInt(out, mDeadNum);
    out += kSeparator;
    AppendDecimal(out, mGameRoundTime);
    out += kSeparator;
    AppendInt(out, RawEnum(mActionStatus));
    out += kSeparator;
    AppendInt(out, RawEnum(mServerOrClient));
    out += kSeparator;
    AppendInt(out, mWinOrLose);
    out += kSeparator;
    AppendInt(out, RawEnum(mThemeType));
    out += kSeparator;
    out += SkinNumber(mSkinName);
    out += kSeparator;
    AppendInt(out, RawEnum(mTeamLogo));
}

std::string ZTPlayerRecord::ParsePlayerInfoToString() const {
    std::string out;
    out.reserve(192);
    AppendPlayerInfoText(out);
    return out;
}

bool ZTPlayerRecord::ParseStringToPlayerInfo(std::string_view str) {
    std::array<std::string_view, kFieldCount> p;
    if (ZTWireText::SplitFields(str, kSeparator, p) != kFieldCount) return false;

    // Read into a copy so that a line failing half-way leaves this record as it was.
    ZTPlayerRecord r = *this;
    using namespace ZTWireText;
    const bool ok = ParseInt(p[0], r.mHp) && ParseEnum(p[1], r.mWeaponType) && ParseEnum(p[2], r.mStatus) &&
                    ParseVector(p[3], r.mPosition) && ParseRotation(p[4], r.mBodyRotation) &&
                    ParseRotation(p[5], r.mGunRotation) && ParseEnum(p[7], r.mTeam) &&
                    ParseEnum(p[8], r.mConnnectStatus) && ParseVector(p[10], r.mFirePointPos) &&
                    ParseInt(p[11], r.mKillNum) && ParseInt(p[12], r.mDeadNum) &&
                    ParseFloat(p[13], r.mGameRoundTime) && ParseEnum(p[14], r.mActionStatus) &&
                    ParseEnum(p[15], r.mServerOrClient) && ParseInt(p[16], r.mWinOrLose) &&
                    ParseEnum(p[17], r.mThemeType) && ParseEnum(p[19], r.mTeamLogo);
    if (!ok) return false;
    r.mId.assign(p[6]);
    r.mNickName.assign(p[9]);
    r.mSkinName.assign(kSkinPrefix);
    r.mSkinName.append(p[18]);
    *this = std::move(r);
    return true;
}

std::optional<std::string> ZTPlayerRecord::ParsePlayerIdFromString(std::string_view str) {
    std::array<std::string_view, kIdField + 1> p;
    if (ZTWireText::SplitFields(str, kSeparator, p) <= kIdField) return std::nullopt;
    return std::string(p[kIdField]);
}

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

template <class E>
std::int32_t Raw(E value) {
    return static_cast<std::int32_t>(value);
}

// The skin number travels alone: the part of the name between its first and second "_". A name
// without "_" travels as an empty number, so the line keeps its twenty fields.
std::string_view SkinNumber(std::string_view skinName) {
    const std::size_t first = skinName.find(kSeparator);
    if (first == std::string_view::npos) return {};
    const std::string_view rest = skinName.substr(first + 1);
    return rest.substr(0, rest.find(kSeparator));
}

void AppendVector(std::string& out, const cb::Vector3& v) {
    ZTWireText::AppendVector(out, v.x, v.y, v.z);
}
void AppendRotation(std::string& out, const cb::Quaternion& q) {
    ZTWireText::AppendRotation(out, q.x, q.y, q.z, q.w);
}

bool ReadVector(std::string_view text, cb::Vector3& out) {
    float c[3];
    if (!ZTWireText::ParseVector(text, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool ReadRotation(std::string_view text, cb::Quaternion& out) {
    float c[4];
    if (!ZTWireText::ParseRotation(text, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

template <class E>
bool ReadEnum(std::string_view text, E& out) {
    std::int32_t raw = 0;
    if (!ZTWireText::ParseInt(text, raw)) return false;
    out = static_cast<E>(raw);
    return true;
}

// Splits at every "_" into at most `N` pieces; returns the number of pieces the whole text has
// (which may exceed N, in which case only the first N are stored).
template <std::size_t N>
std::size_t Split(std::string_view text, std::array<std::string_view, N>& pieces) {
    std::size_t count = 0;
    while (true) {
        const std::size_t cut = text.find(kSeparator);
        if (count < N) pieces[count] = text.substr(0, cut);
        ++count;
        if (cut == std::string_view::npos) return count;
        text.remove_prefix(cut + 1);
    }
}

}  // namespace

void ZTPlayerRecord::AppendPlayerInfoText(std::string& out) const {
    using namespace ZTWireText;
    AppendInt(out, mHp);
    out += kSeparator;
    AppendInt(out, Raw(mWeaponType));
    out += kSeparator;
    AppendInt(out, Raw(mStatus));
    out += kSeparator;
    AppendVector(out, mPosition);
    out += kSeparator;
    AppendRotation(out, mBodyRotation);
    out += kSeparator;
    AppendRotation(out, mGunRotation);
    out += kSeparator;
    out += mId;
    out += kSeparator;
    AppendInt(out, Raw(mTeam));
    out += kSeparator;
    AppendInt(out, Raw(mConnnectStatus));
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
    AppendInt(out, Raw(mActionStatus));
    out += kSeparator;
    AppendInt(out, Raw(mServerOrClient));
    out += kSeparator;
    AppendInt(out, mWinOrLose);
    out += kSeparator;
    AppendInt(out, Raw(mThemeType));
    out += kSeparator;
    out += SkinNumber(mSkinName);
    out += kSeparator;
    AppendInt(out, Raw(mTeamLogo));
}

std::string ZTPlayerRecord::ParsePlayerInfoToString() const {
    std::string out;
    out.reserve(192);
    AppendPlayerInfoText(out);
    return out;
}

bool ZTPlayerRecord::ParseStringToPlayerInfo(std::string_view str) {
    std::array<std::string_view, kFieldCount> p;
    if (Split(str, p) != kFieldCount) return false;

    // Read into a copy so that a line failing half-way leaves this record as it was.
    ZTPlayerRecord r = *this;
    using ZTWireText::ParseFloat;
    using ZTWireText::ParseInt;
    const bool ok = ParseInt(p[0], r.mHp) && ReadEnum(p[1], r.mWeaponType) && ReadEnum(p[2], r.mStatus) &&
                    ReadVector(p[3], r.mPosition) && ReadRotation(p[4], r.mBodyRotation) &&
                    ReadRotation(p[5], r.mGunRotation) && ReadEnum(p[7], r.mTeam) &&
                    ReadEnum(p[8], r.mConnnectStatus) && ReadVector(p[10], r.mFirePointPos) &&
                    ParseInt(p[11], r.mKillNum) && ParseInt(p[12], r.mDeadNum) &&
                    ParseFloat(p[13], r.mGameRoundTime) && ReadEnum(p[14], r.mActionStatus) &&
                    ReadEnum(p[15], r.mServerOrClient) && ParseInt(p[16], r.mWinOrLose) &&
                    ReadEnum(p[17], r.mThemeType) && ReadEnum(p[19], r.mTeamLogo);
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
    if (Split(str, p) <= kIdField) return std::nullopt;
    return std::string(p[kIdField]);
}

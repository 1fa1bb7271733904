// The player record line: default text, round trip, field count, skin numbers and malformed lines.
#include "round/ZTPlayerRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins the text form of a player record: twenty fields joined by "_", written by
// ParsePlayerInfoToString and read by ParseStringToPlayerInfo. The tests start from a default or a
// filled sample record, write it, sometimes swap one field with WithField, and compare what the
// reader makes of it. Positions carry two decimals and rotations five, so the first trip may round
// a value and later ones may not. In this default line the id is null, the skin Skin_1 appears as
// a bare 1, and the undecided result is 255.
constexpr const char* kDefaultLine =
    "0_0_1_(0.00, 0.00, 0.00)_(0.00000, 0.00000, 0.00000, 0.00000)_(0.00000, 0.00000, 0.00000, 0.00000)"
    "_null_0_1_PlayerX_(0.00, 0.00, 0.00)_0_0_0_0_1_255_0_1_0";

// Several values test the limits of the format: z = 120.004 loses its last digit at two decimals,
// 0.7071068 becomes 0.70711, and negative numbers appear both alone and inside brackets.
ZTPlayerRecord SampleRecord() {
    ZTPlayerRecord r("12", "Alice");
    r.mHp = 73;
    r.mWeaponType = ZTHandheldStatus::Bow;
    r.mStatus = ZTSurvivalStatus::Dead;
    r.mPosition = {1.5f, -3.25f, 120.004f};
    r.mBodyRotation = {0.0f, 0.7071068f, 0.0f, -0.7071068f};
    r.mGunRotation = {0.1f, 0.2f, 0.3f, 0.9f};
    r.mTeam = ZTTeamType::Robber;
    r.mConnnectStatus = ZTConnectStatus::InGame;
    r.mFirePointPos = {-0.5f, 0.25f, 9.0f};
    r.mKillNum = 4;
    r.mDeadNum = -2;
    r.mGameRoundTime = 431.2871f;
    r.mActionStatus = ZTActionStatus::WalkAttackComplete;
    r.mServerOrClient = ZTServerOrClient::Server;
    r.mWinOrLose = 0;
    r.mThemeType = ZTThemeType::ThemeChristmas;
    r.mSkinName = "Skin_12";
    r.mTeamLogo = ZTTeamLogo::TeamLogo_3;
    return r;
}

TEST(ZTPlayerRecord, DefaultRecordText) {
    const ZTPlayerRecord r;
    EXPECT_EQ(r.ParsePlayerInfoToString(), kDefaultLine);
    // The constructors fill in the id and the nick name and leave the other fields at their
    // defaults, as Skin_1 shows below.
    EXPECT_EQ(ZTPlayerRecord("5").mId, "5");
    const ZTPlayerRecord named("5", "Bob");
    EXPECT_EQ(named.mNickName, "Bob");
    EXPECT_EQ(named.mSkinName, "Skin_1");
}

TEST(ZTPlayerRecord, RoundTripKeepsIntegersAndTextsAndRoundsVectors) {
    const ZTPlayerRecord sent = SampleRecord();
    const std::string line = sent.ParsePlayerInfoToString();
    ZTPlayerRecord got;
    ASSERT_TRUE(got.ParseStringToPlayerInfo(line)) << line;

    EXPECT_EQ(got.mHp, 73);
    EXPECT_EQ(got.mWeaponType, ZTHandheldStatus::Bow);
    EXPECT_EQ(got.mStatus, ZTSurvivalStatus::Dead);
    EXPECT_EQ(got.mId, "12");
    EXPECT_EQ(got.mTeam, ZTTeamType::Robber);
    EXPECT_EQ(got.mConnnectStatus, ZTConnectStatus::InGame);
    EXPECT_EQ(got.mNickName, "Alice");
    EXPECT_EQ(got.mKillNum, 4);
    EXPECT_EQ(got.mDeadNum, -2);
    // The time is compared with a tolerance because its text need not restore the float bit for
    // bit. The repeat trip at the end still demands the same text.
    EXPECT_NEAR(got.mGameRoundTime, 431.2871f, 1e-3f);
    EXPECT_EQ(got.mActionStatus, ZTActionStatus::WalkAttackComplete);
    EXPECT_EQ(got.mServerOrClient, ZTServerOrClient::Server);
    EXPECT_EQ(got.mWinOrLose, 0);
    EXPECT_EQ(got.mThemeType, ZTThemeType::ThemeChristmas);
    EXPECT_EQ(got.mSkinName, "Skin_12");
    EXPECT_EQ(got.mTeamLogo, ZTTeamLogo::TeamLogo_3);

    EXPECT_FLOAT_EQ(got.mPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(got.mPosition.y, -3.25f);
    EXPECT_FLOAT_EQ(got.mPosition.z, 120.0f);  // two decimals travel
    // The expected number is the one in the text, not the 0.7071068 that was sent.
    EXPECT_FLOAT_EQ(got.mBodyRotation.y, 0.70711f);
    EXPECT_FLOAT_EQ(got.mBodyRotation.w, -0.70711f);
    EXPECT_FLOAT_EQ(got.mGunRotation.w, 0.9f);
    EXPECT_FLOAT_EQ(got.mFirePointPos.x, -0.5f);

    // A second trip is exact: the text is a fixed point of write-then-read.
    EXPECT_EQ(got.ParsePlayerInfoToString(), line);
}

TEST(ZTPlayerRecord, NegativeComponentInsideVectorText) {
    ZTPlayerRecord r;
    r.mPosition = {-3.25f, 0.0f, 2.0f};
    const std::string line = r.ParsePlayerInfoToString();
    // The "_" on both sides shows that the minus sign and the commas stay within one field.
    EXPECT_NE(line.find("_(-3.25, 0.00, 2.00)_"), std::string::npos) << line;
    ZTPlayerRecord back;
    ASSERT_TRUE(back.ParseStringToPlayerInfo(line));
    EXPECT_FLOAT_EQ(back.mPosition.x, -3.25f);
}

TEST(ZTPlayerRecord, SkinNumberTravelsAlone) {
    struct Case {
        const char* name;
        const char* field;
        const char* rebuilt;
    } const cases[] = {
        {"Skin_12", "12", "Skin_12"},
        {"Skin_7", "7", "Skin_7"},
        {"Skin_3_extra", "3", "Skin_3"},  // only the part between the first and second "_"
        {"Skin", "", "Skin_"},            // no "_": an empty number, the line keeps 20 fields
    };
    for (const Case& c : cases) {
        ZTPlayerRecord r;
        r.mSkinName = c.name;
        const std::string line = r.ParsePlayerInfoToString();
        // The skin is the last field but one and the team logo, 0 here, closes the line, so
        // Skin_12 must end in "_12_0" and a name without a number in "__0".
        const std::string tail = std::string("_") + c.field + "_0";
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << c.name;
        ZTPlayerRecord back;
        ASSERT_TRUE(back.ParseStringToPlayerInfo(line)) << c.name;
        // The reader puts "Skin_" in front of whatever number it finds, so a name of another shape
        // does not come back as it was.
        EXPECT_EQ(back.mSkinName, c.rebuilt);
    }
}

TEST(ZTPlayerRecord, IdIsReadWithoutTheRest) {
    const std::string line = SampleRecord().ParsePlayerInfoToString();
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString(line), "12");
    // The id is the seventh field, and this reader does not ask for twenty: 7 fields and 22 fields
    // both give 77, while six give no value.
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString("a_b_c_d_e_f_77"), "77");
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString("a_b_c_d_e_f_77_x_y_z_w_u_v_q_r_s_t_o_p_n_m_l"), "77");
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString("a_b_c_d_e_f"), std::nullopt);
    EXPECT_EQ(ZTPlayerRecord::ParsePlayerIdFromString(""), std::nullopt);
}

// Replaces field `index` of a valid line.
std::string WithField(const std::string& line, int index, const std::string& value) {
    std::string out;
    int field = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = line.find('_', start);
        const std::string piece =
            line.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        // The test on field keeps the separator when field 0 was replaced by empty text. Then out
        // is still empty at the second piece, and without it the line would lose a field.
        if (!out.empty() || field > 0) out += '_';
        // An index past the last field matches no piece and returns the line unchanged.
        out += field == index ? value : piece;
        ++field;
        // The last piece has no separator after it, so the loop ends here and adds none.
        if (cut == std::string::npos) return out;
        start = cut + 1;
    }
}

TEST(ZTPlayerRecord, MalformedLinesAreRefusedAndChangeNothing) {
    const std::string good = SampleRecord().ParsePlayerInfoToString();
    // The cases break the field count, a number or the shape of a vector. "Ali_ce" counts as two
    // fields and makes 21, and 99999999999 does not fit a 32-bit integer. The last string is given
    // a length because its text would otherwise end at the first zero byte.
    const std::string cases[] = {
        good + "_0",                      // 21 fields
        good.substr(0, good.rfind('_')),  // 19 fields
        "",
        "_",
        std::string(19, '_'),          // 20 empty fields
        WithField(good, 9, "Ali_ce"),  // a nick name carrying "_"
        WithField(good, 0, "abc"),
        WithField(good, 0, ""),
        WithField(good, 0, "99999999999"),
        WithField(good, 3, "(1.00, 2.00)"),
        WithField(good, 3, "1.00, 2.00, 3.00"),
        WithField(good, 4, "(0.0, 0.0, 0.0)"),
        WithField(good, 5, "(0.0, 0.0, nan, 0.0)"),
        WithField(good, 10, "(1.00, 2.00, 3.00"),
        WithField(good, 13, "12,5"),
        WithField(good, 13, "inf"),
        WithField(good, 16, "1.5"),
        WithField(good, 19, "-"),
        std::string("\0\0\0", 3),
    };
    const ZTPlayerRecord before = SampleRecord();
    for (const std::string& line : cases) {
        // Each line meets a fresh copy, so a change made by one cannot carry over to the next. The
        // "-" case is wrong only in field 19, after nineteen good ones, and still nothing may be
        // stored.
        ZTPlayerRecord r = before;
        EXPECT_FALSE(r.ParseStringToPlayerInfo(line)) << line;
        EXPECT_EQ(r, before) << line;
    }
}

TEST(ZTPlayerRecord, OutOfRangeEnumValuesAreKeptAsSent) {
    // Values outside an enumeration are not a malformed line: receivers keep what was sent.
    const std::string line = WithField(ZTPlayerRecord().ParsePlayerInfoToString(), 1, "42");
    // Code that branches on mWeaponType therefore has to cope with a number that names no
    // enumerator.
    ZTPlayerRecord r;
    ASSERT_TRUE(r.ParseStringToPlayerInfo(line));
    EXPECT_EQ(static_cast<int>(r.mWeaponType), 42);
}

TEST(ZTPlayerRecord, UpdateMySelfCopiesEveryField) {
    ZTPlayerRecord target;
    // A field added to the record is covered here only if SampleRecord gives it a value other than
    // its default and the comparison includes it.
    target.UpdateMySelf(SampleRecord());
    EXPECT_EQ(target, SampleRecord());
}

}  // namespace

// The team battle record line: default text, round trip, the nickname's "_" and malformed lines.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "teambattle/PlayerInfo.h"

namespace {

// Checks PlayerInfo's one-line text form in both directions: PlayerInfoToString writes eighteen
// pieces joined by "_", and StringToPlayerInfo reads them back or returns no value. Expected lines
// are built from two sources. DefaultLine gives the text of an untouched record, and FullRecord
// gives a record with its fields moved off those defaults. WithPiece swaps one piece of the
// default line, so a malformed line differs from a good one in a single place and the error text
// can be checked against that piece's index.
constexpr const char* kZeroVector = "(0.00, 0.00, 0.00)";
constexpr const char* kZeroRotation = "(0.00000, 0.00000, 0.00000, 0.00000)";

// Counted from 0, the pieces are health 0, weapon 1, status 2, position 3, body rotation 4, gun
// rotation 5, id 6, team 7, connection 8, nickname 9, fire point 10, kills 11, deaths 12, battle
// time 13 and four gun levels 14 to 17. The indices used with WithPiece rely on this order.
std::string DefaultLine() {
    return std::string("0_1_1_") + kZeroVector + "_" + kZeroRotation + "_" + kZeroRotation +
           "_null_0_1_PlayerX_" + kZeroVector + "_0_0_0_1_1_1_1";
}

// The vector values fit the written precision: positions need at most two decimals and rotations
// at most five. Without that, the equality check after a round trip would fail from rounding
// alone. The negative death count shows that a sign survives.
PlayerInfo FullRecord() {
    PlayerInfo r("12", "Ann");
    r.mHp = 73;
    r.mWeaponType = WeaponType::AWP;
    r.mStatus = PlayerStatus::knifeFire;
    r.mPosition = {-3.25f, 1.5f, 200.75f};
    r.mBodyRotation = {0.0f, 0.70711f, 0.0f, -0.70711f};
    r.mGunRotation = {0.12345f, -0.5f, 0.25f, 0.8f};
    r.mTeam = TeamType::Robber;
    r.mConnnectStatus = ConnectStatus::InGame;
    r.mFirePointPos = {1.0f, -2.0f, 3.5f};
    r.mKillNum = 9;
    r.mDeadNum = -1;
    r.mGameRoundTime = 431.257f;
    r.mGunLv_MP5KA4 = 3;
    r.mGunLv_STW25 = 2;
    r.mGunLv_Deagle = 1;
    r.mGunLv_M87T = 2;
    return r;
}

TEST(TeamRecordText, ADefaultRecordIsEighteenFieldsOfDefaults) {
    EXPECT_EQ(PlayerInfo::PlayerInfoToString(PlayerInfo()), DefaultLine());
    EXPECT_EQ(PlayerInfo::PlayerInfoToString(PlayerInfo("7", "Bo")),
              std::string("0_1_1_") + kZeroVector + "_" + kZeroRotation + "_" + kZeroRotation + "_7_0_1_Bo_" +
                  kZeroVector + "_0_0_0_1_1_1_1");
}

TEST(TeamRecordText, ARecordReadsBackWithVectorsRoundedToTheirDecimals) {
    const PlayerInfo sent = FullRecord();
    const std::string line = PlayerInfo::PlayerInfoToString(sent);
    EXPECT_NE(line.find("_(-3.25, 1.50, 200.75)_"), std::string::npos) << line;
    EXPECT_NE(line.find("_(0.12345, -0.50000, 0.25000, 0.80000)_"), std::string::npos) << line;

    const std::optional<PlayerInfo> read = PlayerInfo::StringToPlayerInfo(line);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, sent);
    EXPECT_EQ(PlayerInfo::PlayerInfoToString(*read), line);

    PlayerInfo rounded = sent;
    // These values need more than two decimals: 1.006 is written as 1.01, and -0.004 rounds to
    // zero. Reading back therefore gives the rounded number, and a negative zero would still
    // compare equal to 0.
    rounded.mPosition = {1.006f, -0.004f, 2.0f};
    const std::optional<PlayerInfo> back =
        PlayerInfo::StringToPlayerInfo(PlayerInfo::PlayerInfoToString(rounded));
    ASSERT_TRUE(back.has_value());
    EXPECT_FLOAT_EQ(back->mPosition.x, 1.01f);
    EXPECT_FLOAT_EQ(back->mPosition.y, 0.0f);
}

TEST(TeamRecordText, TheDecimalPointIsAFullStopWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned pointer may refer to storage that a later setlocale call overwrites, so the
    // name is copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const std::string line = PlayerInfo::PlayerInfoToString(FullRecord());
    const std::optional<PlayerInfo> read = PlayerInfo::StringToPlayerInfo(line);
    // Writing and reading have both run under the decimal comma by now. The locale is restored
    // before the checks because a failing ASSERT returns at once and would leave it changed for
    // later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(line.find("431.257"), std::string::npos) << line;
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, FullRecord());
}

TEST(TeamRecordText, ANicknameWithAnUnderscoreTravelsWithoutIt) {
    PlayerInfo r("3", "big_bad_wolf");
    const std::optional<PlayerInfo> read = PlayerInfo::StringToPlayerInfo(PlayerInfo::PlayerInfoToString(r));
    ASSERT_TRUE(read.has_value()) << "the line must keep its eighteen pieces";
    EXPECT_EQ(read->mNickName, "bigbadwolf");
    EXPECT_EQ(read->mId, "3");
}

TEST(TeamRecordText, ValuesOutsideTheEnumerationsAreKeptAsTheyCame) {
    PlayerInfo r = FullRecord();
    r.mTeam = static_cast<TeamType>(9);
    r.mWeaponType = static_cast<WeaponType>(-4);
    const std::optional<PlayerInfo> read = PlayerInfo::StringToPlayerInfo(PlayerInfo::PlayerInfoToString(r));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(static_cast<int>(read->mTeam), 9);
    EXPECT_EQ(static_cast<int>(read->mWeaponType), -4);
}

// Replaces piece `index` of the default line.
std::string WithPiece(int index, const std::string& piece) {
    std::string line = DefaultLine();
    std::size_t start = 0;
    // Each step moves start past one more separator. For index 3 on "0_1_1_(0.00, ..." it goes 0,
    // 2, 4, 6 and stops at the parenthesis. Piece 17 has no separator after it, so the replacement
    // then runs to the end of the line.
    for (int i = 0; i < index; ++i) start = line.find('_', start) + 1;
    const std::size_t end = line.find('_', start);
    return line.replace(start, end == std::string::npos ? std::string::npos : end - start, piece);
}

struct Malformed {
    const char* what;
    std::string line;
    // The piece named in the description; -1 when the line is refused for its piece count.
    int piece;
};

TEST(TeamRecordText, MalformedLinesAreRefusedAndTheFailingPieceIsNamed) {
    // A nickname of "a_b" turns eighteen pieces into nineteen, so it counts as a wrong piece
    // count. Seventeen bare separators make eighteen empty pieces, so that line passes the count
    // and fails at piece 0.
    const Malformed cases[] = {
        {"empty", "", -1},
        {"seventeen pieces", DefaultLine().substr(0, DefaultLine().rfind('_')), -1},
        {"nineteen pieces", DefaultLine() + "_1", -1},
        {"nickname with an underscore", WithPiece(9, "a_b"), -1},
        {"only separators", std::string(17, '_'), 0},
        {"health not a number", WithPiece(0, "full"), 0},
        {"health with a decimal comma", WithPiece(0, "1,5"), 0},
        {"health out of range", WithPiece(0, "99999999999"), 0},
        {"weapon empty", WithPiece(1, ""), 1},
        {"position without parenthesis", WithPiece(3, "1.00, 2.00, 3.00"), 3},
        {"position unclosed", WithPiece(3, "(1.00, 2.00, 3.00"), 3},
        {"position of two components", WithPiece(3, "(1.00, 2.00)"), 3},
        {"position with nan", WithPiece(3, "(nan, 0.00, 0.00)"), 3},
        {"body rotation of three components", WithPiece(4, "(0.0, 0.0, 0.0)"), 4},
        {"gun rotation with inf", WithPiece(5, "(0, 0, inf, 1)"), 5},
        {"team not a number", WithPiece(7, "Cop"), 7},
        {"state with trailing text", WithPiece(8, "5x"), 8},
        {"fire point garbage", WithPiece(10, "()"), 10},
        {"kills hex", WithPiece(11, "0x10"), 11},
        {"battle time with a comma", WithPiece(13, "12,5"), 13},
        {"battle time infinite", WithPiece(13, "1e99"), 13},
        {"last gun level empty", WithPiece(17, ""), 17},
    };
    for (const Malformed& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayerInfo::StringToPlayerInfo(c.line, &error).has_value()) << c.what;
        if (c.piece < 0) {
            EXPECT_TRUE(error.empty()) << c.what << ": " << error;
        } else {
            // rfind with position 0 tests for a prefix. The " (" after the number keeps "piece 1"
            // from matching "piece 10".
            EXPECT_EQ(error.rfind("piece " + std::to_string(c.piece) + " (", 0), 0u)
                << c.what << ": " << error;
        }
    }
}

TEST(TeamRecordText, AFailureDescriptionQuotesALongPieceOnlyInPart) {
    std::string error;
    EXPECT_FALSE(PlayerInfo::StringToPlayerInfo(WithPiece(0, std::string(5000, '9')), &error));
    // The bad piece has 5000 digits, so a limit of 120 characters holds only if the description
    // cuts it short.
    EXPECT_LT(error.size(), 120u) << error;
}

}  // namespace

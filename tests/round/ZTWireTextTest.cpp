// The number, vector and rotation texts: exact formatting and the readers' refusals.
#include "round/ZTWireText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace {

// The writers append to the string they are given, so it is cleared between calls. Vector
// components carry two decimals, rotation components five.
TEST(ZTWireText, WritesFixedDecimalsWithPointAndSign) {
    std::string s;
    ZTWireText::AppendVector(s, 1.5f, 0.0f, -3.25f);
    EXPECT_EQ(s, "(1.50, 0.00, -3.25)");
    s.clear();
    ZTWireText::AppendRotation(s, 0.0f, 0.70711f, -0.5f, 1.0f);
    EXPECT_EQ(s, "(0.00000, 0.70711, -0.50000, 1.00000)");
    s.clear();
    ZTWireText::AppendInt(s, -1234567);
    EXPECT_EQ(s, "-1234567");
    s.clear();
    // The sign is decided after rounding: -0.004 becomes 0.00 and loses its minus, while -0.006
    // becomes -0.01 and keeps it.
    ZTWireText::AppendVector(s, -0.004f, -0.0f, -0.006f);
    EXPECT_EQ(s, "(0.00, 0.00, -0.01)") << "what rounds to zero has no sign";
}

TEST(ZTWireText, IgnoresTheProcessLocale) {
    // A locale with "," as decimal point must not change the wire text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    // The second name is tried only when the first cannot be set. If both fail, the locale stays
    // as it was.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    std::string s;
    ZTWireText::AppendVector(s, 1.5f, 2.25f, 3.0f);
    float out[3] = {};
    const bool parsed = ZTWireText::ParseVector("(1.50, 2.25, 3.00)", out);
    // Put back before the checks, since the locale belongs to the whole process and would
    // otherwise carry over into later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(s, "(1.50, 2.25, 3.00)");
    EXPECT_TRUE(parsed);
    EXPECT_FLOAT_EQ(out[1], 2.25f);
    // Skipping comes last, so the checks above have already run and a failure among them still
    // counts.
    if (!switched)
        GTEST_SKIP() << "no comma-decimal locale installed; formatting checked in the C locale only";
}

TEST(ZTWireText, RoundTimeReadsBackExactly) {
    for (float t : {0.0f, 0.2f, 899.9831f, 1799.99f, 12345.678f}) {
        std::string s;
        ZTWireText::AppendDecimal(s, t);
        EXPECT_EQ(s.find_first_of("eE,"), std::string::npos) << s;
        // Starts at a value outside the list, so that the 0.0 case cannot pass on an output that
        // was never written.
        float back = -1.0f;
        ASSERT_TRUE(ZTWireText::ParseFloat(s, back)) << s;
        // Compared exactly, not nearly: the text has to hold enough digits to give the same float
        // again. Two decimals would turn 899.9831 into 899.98 and fail here.
        EXPECT_EQ(back, t);
    }
}

// The components are compared only when ok is true; in refused cases they are fillers.
struct VectorCase {
    const char* text;
    bool ok;
    float x, y, z;
};

TEST(ZTWireText, ReadsVectorsAsTheFormatSays) {
    const VectorCase cases[] = {
        {"(1.50, 0.00, -3.25)", true, 1.5f, 0.0f, -3.25f},
        {"(1,2,3)", true, 1, 2, 3},
        {"junk(1, 2, 3)junk", true, 1, 2, 3},  // text before "(" and after ")" is not read
        {"(1, 2, 3, 4)", true, 1, 2, 3},       // later parts are ignored
        {"(  7.5 , -0.25,1e2)", true, 7.5f, -0.25f, 100.0f},
        {"(1, 2)", false, 0, 0, 0},
        {"1, 2, 3)", false, 0, 0, 0},
        {"(1, 2, 3", false, 0, 0, 0},
        {"(1, x, 3)", false, 0, 0, 0},
        {"(1, 2, 3x)", false, 0, 0, 0},
        {"(1, , 3)", false, 0, 0, 0},
        {"(1, nan, 3)", false, 0, 0, 0},
        {"(inf, 2, 3)", false, 0, 0, 0},
        {"(1e99, 2, 3)", false, 0, 0, 0},
        {"(1,5, 2, 3)", true, 1, 5, 2},  // a comma decimal point splits the component
        {"", false, 0, 0, 0},
        {")(", false, 0, 0, 0},
    };
    for (const VectorCase& c : cases) {
        // No component in the table is 9, so a changed output can be told from an untouched one.
        float out[3] = {9, 9, 9};
        EXPECT_EQ(ZTWireText::ParseVector(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(out[0], c.x) << c.text;
            EXPECT_FLOAT_EQ(out[1], c.y) << c.text;
            EXPECT_FLOAT_EQ(out[2], c.z) << c.text;
        } else {
            // In "(1, 2, 3x)" only the last part is bad. A reader that stored components as it
            // went would already have put 1 here, so all parts must be accepted before the output
            // is written.
            EXPECT_EQ(out[0], 9.0f) << "a refused text must leave the output alone: " << c.text;
        }
    }
}

TEST(ZTWireText, RotationNeedsFourComponents) {
    float q[4] = {};
    EXPECT_TRUE(ZTWireText::ParseRotation("(0.00000, 0.70711, 0.00000, 0.70711)", q));
    EXPECT_FLOAT_EQ(q[3], 0.70711f);
    EXPECT_FALSE(ZTWireText::ParseRotation("(0.1, 0.2, 0.3)", q));
}

// Blanks are accepted around the number but not inside it, and at most one sign may lead.
// 2147483647 is the largest 32-bit value; one more is refused instead of wrapping to a negative
// number.
TEST(ZTWireText, IntegersAreDecimalAndBounded) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } const cases[] = {
        {"0", true, 0},
        {"-17", true, -17},
        {" 42 ", true, 42},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {"1 000", false, 0},
        {"+-3", false, 0},
        {"--3", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 77;
        EXPECT_EQ(ZTWireText::ParseInt(c.text, v), c.ok) << c.text;
        // 77 is no value in the table, so finding it again proves that a refused text wrote
        // nothing.
        EXPECT_EQ(v, c.ok ? c.value : 77) << c.text;
    }
}

}  // namespace

namespace {

// The id is what stands before the first "@", and the whole rest must be an integer. "1@2@3"
// therefore leaves "2@3" as the amount and is refused, while "@7" passes with an empty id.
TEST(ZTWireText, DamageTextSplitsAtTheFirstAt) {
    EXPECT_EQ(ZTWireText::WriteDamageText("12", 25), "12@25");
    struct Case {
        const char* text;
        bool ok;
        const char* id;
        int amount;
    } const cases[] = {
        {"12@25", true, "12", 25}, {"@7", true, "", 7},    {"3@-4", true, "3", -4}, {"12", false, "", 0},
        {"12@", false, "", 0},     {"12@x", false, "", 0}, {"1@2@3", false, "", 0}, {"", false, "", 0},
    };
    for (const Case& c : cases) {
        // A new object for each case, so nothing read from an earlier text can satisfy a later
        // check.
        ZTWireText::Damage d;
        EXPECT_EQ(ZTWireText::ParseDamageText(c.text, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d.attackerId, c.id);
            EXPECT_EQ(d.amount, c.amount);
        }
    }
}

}  // namespace

namespace {

// The count is the full number of pieces and can exceed the three that can be stored.
struct SplitCase {
    std::string_view text;
    std::size_t count;
    std::array<std::string_view, 3> stored;
};

// The result is one more than the number of separators, so even an empty text counts as one empty
// piece and "a__c" keeps its empty middle. A result larger than the array tells the caller that
// pieces were left out.
TEST(ZTWireText, SplitFieldsCountsEveryPieceButStoresOnlyWhatFits) {
    const SplitCase cases[] = {
        {"", 1, {"", "", ""}},  {"a_b_c", 3, {"a", "b", "c"}},     {"a__c", 3, {"a", "", "c"}},
        {"_", 2, {"", "", ""}}, {"a_b_c_d_e", 5, {"a", "b", "c"}},
    };
    for (const SplitCase& c : cases) {
        std::array<std::string_view, 3> pieces{};
        EXPECT_EQ(ZTWireText::SplitFields(c.text, '_', pieces), c.count) << c.text;
        // Limits the comparison to slots that exist: "a_b_c_d_e" counts 5, but min(5, 3) = 3
        // pieces are compared, and d and e are only counted.
        const std::size_t stored = std::min(c.count, pieces.size());
        for (std::size_t i = 0; i < stored; ++i)
            EXPECT_EQ(pieces[i], c.stored[i]) << c.text << " piece " << i;
    }
}

TEST(ZTWireText, VectorAndRotationTypesMatchTheComponentTexts) {
    std::string viaType;
    std::string viaFloats;
    ZTWireText::AppendVector(viaType, cb::Vector3{1.5f, 0.0f, -3.25f});
    ZTWireText::AppendVector(viaFloats, 1.5f, 0.0f, -3.25f);
    EXPECT_EQ(viaType, viaFloats);
    viaType.clear();
    viaFloats.clear();
    ZTWireText::AppendRotation(viaType, cb::Quaternion{0.0f, 0.70711f, -0.5f, 1.0f});
    ZTWireText::AppendRotation(viaFloats, 0.0f, 0.70711f, -0.5f, 1.0f);
    EXPECT_EQ(viaType, viaFloats);

    cb::Vector3 v{9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(ZTWireText::ParseVector("(1.50, 0.00, -3.25)", v));
    // Exact comparison works because 1.5 and -3.25 have exact binary forms.
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.z, -3.25f);
    // A refused text leaves the value as it was.
    EXPECT_FALSE(ZTWireText::ParseVector("(1.50, 0.00)", v));
    EXPECT_EQ(v.x, 1.5f);
    cb::Quaternion q{};
    ASSERT_TRUE(ZTWireText::ParseRotation("(0.00000, 0.70711, -0.50000, 1.00000)", q));
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_FALSE(ZTWireText::ParseRotation("(0.0, 0.0, 0.0)", q));
    EXPECT_EQ(q.w, 1.0f);
}

TEST(ZTWireText, EnumerationsTravelAsTheirNumber) {
    // B is 7 although it is the second enumerator, so the test tells the underlying value from the
    // position in the list.
    enum class Kind : int { A = 0, B = 7 };
    EXPECT_EQ(ZTWireText::RawEnum(Kind::B), 7);
    Kind k = Kind::A;
    ASSERT_TRUE(ZTWireText::ParseEnum("7", k));
    EXPECT_EQ(k, Kind::B);
    EXPECT_FALSE(ZTWireText::ParseEnum("7x", k));
    EXPECT_EQ(k, Kind::B);
}

}  // namespace

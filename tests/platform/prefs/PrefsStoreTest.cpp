// Behaviour of a settings store, the same on the memory and the SQLite backend (across a reopen).
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "PrefsTestDir.h"
#include "platform/prefs/Prefs.h"

namespace cb {
namespace {

// Runs one set of settings tests against both the memory and the SQLite store, so that the two
// cannot drift apart in behaviour. The test parameter picks the backend, and Open turns it into a
// store. Most tests write values, call SaveAndReload and read back: for SQLite that closes the
// store and reads the file again, while the memory store simply carries on. Checks made before a
// reload cover the state in memory, those after it cover what was saved.
enum class Backend { Memory, Sqlite };

// GoogleTest finds this through the namespace of Backend, so it has to stay beside the enum;
// failures then print a name instead of a number.
void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Memory ? "Memory" : "Sqlite");
}

class PrefsStoreTest : public testing::PrefsTestDir, public ::testing::WithParamInterface<Backend> {
  protected:
    void SetUp() override {
        // The base class has to make the empty directory before a store can be opened in it.
        PrefsTestDir::SetUp();
        mStore = Open();
    }
    void TearDown() override {
        // Closes the store while its directory still exists.
        mStore.reset();
        PrefsTestDir::TearDown();
    }

    // For memory this returns a new, empty store each time, which is why SaveAndReload must not
    // call it for that backend.
    std::unique_ptr<PrefsStore> Open() {
        return GetParam() == Backend::Memory ? PrefsStore::CreateMemory() : PrefsStore::OpenSqlite(Dir());
    }
    // Saves and, for the file store, starts over from the file as a restarted program would.
    void SaveAndReload() {
        ASSERT_TRUE(mStore->Save()) << mStore->LastError();
        EXPECT_EQ(mStore->DirtyCount(), 0u);
        if (GetParam() == Backend::Sqlite) {
            // Closes the old store first; a bare assignment would open the new one while the old
            // still held the file.
            mStore.reset();
            mStore = Open();
            // Created or Recovered would mean that the saved file was not the one read.
            ASSERT_EQ(mStore->OpenStatus(), PrefsOpenStatus::Opened) << mStore->LastError();
        }
    }

    std::unique_ptr<PrefsStore> mStore;
};

// Only the field that matches the type is used; the others are filler.
struct TypedCase {
    const char* key;
    PrefType type;  // None: the key is never written
    int intValue;
    float floatValue;
    const char* stringValue;
};

// Defaults passed on read; chosen so that none equals a stored value.
constexpr int kIntDefault = -7;
// Exactly representable, so it can be compared with ==, and positive, which the sign check below
// relies on.
constexpr float kFloatDefault = 9.25f;
constexpr const char* kStringDefault = "default";

// Holds the ends of each range and values easily taken for absent, such as 0 and the empty string,
// which must still count as stored keys.
const TypedCase kTypedCases[] = {
    {"absent", PrefType::None, 0, 0.f, ""},
    {"GameCoins", PrefType::Int, 0, 0.f, ""},
    {"IntMin", PrefType::Int, std::numeric_limits<int>::min(), 0.f, ""},
    {"IntMax", PrefType::Int, std::numeric_limits<int>::max(), 0.f, ""},
    {"Minus1", PrefType::Int, -1, 0.f, ""},
    {"Sensitivity", PrefType::Float, 0, 3.2f, ""},
    {"NegZero", PrefType::Float, 0, -0.f, ""},
    {"Denormal", PrefType::Float, 0, std::numeric_limits<float>::denorm_min(), ""},
    {"FloatMax", PrefType::Float, 0, std::numeric_limits<float>::max(), ""},
    {"Infinity", PrefType::Float, 0, -std::numeric_limits<float>::infinity(), ""},
    {"Empty", PrefType::String, 0, 0.f, ""},
    {"LocalMultiplayerNickName", PrefType::String, 0, 0.f, "New Player"},
    {"Digits", PrefType::String, 0, 0.f, "42"},
};

TEST_P(PrefsStoreTest, TypedValuesReadBackAndOtherTypesAnswerTheDefault) {
    for (const TypedCase& c : kTypedCases) {
        if (c.type == PrefType::Int) mStore->SetInt(c.key, c.intValue);
        if (c.type == PrefType::Float) mStore->SetFloat(c.key, c.floatValue);
        if (c.type == PrefType::String) mStore->SetString(c.key, c.stringValue);
    }
    // All keys are written before the one reload, so they also have to survive side by side.
    SaveAndReload();
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(mStore->HasKey(c.key), c.type != PrefType::None);
        EXPECT_EQ(mStore->TypeOf(c.key), c.type);
        // A read never converts: the string "42" under Digits must give -7 here, not 42.
        EXPECT_EQ(mStore->GetInt(c.key, kIntDefault), c.type == PrefType::Int ? c.intValue : kIntDefault);
        const float f = mStore->GetFloat(c.key, kFloatDefault);
        EXPECT_EQ(f, c.type == PrefType::Float ? c.floatValue : kFloatDefault);
        // -0 and 0 compare equal, so the line above cannot tell them apart; the sign bit can.
        EXPECT_EQ(std::signbit(f), c.type == PrefType::Float && std::signbit(c.floatValue));
        EXPECT_EQ(mStore->GetString(c.key, kStringDefault),
                  c.type == PrefType::String ? c.stringValue : kStringDefault);
    }
    EXPECT_EQ(mStore->GetInt("absent"), 0);
    EXPECT_EQ(mStore->GetFloat("absent"), 0.f);
    EXPECT_EQ(mStore->GetString("absent"), "");
}

TEST_P(PrefsStoreTest, NanSurvivesAsNan) {
    mStore->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    SaveAndReload();
    EXPECT_EQ(mStore->TypeOf("nan"), PrefType::Float);
    // NaN is unequal even to itself, so it needs isnan; the default of 1 would expose a lost
    // value.
    EXPECT_TRUE(std::isnan(mStore->GetFloat("nan", 1.f)));
}

TEST_P(PrefsStoreTest, WritingAnotherTypeReplacesTheValue) {
    mStore->SetInt("k", 5);
    // Saving between the writes makes each new type replace a row already in the file, not just a
    // pending value.
    SaveAndReload();
    mStore->SetString("k", "five");
    SaveAndReload();
    EXPECT_EQ(mStore->GetInt("k", kIntDefault), kIntDefault);
    EXPECT_EQ(mStore->GetString("k"), "five");
    mStore->SetFloat("k", 5.5f);
    SaveAndReload();
    EXPECT_EQ(mStore->GetString("k", kStringDefault), kStringDefault);
    EXPECT_EQ(mStore->GetFloat("k"), 5.5f);
}

TEST_P(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    mStore->SetInt("a", 1);
    mStore->SetString("b", "two");
    SaveAndReload();
    mStore->DeleteKey("a");
    // Deleting an unknown key must be harmless and must not disturb the count checked below.
    mStore->DeleteKey("never-written");
    // The key is gone at once, before any save.
    EXPECT_FALSE(mStore->HasKey("a"));
    SaveAndReload();
    EXPECT_FALSE(mStore->HasKey("a"));
    EXPECT_EQ(mStore->GetInt("a", kIntDefault), kIntDefault);
    EXPECT_EQ(mStore->GetString("b"), "two");
    EXPECT_EQ(mStore->KeyCount(), 1u);
}

TEST_P(PrefsStoreTest, DeleteThenRewriteInTheSameFrameKeepsTheNewValue) {
    mStore->SetInt("a", 1);
    SaveAndReload();
    mStore->DeleteKey("a");
    // The delete and the write are pending together, and the later one has to win in the file.
    mStore->SetInt("a", 2);
    SaveAndReload();
    EXPECT_EQ(mStore->GetInt("a"), 2);
}

TEST_P(PrefsStoreTest, DeleteAllClearsSavedKeysButKeepsLaterWrites) {
    mStore->SetInt("a", 1);
    mStore->SetInt("b", 2);
    SaveAndReload();
    mStore->SetInt("c", 3);
    // Has to drop c, which was never saved, as well as a and b, which are already in the file.
    mStore->DeleteAll();
    EXPECT_EQ(mStore->KeyCount(), 0u);
    mStore->SetInt("b", 20);
    mStore->SetInt("d", 4);
    SaveAndReload();
    EXPECT_FALSE(mStore->HasKey("a"));
    EXPECT_FALSE(mStore->HasKey("c"));
    EXPECT_EQ(mStore->GetInt("b"), 20);
    EXPECT_EQ(mStore->GetInt("d"), 4);
    // Only b and d, both written after the wipe, are left.
    EXPECT_EQ(mStore->KeyCount(), 2u);
}

TEST_P(PrefsStoreTest, UnusualKeysAndValuesRoundTrip) {
    // The explicit length keeps all three characters; without it the string would end at the NUL.
    const std::string nul("a\0b", 3);
    // 1 << 20 is 1,048,576 characters, used both as a value and as a key.
    const std::string longText(1 << 20, 'x');
    // Quotes, SQL text and parameter marks must be stored as plain data, and invalid UTF-8 must
    // come back byte for byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty key"},
        {"quote'\"`", "it's \"quoted\""},
        {"Robert'); DROP TABLE prefs;--", "'); DELETE FROM prefs; --"},
        {"?1 ?2 :name @x $y", "?"},
        {"Ünïcødé_日本語_🙂", "значение 🎮 \u00e9"},
        {nul, nul},
        {"trailing space ", " leading"},
        {"long", longText},
        {longText, "long key"},
        {"\xff\xfe invalid utf-8", "\xc3\x28"},
    };
    for (const auto& [key, value] : cases) mStore->SetString(key, value);
    SaveAndReload();
    for (const auto& [key, value] : cases) {
        // Cuts the trace to 40 characters, because one key is a million long.
        SCOPED_TRACE(key.substr(0, 40));
        EXPECT_EQ(mStore->GetString(key, kStringDefault), value);
    }
    // The keys all differ, so a smaller count would mean that two of them were merged.
    EXPECT_EQ(mStore->KeyCount(), std::size(cases));
    EXPECT_FALSE(mStore->HasKey("a"));  // the NUL key is not cut short at the NUL
}

TEST_P(PrefsStoreTest, RewritingTheSameValueLeavesNothingToSave) {
    mStore->SetInt("a", 1);
    mStore->SetFloat("z", 0.f);
    SaveAndReload();
    mStore->SetInt("a", 1);
    // Writing an equal value must not mark the key as changed.
    EXPECT_EQ(mStore->DirtyCount(), 0u);
    mStore->SetFloat("z", -0.f);  // another value bit for bit, so it must reach the file
    EXPECT_EQ(mStore->DirtyCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) {
                             // Becomes the end of the test name, after a slash that PrefsTestDir
                             // replaces when it names the directory.
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace cb

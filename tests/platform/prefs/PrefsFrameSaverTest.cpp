// The frame-end saver: what a frame changed is on disk when the frame ends, and at shutdown.
#include "PrefsTestDir.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFrameSaver.h"

namespace cb {
namespace {

class PrefsFrameSaverTest : public testing::PrefsTestDir {
  protected:
    void SetUp() override {
        PrefsTestDir::SetUp();
        ASSERT_EQ(Prefs::OpenSqlite(Dir()), PrefsOpenStatus::Created);
    }
    void TearDown() override {
        Prefs::Close();
        PrefsTestDir::TearDown();
    }
    // What a second program reading the file would see now.
    int OnDisk(const char* key) { return PrefsStore::OpenSqlite(Dir())->GetInt(key, -1); }

    PrefsFrameSaver mSaver;
};

TEST_F(PrefsFrameSaverTest, FrameEndWritesTheFramesChanges) {
    Prefs::SetInt("VictoryNumber", 1);
    EXPECT_EQ(OnDisk("VictoryNumber"), -1);
    mSaver.OnFrameEnd();
    EXPECT_EQ(OnDisk("VictoryNumber"), 1);
    EXPECT_EQ(Prefs::Store().DirtyCount(), 0u);
}

TEST_F(PrefsFrameSaverTest, ShutdownWritesPendingChanges) {
    Prefs::SetInt("IsShowApp_", 1);
    mSaver.OnShutdown();
    EXPECT_EQ(OnDisk("IsShowApp_"), 1);
}

}  // namespace
}  // namespace cb

// The frame-end saver: what a frame changed is on disk when the frame ends, and at shutdown.
#include <functional>

#include "PrefsTestDir.h"
#include "platform/engine/Engine.h"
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

// Runs a given action in Update or at the end of the frame.
class Writer : public Behaviour {
  public:
    std::function<void()> onUpdate;
    std::function<void()> onEndOfFrame;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnEndOfFrame() override {
        if (onEndOfFrame) onEndOfFrame();
    }
};

TEST_F(PrefsFrameSaverTest, EachStepOfTheWorldEndsWithASave) {
    World world;
    world.AddSystem<PrefsFrameSaver>();
    Writer* writer = GameObject::Create("writer")->AddComponent<Writer>();
    int wins = 0;
    writer->onUpdate = [&] { Prefs::SetInt("VictoryNumber", ++wins); };
    writer->onEndOfFrame = [&] {
        Prefs::SetInt("LastFrameSeen", Time::frameCount());
        // Not yet: the save comes after this hook (-1 is absent).
        EXPECT_EQ(OnDisk("VictoryNumber"), wins == 1 ? -1 : wins - 1);
    };
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step(0.02f);
        EXPECT_EQ(OnDisk("VictoryNumber"), frame);
        EXPECT_EQ(OnDisk("LastFrameSeen"), frame);
    }
}

TEST_F(PrefsFrameSaverTest, ClosingTheWorldSavesWhatTheLastFrameLeft) {
    {
        World world;
        world.AddSystem<PrefsFrameSaver>();
        world.Step(0.02f);
        Prefs::SetString("LocalMultiplayerNickName", "Robber");  // between frames
    }
    EXPECT_EQ(PrefsStore::OpenSqlite(Dir())->GetString("LocalMultiplayerNickName"), "Robber");
}

}  // namespace
}  // namespace cb

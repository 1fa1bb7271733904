// The team battle session over the real relay on loopback: records both ways, and the relay's own
// sender stamp deciding which hits and records are taken.
#include <chrono>
#include <functional>
#include <memory>

#include "TeamBattleFixture.h"
#include "platform/net/RelayClient.h"
#include "relay/EmbeddedRelay.h"
#include "session/RelayRoomLink.h"

namespace {

// Plays a session between two relay clients and an embedded relay in one process: the local client
// carries the manager through RelayRoomLink, while the other is driven by hand and its incoming
// calls are collected by a listener. SetUp connects both and puts them in one room, and Run pumps
// both clients until a condition holds. The test then sends records and hits that name either
// their real sender or someone else, and looks at which of them change the local state.
struct Listener : cb::RelayListener {
    std::vector<cb::RemoteCall> calls;
    void OnCall(const cb::RemoteCall& c) override { calls.push_back(c); }
};

class TeamRelayLoopbackTest : public TeamBattleFixture {
  protected:
    void SetUp() override {
        relay_ = std::make_shared<cb::relay::EmbeddedRelay>();
        settings_.roomListIntervalMs = 50;
        // The clients are built from these settings, so the embedded relay has to be entered into
        // them first.
        cb::relay::UseEmbeddedRelay(settings_, relay_);
        local_ = std::make_unique<cb::RelayClient>(settings_);
        other_ = std::make_unique<cb::RelayClient>(settings_);
        localLink_ = std::make_unique<RelayRoomLink>(*local_);
        other_->SetListener(&otherListener_);
        // Replaces the fixture's fake link. It has to happen before CreateManager, so that the
        // manager's first frame already uses the relay.
        RoomLink::SetCurrent(localLink_.get());
        ASSERT_TRUE(local_->Connect("tb1"));
        ASSERT_TRUE(other_->Connect("tb1"));
        ASSERT_TRUE(Run([&] { return local_->IsConnected() && other_->IsConnected(); }));
        ASSERT_TRUE(local_->CreateRoom("Battle", {}));
        // The other client can join only a room it has heard of, so its room list is awaited as
        // well as the local client's entry.
        ASSERT_TRUE(Run([&] { return local_->InRoom() && !other_->RoomList().empty(); }));
        ASSERT_TRUE(other_->JoinRoom("Battle"));
        ASSERT_TRUE(Run([&] { return other_->InRoom() && local_->RoomMemberCount() == 2; }));
    }
    void TearDown() override {
        // The scene goes first, while its link still exists. The link goes next because it was
        // built on the local client, and the relay stops last.
        world.Clear();
        RoomLink::SetCurrent(nullptr);
        localLink_.reset();
        relay_->Stop();
    }
    // Frames of the local device and polls of both clients until `done`, bounded by wall-clock time.
    bool Run(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            local_->Poll();
            // During SetUp there is no manager yet, so only the clients are pumped and no battle
            // time passes.
            if (manager) Step();
            local_->Flush();
            other_->Poll();
            other_->Flush();
            if (done()) return true;
        }
        return done();
    }
    void OtherSends(const std::string& method, std::vector<cb::CallArg> args) {
        // A failing ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(other_->Call(method, args, true));
    }
    std::string OtherId() const { return std::to_string(other_->LocalMemberNumber()); }

    std::shared_ptr<cb::relay::EmbeddedRelay> relay_;
    cb::RelayClientSettings settings_;
    std::unique_ptr<cb::RelayClient> local_;
    std::unique_ptr<cb::RelayClient> other_;
    std::unique_ptr<RelayRoomLink> localLink_;
    Listener otherListener_;
};

TEST_F(TeamRelayLoopbackTest, RecordsCrossTheRelayAndOnlyTheStampedSenderMayNameItself) {
    CreateManager();
    const std::string me = std::to_string(local_->LocalMemberNumber());
    ASSERT_TRUE(Run([&] { return !otherListener_.calls.empty(); }));
    const cb::RemoteCall& first = otherListener_.calls.front();
    EXPECT_EQ(first.method, "OtherPlayersInfoToLocationOnline");
    EXPECT_EQ(std::to_string(first.sender), me);
    const std::optional<PlayerInfo> heard =
        PlayerInfo::StringToPlayerInfo(std::get<std::string>(first.args.at(0)));
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->mId, me);

    // The other device is on the opposite team, so its hits count.
    manager->myPlayerInfo.mTeam = TeamType::Cop;
    const std::string line = PlayerInfo::PlayerInfoToString(Other(OtherId(), TeamType::Robber));
    // The record goes twice because the first claims a slot and the second fills it, and the
    // nickname awaited below comes with the filling.
    OtherSends("OtherPlayersInfoToLocationOnline", {line});
    OtherSends("OtherPlayersInfoToLocationOnline", {line});
    OtherSends("OtherPlayersInfoToLocationOnline",
               {PlayerInfo::PlayerInfoToString(Other("77", TeamType::Robber))});
    ASSERT_TRUE(Run([&] { return Slot(OtherId()) && Slot(OtherId())->mNickName == "Nick" + OtherId(); }));

    const std::vector<std::string> toMe{me};
    // The forged hit is sent before the honest one, so waiting for the first change in blood would
    // also catch it. Only 30 may be taken: had the forged 50 counted too, the end would be 20 and
    // not 70.
    OtherSends("TransMessageToObject", {toMe, std::string("ExampleCharacter"),
                                        std::string("PlayerDamageStrOnline"), std::string("77@50"), false});
    OtherSends("TransMessageToObject", {toMe, std::string("ExampleCharacter"),
                                        std::string("PlayerDamageStrOnline"), OtherId() + "@30", false});
    ASSERT_TRUE(Run([&] { return soldier->blood != 100; }));
    Run([] { return false; }, 200);  // let anything still in flight arrive
    EXPECT_EQ(soldier->blood, 70) << "only the hit naming its real sender counts";
    EXPECT_EQ(Slot("77"), nullptr) << "a record for someone else is refused";
}

}  // namespace

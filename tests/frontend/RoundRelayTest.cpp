// The prison round's chat, own actions and skin between two members of a room on the real relay
// (loopback): this device plays the shipped scene with real taps; the other member is a second relay
// client that hears what this device sends and sends lines and records of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../round/GeneratedSceneTest.h"
#include "controls/playerActionState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/net/RelayClient.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "progress/WordFilter.h"
#include "relay/EmbeddedRelay.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTPlayerRecord.h"
#include "round/ZTRoundSession.h"
#include "session/RelayRoomLink.h"
#include "session/RoomLink.h"

namespace {

struct Listener : cb::RelayListener {
    std::vector<cb::RemoteCall> calls;
    void OnCall(const cb::RemoteCall& c) override { calls.push_back(c); }
};

class RoundRelayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        cb::Input::Reset();
        cb::Screen::SetSize(1280, 720);
        RegisterSceneComponentsForTests();
        relay_ = std::make_shared<cb::relay::EmbeddedRelay>();
        settings_.roomListIntervalMs = 50;
        cb::relay::UseEmbeddedRelay(settings_, relay_);
        local_ = std::make_unique<cb::RelayClient>(settings_);
        other_ = std::make_unique<cb::RelayClient>(settings_);
        link_ = std::make_unique<RelayRoomLink>(*local_);
        other_->SetListener(&heard_);
        RoomLink::SetCurrent(link_.get());
        ASSERT_TRUE(local_->Connect("zt1"));
        ASSERT_TRUE(other_->Connect("zt1"));
        ASSERT_TRUE(Run([&] { return local_->IsConnected() && other_->IsConnected(); }));
        ASSERT_TRUE(local_->CreateRoom("Prison", {}));
        ASSERT_TRUE(Run([&] { return local_->InRoom() && !other_->RoomList().empty(); }));
        ASSERT_TRUE(other_->JoinRoom("Prison"));
        ASSERT_TRUE(Run([&] { return other_->InRoom() && local_->RoomMemberCount() == 2; }));
    }
    void TearDown() override {
        world.Clear();
        RoomLink::SetCurrent(nullptr);
        link_.reset();
        relay_->Stop();
        cb::Prefs::Close();
        cb::Input::Reset();
    }
    void Load(const char* scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
        loaded_ = true;
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    void Tap(float x, float y) {
        cb::Input::BeginTouch(0, {640.0f + x, 360.0f + y});
        Step();
        cb::Input::EndTouch(0);
        Step();
    }
    // Frames of this device and polls of both clients until `done`, bounded by wall-clock time.
    bool Run(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            local_->Poll();
            if (loaded_) Step();
            local_->Flush();
            other_->Poll();
            other_->Flush();
            if (done()) return true;
        }
        return done();
    }
    // The newest call of `method` the other member heard, or null.
    const cb::RemoteCall* Heard(const std::string& method) const {
        for (auto it = heard_.calls.rbegin(); it != heard_.calls.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }
    // The newest record of this device the other member heard.
    std::optional<ZTPlayerRecord> HeardRecord() const {
        const cb::RemoteCall* call = Heard("OtherPlayersInfoToLocation");
        if (!call) return std::nullopt;
        ZTPlayerRecord r;
        if (!r.ParseStringToPlayerInfo(std::get<std::string>(call->args.at(0)))) return std::nullopt;
        return r;
    }
    // Start in the lobby: this player joins the round, and only then are the others' avatars made.
    void JoinRound() {
        Tap(285, -125);
        ASSERT_TRUE(Run([] {
            ZTRoundSession* s = ZTRoundSession::mInstance;
            return s && s->myPlayerInfo && s->myPlayerInfo->mConnnectStatus == ZTConnectStatus::InGame;
        }));
    }
    std::string OtherId() const { return std::to_string(other_->LocalMemberNumber()); }
    // The other member's avatar on this device, once the session made it.
    cb::GameObject* AvatarOf(const std::string& id) const {
        for (ZTPlayerInfo* info : world.FindObjectsOfType<ZTPlayerInfo>())
            if (info->mId == id && info->gameObject->name != "ExampleCharacter") return info->gameObject;
        return nullptr;
    }

    cb::World world;
    std::shared_ptr<cb::relay::EmbeddedRelay> relay_;
    cb::RelayClientSettings settings_;
    std::unique_ptr<cb::RelayClient> local_, other_;
    std::unique_ptr<RelayRoomLink> link_;
    Listener heard_;
    bool loaded_ = false;
};

TEST_F(RoundRelayTest, ALineTypedInTheChatArrivesFilteredAtTheOtherMemberAndItsLinesReachTheFeed) {
    Load("ZTScene1_1");
    cb::GameObject::Create("WordFilter")->AddComponent<WordFilter>()->WF_DirtyWordStr =
        "\xd0\xbf\xd0\xbb\xd0\xbe\xd1\x85\xd0\xbe@bad";  // "плохо"
    Step();
    JoinRound();     // the lobby panel takes the touches behind it
    Tap(570, 250);   // the chat button
    Tap(-150, 110);  // the text line
    cb::UICamera::InjectText("\xd0\x9f\xd0\x9b\xd0\x9e\xd0\xa5\xd0\x9e a|b");  // "ПЛОХО a|b"
    Step();
    cb::Input::PressKey(cb::KeyCode::Return);
    ASSERT_TRUE(Run([&] { return Heard("AddMessageOnline") != nullptr; }));
    EXPECT_EQ(std::get<std::string>(Heard("AddMessageOnline")->args.at(0)), "New Player : *** ab");

    Tap(-390, 40);  // the first phrase
    ASSERT_TRUE(Run([&] {
        const cb::RemoteCall* c = Heard("AddMessageOnline");
        return c && std::get<std::string>(c->args.at(0)) == "New Player : Let's cooperate!";
    }));

    ASSERT_TRUE(other_->Call("AddMessageOnline", {std::string("Robber : BAD luck")}, true));
    cb::GameObject* feed = cb::GameObject::Find("UI Root/Panel(RoundHud)/MessageFeed/Text");
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(Run([&] {
        return feed->GetComponent<cb::UILabel>()->text().find("Robber : BAD luck") != std::string::npos;
    }));
}

TEST_F(RoundRelayTest, AnOwnActionShowsInTheRecordTheOtherHearsAndTheirActionMovesTheirAvatarHere) {
    Load("ZTScene1_1");
    JoinRound();
    Tap(570, 250);  // the chat button
    Tap(290, 40);   // "Actions": the command bar slides in
    Step(15);
    Tap(495, 130);  // the own "Dance"
    ASSERT_TRUE(Run([&] {
        auto r = HeardRecord();
        return r && r->mActionStatus == ZTActionStatus::Dance;
    }));

    ZTPlayerRecord them(OtherId(), "Them");
    them.mTeam = ZTTeamType::Robber;
    them.mConnnectStatus = ZTConnectStatus::InGame;
    them.mHp = 100;
    them.mActionStatus = ZTActionStatus::Dance;
    cb::GameObject* avatar = nullptr;
    ASSERT_TRUE(Run([&] {
        other_->Call("OtherPlayersInfoToLocation", {them.ParsePlayerInfoToString()}, false);
        avatar = AvatarOf(OtherId());
        auto* anim = avatar ? avatar->GetComponentInChildren<ZTMillorPlayerAnimationControl>(true) : nullptr;
        return anim && anim->actionState == playerActionState::dance;
    }));
}

TEST_F(RoundRelayTest, TheSkinSetInTheStoreIsTheSkinTheOtherMembersAvatarOfThisPlayerWears) {
    Load("StoreScene");
    for (int i = 0; i < 6; ++i) Tap(-120, -20);
    Tap(300, -90);  // Set: "Skin_7"
    Load("ZTScene1_1");
    JoinRound();
    ASSERT_TRUE(Run([&] { return HeardRecord().has_value(); }));
    ZTPlayerRecord mine = *HeardRecord();
    EXPECT_EQ(mine.mSkinName, "Skin_7");

    // The other member's device builds its avatar of this player from that record; here the same
    // line, under the other member's number, builds one on this device.
    mine.mId = OtherId();
    mine.mTeam = ZTTeamType::Robber;
    mine.mConnnectStatus = ZTConnectStatus::InGame;
    cb::GameObject* avatar = nullptr;
    ASSERT_TRUE(Run([&] {
        other_->Call("OtherPlayersInfoToLocation", {mine.ParsePlayerInfoToString()}, false);
        return (avatar = AvatarOf(OtherId())) != nullptr;
    }));
    // The avatar's own record is what its skin display dresses it by when it starts.
    EXPECT_EQ(avatar->GetComponent<ZTPlayerInfo>()->mSkinName, "Skin_7");
}

}  // namespace

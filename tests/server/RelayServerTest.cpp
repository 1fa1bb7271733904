// Rooms, lobbies, member numbers, calls and refusals of the relay, with real clients on loopback.
#include <algorithm>
#include <optional>

#include "RawPeer.h"
#include "RelayTestKit.h"

namespace cb::relay::testkit {
namespace {

RoomOptions GameRoom(int maxMembers = 16) {
    RoomOptions o;
    o.maxMembers = maxMembers;
    o.properties = {{"map", "ZTScene1_1"}, {"version", "v1.2.9"}, {"roundtime", "15"}};
    o.lobbyKeys = {"map", "version"};
    return o;
}

using RoomsTest = RelayFixture;

TEST_F(RoomsTest, CreatedRoomIsListedWithLobbyKeysOnlyAndJoinable) {
    RecordingClient& a = Creator("Ann", "Prison 7", GameRoom());
    EXPECT_EQ(a.client.LocalMemberNumber(), 1);
    EXPECT_EQ(a.client.RoomName(), "Prison 7");
    EXPECT_EQ(a.client.RoomMaxMembers(), 16);
    EXPECT_EQ(a.client.RoomProps().at("roundtime"), "15");

    RecordingClient& b = InLobby("Bob");
    ASSERT_TRUE(PumpUntil([&] { return b.Listed("Prison 7") != nullptr; }));
    const RoomListing& listed = *b.Listed("Prison 7");
    EXPECT_EQ(listed.memberCount, 1);
    EXPECT_EQ(listed.maxMembers, 16);
    EXPECT_TRUE(listed.open);
    EXPECT_EQ(listed.properties, (RoomProperties{{"map", "ZTScene1_1"}, {"version", "v1.2.9"}}));

    ASSERT_TRUE(b.client.JoinRoom("Prison 7"));
    EXPECT_EQ(b.client.State(), RelayState::Joining);
    ASSERT_TRUE(PumpUntil([&] { return b.client.InRoom() && a.joined.size() == 1; }));
    EXPECT_EQ(b.client.LocalMemberNumber(), 2);
    EXPECT_EQ(b.client.RoomProps().at("roundtime"), "15");  // members see every property
    EXPECT_EQ(b.client.RoomMemberCount(), 2);
    EXPECT_EQ(a.client.RoomMemberCount(), 2);
    EXPECT_EQ(a.joined[0].number, 2);
    EXPECT_EQ(a.joined[0].name, "Bob");

    RecordingClient& c = InLobby("Cid");
    EXPECT_TRUE(PumpUntil([&] { return c.Listed("Prison 7") && c.Listed("Prison 7")->memberCount == 2; }));
    EXPECT_TRUE(Logged("create \"Prison 7\""));
    EXPECT_TRUE(Logged("join \"Prison 7\" member 2 \"Bob\""));
}

TEST_F(RoomsTest, OtherVersionsAndRegionsNeverMeet) {
    Creator("Ann", "Prison 7", GameRoom(), "v1");
    RecordingClient& otherVersion = InLobby("Old", "v0");
    RecordingClient& otherRegion = InLobby("Eve", "v1", RelayRegion::EU);
    RecordingClient& sameLobby = InLobby("Bob", "v1", RelayRegion::Default);  // Default is US
    ASSERT_TRUE(PumpUntil([&] { return sameLobby.Listed("Prison 7") != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return otherVersion.lists > 1 && otherRegion.lists > 1; }));
    EXPECT_EQ(otherVersion.Listed("Prison 7"), nullptr);
    EXPECT_EQ(otherRegion.Listed("Prison 7"), nullptr);

    otherVersion.client.JoinRoom("Prison 7");
    ASSERT_TRUE(PumpUntil([&] { return !otherVersion.joinFailures.empty(); }));
    EXPECT_EQ(otherVersion.joinFailures[0], RoomFailure::Missing);
    // The same name is free in another lobby.
    otherRegion.client.CreateRoom("Prison 7", GameRoom());
    EXPECT_TRUE(PumpUntil([&] { return otherRegion.client.InRoom(); }));
}

TEST_F(RoomsTest, HiddenRoomIsNotListedButJoinableByName) {
    RoomOptions hidden = GameRoom();
    hidden.visible = false;
    Creator("Ann", "Secret", hidden);
    RecordingClient& b = InLobby("Bob");
    ASSERT_TRUE(PumpUntil([&] { return b.lists > 1; }));
    EXPECT_EQ(b.Listed("Secret"), nullptr);
    b.client.JoinRoom("Secret");
    EXPECT_TRUE(PumpUntil([&] { return b.client.InRoom(); }));
}

TEST_F(RoomsTest, RefusalsSayWhy) {
    Creator("Ann", "Two", GameRoom(2));
    Joiner("Bob", "Two");

    struct Case {
        const char* what;
        bool create;
        const char* room;
        RoomFailure expected;
    };
    const Case cases[] = {
        {"name taken", true, "Two", RoomFailure::NameTaken},
        {"full", false, "Two", RoomFailure::Full},
        {"missing", false, "Nowhere", RoomFailure::Missing},
        {"empty name", true, "", RoomFailure::Invalid},
        {"name with a line break", true, "Bad\nName", RoomFailure::Invalid},
        {"name too long", true, "0123456789012345678901234567890123456789012345678901234567890123456789",
         RoomFailure::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingClient& x = InLobby(std::string("X ") + c.what);
        if (c.create)
            x.client.CreateRoom(c.room, GameRoom());
        else
            x.client.JoinRoom(c.room);
        ASSERT_TRUE(PumpUntil([&] { return !x.createFailures.empty() || !x.joinFailures.empty(); }));
        const auto& failures = c.create ? x.createFailures : x.joinFailures;
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], c.expected);
        EXPECT_FALSE(x.reasons[0].empty());
        EXPECT_EQ(x.client.State(), RelayState::ConnectedToLobby);  // a refusal keeps the lobby
    }
    EXPECT_TRUE(Logged("refuse "));
}

TEST_F(RoomsTest, ClosedRoomRefusesNewMembersUntilReopened) {
    RecordingClient& a = Creator("Ann", "Shut", GameRoom());
    RecordingClient& b = Joiner("Bob", "Shut");
    ASSERT_TRUE(a.client.SetRoomOpen(false));
    ASSERT_TRUE(PumpUntil([&] { return !b.openChanges.empty() && !a.openChanges.empty(); }));
    EXPECT_FALSE(b.client.RoomIsOpen());

    RecordingClient& c = InLobby("Cid");
    ASSERT_TRUE(PumpUntil([&] { return c.Listed("Shut") && !c.Listed("Shut")->open; }));
    c.client.JoinRoom("Shut");
    ASSERT_TRUE(PumpUntil([&] { return !c.joinFailures.empty(); }));
    EXPECT_EQ(c.joinFailures[0], RoomFailure::Closed);

    a.client.SetRoomOpen(true);
    ASSERT_TRUE(PumpUntil([&] { return a.client.RoomIsOpen(); }));
    c.client.JoinRoom("Shut");
    EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); }));
}

TEST_F(RoomsTest, MaximumIsCappedByTheServer) {
    config.hardMaxMembers = 3;
    RecordingClient& a = Creator("Ann", "Big", GameRoom(200));
    EXPECT_EQ(a.client.RoomMaxMembers(), 3);
    RecordingClient& b = Creator("Bob", "Any", GameRoom(0));
    EXPECT_EQ(b.client.RoomMaxMembers(), 3);
}

TEST_F(RoomsTest, MemberNumbersIncreaseAndAreNeverReused) {
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    RecordingClient& c = Joiner("Cid", "R");
    EXPECT_EQ(b.client.LocalMemberNumber(), 2);
    EXPECT_EQ(c.client.LocalMemberNumber(), 3);
    b.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil([&] { return b.leftRooms == 1 && a.left.size() == 1; }));
    RecordingClient& d = Joiner("Dan", "R");
    EXPECT_EQ(d.client.LocalMemberNumber(), 4);
    b.client.JoinRoom("R");
    ASSERT_TRUE(PumpUntil([&] { return b.client.InRoom(); }));
    EXPECT_EQ(b.client.LocalMemberNumber(), 5);
    std::vector<int> numbers;
    for (const RoomMember& m : a.client.RoomMembers()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5}));
}

using LeavingTest = RelayFixture;

TEST_F(LeavingTest, OthersHearOfLeavingAndTimingOutAndEmptyRoomsGo) {
    config.peerTimeoutMinMs = 200;
    config.peerTimeoutMaxMs = 400;
    config.rejoinMs = 300;  // the place of a member who timed out is held that long
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    RecordingClient& c = Joiner("Cid", "R");

    b.client.Disconnect();
    EXPECT_EQ(b.client.State(), RelayState::Disconnecting);
    ASSERT_TRUE(
        PumpUntil([&] { return a.left.size() == 1 && b.client.State() == RelayState::Disconnected; }));
    EXPECT_EQ(a.left[0], std::make_pair(2, LeaveCause::Left));
    EXPECT_EQ(b.disconnects.size(), 1u);

    c.polling = false;  // the device goes silent
    ASSERT_TRUE(PumpUntil([&] { return a.left.size() == 2; }, 8000));
    EXPECT_EQ(a.left[1], std::make_pair(3, LeaveCause::TimedOut));
    EXPECT_EQ(a.client.RoomMemberCount(), 1);
    EXPECT_TRUE(Logged("leave \"R\" member 3"));

    a.client.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return Server().Stats().rooms == 0; }));
    EXPECT_TRUE(Logged("remove \"R\""));
    Creator("Dan", "R", GameRoom());  // the name is free again
}

// A member whose link times out may take its place back, with its own number, even in a room
// closed to newcomers; the others see it leave and come back. Past the window the place is gone.
TEST_F(LeavingTest, AMemberWhoseLinkWasLostRejoinsWithItsNumberWithinTheWindow) {
    config.peerTimeoutMinMs = 200;
    config.peerTimeoutMaxMs = 400;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    RecordingClient& c = Joiner("Cid", "R");
    ASSERT_TRUE(a.client.SetRoomOpen(false));
    ASSERT_TRUE(PumpUntil([&] { return c.openChanges.size() == 1; }));

    c.polling = false;
    ASSERT_TRUE(PumpUntil([&] { return a.left.size() == 1; }, 8000));
    EXPECT_EQ(a.left[0], std::make_pair(3, LeaveCause::TimedOut));
    c.polling = true;
    ASSERT_TRUE(PumpUntil([&] { return c.rejoins == 1; }, 8000))
        << (c.disconnects.empty() ? "" : c.disconnects[0]);
    EXPECT_EQ(c.losses.size(), 1u);
    EXPECT_TRUE(c.disconnects.empty());
    EXPECT_EQ(c.client.LocalMemberNumber(), 3);
    ASSERT_TRUE(PumpUntil([&] { return !a.joined.empty() && !b.joined.empty(); }));
    EXPECT_EQ(a.joined.back().number, 3);
    EXPECT_TRUE(Logged("rejoin \"R\" member 3"));
    ASSERT_TRUE(c.client.Call("Back", {}, true));
    ASSERT_TRUE(PumpUntil([&] { return a.calls.size() == 1; }));
    EXPECT_EQ(a.calls[0].sender, 3);
}

TEST_F(LeavingTest, APlaceNotClaimedInTimeIsGoneAndTheClientSaysSo) {
    config.peerTimeoutMinMs = 200;
    config.peerTimeoutMaxMs = 400;
    config.rejoinMs = 100;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& c = Joiner("Cid", "R");
    ASSERT_TRUE(PumpUntil([&] { return a.joined.size() == 1; }));
    c.polling = false;
    ASSERT_TRUE(PumpUntil([&] { return a.left.size() == 1; }, 8000));
    PumpFor(300);  // the held place expires meanwhile
    c.polling = true;
    ASSERT_TRUE(PumpUntil([&] { return !c.disconnects.empty(); }, 8000));
    EXPECT_EQ(c.rejoins, 0);
    EXPECT_NE(c.disconnects[0].find("could not rejoin"), std::string::npos) << c.disconnects[0];
    EXPECT_EQ(a.joined.size(), 1u) << "nobody came back";
}

// A killed client sends nothing, not even ENet's pings: its room hears of it after the room
// silence, long before ENet's own time-out. A quiet but live member is kept by its pings.
TEST_F(LeavingTest, ASilentMemberLeavesItsRoomAfterTheRoomSilenceAndAQuietOneStays) {
    config.peerTimeoutMinMs = 20000;
    config.peerTimeoutMaxMs = 30000;
    config.roomSilenceMs = 300;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    RecordingClient& c = Joiner("Cid", "R");
    ASSERT_FALSE(PumpUntil([&] { return !a.left.empty(); }, 900)) << "members that only poll stay";

    c.polling = false;
    ASSERT_TRUE(PumpUntil([&] { return a.left.size() == 1; }, 5000));
    EXPECT_EQ(a.left[0], std::make_pair(3, LeaveCause::TimedOut));
    EXPECT_TRUE(Logged("silent"));
    EXPECT_TRUE(b.client.InRoom());
}

using CallsTest = RelayFixture;

TEST_F(CallsTest, CallsReachEveryOtherMemberWithTypedArgsAndTheStampedSender) {
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    RecordingClient& c = Joiner("Cid", "R");
    RecordingClient& outsider = Creator("Out", "Elsewhere", GameRoom());

    const std::vector<CallArg> args = {std::string("1_2_(0.00, 1.00, 2.00)"),
                                       std::vector<std::string>{"3", "1"}, true, std::int32_t{-42}, 1.5f};
    ASSERT_TRUE(b.client.Call("TransOnlineMessageToObject", args, true));
    ASSERT_TRUE(c.client.Call("OtherPlayersInfoToLocation", {std::string("rec")}, false));
    ASSERT_TRUE(PumpUntil([&] { return a.calls.size() == 2 && b.calls.size() == 1 && c.calls.size() == 1; }));
    PumpFor(100);

    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(b.calls.size(), 1u);  // never to the sender
    EXPECT_EQ(c.calls.size(), 1u);
    EXPECT_TRUE(outsider.calls.empty());
    const RemoteCall& fromB = c.calls[0];
    EXPECT_EQ(fromB.sender, 2);
    EXPECT_EQ(fromB.method, "TransOnlineMessageToObject");
    EXPECT_EQ(fromB.args, args);
    EXPECT_TRUE(fromB.reliable);
    const RemoteCall& fromC = b.calls[0];
    EXPECT_EQ(fromC.sender, 3);
    EXPECT_FALSE(fromC.reliable);
}

TEST_F(CallsTest, ReliableCallsArriveInOrder) {
    config.callsPerSecond = 10000;
    config.callBurst = 10000;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    constexpr int kCalls = 500;
    for (int i = 0; i < kCalls; ++i) {
        ASSERT_TRUE(a.client.Call("Seq", {std::int32_t{i}, std::string(i % 7 == 0 ? 3000 : 10, 'x')}, true));
        if (i % 50 == 0) PumpOnce();
    }
    ASSERT_TRUE(PumpUntil([&] { return b.calls.size() == kCalls; }));
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(std::get<std::int32_t>(b.calls[i].args[0]), i);
}

TEST_F(CallsTest, ACallTooLargeForTheRelayIsRefusedAtTheClient) {
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    EXPECT_FALSE(a.client.Call("Big", {std::string(wire::kDefaultMaxMessageBytes, 'x')}, true));
    EXPECT_TRUE(a.client.Call("Fits", {std::string(4096, 'x')}, true));
    RecordingClient lobbyOnly(RelayClientSettings{});
    EXPECT_FALSE(lobbyOnly.client.Call("Nowhere", {}, true));
}

using SeatTest = RelayFixture;

// Joins a raw connection to the lobby `version` and claims `seat`; answers what came back last.
std::optional<wire::ServerMessage> Claim(RawPeer& raw, const std::string& version, const std::string& seat,
                                         const std::function<void()>& pump) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto until = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pump();
            raw.Poll();
        }
        return done();
    };
    if (!until([&] { return raw.connected(); })) return std::nullopt;
    raw.Send(wire::Encode(wire::Hello{wire::kProtocolVersion, version, 1, "raw"}));
    raw.Send(wire::Encode(wire::ClaimSeat{seat}));
    if (!until([&] { return raw.received().size() >= 2; })) return std::nullopt;
    return wire::DecodeServer(raw.received()[1]);
}

TEST_F(SeatTest, AHeldSeatCountsAsAMemberAndOnlyItsHolderInItsLobbyClaimsIt) {
    RecordingClient& a = Creator("Ann", "R", GameRoom(2));
    const SeatAnswer held = Server().ReserveSeat({{1, "v1"}, "R", false, {}}, "seat-1");
    ASSERT_TRUE(held.ok) << held.reason;
    EXPECT_EQ(held.port, Server().Port());
    EXPECT_FALSE(Server().ReserveSeat({{1, "v1"}, "R", false, {}}, "seat-2").ok) << "full with the held seat";
    EXPECT_EQ(Server().ReserveSeat({{1, "v1"}, "Nowhere", false, {}}, "seat-3").failure,
              RoomFailure::Missing);
    EXPECT_EQ(Server().ReserveSeat({{1, "v1"}, "R", true, {}}, "seat-4").failure, RoomFailure::NameTaken);

    RecordingClient& b = InLobby("Bob");
    b.client.JoinRoom("R");
    ASSERT_TRUE(PumpUntil([&] { return !b.joinFailures.empty(); }));
    EXPECT_EQ(b.joinFailures[0], RoomFailure::Full);

    auto pump = [&] { PumpOnce(); };
    RawPeer stranger(Server().Port());
    const auto wrongLobby = Claim(stranger, "v2", "seat-1", pump);
    ASSERT_TRUE(wrongLobby);
    EXPECT_TRUE(std::holds_alternative<wire::JoinFailed>(*wrongLobby));
    RawPeer guessing(Server().Port());
    const auto guessed = Claim(guessing, "v1", "seat-9", pump);
    ASSERT_TRUE(guessed);
    EXPECT_TRUE(std::holds_alternative<wire::JoinFailed>(*guessed));

    RawPeer holder(Server().Port());
    const auto joined = Claim(holder, "v1", "seat-1", pump);
    ASSERT_TRUE(joined);
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(*joined));
    EXPECT_EQ(std::get<wire::Joined>(*joined).localNumber, 2u);
    ASSERT_TRUE(PumpUntil([&] { return a.joined.size() == 1; }));
}

TEST_F(SeatTest, AnUnclaimedSeatIsFreedAndARoomMadeForItGoes) {
    config.seatTimeoutMs = 100;
    std::vector<RoomState> changes;
    config.roomChanged = [&](const RoomState& s) { changes.push_back(s); };
    Creator("Ann", "Kept", GameRoom(2));
    ASSERT_TRUE(Server().ReserveSeat({{1, "v1"}, "Kept", false, {}}, "s1").ok);
    ASSERT_TRUE(Server().ReserveSeat({{1, "v1"}, "Made", true, GameRoom(4)}, "s2").ok);
    EXPECT_EQ(Server().Stats().rooms, 2u);
    ASSERT_TRUE(PumpUntil([&] { return Server().Stats().rooms == 1; }));
    // The kept room has its seat back: a join fits again.
    Joiner("Bob", "Kept");
    ASSERT_FALSE(changes.empty());
    const auto made = std::find_if(changes.begin(), changes.end(),
                                   [](const RoomState& s) { return s.name == "Made" && s.removed; });
    EXPECT_NE(made, changes.end());
    EXPECT_TRUE(Logged("remove \"Made\" (seat not claimed)")) << LogText();
}

class BadClientTest : public RelayFixture {
  protected:
    // Pumps, polling the raw connection as well, until `done` holds for it or the deadline passes.
    bool PumpRawUntil(RawPeer& raw, const std::function<bool(const RawPeer&)>& done) {
        return PumpUntil([&] {
            raw.Poll();
            return done(raw);
        });
    }
};

// The bytes of a Hello, so that a raw peer gets into the lobby before misbehaving.
std::vector<std::uint8_t> HelloBytes() {
    return wire::Encode(wire::Hello{wire::kProtocolVersion, "v1", 1, "raw"});
}

struct BadPacket {
    const char* what;
    std::vector<std::uint8_t> bytes;
    wire::CloseReason expected;
};

TEST_F(BadClientTest, BadPacketsDisconnectTheSenderOnlyAndForgeNothing) {
    const std::vector<BadPacket> cases = {
        // A client posing as the relay, claiming to be member 1.
        {"forged delivery",
         wire::Encode(wire::CallDelivery{1, "DamageToPlayerStrOnline", {std::string("1@100")}}),
         wire::CloseReason::Malformed},
        {"unknown type", {0xEE, 1, 2, 3}, wire::CloseReason::Malformed},
        {"truncated call", {7, 10, 0, 'a'}, wire::CloseReason::Malformed},
        {"trailing bytes",
         [] {
             auto b = wire::Encode(wire::SendCall{"M", {}});
             b.push_back(0);
             return b;
         }(),
         wire::CloseReason::Malformed},
        {"bad argument tag", {7, 1, 0, 'M', 1, 0, 9}, wire::CloseReason::Malformed},
        {"oversized", std::vector<std::uint8_t>(wire::kDefaultMaxMessageBytes + 100, 7),
         wire::CloseReason::Oversized},
    };
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& b = Joiner("Bob", "R");
    for (const BadPacket& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer raw(Server().Port());
        ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.connected(); }));
        raw.Send(HelloBytes());
        raw.Send(wire::Encode(wire::JoinRoom{"R"}));
        // Welcome, then joined.
        ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.received().size() >= 2; }));
        raw.Send(c.bytes);
        ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.closed(); }));
        EXPECT_EQ(raw.closeReason(), c.expected);
    }
    // The room lives on: its members are connected and still talk.
    ASSERT_TRUE(b.client.Call("Still", {}, true));
    ASSERT_TRUE(PumpUntil([&] { return !a.calls.empty(); }));
    for (const RemoteCall& call : a.calls) EXPECT_EQ(call.sender, 2);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_TRUE(a.client.InRoom());
    EXPECT_TRUE(b.client.InRoom());
    EXPECT_EQ(Server().Stats().kicks, cases.size());
    EXPECT_TRUE(Logged("refuse 127.0.0.1:")) << LogText();
}

TEST_F(BadClientTest, APacketOverENetsOwnCapIsClosedAsOversizedAtOnce) {
    // 40,000 bytes is above the host's packet cap (twice the message limit): ENet itself would drop
    // the fragments and leave the sender resending until its time-out, still a member of the room.
    // The time-out is set far beyond the pump's deadline, so only the oversize check can close it.
    config.peerTimeoutMinMs = 30000;
    config.peerTimeoutMaxMs = 60000;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RawPeer raw(Server().Port());
    ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.connected(); }));
    raw.Send(HelloBytes());
    raw.Send(wire::Encode(wire::JoinRoom{"R"}));
    ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.received().size() >= 2; }));
    ASSERT_TRUE(PumpUntil([&] { return a.joined.size() == 1; }));
    raw.Send(wire::Encode(wire::SendCall{"Big", {std::string(40000, 'x')}}));
    ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.closed(); }));
    EXPECT_EQ(raw.closeReason(), wire::CloseReason::Oversized);
    ASSERT_TRUE(PumpUntil([&] { return a.left.size() == 1; }));
    EXPECT_EQ(a.left[0].second, LeaveCause::Left);
    EXPECT_TRUE(a.calls.empty());
    EXPECT_TRUE(Logged("refuse 127.0.0.1:")) << LogText();
    EXPECT_NE(LogText().find("oversized packet (40011 bytes), disconnected"), std::string::npos) << LogText();
}

TEST_F(BadClientTest, AFloodingMemberIsDisconnectedAndTheOthersStay) {
    config.callsPerSecond = 20;
    config.callBurst = 40;
    RecordingClient& a = Creator("Ann", "R", GameRoom());
    RecordingClient& flooder = Joiner("Bob", "R");
    for (int i = 0; i < 200; ++i) flooder.client.Call("Spam", {std::int32_t{i}}, true);
    ASSERT_TRUE(PumpUntil([&] { return !flooder.disconnects.empty() && a.left.size() == 1; }));
    EXPECT_NE(flooder.disconnects[0].find("flooding"), std::string::npos);
    EXPECT_LE(a.calls.size(), 41u);
    EXPECT_TRUE(a.client.InRoom());
}

TEST_F(BadClientTest, RefusesMessagesBeforeHelloAndBadHellos) {
    const std::vector<BadPacket> cases = {
        {"join before hello", wire::Encode(wire::JoinRoom{"R"}), wire::CloseReason::BadHello},
        {"wrong protocol", wire::Encode(wire::Hello{99, "v1", 1, "x"}), wire::CloseReason::BadHello},
        {"empty version", wire::Encode(wire::Hello{wire::kProtocolVersion, "", 1, "x"}),
         wire::CloseReason::BadHello},
        {"unknown region", wire::Encode(wire::Hello{wire::kProtocolVersion, "v1", 9, "x"}),
         wire::CloseReason::BadHello},
    };
    for (const BadPacket& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer raw(Server().Port());
        ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.connected(); }));
        raw.Send(c.bytes);
        ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.closed(); }));
        EXPECT_EQ(raw.closeReason(), c.expected);
    }
}

TEST_F(BadClientTest, ASilentConnectionIsDroppedAfterTheHelloTimeOut) {
    config.helloTimeoutMs = 100;
    RawPeer raw(Server().Port());
    ASSERT_TRUE(PumpRawUntil(raw, [](const RawPeer& r) { return r.closed(); }));
    EXPECT_EQ(raw.closeReason(), wire::CloseReason::HelloTimeout);
}

TEST_F(BadClientTest, ConnectionsPerAddressAreCapped) {
    config.peersPerAddress = 2;
    RecordingClient& a = InLobby("A");
    RecordingClient& b = InLobby("B");
    RecordingClient& c = NewClient("C");
    ASSERT_TRUE(c.client.Connect("v1"));
    ASSERT_TRUE(PumpUntil([&] { return !c.disconnects.empty(); }, 8000));
    EXPECT_TRUE(a.client.IsConnected());
    EXPECT_TRUE(b.client.IsConnected());
}

}  // namespace
}  // namespace cb::relay::testkit

// The relay's binary messages: exact round trips, and refusal of every cut, padded or forged packet.
#include <gtest/gtest.h>

#include <random>

#include "platform/net/RelayWire.h"

namespace cb::wire {
namespace {

// The order matters: EveryMessageRoundTrips picks the "Numbers" call by its position, 7, so new
// samples belong at the end.
std::vector<ClientMessage> ClientSamples() {
    RoomOptions o;
    o.visible = false;
    o.open = true;
    o.maxMembers = 16;
    o.properties = {{"map", "ZTScene2_1"}, {"roundtime", "30"}, {"version", "v1.2.9"}};
    // The keys are deliberately out of alphabetical order; comparing encoded bytes then shows
    // whether their order survives.
    o.lobbyKeys = {"map", "version", "roundtime"};
    return {Hello{kProtocolVersion, "hfr_gxnft_i5.8.3", 3, "Ann"},
            CreateRoom{"Room Name 123", o},
            JoinRoom{"Prison 7"},
            LeaveRoom{},
            SetRoomOpen{false},
            ListRooms{},
            SendCall{"TransOnlineMessageToObject",
                     {std::vector<std::string>{"3", "1"}, std::string("ExampleCharacter"),
                      std::string("DamageToPlayerStrOnline"), std::string("2@35"), true}},
            SendCall{"Numbers", {std::int32_t{-2147483647 - 1}, 3.25f, false, std::vector<std::string>{}}},
            SetName{"Bob"},
            ClaimSeat{"9f2c41d0a7be33e1"}};
}

// Mixes in edge values: a room with no members and no properties, a redirect with an empty host,
// and a 4000-character argument, too long for a length kept in one byte.
std::vector<ServerMessage> ServerSamples() {
    return {Welcome{kProtocolVersion, 2},
            RoomList{{{"A", 3, 16, true, {{"map", "ZTScene1_1"}}}, {"B", 0, 4, false, {}}}},
            Joined{"A", 4, 16, true, {{"roundtime", "15"}}, {{1, "Ann"}, {4, "Dan"}}, "0123456789abcdef"},
            CreateFailed{RoomFailure::NameTaken, "a room of that name exists"},
            JoinFailed{RoomFailure::Full, "the room is full"},
            MemberJoined{{7, "Eve"}},
            MemberLeft{3, LeaveCause::TimedOut},
            RoomOpen{false},
            CallDelivery{9, "OtherPlayersInfoToLocation", {std::string(4000, 'r')}},
            LeftRoom{},
            Redirect{"", 5057, "9f2c41d0a7be33e1"},
            Redirect{"relay-2.example", 6001, "s"}};
}

TEST(RelayWire, EveryMessageRoundTrips) {
    for (const ClientMessage& m : ClientSamples()) {
        const auto decoded = DecodeClient(Encode(m));
        ASSERT_TRUE(decoded) << m.index();
        // Encoded bytes are compared instead of the messages themselves. A field that Encode left
        // out would be missing on both sides and go unnoticed, which is why decoded values are
        // also checked directly at the end.
        EXPECT_EQ(Encode(*decoded), Encode(m));
    }
    for (const ServerMessage& m : ServerSamples()) {
        const auto decoded = DecodeServer(Encode(m));
        ASSERT_TRUE(decoded) << m.index();
        EXPECT_EQ(Encode(*decoded), Encode(m));
    }
    const auto call = DecodeClient(Encode(ClientSamples()[7]));
    const auto& args = std::get<SendCall>(*call).args;
    // The smallest 32-bit integer is written as a subtraction because 2147483648 alone does not
    // fit an int.
    EXPECT_EQ(std::get<std::int32_t>(args[0]), -2147483647 - 1);
    EXPECT_EQ(std::get<float>(args[1]), 3.25f);
}

TEST(RelayWire, CutOrPaddedPacketsAreRefused) {
    for (const ClientMessage& m : ClientSamples()) {
        // Kept in a named variable because the cuts below are views into its storage.
        const Bytes full = Encode(m);
        // Tries every shorter length, from the empty packet up to one byte less than the whole, so
        // no field boundary can pass for the end of a message.
        for (std::size_t n = 0; n < full.size(); ++n) {
            std::string error;
            EXPECT_FALSE(DecodeClient({full.data(), n}, &error)) << m.index() << " cut at " << n;
            EXPECT_FALSE(error.empty());
        }
        Bytes padded = full;
        // A single extra byte after a complete message is enough for refusal: the decoder must use
        // up the packet exactly.
        padded.push_back(0);
        EXPECT_FALSE(DecodeClient(padded)) << m.index();
    }
    for (const ServerMessage& m : ServerSamples()) {
        const Bytes full = Encode(m);
        for (std::size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(DecodeServer({full.data(), n})) << n;
    }
}

TEST(RelayWire, EachDirectionRefusesTheOthersMessages) {
    // These packets are well formed, so only their being meant for the other direction can get
    // them refused.
    for (const ServerMessage& m : ServerSamples()) EXPECT_FALSE(DecodeClient(Encode(m)));
    for (const ClientMessage& m : ClientSamples()) EXPECT_FALSE(DecodeServer(Encode(m)));
}

TEST(RelayWire, ForgedCountsAndBadFieldsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Raw bytes are needed here, because Encode works from real messages and would not write a
    // count or a length that disagrees with its contents.
    const std::vector<Case> cases = {
        {"huge argument count", {7, 1, 0, 'M', 0xFF, 0xFF}},
        {"unknown argument tag", {7, 1, 0, 'M', 1, 0, 0x09, 0}},
        {"flag that is neither 0 nor 1", {7, 1, 0, 'M', 1, 0, 3, 2}},
        {"duplicate property key", {2, 1, 0, 'R', 1, 1, 4, 2, 0, 1, 0, 'k', 0, 0, 1, 0, 'k', 0, 0, 0, 0}},
        {"text longer than the packet", {3, 0xFF, 0x00, 'a'}},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeClient(c.bytes)) << c.what;
    EXPECT_FALSE(DecodeServer(Bytes{70, 1, 0, 0, 0, 9})) << "unknown leave cause";
    EXPECT_FALSE(DecodeServer(Bytes{67, 0, 0, 0})) << "unknown failure";
    // Encode does not check field values, so it can build these packets; the refusal is the
    // decoder's job.
    EXPECT_FALSE(DecodeClient(Encode(ClaimSeat{""}))) << "empty seat";
    EXPECT_FALSE(DecodeClient(Encode(ClaimSeat{std::string(65, 's')}))) << "seat too long";
    // The port is what fails here, not the empty host: the samples above hold a redirect with an
    // empty host and port 5057 that decodes.
    EXPECT_FALSE(DecodeServer(Encode(Redirect{"", 0, "s"}))) << "redirect to port 0";
    EXPECT_FALSE(DecodeServer(Encode(Redirect{"h", 5, ""}))) << "redirect without a seat";
}

TEST(RelayWire, StampedCallCarriesTheSenderAndTheCallUnchanged) {
    const SendCall call{"AddMessageOnline", {std::string("Ann : hi")}};
    // StampCall takes the packet as the client encoded it and yields one that the server-side
    // decoder accepts, now with the sender's number in it.
    const auto delivery = DecodeServer(StampCall(12, Encode(call)));
    ASSERT_TRUE(delivery);
    const auto& d = std::get<CallDelivery>(*delivery);
    EXPECT_EQ(d.sender, 12u);
    EXPECT_EQ(d.method, call.method);
    EXPECT_EQ(d.args, call.args);
}

// CheckCall has to reach the same verdict as the full decoder on any call packet, and
// StampCallInto must write what StampCall returns. Thousands of slightly damaged packets compare
// the two pairs.
TEST(RelayWire, CallCheckAgreesWithTheDecoderAndStampsTheSameBytes) {
    const std::vector<SendCall> calls = {
        {"W", {}},
        {"AddMessageOnline", {std::string("Ann : hi")}},
        {"Mixed", {std::vector<std::string>{"a", "", "bc"}, true, std::int32_t{-5}, 2.5f, std::string()}},
    };
    // The seed is fixed, so a failing mutation number points to the same packet on the next run.
    std::mt19937 rng(11);
    int accepted = 0, refused = 0;
    for (const SendCall& call : calls) {
        const Bytes good = Encode(call);
        // Round 0 selects 3, which falls to the default branch and leaves the packet intact, so
        // each call is tried unharmed at least once.
        for (int i = 0; i < 4000; ++i) {
            Bytes b = good;
            // Cut, pad or change a few bytes (the type byte kept, so that the call path is the one tried).
            switch (i == 0 ? 3 : rng() % 3) {
                case 0:
                    // The new size runs from 1 to the full length. It never reaches 0, which keeps
                    // the type byte, and at the full length nothing is cut.
                    b.resize(1 + rng() % b.size());
                    break;
                case 1:
                    b.push_back(static_cast<std::uint8_t>(rng()));
                    break;
                case 2:
                    // Positions start at 1 to spare the type byte. Values stay below 8, so that
                    // changed lengths, counts and tags are small and have some chance of still
                    // being valid.
                    for (int k = 0; k < 2; ++k)
                        b[1 + rng() % (b.size() - 1)] = static_cast<std::uint8_t>(rng() % 8);
                    break;
                default:
                    break;
            }
            const auto decoded = DecodeClient(b);
            const auto checked = CheckCall(b);
            ASSERT_EQ(checked.has_value(), decoded.has_value()) << "mutation " << i;
            if (!checked) {
                ++refused;
                continue;
            }
            ++accepted;
            // On success CheckCall answers with the length of the method name.
            EXPECT_EQ(*checked, std::get<SendCall>(*decoded).method.size());
            // Round brackets make a buffer of that many bytes; braces would make a single byte
            // with that value. The space must be there beforehand, since StampCallInto gets only a
            // pointer.
            Bytes stamped(StampedCallBytes(b));
            // The four bytes of this sender number all differ, so a lost or swapped one would
            // change the result.
            StampCallInto(0x01020304u, b, stamped.data());
            EXPECT_EQ(stamped, StampCall(0x01020304u, b));
        }
    }
    // Without these two bounds the test could pass with nearly all mutations falling on one side,
    // and the agreement would mean little.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
    EXPECT_FALSE(CheckCall(Encode(JoinRoom{"R"}))) << "not a call";
    EXPECT_FALSE(CheckCall(Bytes{})) << "empty";
    // The stamped size holds what StampCallInto writes for any packet, an empty one too.
    Bytes stampedEmpty(StampedCallBytes(Bytes{}));
    StampCallInto(9, Bytes{}, stampedEmpty.data());
    EXPECT_EQ(stampedEmpty, StampCall(9, Bytes{}));
}

TEST(RelayWire, RandomBytesNeverCrashTheDecoders) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 63, so empty packets are tried as well.
        Bytes b(rng() % 64);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        // Keeps the first byte between 0 and 79, a range that includes the type bytes used in the
        // forged packets above. More packets then get past the type check and into the reading of
        // fields. The results are thrown away, as finishing is all that is asked.
        if (!b.empty()) b[0] = static_cast<std::uint8_t>(rng() % 80);
        (void)DecodeClient(b);
        (void)DecodeServer(b);
    }
}

}  // namespace
}  // namespace cb::wire

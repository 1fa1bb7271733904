// The relay's binary wire protocol: message types and their encoder and decoder.
//
// Every ENet packet carries exactly one message: a one-byte type followed by its fields, little-endian.
// Texts are a u16 byte count and the bytes; lists are a u16 count and the entries. A decoder accepts
// only a message that uses every byte of the packet; anything else is malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/RelayTypes.h"

namespace cb::wire {

// Raised with every incompatible change of the messages below.
inline constexpr std::uint16_t kProtocolVersion = 2;

// ENet channels: ordered reliable traffic, and unreliable calls.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kUnreliableChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

// Default limits shared by both ends; the server's own settings may be lower.
inline constexpr std::size_t kDefaultMaxMessageBytes = 16 * 1024;
inline constexpr std::size_t kMaxGameVersionBytes = 64;
inline constexpr std::size_t kMaxRoomNameBytes = 64;
inline constexpr std::size_t kMaxPlayerNameBytes = 32;
inline constexpr std::size_t kMaxSeatBytes = 64;

// The `data` word of an ENet disconnect: why a connection was closed.
enum class CloseReason : std::uint32_t {
    None = 0,  // ENet's own (time-out)
    ClientLeft = 1,
    ServerShutdown = 2,
    Malformed = 3,
    Flooding = 4,
    Oversized = 5,
    BadHello = 6,
    HelloTimeout = 7,
    ServerFull = 8,
};

const char* CloseReasonName(CloseReason reason);

enum class MessageType : std::uint8_t {
    // client to server
    Hello = 1,
    CreateRoom = 2,
    JoinRoom = 3,
    LeaveRoom = 4,
    SetRoomOpen = 5,
    ListRooms = 6,
    SendCall = 7,
    SetName = 8,
    ClaimSeat = 9,
    // server to client
    Welcome = 64,
    RoomList = 65,
    Joined = 66,
    CreateFailed = 67,
    JoinFailed = 68,
    MemberJoined = 69,
    MemberLeft = 70,
    RoomOpen = 71,
    CallDelivery = 72,
    LeftRoom = 73,
    Redirect = 74,
};

// ---- client to server ----
struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string gameVersion;
    std::uint8_t region = 1;  // 1..4, see RelayRegion
    std::string playerName;
};
struct CreateRoom {
    std::string name;
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
};
struct LeaveRoom {};
struct SetRoomOpen {
    bool open = true;
};
struct ListRooms {};
// The call itself; the server forwards its bytes behind the sender's number (see CallDelivery).
struct SendCall {
    std::string method;
    std::vector<CallArg> args;
};
struct SetName {
    std::string name;
};
// Takes the seat a Redirect named: the room it was reserved in is joined (or created) on this server.
struct ClaimSeat {
    std::string seat;
};

using ClientMessage = std::variant<Hello, CreateRoom, JoinRoom, LeaveRoom, SetRoomOpen, ListRooms, SendCall,
                                   SetName, ClaimSeat>;

// ---- server to client ----
struct Welcome {
    std::uint16_t protocol = kProtocolVersion;
    std::uint8_t region = 1;
};
struct RoomList {
    std::vector<RoomListing> rooms;
};
struct Joined {
    std::string name;
    std::uint32_t localNumber = 0;
    std::uint8_t maxMembers = 0;
    bool open = true;
    RoomProperties properties;
    std::vector<RoomMember> members;  // everyone in the room, the new member included
    // Claimed with ClaimSeat after a lost connection, it gives the member its place and number back
    // for a while (see the relay's rejoin window); empty when the relay holds no such seat.
    std::string rejoinSeat;
};
struct CreateFailed {
    RoomFailure failure = RoomFailure::Invalid;
    std::string reason;
};
struct JoinFailed {
    RoomFailure failure = RoomFailure::Invalid;
    std::string reason;
};
struct MemberJoined {
    RoomMember member;
};
struct MemberLeft {
    std::uint32_t number = 0;
    LeaveCause cause = LeaveCause::Left;
};
struct RoomOpen {
    bool open = true;
};
struct CallDelivery {
    std::uint32_t sender = 0;
    std::string method;
    std::vector<CallArg> args;
};
struct LeftRoom {};
// Answers a CreateRoom or JoinRoom whose room lives on another server: connect there (an empty host
// means the host this connection reached) and claim `seat`, held for a while for this client alone.
struct Redirect {
    std::string host;
    std::uint16_t port = 0;
    std::string seat;
};

using ServerMessage = std::variant<Welcome, RoomList, Joined, CreateFailed, JoinFailed, MemberJoined,
                                   MemberLeft, RoomOpen, CallDelivery, LeftRoom, Redirect>;

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const ClientMessage& message);
Bytes Encode(const ServerMessage& message);

// Builds a CallDelivery from a SendCall packet that DecodeClient accepted: the server stamps the sender
// and reuses the call's bytes as they are, so a call is decoded once and never re-encoded.
Bytes StampCall(std::uint32_t sender, std::span<const std::uint8_t> sendCallPacket);

// The forwarding path's form of the two above, with no copy of the arguments: CheckCall accepts a SendCall
// packet exactly when DecodeClient would, answering its method name's length (nullopt, with `error`,
// otherwise); StampCallInto writes the CallDelivery (StampedCallBytes long) into `out`.
std::optional<std::size_t> CheckCall(std::span<const std::uint8_t> sendCallPacket,
                                     std::string* error = nullptr);
inline std::size_t StampedCallBytes(std::span<const std::uint8_t> sendCallPacket) {
    // The delivery's type and sender, then the call without its own type byte.
    return 5 + (sendCallPacket.empty() ? 0 : sendCallPacket.size() - 1);
}
void StampCallInto(std::uint32_t sender, std::span<const std::uint8_t> sendCallPacket, std::uint8_t* out);

// Decoders. On refusal they answer nullopt and, when `error` is given, say why.
std::optional<ClientMessage> DecodeClient(std::span<const std::uint8_t> packet, std::string* error = nullptr);
std::optional<ServerMessage> DecodeServer(std::span<const std::uint8_t> packet, std::string* error = nullptr);

}  // namespace cb::wire

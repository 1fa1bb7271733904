// The link between the lobby front and one worker process: room changes, seats and figures, one frame
// per datagram of a SOCK_SEQPACKET socket pair.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "relay/RelayServer.h"

namespace cb::relay::shard {

// worker to front
struct Ready {
    std::uint16_t port = 0;
    std::uint32_t pid = 0;
};
struct RoomFrame {
    RoomState room;
};
struct SeatReply {
    std::uint32_t id = 0;
    SeatAnswer answer;
};
struct StatsFrame {
    RelayServerStats stats;
};
// front to worker
struct SeatAsk {
    std::uint32_t id = 0;
    std::string seat;
    SeatRequest request;
};
struct Drain {};  // no new rooms; the worker ends once its rooms have
struct Reload {   // new limits
    double callsPerSecond = 0;
    double callBurst = 0;
    std::uint32_t maxRooms = 0;
    std::uint32_t hardMaxMembers = 0;
};

using Frame = std::variant<Ready, RoomFrame, SeatReply, StatsFrame, SeatAsk, Drain, Reload>;

std::vector<std::uint8_t> Encode(const Frame& frame);
// nullopt for anything malformed (the link is then closed: both ends are this program).
std::optional<Frame> Decode(std::span<const std::uint8_t> bytes);

// Sends one frame; false when the other end is gone.
bool SendFrame(int fd, const Frame& frame);
// Reads every frame waiting without blocking. False when the other end is gone or sent garbage.
bool ReadFrames(int fd, std::vector<Frame>& out);

}  // namespace cb::relay::shard

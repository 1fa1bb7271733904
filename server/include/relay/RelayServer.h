// The relay server: regions with their lobbies, rooms, members and the forwarding of opaque named calls.
//
// It knows no game rules. One instance serves one UDP port; Service() runs one pass of its event loop,
// and all of its state belongs to the thread that calls Service().
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/RelayTypes.h"

namespace cb::relay {

// One region and one game version: players of other versions never meet.
struct LobbyId {
    std::uint8_t region = 1;  // 1..4, see RelayRegion
    std::string version;
    auto operator<=>(const LobbyId&) const = default;
};

// What a server tells about one of its rooms whenever it changes (for a front's or a cluster's directory).
struct RoomState {
    LobbyId lobby;
    std::string name;
    bool removed = false;  // the room is gone; the other fields are empty
    int members = 0;
    int reserved = 0;  // seats held for redirected clients not yet arrived
    int maxMembers = 0;
    bool open = true;
    bool visible = true;
    RoomProperties listed;  // only the properties its creator listed for the lobby
};

// A seat asked for on behalf of a client at another server (a front, another node).
struct SeatRequest {
    LobbyId lobby;
    std::string room;
    bool create = false;  // create the room (with `options`) rather than join it
    RoomOptions options;
};

// The answer to a seat request: a failure, or where to go and the seat to claim there.
struct SeatAnswer {
    bool ok = false;
    RoomFailure failure = RoomFailure::Missing;
    std::string reason;
    std::string host;  // empty: the host the client already reached
    std::uint16_t port = 0;
    std::string seat;
};

// Where a front sends the lobby's creates and joins when its rooms live elsewhere: the workers of this
// machine or the nodes of a cluster. Called on the server's thread.
class RoomBroker {
  public:
    virtual ~RoomBroker() = default;
    // Appends the lobby's visible rooms held elsewhere.
    virtual void ListRooms(const LobbyId& lobby, std::vector<RoomListing>& out) = 0;
    // Asks for a seat; the answer comes back through RelayServer::AnswerSeat(ticket, ...) later, on the
    // server's thread. `ticket` is never reused.
    virtual void RequestSeat(std::uint64_t ticket, const SeatRequest& request) = 0;
};

struct RelayServerConfig {
    std::string bindAddress = "0.0.0.0";
    std::uint16_t port = 5055;  // 0 picks a free port; Port() tells which
    std::vector<RelayRegion> regions = {RelayRegion::US, RelayRegion::EU, RelayRegion::ASIA, RelayRegion::JP};
    std::size_t maxConnections = 1024;  // ENet allows at most 4095
    std::size_t peersPerAddress = 16;
    std::size_t maxMessageBytes = 16 * 1024;
    int socketBufferBytes = 4 * 1024 * 1024;  // UDP receive and send buffers (the system may cap them)
    double callsPerSecond = 60;               // sustained rate of calls per member
    double callBurst = 120;                   // calls a member may send at once
    double requestsPerSecond = 20;            // everything that is not a call
    double requestBurst = 40;
    int hardMaxMembers = 32;  // no room holds more, whatever its creator asked
    std::size_t maxRooms = 1000;
    std::size_t maxRoomNameBytes = 64;
    std::size_t maxPlayerNameBytes = 32;
    std::size_t maxMethodBytes = 64;
    std::size_t maxProperties = 16;
    std::size_t maxPropertyKeyBytes = 32;
    std::size_t maxPropertyValueBytes = 256;
    int helloTimeoutMs = 5000;    // a connection that does not say hello in time is dropped
    int peerTimeoutMinMs = 5000;  // ENet's time-out bounds for a silent member
    int peerTimeoutMaxMs = 15000;
    // A member of a room from whom nothing at all (call, ping, acknowledgement) arrived for this
    // long is gone: the room is told at once instead of after ENet's time-out. Clients keep a
    // quiet link alive with pings several times within it. 0 leaves it to ENet.
    int roomSilenceMs = 1500;
    int statusIntervalMs = 10000;  // 0 turns the status line off
    int seatTimeoutMs = 10000;     // a reserved seat not claimed by then is freed
    int rejoinMs = 60000;  // a member whose connection is lost may claim its place back so long; 0: never
    // Creates and joins go to the broker instead of rooms of this server (a front). Not owned.
    RoomBroker* broker = nullptr;
    // Called on every change of a room of this server, from the thread that runs Service().
    std::function<void(const RoomState&)> roomChanged;
    // One call per log line, from the thread that runs Service(). Empty: no logging.
    std::function<void(const std::string&)> log;
};

struct RelayServerStats {
    std::size_t connections = 0;
    std::size_t rooms = 0;
    std::size_t members = 0;           // connections that are in a room
    std::uint64_t callsForwarded = 0;  // deliveries, one per receiving member
    std::uint64_t refusals = 0;
    std::uint64_t kicks = 0;
    std::uint64_t redirects = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    // Refused creates and joins by RoomFailure value, and closed connections by CloseReason value.
    std::array<std::uint64_t, 8> refusalsByFailure{};
    std::array<std::uint64_t, 9> kicksByReason{};
    // Time from taking a call off the socket to its deliveries leaving, over the calls since the last
    // TakeForwardTimes (microseconds; 0 without calls).
    double forwardP50Us = 0, forwardP99Us = 0;
};

class RelayServer {
  public:
    explicit RelayServer(RelayServerConfig config);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // Binds the port. False with `error` set when it cannot.
    bool Start(std::string* error = nullptr);
    std::uint16_t Port() const;

    // One pass: waits up to `timeoutMs` for traffic, handles what arrived (ENet reads at most 256
    // datagrams a pass; the rest is the next pass's), sends the answers and deliveries, runs timers.
    void Service(int timeoutMs);
    // Sends what was queued outside Service() (answers to the broker's seats) without waiting.
    void Flush();
    // Services until `stop` becomes true, then shuts down.
    void Run(const std::atomic<bool>& stop, int sliceMs = 50);
    // Says goodbye to every connection, waits briefly for the goodbyes to leave, and closes the port.
    void Shutdown();

    RelayServerStats Stats() const;
    // Stats() with the forwarding-time percentiles of the calls since the last call, which starts a new
    // window.
    RelayServerStats TakeStats();

    // The UDP socket, for a caller that waits on it together with other descriptors; -1 before Start.
    int SocketHandle() const;

    // Holds a seat for a client redirected here (creating the room for a create); the seat is freed
    // when it is not claimed within seatTimeoutMs. On success the answer carries `seat` and this
    // server's port.
    SeatAnswer ReserveSeat(const SeatRequest& request, const std::string& seat);
    // Completes a create or join handed to the broker: a Redirect or a failure for the client.
    void AnswerSeat(std::uint64_t ticket, const SeatAnswer& answer);

    // From now on creates are refused ("the server is draining"); rooms and joins to them go on.
    void Drain();
    bool Draining() const;
    // New limits (a reload): rate limits apply to connections made from now on, the room cap and the
    // member cap to rooms created from now on.
    void SetLimits(double callsPerSecond, double callBurst, std::size_t maxRooms, int hardMaxMembers);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cb::relay

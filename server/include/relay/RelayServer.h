// The relay server: regions with their lobbies, rooms, members and the forwarding of opaque named calls.
//
// It knows no game rules. One instance serves one UDP port; Service() runs one pass of its event loop,
// and all of its state belongs to the thread that calls Service().
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/RelayTypes.h"

namespace cb::relay {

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

    // One pass: waits up to `timeoutMs` for traffic, handles everything that arrived, runs timers.
    void Service(int timeoutMs);
    // Services until `stop` becomes true, then shuts down.
    void Run(const std::atomic<bool>& stop, int sliceMs = 50);
    // Says goodbye to every connection, waits briefly for the goodbyes to leave, and closes the port.
    void Shutdown();

    RelayServerStats Stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cb::relay

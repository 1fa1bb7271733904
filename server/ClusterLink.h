// A node's link to the other relay nodes of its cluster through Redis: it publishes this node's rooms and
// load under a key with a time-to-live (a dead node's rooms vanish with it), keeps a copy of the other
// nodes' rooms for the lobby, and carries seat requests between nodes on Redis lists.
//
// Redis is spoken to only from the link's own threads; the relay's loop reads the copy and the events.
#pragma once

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "relay/RelayServer.h"

namespace cb::relay {

class RedisConnection;
class AsyncPop;

struct ClusterConfig {
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    std::string redisPassword;  // from the environment, never the command line
    // Nodes meet only within one cluster region and one relay protocol and build.
    std::string clusterRegion = "default";
    std::string build;
    std::string publicHost;  // where clients of other nodes reach this node's workers
    std::uint16_t frontPort = 0;
    std::vector<RelayRegion> regions;  // lobbies this node serves
    int ttlSeconds = 5;                // a node silent this long is gone; it publishes every third of it
    int seatAnswerMs = 2000;           // how long a node waits for another node's seat answer
    std::function<void(const std::string&)> log;
};

// Something for the relay's loop: an answer to a seat this node asked of another, or another node's ask.
struct ClusterAnswer {
    std::uint64_t ticket = 0;
    SeatAnswer answer;
};
struct ClusterAsk {
    std::string replyKey;
    std::string seat;
    SeatRequest request;
};
using ClusterEvent = std::variant<ClusterAnswer, ClusterAsk>;

class ClusterLink {
  public:
    explicit ClusterLink(ClusterConfig config);
    ~ClusterLink();
    ClusterLink(const ClusterLink&) = delete;
    ClusterLink& operator=(const ClusterLink&) = delete;

    // Connects once to check Redis is there, then starts the threads. False with `error` set.
    bool Start(std::string* error);
    void Stop();

    const std::string& NodeId() const { return nodeId_; }
    // The descriptors the relay's loop waits on for this link; then TakeEvents.
    void AddPollFds(std::vector<pollfd>& fds) const;
    std::vector<ClusterEvent> TakeEvents();
    // True while this node waits for another node's answer (the loop should not sleep long).
    bool Busy() const;

    // This node's rooms and load, published on the next beat.
    void SetLocal(int load, std::vector<RoomState> rooms);

    // The other nodes' visible rooms of the lobby, as last read.
    void ListRooms(const LobbyId& lobby, std::vector<RoomListing>& out) const;
    // The node holding the room, or empty.
    std::string NodeOf(const LobbyId& lobby, const std::string& room) const;
    // The least loaded other node serving `region` whose load is below `localLoad`, or empty.
    std::string LessLoadedNode(std::uint8_t region, int localLoad) const;

    // Asks `node` for a seat; a ClusterAnswer with `ticket` follows (a failure if the node is silent).
    // This and Answer talk to Redis from the calling thread (one short round trip).
    void AskSeat(const std::string& node, std::uint64_t ticket, const SeatRequest& request,
                 const std::string& seat);
    // Answers another node's ask.
    void Answer(const std::string& replyKey, const SeatAnswer& answer);

  private:
    struct Node {
        std::string host;
        std::uint16_t port = 0;
        int load = 0;
        std::uint8_t regionMask = 0;
        std::vector<RoomState> rooms;
    };

    std::string Key(const std::string& suffix) const;
    void Post(ClusterEvent event);
    void PublisherLoop();

    ClusterConfig config_;
    std::string nodeId_;
    std::string prefix_;
    int wakeFd_ = -1;
    bool stopping_ = false;

    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable publisherWake_;
    int localLoad_ = 0;
    std::vector<RoomState> localRooms_;
    std::map<std::string, Node> others_;
    std::vector<ClusterEvent> events_;

    std::thread publisher_;
    // Used by the relay's loop only: asks and answers, the inbox, the answers awaited (reply key to the
    // ticket and when it was asked).
    std::unique_ptr<RedisConnection> direct_;
    std::unique_ptr<AsyncPop> inboxPop_, replyPop_;
    std::map<std::string, std::pair<std::uint64_t, std::chrono::steady_clock::time_point>> awaiting_;
};

}  // namespace cb::relay

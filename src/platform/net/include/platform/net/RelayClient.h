// The client of the relay service: regions, lobby room list, rooms, member numbers and named remote calls.
//
// Single-threaded by design: every method, and every listener notice, runs on the thread that calls
// Poll(). The app calls Poll() once per frame at a fixed point and Flush() after the frame's sends; all
// notices of the frame are delivered from inside Poll(), so the game's state needs no locks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/RelayTypes.h"

namespace cb {

// "host:port"; the host is a name or a dotted address, the port 1..65535.
struct RelayEndpoint {
    std::string host;
    std::uint16_t port = 0;
};

std::optional<RelayEndpoint> ParseRelayEndpoint(const std::string& text);

// The relay-address setting (a command-line option or a stored text): either one "host:port" for every
// region, or a comma-separated list "US=host:port,EU=host:port"; a region left out stays empty and
// plays on the embedded relay. False with `error` set on anything else; `out` is then unchanged.
bool ParseRelayAddresses(const std::string& text, std::array<std::string, kRelayRegionCount>& out,
                         std::string& error);

struct RelayClientSettings {
    // "host:port" of the relay serving each region (index as RelayRegionIndex); empty means the embedded
    // relay on this machine.
    std::array<std::string, kRelayRegionCount> regionAddresses;
    // Starts (once) the in-process relay and answers its loopback port, 0 when it cannot start. Without
    // it, a region with no address cannot be reached.
    std::function<std::uint16_t()> startEmbeddedRelay;
    int roomListIntervalMs = 1000;  // how often the lobby's room list is refreshed
    int timeoutMs = 10000;          // silence after which the connection counts as lost
    int disconnectGraceMs = 1000;   // wait for the server's goodbye before dropping the link
    // How long a client whose connection is lost in a room keeps trying to take its place back;
    // a little less than the relay holds it. 0: never, the loss ends the session.
    int rejoinMs = 55000;
    // A relay from which nothing at all (message, acknowledgement) arrived for this long is gone,
    // well before ENet's own time-out; its pings reach a live client several times a second.
    int silenceMs = 3000;
};

// Notices of the client, all delivered from inside RelayClient::Poll().
class RelayListener {
  public:
    virtual ~RelayListener() = default;
    virtual void OnConnectedToLobby() {}
    virtual void OnDisconnected(const std::string& /*reason*/) {}
    virtual void OnRoomListUpdated() {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(RoomFailure /*failure*/, const std::string& /*reason*/) {}
    virtual void OnJoinRoomFailed(RoomFailure /*failure*/, const std::string& /*reason*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnMemberJoined(const RoomMember& /*member*/) {}
    virtual void OnMemberLeft(int /*number*/, LeaveCause /*cause*/) {}
    virtual void OnRoomOpenChanged(bool /*open*/) {}
    virtual void OnCall(const RemoteCall& /*call*/) {}
    // The connection was lost in a room and the client is taking its place back (Rejoining); then
    // either OnRejoinedRoom, with the same member number, or OnDisconnected.
    virtual void OnConnectionLost(const std::string& /*reason*/) {}
    virtual void OnRejoinedRoom() {}
};

class RelayClient {
  public:
    explicit RelayClient(RelayClientSettings settings = {});
    ~RelayClient();
    RelayClient(const RelayClient&) = delete;
    RelayClient& operator=(const RelayClient&) = delete;

    // The listener is not owned; nullptr drops notices.
    void SetListener(RelayListener* listener);

    // Region used by the next Connect; Default means US.
    void SetPreferredRegion(RelayRegion region);
    RelayRegion PreferredRegion() const;

    // Starts connecting to the preferred region's relay; players of another game version never meet.
    // False when already connected or connecting, when the version text is empty or too long, or when
    // the region has no reachable relay. A Connect while disconnecting drops the old link at once.
    bool Connect(const std::string& gameVersion);
    void Disconnect();

    // Services the network and delivers this frame's notices.
    void Poll();
    // Sends what the frame queued without waiting for the next Poll.
    void Flush();

    RelayState State() const;
    // Connected to the service: in the lobby, joining or in a room.
    bool IsConnected() const;
    bool InRoom() const;
    // Milliseconds; 0 while not connected.
    int RoundTripTimeMs() const;

    // The lobby's rooms as last received (visible rooms of this version and region).
    const std::vector<RoomListing>& RoomList() const;

    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool LeaveRoom();
    // Opens or closes the current room to new members.
    bool SetRoomOpen(bool open);

    // The current room; empty texts and zeros outside a room.
    const std::string& RoomName() const;
    int RoomMemberCount() const;
    int RoomMaxMembers() const;
    bool RoomIsOpen() const;
    const RoomProperties& RoomProps() const;
    const std::vector<RoomMember>& RoomMembers() const;
    // 1 for the creator, then increasing, never reused within a room; 0 outside a room.
    int LocalMemberNumber() const;

    void SetPlayerName(const std::string& name);
    const std::string& PlayerName() const;

    // Sends a named call to every other member of the room (never to the sender). False outside a
    // room or when the encoded call exceeds the relay's message size.
    bool Call(const std::string& method, const std::vector<CallArg>& args, bool reliable = true);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cb

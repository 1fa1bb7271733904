// The relay client: one ENet connection to the region's relay, serviced from Poll() on the game thread.
#include "platform/net/RelayClient.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <charconv>
#include <chrono>

#include "platform/net/EnetHardening.h"
#include "platform/net/RelayWire.h"

namespace cb {

namespace {

using Clock = std::chrono::steady_clock;

// Inherits the call operator of each lambda it is built from, so std::visit can pick one by
// argument type. OnMessage relies on this: an alternative of wire::ServerMessage that no lambda
// accepts is a compile error, not a message lost at run time.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the base types from the lambdas in the initializer, since their types can't be written
// out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The room getters return references, so outside a room they need objects that outlive the call.
// These two stand in for the name and the properties.
const std::string kEmpty;
const RoomProperties kNoProps;

}  // namespace

// Splits at the last colon, so "a:b:80" gives host "a:b" and port 80. The host is not resolved
// here; that waits until OpenLink.
std::optional<RelayEndpoint> ParseRelayEndpoint(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    // Rejects a missing colon, an empty host (":80") and an empty port ("host:"), so the port text
    // below has at least one character.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
    unsigned port = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, port);
    // The port is read as a wider unsigned so that 70000 parses and then fails the range test
    // instead of wrapping into 16 bits. Requiring end == last turns away trailing text such as
    // "80x".
    if (ec != std::errc() || end != last || port == 0 || port > 65535) return std::nullopt;
    return RelayEndpoint{text.substr(0, colon), static_cast<std::uint16_t>(port)};
}

// Accepts either one host:port for all regions or a comma-separated list of REGION=host:port. On
// failure `out` is left as it was and `error` holds the message. Empty text has no '=' and fails
// as a bad single address.
bool ParseRelayAddresses(const std::string& text, std::array<std::string, kRelayRegionCount>& out,
                         std::string& error) {
    // Filled on the side and copied to `out` only on success, so a bad third entry can't leave the
    // first two applied.
    std::array<std::string, kRelayRegionCount> parsed;
    if (text.find('=') == std::string::npos) {
        if (!ParseRelayEndpoint(text)) {
            error = "bad relay address \"" + text + "\" (expected host:port)";
            return false;
        }
        parsed.fill(text);
        out = parsed;
        return true;
    }
    std::size_t start = 0;
    // For "US=a:1,EU=b:2" (13 characters) the first comma is at 6, so start becomes 7. The next
    // search finds none, is clamped to 13, and start becomes 14, which ends the loop. With <=, a
    // trailing comma still yields one empty item, which is rejected below.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t eq = item.find('=');
        const std::string region = item.substr(0, eq);
        int index = -1;
        // Array slot i belongs to the enum value i + 1, so the region at slot 0 has the value 1.
        // Hello applies the same shift when it sends the region.
        for (int i = 0; i < kRelayRegionCount; ++i)
            if (region == RelayRegionName(static_cast<RelayRegion>(i + 1))) index = i;
        // The order of the tests matters: index < 0 must be ruled out before parsed[index] is
        // read. A slot that is already filled means the region was named twice, which is an error
        // and not an override.
        if (eq == std::string::npos || index < 0 || !parsed[index].empty() ||
            !ParseRelayEndpoint(item.substr(eq + 1))) {
            error = "bad relay address entry \"" + item +
                    "\" (expected REGION=host:port, REGION one of US, EU, ASIA, JP)";
            return false;
        }
        parsed[index] = item.substr(eq + 1);
        start = comma + 1;
    }
    // Regions that were not named stay empty, and Connect takes an empty address as the cue to
    // start the embedded relay if one is configured.
    out = parsed;
    return true;
}

struct RelayClient::Impl {
    RelayClientSettings settings;
    RelayListener* listener = nullptr;
    RelayRegion region = RelayRegion::Default;
    RelayState state = RelayState::Disconnected;
    ENetHost* host = nullptr;
    // The current link, or null. Poll ignores events from other peers, so setting this to null or
    // to a new peer is what cuts an old link off from the state machine.
    ENetPeer* peer = nullptr;
    std::string gameVersion;
    std::string playerName;
    std::vector<RoomListing> roomList;
    Clock::time_point nextListRequest;
    Clock::time_point disconnectDeadline;
    bool leaving = false;         // LeaveRoom sent, LeftRoom not yet received
    Clock::time_point lastHeard;  // the last message from the relay

    // Redirects: the relay of the region (home) may send a create or join on to another server (a worker
    // of the same machine, another node); the client follows without the game noticing, and goes home
    // again when it leaves that room.
    RelayEndpoint home;
    RelayEndpoint link;            // where `peer` goes
    bool awaitingWelcome = false;  // switched links; lobby traffic waits for the new Welcome
    // Cleared as soon as the claim has been sent, so a seat is claimed once per link. Poll sends
    // it on connect; OnLinkWelcome does so if it is still set by then.
    std::string seatToClaim;
    bool joiningCreates = false;  // the pending Joining state came from CreateRoom

    // Rejoining after a lost connection: the seat the room holds, until when to keep trying.
    std::string rejoinSeat;
    Clock::time_point rejoinUntil;
    Clock::time_point nextRejoinTry;
    // Requests made while awaitingWelcome is set, in call order. OnLinkWelcome sends them; Dropped
    // and Connect discard them.
    std::vector<wire::ClientMessage> queued;

    // Current room.
    std::string roomName;
    int maxMembers = 0;
    bool roomOpen = false;
    RoomProperties roomProps;
    std::vector<RoomMember> members;
    int localNumber = 0;

    // The peer lives in memory owned by the host, so it has to be reset before the host is
    // destroyed.
    ~Impl() {
        if (peer) enet_peer_reset(peer);
        if (host) enet_host_destroy(host);
    }

    // Creates the host on first use and keeps it for later connections. A null address makes it a
    // client host that accepts no incoming connections, and the zeros leave bandwidth unlimited.
    bool EnsureHost() {
        if (host) return true;
        if (!EnsureEnetInitialized()) return false;
        // Links being closed (to a front, to a room's server) overlap with their replacement while the
        // client follows a redirect and goes home again; each takes a peer until its goodbye is answered.
        host = enet_host_create(nullptr, 4, wire::kChannelCount, 0, 0);
        if (!host) return false;
        HostLimits limits;
        limits.maxPacketSize = 64 * 1024;  // room lists can be larger than one call
        limits.maxWaitingData = 1024 * 1024;
        HardenEnetHost(host, limits);
        return true;
    }

    void ClearRoom() {
        roomName.clear();
        maxMembers = 0;
        roomOpen = false;
        roomProps.clear();
        members.clear();
        localNumber = 0;
    }

    // Lobby and room requests wait while a switched link has not been welcomed yet.
    void Send(const wire::ClientMessage& message, bool reliable = true) {
        if (awaitingWelcome) {
            queued.push_back(message);
            return;
        }
        SendNow(message, reliable);
    }

    // Without a peer the message is silently discarded.
    void SendNow(const wire::ClientMessage& message, bool reliable = true) {
        if (!peer) return;
        const wire::Bytes bytes = wire::Encode(message);
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet takes over the packet when the send succeeds. On failure it still belongs to the
        // caller and must be destroyed here.
        if (packet && enet_peer_send(peer, wire::kReliableChannel, packet) != 0) enet_packet_destroy(packet);
    }

    // Starts a connection and returns before it is up; success or failure arrives later as an
    // event in Poll. The host must exist already. Name lookup happens inside this call, so a slow
    // resolver holds up the calling thread.
    bool OpenLink(const RelayEndpoint& to) {
        ENetAddress address{};
        if (enet_address_set_host(&address, to.host.c_str()) != 0) return false;
        address.port = to.port;
        peer = enet_host_connect(host, &address, wire::kChannelCount, wire::kProtocolVersion);
        if (!peer) return false;
        // With timeoutMs = 10000, ENet gives up on unacknowledged data after 5000 to 10000 ms. The
        // floor of 100 matters because ENet takes a zero as a request for its own defaults.
        const auto timeout = static_cast<enet_uint32>(std::max(settings.timeoutMs, 100));
        enet_peer_timeout(peer, 0, timeout / 2, timeout);
        link = to;
        return true;
    }

    bool AtHome() const { return link.host == home.host && link.port == home.port; }

    // Leaves the current server (it hears a client that left) and connects to `to`; the state is kept.
    void SwitchLink(const RelayEndpoint& to) {
        if (peer) {
            enet_peer_disconnect(peer, static_cast<enet_uint32>(wire::CloseReason::ClientLeft));
            // Sends the goodbye now instead of at the next Poll.
            enet_host_flush(host);
        }
        peer = nullptr;
        awaitingWelcome = true;
        lastHeard = Clock::now();  // the new link's silence counts from now
        if (!OpenLink(to)) Dropped("could not reach the relay");
    }

    void OnRedirect(const wire::Redirect& m) {
        // A redirect makes sense only as the answer to a pending create or join, and one switch
        // has to finish before the next starts.
        if (state != RelayState::Joining || awaitingWelcome) return;
        seatToClaim = m.seat;
        // An empty host means another port on the same machine: linked to relay:7000, a redirect
        // with port 7001 leads to relay:7001.
        SwitchLink(RelayEndpoint{m.host.empty() ? link.host : m.host, m.port});
    }

    // The switched link is up: claim the seat, or (back home) send what waited.
    void OnLinkWelcome() {
        awaitingWelcome = false;
        if (!seatToClaim.empty()) {
            SendNow(wire::ClaimSeat{seatToClaim});
            seatToClaim.clear();
        } else if (leaving) {
            leaving = false;
            if (listener) listener->OnLeftRoom();
        }
        std::vector<wire::ClientMessage> waiting;
        // Emptied before sending. awaitingWelcome is already false, so these go straight out,
        // after any claim and in the order they were made.
        waiting.swap(queued);
        for (const auto& message : waiting) SendNow(message);
        if (state == RelayState::ConnectedToLobby) {
            SendNow(wire::ListRooms{});
            nextListRequest = Clock::now() + std::chrono::milliseconds(settings.roomListIntervalMs);
        }
    }

    void GoHomeIfAway() {
        if (!AtHome()) SwitchLink(home);
    }

    // The link went down without being asked to. In a room whose relay holds a seat, the client
    // takes its place back; anything else ends the session.
    void LinkLost(const std::string& reason) {
        const auto now = Clock::now();
        // The relay (or its worker) is gone, not just this link: its seats went with it.
        if (state == RelayState::Rejoining) return Dropped("could not reach the relay to rejoin: " + reason);
        // Rejoining needs a room, a seat, a positive rejoinMs and no leave in progress. If one is
        // missing, the loss is final.
        if (state != RelayState::InRoom || rejoinSeat.empty() || settings.rejoinMs <= 0 || leaving)
            return Dropped(reason);
        state = RelayState::Rejoining;
        rejoinUntil = now + std::chrono::milliseconds(settings.rejoinMs);
        peer = nullptr;
        // Only the members are cleared here. The other room fields stay but are hidden by the
        // getters, which require InRoom, until Joined overwrites them all.
        members.clear();
        // Runs before the listener is told, so the attempt is already under way when
        // OnConnectionLost is called.
        TryRejoin();
        if (listener) listener->OnConnectionLost(reason);
    }

    void TryRejoin() {
        awaitingWelcome = true;
        seatToClaim = rejoinSeat;
        // Goes back to `link`, not `home`, because the server that ran the room holds the seat. If
        // the link can't be started, `peer` is null and Timers tries again after half a second.
        if (!OpenLink(link)) nextRejoinTry = Clock::now() + std::chrono::milliseconds(500);
    }

    // The common end of a session. The listener is called last, when the state is already
    // Disconnected, so it can call Connect from inside the callback.
    void Dropped(const std::string& reason) {
        rejoinSeat.clear();
        peer = nullptr;
        state = RelayState::Disconnected;
        leaving = false;
        awaitingWelcome = false;
        seatToClaim.clear();
        queued.clear();
        roomList.clear();
        ClearRoom();
        if (listener) listener->OnDisconnected(reason);
    }

    void OnReceive(const ENetPacket& packet, std::uint8_t channel);
    void OnMessage(const wire::ServerMessage& message, bool reliable);
    void Timers();
};

// Ignores what still arrives after Disconnect. The decoder reads directly from the packet, which
// Poll destroys once this returns.
void RelayClient::Impl::OnReceive(const ENetPacket& packet, std::uint8_t channel) {
    if (state == RelayState::Disconnecting) return;
    const auto message = wire::DecodeServer({packet.data, packet.dataLength});
    // The relay is the only sender on this link; a packet it could not have built is dropped.
    if (message) OnMessage(*message, channel == wire::kReliableChannel);
}

void RelayClient::Impl::OnMessage(const wire::ServerMessage& message, bool reliable) {
    std::visit(Overloaded{
                   [&](const wire::Welcome&) {
                       // A Welcome on a switched or rejoining link completes that switch and is
                       // not reported as a new lobby connection.
                       if (awaitingWelcome) return OnLinkWelcome();
                       if (state != RelayState::Connecting) return;
                       state = RelayState::ConnectedToLobby;
                       Send(wire::ListRooms{});
                       nextListRequest =
                           Clock::now() + std::chrono::milliseconds(settings.roomListIntervalMs);
                       if (listener) listener->OnConnectedToLobby();
                   },
                   [&](const wire::RoomList& m) {
                       roomList = m.rooms;
                       if (listener) listener->OnRoomListUpdated();
                   },
                   [&](const wire::Joined& m) {
                       // Joined answers both a create or join and a seat claim after a lost link.
                       // In other states it is stale and ignored.
                       if (state != RelayState::Joining && state != RelayState::Rejoining) return;
                       const bool rejoined = state == RelayState::Rejoining;
                       state = RelayState::InRoom;
                       rejoinSeat = m.rejoinSeat;
                       roomName = m.name;
                       localNumber = static_cast<int>(m.localNumber);
                       maxMembers = m.maxMembers;
                       roomOpen = m.open;
                       roomProps = m.properties;
                       members = m.members;
                       if (listener) rejoined ? listener->OnRejoinedRoom() : listener->OnJoinedRoom();
                   },
                   [&](const wire::CreateFailed& m) {
                       if (state != RelayState::Joining) return;
                       state = RelayState::ConnectedToLobby;
                       // Goes home before telling the listener, so a new request made from the
                       // callback is queued for the home relay and not sent to the server that
                       // just refused.
                       GoHomeIfAway();
                       if (listener) listener->OnCreateRoomFailed(m.failure, m.reason);
                   },
                   [&](const wire::JoinFailed& m) {
                       if (state == RelayState::Rejoining)
                           return Dropped("could not rejoin the room: " + m.reason);
                       if (state != RelayState::Joining) return;
                       state = RelayState::ConnectedToLobby;
                       GoHomeIfAway();
                       // A seat claimed too late fails as a join; the game asked for a create.
                       if (listener && joiningCreates)
                           listener->OnCreateRoomFailed(m.failure, m.reason);
                       else if (listener)
                           listener->OnJoinRoomFailed(m.failure, m.reason);
                   },
                   [&](const wire::MemberJoined& m) {
                       if (state != RelayState::InRoom || leaving) return;
                       members.push_back(m.member);
                       if (listener) listener->OnMemberJoined(m.member);
                   },
                   [&](const wire::MemberLeft& m) {
                       if (state != RelayState::InRoom || leaving) return;
                       const int number = static_cast<int>(m.number);
                       // The listener is told even if no member had this number.
                       std::erase_if(members, [&](const RoomMember& x) { return x.number == number; });
                       if (listener) listener->OnMemberLeft(number, m.cause);
                   },
                   [&](const wire::RoomOpen& m) {
                       if (state != RelayState::InRoom || leaving) return;
                       roomOpen = m.open;
                       if (listener) listener->OnRoomOpenChanged(m.open);
                   },
                   [&](const wire::CallDelivery& m) {
                       if (state != RelayState::InRoom || leaving) return;
                       if (listener) {
                           RemoteCall call{static_cast<int>(m.sender), m.method, m.args, reliable};
                           listener->OnCall(call);
                       }
                   },
                   [&](const wire::LeftRoom&) {
                       if (!leaving) return;
                       leaving = false;
                       if (listener) listener->OnLeftRoom();
                   },
                   [&](const wire::Redirect& m) { OnRedirect(m); },
               },
               message);
}

// Runs at the end of each Poll, after the waiting events. Messages that piled up during a long
// frame have thus refreshed lastHeard before the silence check reads it.
void RelayClient::Impl::Timers() {
    const auto now = Clock::now();
    if (state == RelayState::Rejoining) {
        // The deadline covers the whole rejoin, from the loss to the Joined message, not each
        // attempt.
        if (now >= rejoinUntil) return Dropped("could not rejoin the room in time");
        if (!peer && now >= nextRejoinTry) TryRejoin();
    }
    if (state == RelayState::ConnectedToLobby && !awaitingWelcome && now >= nextListRequest) {
        Send(wire::ListRooms{});
        nextListRequest = now + std::chrono::milliseconds(settings.roomListIntervalMs);
    }
    if (state == RelayState::Disconnecting && peer && now >= disconnectDeadline) {
        // A reset produces no event on this side, so Dropped has to be called here to finish the
        // disconnect.
        enet_peer_reset(peer);
        Dropped("disconnected");
    }
    const bool linked =
        state == RelayState::ConnectedToLobby || state == RelayState::Joining || state == RelayState::InRoom;
    // Connecting, Rejoining and Disconnecting are left out because other limits end them. A
    // silenceMs of zero or less turns the check off.
    if (linked && peer && settings.silenceMs > 0) {
        const long long sinceMessage =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - lastHeard).count();
        const long long sinceAck = ENET_TIME_DIFFERENCE(enet_time_get(), peer->lastReceiveTime);
        // Either sign of life is enough. With silenceMs = 5000, a last message 8000 ms ago and an
        // acknowledgement 300 ms ago give 300, and the link stays. If both are 6000 ms old, it is
        // given up.
        if (std::min(sinceMessage, sinceAck) > settings.silenceMs) {
            enet_peer_reset(peer);
            LinkLost("the relay fell silent");
        }
    }
}

RelayClient::RelayClient(RelayClientSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
}

RelayClient::~RelayClient() {
    if (impl_->peer && IsConnected()) {
        // Sends the goodbye at once, as no later Poll will do it. Clearing the peer keeps the Impl
        // destructor from resetting it again.
        enet_peer_disconnect_now(impl_->peer, static_cast<enet_uint32>(wire::CloseReason::ClientLeft));
        impl_->peer = nullptr;
    }
}

void RelayClient::SetListener(RelayListener* listener) {
    impl_->listener = listener;
}

void RelayClient::SetPreferredRegion(RelayRegion region) {
    // A link that is already open stays where it is. The address is looked up at the next Connect,
    // and the region goes out with the next Hello.
    impl_->region = region;
}

RelayRegion RelayClient::PreferredRegion() const {
    return impl_->region;
}

// True means that an attempt has started, not that the relay answered; OnConnectedToLobby or
// OnDisconnected reports the outcome from Poll. It fails unless the client is disconnected or
// still waiting for a goodbye.
bool RelayClient::Connect(const std::string& gameVersion) {
    Impl& d = *impl_;
    // Drops the closing link without waiting for its answer. OnDisconnected is not called for it.
    if (d.state == RelayState::Disconnecting && d.peer) {
        enet_peer_reset(d.peer);
        d.peer = nullptr;
        d.state = RelayState::Disconnected;
    }
    if (d.state != RelayState::Disconnected) return false;
    if (gameVersion.empty() || gameVersion.size() > wire::kMaxGameVersionBytes) return false;
    const std::string& text = d.settings.regionAddresses[RelayRegionIndex(d.region)];
    std::optional<RelayEndpoint> endpoint;
    if (!text.empty()) {
        endpoint = ParseRelayEndpoint(text);
    } else if (d.settings.startEmbeddedRelay) {
        const std::uint16_t port = d.settings.startEmbeddedRelay();
        // Port 0 means the embedded relay did not start; the endpoint stays empty and Connect
        // returns false.
        if (port != 0) endpoint = RelayEndpoint{"127.0.0.1", port};
    }
    if (!endpoint || !d.EnsureHost()) return false;
    if (!d.OpenLink(*endpoint)) return false;
    // Fixed for the session. Redirects change `link`, and the difference between the two is what
    // AtHome tests.
    d.home = *endpoint;
    d.awaitingWelcome = false;
    d.seatToClaim.clear();
    d.queued.clear();
    d.gameVersion = gameVersion;
    d.state = RelayState::Connecting;
    d.roomList.clear();
    d.ClearRoom();
    return true;
}

// Past the connecting stage this only begins the goodbye. OnDisconnected follows from Poll when
// the relay answers or disconnectGraceMs runs out, so Poll must keep being called.
void RelayClient::Disconnect() {
    Impl& d = *impl_;
    if (!d.peer || d.state == RelayState::Disconnected || d.state == RelayState::Disconnecting) return;
    if (d.state == RelayState::Connecting) {
        // Nobody has welcomed this link yet: there is no goodbye to wait for.
        enet_peer_disconnect_now(d.peer, static_cast<enet_uint32>(wire::CloseReason::ClientLeft));
        // enet_peer_disconnect_now produces no local event, so the end is reported here, before
        // Disconnect returns.
        d.Dropped("disconnected");
        return;
    }
    enet_peer_disconnect(d.peer, static_cast<enet_uint32>(wire::CloseReason::ClientLeft));
    // Sent at once: a Connect that follows right away drops this link without waiting for the answer.
    enet_host_flush(d.host);
    d.state = RelayState::Disconnecting;
    d.disconnectDeadline = Clock::now() + std::chrono::milliseconds(d.settings.disconnectGraceMs);
    d.ClearRoom();
}

void RelayClient::Poll() {
    Impl& d = *impl_;
    if (!d.host) return;
    ENetEvent event;
    // The zero timeout makes this drain what is waiting without blocking the game thread.
    while (d.host && enet_host_service(d.host, &event, 0) > 0) {
        if (event.peer != d.peer) {
            // A stale link replaced by a new Connect.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            continue;
        }
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                d.lastHeard = Clock::now();
                d.SendNow(wire::Hello{wire::kProtocolVersion, d.gameVersion,
                                      static_cast<std::uint8_t>(RelayRegionIndex(d.region) + 1),
                                      d.playerName});
                // The claim rides right behind the hello on the ordered channel: one round trip less.
                if (d.awaitingWelcome && !d.seatToClaim.empty()) {
                    d.SendNow(wire::ClaimSeat{d.seatToClaim});
                    // Keeps OnLinkWelcome from claiming the same seat a second time.
                    d.seatToClaim.clear();
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                d.lastHeard = Clock::now();
                d.OnReceive(*event.packet, event.channelID);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Read before Dropped or LinkLost runs, as both change the state.
                const bool asked = d.state == RelayState::Disconnecting;
                const bool wasConnecting = d.state == RelayState::Connecting;
                const auto reason = static_cast<wire::CloseReason>(event.data);
                std::string why = asked ? "disconnected"
                                  : wasConnecting && reason == wire::CloseReason::None
                                      ? "could not reach the relay"
                                      : std::string("closed by the relay: ") + wire::CloseReasonName(reason);
                // Only a link that timed out is worth coming back on; a kick or a shutdown is final.
                if (!asked && reason == wire::CloseReason::None)
                    d.LinkLost(why);
                else
                    d.Dropped(why);
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    d.Timers();
}

void RelayClient::Flush() {
    // Pushes out queued packets without waiting for the next Poll. It receives nothing.
    if (impl_->host) enet_host_flush(impl_->host);
}

RelayState RelayClient::State() const {
    return impl_->state;
}

bool RelayClient::IsConnected() const {
    const RelayState s = impl_->state;
    // Rejoining does not count as connected, although the client is still trying to get its room
    // back.
    return s == RelayState::ConnectedToLobby || s == RelayState::Joining || s == RelayState::InRoom;
}

bool RelayClient::InRoom() const {
    return impl_->state == RelayState::InRoom;
}

int RelayClient::RoundTripTimeMs() const {
    return IsConnected() && impl_->peer ? static_cast<int>(impl_->peer->roundTripTime) : 0;
}

const std::vector<RoomListing>& RelayClient::RoomList() const {
    return impl_->roomList;
}

// True means the request was sent or queued. The state turns to Joining at once, so a second
// create or join is refused until this one is answered.
bool RelayClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    Impl& d = *impl_;
    if (d.state != RelayState::ConnectedToLobby) return false;
    d.Send(wire::CreateRoom{name, options});
    d.state = RelayState::Joining;
    // A claim after a redirect can fail with JoinFailed; this flag then directs the failure to
    // OnCreateRoomFailed.
    d.joiningCreates = true;
    return true;
}

bool RelayClient::JoinRoom(const std::string& name) {
    Impl& d = *impl_;
    if (d.state != RelayState::ConnectedToLobby) return false;
    d.Send(wire::JoinRoom{name});
    d.state = RelayState::Joining;
    d.joiningCreates = false;
    return true;
}

bool RelayClient::LeaveRoom() {
    Impl& d = *impl_;
    if (d.state != RelayState::InRoom) return false;
    // Away from home the room's server hears the link close as leaving; the lobby is at home.
    if (d.AtHome()) d.Send(wire::LeaveRoom{});
    d.leaving = true;
    // The game is back in the lobby state at once, while OnLeftRoom follows when the relay
    // confirms or the home relay welcomes the client.
    d.state = RelayState::ConnectedToLobby;
    d.ClearRoom();
    // Makes the room list due immediately, as it may have gone stale during the time in the room.
    d.nextListRequest = Clock::now();
    d.GoHomeIfAway();
    return true;
}

bool RelayClient::SetRoomOpen(bool open) {
    Impl& d = *impl_;
    if (d.state != RelayState::InRoom) return false;
    d.Send(wire::SetRoomOpen{open});
    return true;
}

const std::string& RelayClient::RoomName() const {
    return InRoom() ? impl_->roomName : kEmpty;
}
int RelayClient::RoomMemberCount() const {
    return InRoom() ? static_cast<int>(impl_->members.size()) : 0;
}
int RelayClient::RoomMaxMembers() const {
    return InRoom() ? impl_->maxMembers : 0;
}
bool RelayClient::RoomIsOpen() const {
    return InRoom() && impl_->roomOpen;
}
const RoomProperties& RelayClient::RoomProps() const {
    return InRoom() ? impl_->roomProps : kNoProps;
}
const std::vector<RoomMember>& RelayClient::RoomMembers() const {
    // Needs no InRoom test, since each path out of a room empties the list. The reference is to
    // the live list, which Poll changes.
    return impl_->members;
}
int RelayClient::LocalMemberNumber() const {
    return InRoom() ? impl_->localNumber : 0;
}

void RelayClient::SetPlayerName(const std::string& name) {
    Impl& d = *impl_;
    d.playerName = name.substr(0, wire::kMaxPlayerNameBytes);
    // When not connected, the name is just stored; the Hello of the next link carries it.
    if (IsConnected()) d.Send(wire::SetName{d.playerName});
}

const std::string& RelayClient::PlayerName() const {
    return impl_->playerName;
}

// Sends directly and doesn't queue, so the caller learns of failure from the result. The size
// limit applies to the whole encoded message, method name included.
bool RelayClient::Call(const std::string& method, const std::vector<CallArg>& args, bool reliable) {
    Impl& d = *impl_;
    if (d.state != RelayState::InRoom || d.leaving || !d.peer) return false;
    const wire::Bytes bytes = wire::Encode(wire::SendCall{method, args});
    if (bytes.size() > wire::kDefaultMaxMessageBytes) return false;
    // Without this flag ENet would send an unreliable packet larger than the MTU as reliable
    // fragments.
    const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return false;
    // The receiving side tells reliable from unreliable calls by channel, as OnReceive does here,
    // so the channel and the flag must agree.
    const std::uint8_t channel = reliable ? wire::kReliableChannel : wire::kUnreliableChannel;
    if (enet_peer_send(d.peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

}  // namespace cb

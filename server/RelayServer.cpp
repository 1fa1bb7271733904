// The relay server's event loop: connections, lobbies per region and game version, rooms and forwarding.
#include "relay/RelayServer.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <list>
#include <map>
#include <unordered_map>

#include "LatencyHistogram.h"
#include "LogText.h"
#include "SeatToken.h"
#include "TokenBucket.h"
#include "platform/net/EnetHardening.h"
#include "platform/net/RelayWire.h"

namespace cb::relay {

namespace {

using Clock = std::chrono::steady_clock;
using wire::CloseReason;

// Inherits the call operator of each lambda passed in, so std::visit picks a handler by the type
// of the message. A message type that no handler accepts fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduction guide: Overloaded{...} takes its base types from the lambdas, whose types cannot be
// written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Declared ahead because Member points to its Room and Room lists its Members.
struct Room;

// One connection, from ENet's connect event to its disconnect event. Until a valid Hello arrives,
// region and version are unset, and any message other than Hello gets the connection kicked.
struct Member {
    ENetPeer* peer = nullptr;
    std::string address;  // "ip:port", for logs
    Clock::time_point connectedAt;
    bool greeted = false;  // a valid Hello arrived
    std::uint8_t region = 0;
    std::string version;
    std::string name;
    // Null outside a room. When set, this member is also in that room's `members`; Enter and
    // LeaveRoom change both sides together, while Shutdown clears this pointer before it destroys
    // the rooms.
    Room* room = nullptr;
    std::uint32_t number = 0;  // member number inside `room`
    TokenBucket calls;
    // Covers every decoded message that is not a call, Hello included, so requests and calls use
    // up separate allowances.
    TokenBucket requests;
    // Once set, the Member stays in `connections` until ENet reports the disconnect, but its
    // messages are dropped and OnDisconnect no longer takes it out of a room.
    bool closing = false;      // kicked or refused; nothing more is handled
    std::string rejoinSeat;    // held for it when its connection is lost in a room
    // 0 means none is pending. While it is set, further creates, joins and seat claims are
    // refused.
    std::uint64_t ticket = 0;  // a create or join handed to the broker, not yet answered
    bool ticketCreates = false;
    Clock::time_point lastHeard;  // the last message that arrived from it
};

using LobbyKey = LobbyId;

// A room lives while it has members or held seats, and RemoveIfUnused destroys it when both are
// gone. Any Room pointer kept across that call may dangle.
struct Room {
    std::string name;
    LobbyKey lobby;
    bool visible = true;
    bool open = true;
    int maxMembers = 0;
    RoomProperties properties;
    // Keys of the properties shown in room lists. A key need not name an existing property;
    // Publish and OnList skip those that do not.
    std::vector<std::string> lobbyKeys;
    // Only grows, so a number is not handed to a different member later in the room's life.
    std::uint32_t nextNumber = 1;
    std::vector<Member*> members;  // in joining order
    // Must match the number of entries in `seats` that name this room. Code that adds or erases a
    // seat has to adjust it in the same step.
    int reserved = 0;              // seats held for redirected clients; the room stays while any is held
};

// A seat held in a room for a client redirected here.
struct Seat {
    LobbyKey lobby;
    std::string room;
    Clock::time_point deadline;
    std::uint32_t number = 0;  // a member coming back gets its own number; 0 gives a new one
};

// If the lookup fails the buffer keeps its "?", giving text such as "?:40000", so a log line still
// has an address field.
std::string AddressText(const ENetAddress& address) {
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

// The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61, less than 0x20, and
// accented names would be rejected. A newline (0x0A) is caught; 0x7F is not.
bool HasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

struct RelayServer::Impl {
    RelayServerConfig config;
    ENetHost* host = nullptr;
    // A list, because peer->data, Room::members and `tickets` all hold Member pointers. Adding or
    // removing one connection must not move the others.
    std::list<Member> connections;
    // Lobbies exist only while they hold a room; code that may leave one empty erases it. The
    // unique_ptr keeps a Room at a fixed address.
    std::map<LobbyKey, std::map<std::string, std::unique_ptr<Room>>> lobbies;
    // Rooms over all lobbies, kept in step by NewRoom and RemoveIfUnused so that the limit check
    // need not walk the maps.
    std::size_t roomCount = 0;
    bool draining = false;
    // Held seats by token. Two paths fill it: ReserveSeat for redirected clients and LeaveRoom for
    // lost connections. OnClaim and ExpireSeats empty it.
    std::map<std::string, Seat> seats;
    // Starts at 1 because ticket 0 in a Member means that nothing is pending.
    std::uint64_t nextTicket = 1;
    // OnDisconnect erases the entry before the Member goes, so a late answer from the broker finds
    // nothing instead of a dangling pointer.
    std::unordered_map<std::uint64_t, Member*> tickets;
    // Counters since construction; the window counters below are reset by each status line
    // instead.
    RelayServerStats totals;
    Clock::time_point nextHelloCheck;
    // Calls of this pass by the time they came off the socket; timed once the pass has sent them.
    std::vector<Clock::time_point> forwardStarts;
    LatencyHistogram forwardTimes;
    // Peers the datagram check caught sending a packet over the limit, closed after the service call.
    std::vector<std::pair<ENetPeer*, std::uint32_t>> oversized;

    // Status-line window.
    Clock::time_point windowStart = Clock::now();
    std::uint64_t windowMsgsIn = 0, windowMsgsOut = 0, windowBytesIn = 0, windowBytesOut = 0;

    // Finds a host only if Shutdown has not run, since Shutdown sets it to null. ForgetEnetHost
    // comes first, while the pointer still names a live host.
    ~Impl() {
        if (host) {
            ForgetEnetHost(host);
            enet_host_destroy(host);
        }
    }

    // Runs after the pass's events are handled. A peer whose disconnect was handled in the same
    // pass has null data by then and is skipped.
    void CloseOversized() {
        for (const auto& [peer, bytes] : oversized)
            if (auto* m = static_cast<Member*>(peer->data))
                Kick(*m, CloseReason::Oversized, std::to_string(bytes) + " bytes");
        oversized.clear();
    }

    void Log(const std::string& line) const {
        if (config.log) config.log(line);
    }

    // Reports a room's state after a change. Only properties named in lobbyKeys are included; the
    // others stay between the room's members. Callers update members and `reserved` first, since
    // the counts are read here.
    void Publish(const Room& room) const {
        if (!config.roomChanged) return;
        RoomState st;
        st.lobby = room.lobby;
        st.name = room.name;
        st.members = static_cast<int>(room.members.size());
        st.reserved = room.reserved;
        st.maxMembers = room.maxMembers;
        st.open = room.open;
        st.visible = room.visible;
        for (const std::string& key : room.lobbyKeys)
            if (const auto p = room.properties.find(key); p != room.properties.end()) st.listed.insert(*p);
        config.roomChanged(st);
    }

    // Uses find rather than operator[], so asking for an unknown lobby does not leave an empty one
    // behind.
    Room* FindRoom(const LobbyKey& lobby, const std::string& name) {
        const auto l = lobbies.find(lobby);
        if (l == lobbies.end()) return nullptr;
        const auto r = l->second.find(name);
        return r == l->second.end() ? nullptr : r->second.get();
    }

    // Removes a room that has neither members nor held seats.
    void RemoveIfUnused(Room& room, const char* why) {
        if (!room.members.empty() || room.reserved > 0) return;
        Log("remove " + Quoted(room.name) + " (" + why + ")");
        if (config.roomChanged) {
            RoomState gone;
            gone.lobby = room.lobby;
            gone.name = room.name;
            gone.removed = true;
            config.roomChanged(gone);
        }
        // Copies, because erasing the room destroys the strings that `room` refers to, and both
        // are needed during and after the erase.
        const LobbyKey lobby = room.lobby;
        const std::string name = room.name;
        auto& rooms = lobbies[lobby];
        rooms.erase(name);
        if (rooms.empty()) lobbies.erase(lobby);
        --roomCount;
    }

    // The region byte on the wire is the region's index plus one: a region with index 2 is matched
    // by byte 3.
    bool Serves(std::uint8_t region) const {
        return std::any_of(config.regions.begin(), config.regions.end(),
                           [&](RelayRegion r) { return RelayRegionIndex(r) + 1 == region; });
    }

    static const char* RegionText(std::uint8_t region) {
        return RelayRegionName(static_cast<RelayRegion>(region));
    }

    // Queues a control message; the bytes leave with the next service call or flush. All of these
    // use the reliable channel, so a client gets them in the order they were queued here.
    void SendTo(Member& m, const wire::ServerMessage& message) {
        const wire::Bytes bytes = wire::Encode(message);
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) return;
        // ENet owns the packet only if the send succeeds. On failure it is still ours and would
        // leak if not destroyed.
        if (enet_peer_send(m.peer, wire::kReliableChannel, packet) != 0) {
            enet_packet_destroy(packet);
            return;
        }
        ++windowMsgsOut;
        windowBytesOut += bytes.size();
        totals.bytesOut += bytes.size();
    }

    // Closes a connection that broke a rule; its room hears that it left.
    void Kick(Member& m, CloseReason reason, const std::string& detail) {
        // A member can break several rules in one pass; only the first is counted and logged.
        if (m.closing) return;
        ++totals.kicks;
        if (static_cast<std::size_t>(reason) < totals.kicksByReason.size())
            ++totals.kicksByReason[static_cast<std::size_t>(reason)];
        // Taken before LeaveRoom, which sets the number back to 0.
        const std::string who = m.number ? " member " + std::to_string(m.number) : "";
        Log("refuse " + m.address + who + ": " + wire::CloseReasonName(reason) +
            (detail.empty() ? "" : " (" + detail + ")") + ", disconnected");
        m.closing = true;
        // Left rather than TimedOut, so no seat is held and a kicked member cannot return under
        // its old number.
        LeaveRoom(m, LeaveCause::Left);
        // The reason travels as the disconnect's data. ENet drops whatever was still queued for
        // this peer, so a reply sent just before a kick may not arrive.
        enet_peer_disconnect(m.peer, static_cast<enet_uint32>(reason));
    }

    // Milliseconds since anything arrived from the member: a message, or an acknowledgement of
    // what the relay sent it (ENet's pings among them).
    static long long SilentFor(const Member& m, Clock::time_point now, enet_uint32 enetNow) {
        const long long sinceMessage =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - m.lastHeard).count();
        // ENet's clock is a 32-bit millisecond count that wraps; the macro gives the right
        // distance across the wrap, which a plain subtraction compared as a wider number would
        // not.
        const long long sinceAck = ENET_TIME_DIFFERENCE(enetNow, m.peer->lastReceiveTime);
        return std::min(sinceMessage, sinceAck);
    }

    // A killed or frozen client: its room hears of it now; its link is closed as timed out.
    void DropSilent(Member& m) {
        Log("silent " + m.address + " member " + std::to_string(m.number) + " for " +
            std::to_string(config.roomSilenceMs) + " ms, timed out");
        // Set before the link closes, so that the later disconnect event does not handle the
        // departure again. TimedOut below is what holds the member's seat.
        m.closing = true;
        LeaveRoom(m, LeaveCause::TimedOut);
        enet_peer_disconnect(m.peer, static_cast<enet_uint32>(CloseReason::None));
    }

    // Counts and logs a request that was turned down. Unlike Kick it keeps the connection, and it
    // sends nothing: the caller must send the failure reply that fits the request.
    void Refuse(Member& m, const std::string& what, const std::string& why, RoomFailure failure) {
        ++totals.refusals;
        if (static_cast<std::size_t>(failure) < totals.refusalsByFailure.size())
            ++totals.refusalsByFailure[static_cast<std::size_t>(failure)];
        Log("refuse " + m.address + " " + what + ": " + why);
    }

    void OnConnect(ENetPeer* peer) {
        connections.push_back(Member{});
        Member& m = connections.back();
        m.peer = peer;
        m.address = AddressText(peer->address);
        // Both clocks start here: connectedAt for the Hello timeout, lastHeard for the silence
        // check.
        m.connectedAt = m.lastHeard = Clock::now();
        // The buckets are built from the limits in force now. SetLimits does not rebuild them, so
        // new call rates apply to later connections.
        m.calls = TokenBucket(config.callsPerSecond, config.callBurst, m.connectedAt);
        m.requests = TokenBucket(config.requestsPerSecond, config.requestBurst, m.connectedAt);
        // The link from ENet's events back to the Member. OnDisconnect and Shutdown must clear it
        // before the Member is destroyed.
        peer->data = &m;
        // The 0 keeps ENet's default retry limit; only the minimum and maximum times are set.
        enet_peer_timeout(peer, 0, static_cast<enet_uint32>(config.peerTimeoutMinMs),
                          static_cast<enet_uint32>(config.peerTimeoutMaxMs));
        // Pings answered several times within the room silence keep a quiet member from looking gone.
        if (config.roomSilenceMs > 0)
            enet_peer_ping_interval(peer,
                                    static_cast<enet_uint32>(std::clamp(config.roomSilenceMs / 4, 50, 500)));
        // ENet's throttle shrinks a peer's window to about one datagram when loopback or LAN round trips
        // jitter under load, so a 4 KB world state would take several round trips; the rate limits
        // already bound what a member can send.
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                     ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        Log("connect " + m.address);
    }

    // The one place where a single connection is destroyed. If `closing` is set, Kick, DropSilent
    // or Shutdown has already dealt with the room, and only the ticket and the list entry remain.
    void OnDisconnect(ENetPeer* peer, enet_uint32 data) {
        auto* m = static_cast<Member*>(peer->data);
        if (!m) return;
        peer->data = nullptr;
        if (!m->closing) {
            // Only an explicit ClientLeft counts as leaving. Any other value, as when ENet gives
            // up on the peer, is a lost connection and may hold a seat for rejoining.
            const bool left = static_cast<CloseReason>(data) == CloseReason::ClientLeft;
            LeaveRoom(*m, left ? LeaveCause::Left : LeaveCause::TimedOut);
            Log("disconnect " + m->address + (left ? " (left)" : " (timed out)"));
        }
        if (m->ticket) tickets.erase(m->ticket);
        connections.remove_if([&](const Member& x) { return &x == m; });
    }

    // Takes a member out of its room and tells the rest. The member is erased first, so it gets no
    // MemberLeft about itself. Does nothing outside a room, so callers need not check.
    void LeaveRoom(Member& m, LeaveCause cause) {
        Room* room = m.room;
        if (!room) return;
        std::erase(room->members, &m);
        m.room = nullptr;
        Log("leave " + Quoted(room->name) + " member " + std::to_string(m.number) + " " + m.address +
            (cause == LeaveCause::Left ? " (left)" : " (timed out)"));
        const std::uint32_t number = m.number;
        m.number = 0;
        // A lost connection keeps the member's place for a while; the room stays while it is held.
        if (cause == LeaveCause::TimedOut && !m.rejoinSeat.empty()) {
            // Stores the old number in the seat, which is how OnClaim tells a returning member
            // from a redirected newcomer.
            seats[m.rejoinSeat] = Seat{room->lobby, room->name,
                                       Clock::now() + std::chrono::milliseconds(config.rejoinMs), number};
            ++room->reserved;
        }
        m.rejoinSeat.clear();
        for (Member* other : room->members) SendTo(*other, wire::MemberLeft{number, cause});
        Publish(*room);
        // Must come last, as it may destroy the room. A seat held above keeps `reserved` over 0,
        // so the room survives even when its last member was the one lost.
        RemoveIfUnused(*room, "empty");
    }

    // Checks run from cheap to costly: size, then form, then rate, then whether Hello came. A
    // failure at any step kicks the member, and the message has no further effect.
    void OnReceive(Member& m, ENetPacket& packet, std::uint8_t channel, Clock::time_point now) {
        if (m.closing) return;
        ++windowMsgsIn;
        windowBytesIn += packet.dataLength;
        totals.bytesIn += packet.dataLength;
        if (packet.dataLength > config.maxMessageBytes) {
            Kick(m, CloseReason::Oversized, std::to_string(packet.dataLength) + " bytes");
            return;
        }
        // A view into the ENet packet, which Handle destroys as soon as this returns. Nothing may
        // keep it beyond the call.
        const std::span<const std::uint8_t> bytes(packet.data, packet.dataLength);
        std::string error;
        // Calls are most of the traffic: checked in place and forwarded without decoding their arguments.
        if (!bytes.empty() && bytes[0] == static_cast<std::uint8_t>(wire::MessageType::SendCall)) {
            const auto method = wire::CheckCall(bytes, &error);
            if (!method) return Kick(m, CloseReason::Malformed, error);
            if (!m.calls.Take(now)) return Kick(m, CloseReason::Flooding, "calls");
            if (!m.greeted) return Kick(m, CloseReason::BadHello, "message before hello");
            return OnCall(m, *method, bytes, channel, now);
        }
        const auto message = wire::DecodeClient(bytes, &error);
        if (!message) {
            Kick(m, CloseReason::Malformed, error);
            return;
        }
        const bool isCall = std::holds_alternative<wire::SendCall>(*message);
        // Exactly one bucket is charged per message. Hello also takes from `requests`, so the
        // limit holds before a client is greeted.
        if (!(isCall ? m.calls.Take(now) : m.requests.Take(now))) {
            Kick(m, CloseReason::Flooding, isCall ? "calls" : "requests");
            return;
        }
        if (!m.greeted && !std::holds_alternative<wire::Hello>(*message)) {
            Kick(m, CloseReason::BadHello, "message before hello");
            return;
        }
        std::visit(Overloaded{
                       [&](const wire::Hello& h) { OnHello(m, h); },
                       [&](const wire::CreateRoom& c) { OnCreate(m, c); },
                       [&](const wire::JoinRoom& j) { OnJoin(m, j.name); },
                       [&](const wire::LeaveRoom&) {
                           // LeftRoom is sent even when the member was in no room, so every
                           // LeaveRoom request gets an answer.
                           if (m.room) LeaveRoom(m, LeaveCause::Left);
                           SendTo(m, wire::LeftRoom{});
                       },
                       [&](const wire::SetRoomOpen& o) { OnSetOpen(m, o.open); },
                       [&](const wire::ListRooms&) { OnList(m); },
                       [&](const wire::SendCall& c) { OnCall(m, c.method.size(), bytes, channel, now); },
                       [&](const wire::SetName& n) {
                           if (n.name.size() <= config.maxPlayerNameBytes && !HasControlBytes(n.name))
                               m.name = n.name;
                       },
                       [&](const wire::ClaimSeat& c) { OnClaim(m, c.seat); },
                   },
                   *message);
    }

    // The first rule that fails names the reason, and any failure closes the connection. As a
    // second Hello is refused, region and version stay fixed while connected, so the lobby key
    // made from them cannot change while the member is in a room.
    void OnHello(Member& m, const wire::Hello& h) {
        std::string why;
        if (m.greeted)
            why = "second hello";
        else if (h.protocol != wire::kProtocolVersion)
            why = "protocol " + std::to_string(h.protocol);
        else if (h.gameVersion.empty() || h.gameVersion.size() > wire::kMaxGameVersionBytes)
            why = "bad game version";
        else if (!Serves(h.region))
            why = "region not served";
        else if (h.playerName.size() > config.maxPlayerNameBytes || HasControlBytes(h.playerName))
            why = "bad player name";
        if (!why.empty()) {
            Kick(m, CloseReason::BadHello, why);
            return;
        }
        m.greeted = true;
        m.region = h.region;
        m.version = h.gameVersion;
        m.name = h.playerName;
        SendTo(m, wire::Welcome{wire::kProtocolVersion, h.region});
    }

    // Returns an empty string for a valid name, otherwise the reason, which is also the text the
    // client receives. CheckOptions works the same way.
    std::string CheckRoomName(const std::string& name) const {
        if (name.empty()) return "empty room name";
        if (name.size() > config.maxRoomNameBytes) return "room name too long";
        if (HasControlBytes(name)) return "control characters in room name";
        return {};
    }

    // Properties and lobby keys are counted separately: with a limit of 10, ten of each pass.
    // Values are limited in length only and may hold any bytes.
    std::string CheckOptions(const RoomOptions& o) const {
        if (o.properties.size() > config.maxProperties || o.lobbyKeys.size() > config.maxProperties)
            return "too many properties";
        for (const auto& [k, v] : o.properties) {
            if (k.empty() || k.size() > config.maxPropertyKeyBytes) return "bad property key";
            if (v.size() > config.maxPropertyValueBytes) return "property value too long";
        }
        for (const auto& k : o.lobbyKeys)
            if (k.empty() || k.size() > config.maxPropertyKeyBytes) return "bad lobby key";
        return {};
    }

    // Name, options and draining are checked before a broker is asked, so a request that breaks
    // the rules uses no ticket. Without a broker the room is made here and its creator enters at
    // once.
    void OnCreate(Member& m, const wire::CreateRoom& c) {
        auto refuse = [&](RoomFailure f, const std::string& why) {
            Refuse(m, "create " + Quoted(c.name), why, f);
            SendTo(m, wire::CreateFailed{f, why});
        };
        const LobbyKey key{m.region, m.version};
        if (m.room || m.ticket) return refuse(RoomFailure::NotAllowed, "already in a room");
        if (std::string why = CheckRoomName(c.name); !why.empty()) return refuse(RoomFailure::Invalid, why);
        if (std::string why = CheckOptions(c.options); !why.empty()) return refuse(RoomFailure::Invalid, why);
        if (draining) return refuse(RoomFailure::ServerFull, "the server is draining");
        if (config.broker) return Broker(m, SeatRequest{key, c.name, true, c.options});
        std::string why;
        Room* r = NewRoom(key, c.name, c.options, m.address, why);
        // The failure code is chosen by comparing NewRoom's text. Rewording "the server is full"
        // there without changing it here and in ReserveSeat would report a full server as
        // NameTaken.
        if (!r)
            return refuse(why == "the server is full" ? RoomFailure::ServerFull : RoomFailure::NameTaken,
                          why);
        Enter(m, *r);
    }

    // A room of this server, or nullptr with `why` set (name taken, server full).
    Room* NewRoom(const LobbyKey& key, const std::string& name, const RoomOptions& options,
                  const std::string& by, std::string& why) {
        // This creates the lobby if it is new. The refusals below return without adding a room, so
        // an empty lobby has to be erased again.
        auto& rooms = lobbies[key];
        if (rooms.count(name)) {
            if (rooms.empty()) lobbies.erase(key);
            why = "a room of that name exists";
            return nullptr;
        }
        if (roomCount >= config.maxRooms) {
            if (rooms.empty()) lobbies.erase(key);
            why = "the server is full";
            return nullptr;
        }
        auto room = std::make_unique<Room>();
        room->name = name;
        room->lobby = key;
        room->visible = options.visible;
        room->open = options.open;
        const int asked = options.maxMembers;
        // 0 or less means no wish and gives the cap; otherwise the smaller wins: with a cap of 8,
        // asking for 12 gives 8 and asking for 4 gives 4.
        room->maxMembers = asked <= 0 ? config.hardMaxMembers : std::min(asked, config.hardMaxMembers);
        room->properties = options.properties;
        room->lobbyKeys = options.lobbyKeys;
        Room* r = room.get();
        rooms.emplace(name, std::move(room));
        ++roomCount;
        Log("create " + Quoted(r->name) + " region " + RegionText(key.region) + " version " +
            Quoted(key.version) + " max " + std::to_string(r->maxMembers) + " by " + by);
        // The room is still empty and unpublished. The caller must enter a member or hold a seat
        // straight away, as RemoveIfUnused runs only after someone leaves or a seat expires.
        return r;
    }

    // Hands a create or join to the broker; AnswerSeat finishes it by ticket. The ticket is
    // recorded before RequestSeat, so an answer given from inside that call already finds its
    // member.
    void Broker(Member& m, const SeatRequest& request) {
        m.ticket = nextTicket++;
        m.ticketCreates = request.create;
        tickets[m.ticket] = &m;
        config.broker->RequestSeat(m.ticket, request);
    }

    // Why a join cannot enter `room` now, or empty. Held seats count as members.
    static std::string JoinRefusal(const Room& room, RoomFailure& failure) {
        if (!room.open) {
            failure = RoomFailure::Closed;
            return "the room is closed";
        }
        // With a maximum of 4, three members and one held seat make the room full, so whoever
        // holds that seat will still fit.
        if (static_cast<int>(room.members.size()) + room.reserved >= room.maxMembers) {
            failure = RoomFailure::Full;
            return "the room is full";
        }
        return {};
    }

    // Turns a held seat into a membership. The token works once and only for a client whose Hello
    // gave the same region and version. Every failure gives the same answer.
    void OnClaim(Member& m, const std::string& token) {
        const auto it = seats.find(token);
        Room* room = nullptr;
        if (!m.room && !m.ticket && it != seats.end() && it->second.lobby == LobbyKey{m.region, m.version})
            room = FindRoom(it->second.lobby, it->second.room);
        if (!room) {
            Refuse(m, "seat", "no such seat", RoomFailure::Missing);
            SendTo(m, wire::JoinFailed{RoomFailure::Missing, "no such seat"});
            return;
        }
        const std::uint32_t number = it->second.number;
        seats.erase(it);
        // The seat becomes a member, so the total stays the same: 3 members and 1 held become 4
        // and 0. That is why neither JoinRefusal nor the open flag is consulted: the place was
        // granted when the seat was held.
        --room->reserved;
        if (number)
            Log("rejoin " + Quoted(room->name) + " member " + std::to_string(number) + " " + m.address);
        Enter(m, *room, number);
    }

    // Looks through all seats, since the map is ordered by token and not by deadline. A seat whose
    // deadline equals `now` has expired.
    void ExpireSeats(Clock::time_point now) {
        for (auto it = seats.begin(); it != seats.end();) {
            if (it->second.deadline > now) {
                ++it;
                continue;
            }
            // Copied because the erase on the next line destroys the entry, while the lobby and
            // room name are still needed to find the room.
            const Seat seat = it->second;
            it = seats.erase(it);
            Room* room = FindRoom(seat.lobby, seat.room);
            if (!room) continue;
            --room->reserved;
            Log("free seat in " + Quoted(room->name) + " (not claimed)");
            Publish(*room);
            // Also removes a room created for a redirect whose client never came: it has no
            // members, and this was its only seat.
            RemoveIfUnused(*room, "seat not claimed");
        }
    }

    // With a broker, even a room on this server is joined through it: the client gets a Redirect
    // with a seat token and then claims the seat. Without one, the room must exist, be open and
    // have a free place.
    void OnJoin(Member& m, const std::string& name) {
        auto refuse = [&](RoomFailure f, const std::string& why) {
            Refuse(m, "join " + Quoted(name), why, f);
            SendTo(m, wire::JoinFailed{f, why});
        };
        if (m.room || m.ticket) return refuse(RoomFailure::NotAllowed, "already in a room");
        if (config.broker) return Broker(m, SeatRequest{LobbyKey{m.region, m.version}, name, false, {}});
        Room* room = FindRoom({m.region, m.version}, name);
        if (!room) return refuse(RoomFailure::Missing, "no such room");
        RoomFailure failure{};
        if (std::string why = JoinRefusal(*room, failure); !why.empty()) return refuse(failure, why);
        Enter(m, *room);
    }

    // `number` 0 gives the next member number; a returning member's own number otherwise.
    void Enter(Member& m, Room& room, std::uint32_t number = 0) {
        m.room = &room;
        // A returning member does not advance the counter. With members 1 to 3 and nextNumber 4, a
        // lost member 2 comes back as 2 and the next newcomer is 4.
        m.number = number ? number : room.nextNumber++;
        // A new token for each entry, so one that was already used cannot claim a later seat. An
        // empty string turns rejoining off, and LeaveRoom then holds no seat.
        m.rejoinSeat = config.rejoinMs > 0 ? NewSeatToken() : std::string();
        const RoomMember joined{static_cast<int>(m.number), m.name};
        // Sent before the newcomer is added to the list, so it does not hear of its own arrival.
        // The Joined message is filled afterwards and does include it.
        for (Member* other : room.members) SendTo(*other, wire::MemberJoined{joined});
        room.members.push_back(&m);
        wire::Joined j;
        j.name = room.name;
        j.localNumber = m.number;
        // The narrowing loses nothing because the cap is kept within 1..255 by Start and
        // SetLimits.
        j.maxMembers = static_cast<std::uint8_t>(room.maxMembers);
        j.open = room.open;
        j.properties = room.properties;
        for (const Member* x : room.members) j.members.push_back({static_cast<int>(x->number), x->name});
        j.rejoinSeat = m.rejoinSeat;
        SendTo(m, j);
        Log("join " + Quoted(room.name) + " member " + std::to_string(m.number) + " " + Quoted(m.name) + " " +
            m.address);
        Publish(room);
    }

    // Ignored without a reply outside a room or when nothing changes. Otherwise every member is
    // told, the sender too, which serves as its confirmation.
    void OnSetOpen(Member& m, bool open) {
        if (!m.room || m.room->open == open) return;
        m.room->open = open;
        for (Member* x : m.room->members) SendTo(*x, wire::RoomOpen{open});
        Publish(*m.room);
    }

    void OnList(Member& m) {
        const LobbyKey lobby{m.region, m.version};
        std::vector<RoomListing> all;
        if (const auto found = lobbies.find(lobby); found != lobbies.end()) {
            for (const auto& [name, room] : found->second) {
                // Hidden rooms are left out here but can still be joined by name. Closed rooms are
                // listed, with their open flag.
                if (!room->visible) continue;
                RoomListing entry{name,
                                  static_cast<int>(room->members.size() + room->reserved),
                                  room->maxMembers,
                                  room->open,
                                  {}};
                for (const std::string& key : room->lobbyKeys)
                    if (const auto p = room->properties.find(key); p != room->properties.end())
                        entry.properties.insert(*p);
                all.push_back(std::move(entry));
            }
        }
        if (config.broker) {
            config.broker->ListRooms(lobby, all);
            // Local rooms already come in name order from the map; entries the broker added may
            // not, so the whole list is sorted again.
            std::sort(all.begin(), all.end(),
                      [](const RoomListing& a, const RoomListing& b) { return a.name < b.name; });
        }
        // The reply must fit one packet that the client accepts; the rest of a huge lobby is left out.
        std::size_t budget = 48 * 1024;
        wire::RoomList list;
        for (RoomListing& entry : all) {
            // An 11-byte name with one property of a 3-byte key and a 5-byte value counts 20 + 12
            // = 32 bytes, so 1536 such rooms fill the budget.
            std::size_t size = entry.name.size() + 9;
            for (const auto& [k, v] : entry.properties) size += k.size() + v.size() + 4;
            // Stops at the first room that does not fit instead of trying smaller ones, so the
            // reply is an unbroken run from the start of the list.
            if (size > budget) break;
            budget -= size;
            list.rooms.push_back(std::move(entry));
        }
        SendTo(m, list);
    }

    // Forwards a call to the rest of its room: one packet, written in place and shared by every delivery.
    void OnCall(Member& m, std::size_t methodBytes, std::span<const std::uint8_t> bytes, std::uint8_t channel,
                Clock::time_point now) {
        if (!m.room) return;  // a call in flight while leaving
        // Service turns this into a latency once the pass has been flushed.
        forwardStarts.push_back(now);
        if (methodBytes == 0 || methodBytes > config.maxMethodBytes) {
            Kick(m, CloseReason::Malformed, "bad method name");
            return;
        }
        const bool reliable = channel == wire::kReliableChannel;
        // Without the fragment flag, ENet would send an unreliable packet larger than the MTU as
        // reliable fragments.
        const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        const std::size_t size = wire::StampedCallBytes(bytes);
        ENetPacket* packet = enet_packet_create(nullptr, size, flags);
        if (!packet) return;
        // The sender's number comes from the relay's own record and not from the message, so a
        // client cannot speak for another member.
        wire::StampCallInto(m.number, bytes, packet->data);
        const std::uint8_t out = reliable ? wire::kReliableChannel : wire::kUnreliableChannel;
        std::uint64_t sent = 0;
        for (Member* other : m.room->members)
            if (other != &m && enet_peer_send(other->peer, out, packet) == 0) ++sent;
        // Only deliveries that ENet accepted are counted: a 100-byte call from one of four members
        // adds 3 messages and 300 bytes.
        totals.callsForwarded += sent;
        windowMsgsOut += sent;
        windowBytesOut += sent * size;
        totals.bytesOut += sent * size;
        // Each accepted send adds a reference, and ENet frees the packet with the last one. If
        // nobody took it, as when the sender is alone in the room, it has to be freed here.
        if (packet->referenceCount == 0) enet_packet_destroy(packet);
    }

    void Timers() {
        const auto now = Clock::now();
        // Walking every connection on every pass would cost more than the traffic at high pass rates.
        if (now < nextHelloCheck) return;
        // The checks below run about ten times a second, so their timeouts fire up to roughly 100
        // ms late, plus the length of a service pass.
        nextHelloCheck = now + std::chrono::milliseconds(100);
        const enet_uint32 enetNow = enet_time_get();
        // Kick and DropSilent only mark the member and ask ENet to disconnect. The list entry goes
        // later, in OnDisconnect, so this loop's iterator stays valid.
        for (Member& m : connections) {
            if (!m.greeted && !m.closing &&
                now - m.connectedAt > std::chrono::milliseconds(config.helloTimeoutMs))
                Kick(m, CloseReason::HelloTimeout, "");
            if (m.room && !m.closing && config.roomSilenceMs > 0 &&
                SilentFor(m, now, enetNow) > config.roomSilenceMs)
                DropSilent(m);
        }
        if (!seats.empty()) ExpireSeats(now);
        if (config.statusIntervalMs > 0 &&
            now - windowStart >= std::chrono::milliseconds(config.statusIntervalMs))
            StatusLine(now);
    }

    void StatusLine(Clock::time_point now) {
        const double secs = std::chrono::duration<double>(now - windowStart).count();
        // Rounds to the nearest whole number: 16 messages in 10 s give 1.6 + 0.5 = 2.1, shown as
        // 2.
        auto rate = [&](std::uint64_t n) { return std::to_string(static_cast<long long>(n / secs + 0.5)); };
        std::size_t members = 0;
        for (const Member& m : connections) members += m.room ? 1 : 0;
        Log("status rooms " + std::to_string(roomCount) + " members " + std::to_string(members) +
            " connections " + std::to_string(connections.size()) + " msgs/s in " + rate(windowMsgsIn) +
            " out " + rate(windowMsgsOut) + " bytes/s in " + rate(windowBytesIn) + " out " +
            rate(windowBytesOut) + " dropped datagrams " + std::to_string(DroppedDatagramCount()));
        windowStart = now;
        windowMsgsIn = windowMsgsOut = windowBytesIn = windowBytesOut = 0;
    }

    void Handle(ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                OnConnect(event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (auto* m = static_cast<Member*>(event.peer->data)) {
                    const auto now = Clock::now();
                    m->lastHeard = now;
                    OnReceive(*m, *event.packet, event.channelID, now);
                }
                // A received packet belongs to us. It is freed whether or not the peer still has a
                // Member, and only after OnReceive has finished with the bytes.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                OnDisconnect(event.peer, event.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
};

RelayServer::RelayServer(RelayServerConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
}

RelayServer::~RelayServer() {
    Shutdown();
}

// Checks the limits, binds the socket and installs the packet limits. Each failure returns before
// a host is set, so Start can be called again.
bool RelayServer::Start(std::string* error) {
    Impl& d = *impl_;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (d.host) return fail("already started");
    if (!EnsureEnetInitialized()) return fail("ENet failed to initialise");
    // The peer limit comes from ENet's protocol, where peer IDs have a fixed width.
    if (d.config.maxConnections == 0 || d.config.maxConnections > ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return fail("connection limit out of range 1.." + std::to_string(ENET_PROTOCOL_MAXIMUM_PEER_ID));
    if (d.config.hardMaxMembers < 1 || d.config.hardMaxMembers > 255)
        return fail("member cap out of range 1..255");
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, d.config.bindAddress.c_str()) != 0)
        return fail("bad bind address " + d.config.bindAddress);
    address.port = d.config.port;
    d.host = enet_host_create(&address, d.config.maxConnections, wire::kChannelCount, 0, 0);
    if (!d.host) return fail("cannot bind " + d.config.bindAddress + ":" + std::to_string(d.config.port));
    // With port 0 the socket holds the port the system picked.
    ENetAddress bound{};
    // Port() reads this field, and ReserveSeat passes it to redirected clients, so it must hold
    // the real port and not 0.
    if (enet_socket_get_address(d.host->socket, &bound) == 0) d.host->address.port = bound.port;
    HostLimits limits;
    // ENet refuses above this before we see the packet; between the two limits we refuse and log.
    limits.maxPacketSize = d.config.maxMessageBytes * 2;
    limits.maxWaitingData = d.config.maxMessageBytes * 8;
    limits.peersPerAddress = d.config.peersPerAddress;
    limits.socketBufferBytes = d.config.socketBufferBytes;
    // Only records the peer. Closing it is left to CloseOversized, outside ENet's own processing
    // of the datagram.
    limits.onOversized = [&d](ENetPeer* peer, std::uint32_t bytes) { d.oversized.emplace_back(peer, bytes); };
    HardenEnetHost(d.host, limits);
    std::string regions;
    for (RelayRegion r : d.config.regions)
        regions += std::string(regions.empty() ? "" : ",") + RelayRegionName(r);
    d.Log("listening on " + d.config.bindAddress + ":" + std::to_string(Port()) + " regions " + regions);
    d.windowStart = std::chrono::steady_clock::now();
    return true;
}

std::uint16_t RelayServer::Port() const {
    return impl_->host ? impl_->host->address.port : 0;
}

void RelayServer::Service(int timeoutMs) {
    Impl& d = *impl_;
    if (!d.host) return;
    // One service call sends what is queued, runs ENet's timers and reads every datagram waiting (waiting
    // up to timeoutMs for the first); the events it queued are then taken without touching the socket,
    // and one flush sends the pass's deliveries. Servicing until nothing came would read the empty
    // socket once more per pass, which costs more than the pass's own work at low load.
    ENetEvent event;
    // A negative timeout is raised to 0; cast to unsigned, -1 would become a wait of 4294967295
    // ms.
    if (enet_host_service(d.host, &event, static_cast<enet_uint32>(std::max(timeoutMs, 0))) > 0) {
        do d.Handle(event);
        while (enet_host_check_events(d.host, &event) > 0);
    }
    if (!d.oversized.empty()) d.CloseOversized();
    enet_host_flush(d.host);
    if (!d.forwardStarts.empty()) {
        // One time for the whole pass, taken after the flush: calls read at 10 and 40 µs in a pass
        // that is flushed at 100 µs count as 90 and 60 µs.
        const auto now = Clock::now();
        for (const auto start : d.forwardStarts)
            d.forwardTimes.Add(std::chrono::duration_cast<std::chrono::nanoseconds>(now - start).count());
        d.forwardStarts.clear();
    }
    // What Timers queues (a kick, a refusal) leaves with the next pass, at most one slice later.
    d.Timers();
}

// For messages queued between passes, such as those from AnswerSeat, which would otherwise wait
// for the next Service call.
void RelayServer::Flush() {
    if (impl_->host) enet_host_flush(impl_->host);
}

// `stop` is looked at between passes, so stopping can take about one slice, and then the time
// Shutdown needs. Relaxed order is enough for a flag that guards no other data.
void RelayServer::Run(const std::atomic<bool>& stop, int sliceMs) {
    while (!stop.load(std::memory_order_relaxed)) Service(sliceMs);
    Shutdown();
}

// Does nothing without a host, so it may run both at the end of Run and in the destructor. Rooms
// are dropped without MemberLeft messages or roomChanged reports.
void RelayServer::Shutdown() {
    Impl& d = *impl_;
    if (!d.host) return;
    for (Member& m : d.connections) {
        m.closing = true;
        // The rooms are destroyed just below. Clearing the pointer, with `closing` set, keeps the
        // disconnect events handled in the loop from touching them.
        m.room = nullptr;
        enet_peer_disconnect(m.peer, static_cast<enet_uint32>(CloseReason::ServerShutdown));
    }
    d.lobbies.clear();
    d.roomCount = 0;
    // Give the goodbyes a moment to leave; peers that do not answer are dropped with the host.
    const auto deadline = Clock::now() + std::chrono::milliseconds(300);
    ENetEvent event;
    while (!d.connections.empty() && Clock::now() < deadline) {
        if (enet_host_service(d.host, &event, 10) > 0) {
            // Late messages are discarded, but each packet still has to be freed.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) d.OnDisconnect(event.peer, event.data);
        }
    }
    for (Member& m : d.connections) m.peer->data = nullptr;
    d.connections.clear();
    d.oversized.clear();
    ForgetEnetHost(d.host);
    enet_host_destroy(d.host);
    d.host = nullptr;
    d.Log("shut down");
}

int RelayServer::SocketHandle() const {
    return impl_->host ? static_cast<int>(impl_->host->socket) : -1;
}

// Holds a place for a client sent here from elsewhere, creating the room first if asked. The
// client then connects and presents the token, which OnClaim turns into a membership. Fills in the
// port and the seat on success, but not the host.
SeatAnswer RelayServer::ReserveSeat(const SeatRequest& request, const std::string& seat) {
    Impl& d = *impl_;
    SeatAnswer answer;
    auto refuse = [&](RoomFailure f, std::string why) {
        answer.failure = f;
        answer.reason = std::move(why);
        return answer;
    };
    if (!d.host) return refuse(RoomFailure::ServerFull, "the server is not running");
    // A token already in use is refused: writing over its entry would lose one seat while
    // `reserved` still counted both, and the room could never be removed.
    if (seat.empty() || seat.size() > wire::kMaxSeatBytes || d.seats.count(seat))
        return refuse(RoomFailure::Invalid, "bad seat");
    Room* room = nullptr;
    if (request.create) {
        if (d.draining) return refuse(RoomFailure::ServerFull, "the server is draining");
        if (std::string why = d.CheckRoomName(request.room); !why.empty())
            return refuse(RoomFailure::Invalid, why);
        if (std::string why = d.CheckOptions(request.options); !why.empty())
            return refuse(RoomFailure::Invalid, why);
        std::string why;
        room = d.NewRoom(request.lobby, request.room, request.options, "a redirect", why);
        if (!room)
            return refuse(why == "the server is full" ? RoomFailure::ServerFull : RoomFailure::NameTaken,
                          why);
    } else {
        room = d.FindRoom(request.lobby, request.room);
        if (!room) return refuse(RoomFailure::Missing, "no such room");
        RoomFailure failure{};
        if (std::string why = d.JoinRefusal(*room, failure); !why.empty()) return refuse(failure, why);
    }
    // Done right after creation, because a new room has no members and this count is what keeps it
    // alive until the client arrives. The seat has number 0, so the client gets a new one.
    ++room->reserved;
    d.seats[seat] =
        Seat{request.lobby, request.room, Clock::now() + std::chrono::milliseconds(d.config.seatTimeoutMs)};
    d.Publish(*room);
    answer.ok = true;
    answer.port = Port();
    answer.seat = seat;
    return answer;
}

// Finishes a request that Broker handed out. On success the client is sent the server and token to
// use; on failure it gets the same kind of reply as a local refusal. The messages are only queued
// here.
void RelayServer::AnswerSeat(std::uint64_t ticket, const SeatAnswer& answer) {
    Impl& d = *impl_;
    const auto it = d.tickets.find(ticket);
    if (it == d.tickets.end()) return;  // the client has gone meanwhile; its seat expires unclaimed
    Member& m = *it->second;
    d.tickets.erase(it);
    // Cleared before the outcome is looked at, so after a failure the client can try to create or
    // join again.
    m.ticket = 0;
    if (m.closing) return;
    if (answer.ok) {
        ++d.totals.redirects;
        d.SendTo(m, wire::Redirect{answer.host, answer.port, answer.seat});
        return;
    }
    d.Refuse(m, std::string(m.ticketCreates ? "create" : "join"), answer.reason, answer.failure);
    if (m.ticketCreates)
        d.SendTo(m, wire::CreateFailed{answer.failure, answer.reason});
    else
        d.SendTo(m, wire::JoinFailed{answer.failure, answer.reason});
}

// Combines the running totals with counts taken now. The two latency figures cover the calls since
// the last TakeStats.
RelayServerStats RelayServer::Stats() const {
    RelayServerStats s = impl_->totals;
    s.connections = impl_->connections.size();
    s.rooms = impl_->roomCount;
    for (const Member& m : impl_->connections) s.members += m.room ? 1 : 0;
    s.forwardP50Us = impl_->forwardTimes.Quantile(0.5);
    s.forwardP99Us = impl_->forwardTimes.Quantile(0.99);
    return s;
}

// There is no way back. Rooms in place go on, and joins, rejoins and seats in them are still
// granted; only new rooms are refused, in OnCreate and ReserveSeat.
void RelayServer::Drain() {
    if (impl_->draining) return;
    impl_->draining = true;
    impl_->Log("drain: no new rooms");
}

bool RelayServer::Draining() const {
    return impl_->draining;
}

// Changes limits while running. Rooms already over a lower maxRooms stay, and existing rooms keep
// the member maximum they were created with.
void RelayServer::SetLimits(double callsPerSecond, double callBurst, std::size_t maxRooms,
                            int hardMaxMembers) {
    RelayServerConfig& c = impl_->config;
    c.callsPerSecond = callsPerSecond;
    c.callBurst = callBurst;
    c.maxRooms = maxRooms;
    // Same range that Start demands, but clamped instead of refused: 0 becomes 1 and 300 becomes
    // 255.
    c.hardMaxMembers = std::clamp(hardMaxMembers, 1, 255);
    impl_->Log("limits calls/s " + std::to_string(static_cast<long long>(callsPerSecond)) + " rooms " +
               std::to_string(maxRooms) + " members " + std::to_string(c.hardMaxMembers));
}

// Clears only the latency histogram, after reading it. The other totals keep growing, so a caller
// that wants rates must subtract the previous values.
RelayServerStats RelayServer::TakeStats() {
    RelayServerStats s = Stats();
    impl_->forwardTimes.Clear();
    return s;
}

}  // namespace cb::relay

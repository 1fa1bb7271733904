// The local peer link: UDP beacons for discovery, ENet for the direct links, notices by method name.
#include "platform/net/PeerLink.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <random>

#include "platform/net/ByteCodec.h"
#include "platform/net/EnetHardening.h"
#include "platform/net/RelayClient.h"

namespace cb {
namespace {

using Clock = std::chrono::steady_clock;

// Finds peers by UDP beacons and links to them over ENet, reporting changes and data to one
// dispatcher as a method name and a string. Poll drives it: it sends a due beacon, reads incoming
// ones into `available`, then services ENet, whose events fill and empty `links`. A link opens
// when the connecting side sends Hello and the other answers Accept; only then do records, raw
// bytes and voice signals pass. Start must succeed before connecting or sending has any effect.
constexpr std::uint8_t kMagic[4] = {'C', 'B', 'P', 'L'};
constexpr std::uint8_t kBeaconHere = 1;
constexpr std::uint8_t kBeaconGone = 2;
// Senders cut names to this many bytes and receivers refuse longer ones, so both ends must agree
// on it.
constexpr std::size_t kMaxNameBytes = 32;

// The first byte of each link packet. Renumbering breaks the exchange with peers that use the old
// values.
enum class LinkMessage : std::uint8_t {
    Hello = 1,
    Accept = 2,
    Record = 3,
    Raw = 4,
    VoiceStart = 5,
    VoiceStop = 6
};

struct Beacon {
    std::uint8_t kind = kBeaconHere;
    std::uint32_t peerId = 0;
    std::uint16_t linkPort = 0;
    std::string name;
};

// DecodeBeacon reads the fields in this same order, so the two must change together.
std::vector<std::uint8_t> EncodeBeacon(const Beacon& b) {
    wire::ByteWriter w;
    for (std::uint8_t c : kMagic) w.U8(c);
    w.U8(b.kind);
    w.U32(b.peerId);
    w.U16(b.linkPort);
    w.Text(b.name);
    return std::move(w.Bytes());
}

std::optional<Beacon> DecodeBeacon(std::span<const std::uint8_t> bytes) {
    wire::ByteReader r(bytes);
    for (std::uint8_t c : kMagic)
        if (r.U8() != c) return std::nullopt;
    Beacon b;
    b.kind = r.U8();
    b.peerId = r.U32();
    b.linkPort = r.U16();
    b.name = r.Text();
    // The fields are read first and judged together here. An id of 0 is refused because Link uses
    // it for a peer that has not identified itself.
    if (!r.ok() || !r.AtEnd() || (b.kind != kBeaconHere && b.kind != kBeaconGone) || b.peerId == 0 ||
        b.linkPort == 0 || b.name.size() > kMaxNameBytes)
        return std::nullopt;
    return b;
}

// What the latest beacon of a peer said and when it came. ReadBeacons removes entries that are not
// refreshed in time.
struct Available {
    std::uint32_t address = 0;  // network order, taken from the beacon's source, never from its payload
    std::uint16_t linkPort = 0;
    std::string name;
    Clock::time_point lastSeen;
};

// Outgoing is the side that called ConnectToPeer, until the Accept arrives. AwaitingAnswer is the
// incoming side, both before its hello and while the local answer is pending.
enum class LinkState { Outgoing, AwaitingAnswer, Connected };

struct Link {
    ENetPeer* peer = nullptr;
    std::uint32_t peerId = 0;  // 0 until the incoming side has said hello
    std::string name;
    LinkState state = LinkState::Outgoing;
    // Set by a start from either end, so that each change of voice state raises one notice.
    bool voice = false;
};

std::uint32_t RandomPeerId() {
    std::random_device rd;
    std::uniform_int_distribution<std::uint32_t> pick(1, 0x7FFFFFFF);
    return pick(rd);
}

// Takes a whole decimal number from 1 to 4294967295. "12x", "-1", "0" and an overflowing number
// all give nullopt.
std::optional<std::uint32_t> ParseId(const std::string& text) {
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v == 0) return std::nullopt;
    return v;
}

// Tries a real bind and closes the socket at once, so the answer holds only for that moment.
// Failing to create a socket counts as not free.
bool LoopbackUdpPortFree(int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return free;
}

// The lowest port the kernel may give an unnamed socket.
int EphemeralPortsFrom() {
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 32768;
    // A failed parse can leave 0 in `low`, so the default is written again.
    if (!(range >> low)) low = 32768;
    return low;
}

}  // namespace

// Returns the first of `count` consecutive free ports, or 0 when there is no such block or `count`
// is not positive. The ports are probed, not held, so another program can still take them before
// the caller binds.
std::uint16_t FreeLoopbackPortRun(int count) {
    // Runs start on block boundaries and each process starts at the block of its own number, so
    // programs started together (whose numbers are close) never choose overlapping runs even
    // before either has bound its ports.
    constexpr int kLowest = 10000, kBlock = 32;
    // A run longer than kBlock widens the stride so that it still fits one block. The minimum also
    // keeps the divisor below positive for a count of 0.
    const int stride = std::max(kBlock, count);
    // Blocks stay below the ports the kernel hands out itself. With a low end of 32768 and a
    // stride of 32 this gives 22768 / 32 = 711 blocks.
    const int blocks = (std::min(EphemeralPortsFrom(), 65536) - kLowest) / stride;
    if (count <= 0 || blocks <= 0) return 0;
    const int start = static_cast<int>(getpid() % blocks);
    for (int tried = 0; tried < blocks; ++tried) {
        // The search wraps round. With 711 blocks of 32, process 1000 starts at block 289, which
        // is port 10000 + 289 * 32 = 19248.
        const int base = kLowest + (start + tried) % blocks * stride;
        bool all = true;
        for (int i = 0; i < count && all; ++i) all = LoopbackUdpPortFree(base + i);
        if (all) return static_cast<std::uint16_t>(base);
    }
    return 0;
}

// Owns the discovery socket and the ENet host. The keys of `links` point into the host, so the map
// is emptied before the host is destroyed. Being a std::map, it keeps a reference to one link
// valid while others are added or erased.
struct PeerLink::Impl {
    PeerLinkSettings settings;
    Dispatcher dispatch;
    std::uint32_t localId = RandomPeerId();
    // Initialised from localId, so it must stay declared after it.
    std::string localIdText = std::to_string(localId);
    int socket = -1;
    std::uint16_t discoveryPort = 0;
    ENetHost* host = nullptr;
    std::vector<sockaddr_in> targets;
    Clock::time_point nextBeacon;
    std::map<std::uint32_t, Available> available;
    std::map<ENetPeer*, Link> links;
    // The linked peer whose record or bytes are being delivered; empty otherwise.
    std::string currentSender;

    ~Impl() { Close(); }

    // Runs the receiver's code at once. It may call back into PeerLink and change `links` or
    // `available`, so a reference into either may be gone when this returns.
    void Notify(const std::string& method, const std::string& arg) const {
        if (dispatch) dispatch(method, arg);
    }

    // Also cleans up after a half-finished Start and does nothing on a second call, since each
    // part is checked and then reset. The links end without a local notice.
    void Close() {
        if (host) {
            // The immediate form sends the disconnect now; a queued one would be lost with the
            // host destroyed below.
            for (auto& [peer, link] : links) enet_peer_disconnect_now(peer, 0);
            links.clear();
            enet_host_destroy(host);
            host = nullptr;
        }
        if (socket >= 0) ::close(socket);
        socket = -1;
    }

    // Takes a numeric IPv4 address only, because inet_pton does not resolve names. On failure the
    // list is unchanged.
    bool AddTarget(const std::string& text) {
        const auto endpoint = ParseRelayEndpoint(text);
        if (!endpoint) return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(endpoint->port);
        if (::inet_pton(AF_INET, endpoint->host.c_str(), &to.sin_addr) != 1) return false;
        targets.push_back(to);
        return true;
    }

    // Send results are ignored: a lost Here beacon is made good by the next one, and a lost Gone
    // beacon by the receiver's peerLostMs limit.
    void SendBeacon(std::uint8_t kind) {
        const auto bytes = EncodeBeacon({kind, localId, host ? host->address.port : std::uint16_t{0},
                                         settings.displayName.substr(0, kMaxNameBytes)});
        for (const sockaddr_in& to : targets)
            ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
    }

    void ReadBeacons(Clock::time_point now) {
        std::uint8_t buf[512];
        for (;;) {
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n =
                ::recvfrom(socket, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            // The socket is non-blocking, so an empty queue gives -1 and ends the loop instead of
            // stalling Poll.
            if (n <= 0) break;
            const auto beacon = DecodeBeacon({buf, static_cast<std::size_t>(n)});
            // A broadcast can bring our own beacon back to us.
            if (!beacon || beacon->peerId == localId) continue;
            const std::string id = std::to_string(beacon->peerId);
            if (beacon->kind == kBeaconGone) {
                // Only a peer that was listed raises the notice, so a repeated Gone beacon is
                // silent.
                if (available.erase(beacon->peerId)) Notify("peerBecameUnavailable", id);
                continue;
            }
            auto [it, fresh] = available.try_emplace(beacon->peerId);
            // Each beacon overwrites the entry, so a changed port or name takes effect, but only
            // the first one raises the notice.
            it->second = {from.sin_addr.s_addr, beacon->linkPort, beacon->name, now};
            if (fresh) Notify("peerBecameAvailable", id);
        }
        for (auto it = available.begin(); it != available.end();) {
            // peerLostMs should span several beacon intervals of the other side, or a single lost
            // beacon makes the peer vanish and come back.
            if (now - it->second.lastSeen > std::chrono::milliseconds(settings.peerLostMs)) {
                const std::string id = std::to_string(it->first);
                it = available.erase(it);
                Notify("peerBecameUnavailable", id);
            } else {
                ++it;
            }
        }
    }

    // Writes the type byte and a body chosen by type: id and name for Hello and Accept, length and
    // bytes for Record and Raw, nothing for voice. `text` is used for Record and Raw only.
    void Send(ENetPeer* peer, LinkMessage type, const std::string& text, bool reliable = true) {
        wire::ByteWriter w;
        w.U8(static_cast<std::uint8_t>(type));
        if (type == LinkMessage::Hello || type == LinkMessage::Accept) {
            w.U32(localId);
            w.Text(settings.displayName.substr(0, kMaxNameBytes));
        } else if (type == LinkMessage::Record || type == LinkMessage::Raw) {
            w.U32(static_cast<std::uint32_t>(text.size()));
            w.Raw({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        }
        const auto& bytes = w.Bytes();
        ENetPacket* p =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet owns the packet only if the send succeeds, so a failed one is freed here. Reliable
        // packets use channel 0 and others channel 1, so no order holds between the two kinds.
        if (p && enet_peer_send(peer, reliable ? 0 : 1, p) != 0) enet_packet_destroy(p);
    }

    // Matches links in any state, so callers must check `state` themselves.
    Link* FindLink(std::uint32_t id) {
        for (auto& [peer, link] : links)
            if (link.peerId == id) return &link;
        return nullptr;
    }

    void Connected(Link& link) {
        // Set before the notice, so the receiver can already send to this peer from inside it.
        link.state = LinkState::Connected;
        Notify("onPeerConnected", std::to_string(link.peerId));
    }

    // Copies and erases the link before notifying, so the receiver no longer sees it as connected.
    // A link that never connected ends silently, and a peer without an entry is ignored.
    void Drop(ENetPeer* peer) {
        const auto it = links.find(peer);
        if (it == links.end()) return;
        const Link link = it->second;
        links.erase(it);
        if (link.state != LinkState::Connected) return;
        const std::string id = std::to_string(link.peerId);
        if (link.voice) Notify("onPeerDisconnectedFromVoiceChat", id);
        Notify("onPeerDisconnect", id);
    }

    // Refuses a link that broke the rules; the other end sees a disconnect.
    void Refuse(ENetPeer* peer) {
        // Erasing first means the later disconnect event finds nothing in Drop. Any Link reference
        // for this peer is dead from here on.
        links.erase(peer);
        enet_peer_disconnect(peer, 0);
    }

    void OnHello(Link& link, std::uint32_t id, const std::string& name) {
        if (link.state == LinkState::Outgoing) {  // we asked; the answer must come from the peer we asked
            return Refuse(link.peer);
        }
        // Refuses a second hello, our own id and an id already linked. An id of 0 is caught as
        // well: this link's peerId is still 0, so FindLink(0) finds the link itself.
        if (link.peerId != 0 || id == localId || FindLink(id)) return Refuse(link.peer);
        // A peer that announced itself must speak from the address it announced.
        if (const auto known = available.find(id);
            known != available.end() && known->second.address != link.peer->address.host)
            return Refuse(link.peer);
        // Stored before the notice, because AcceptPeer and DeclinePeer look the link up by id and
        // may be called from inside it.
        link.peerId = id;
        link.name = name;
        link.state = LinkState::AwaitingAnswer;
        // Copied because the notice may erase `link`, for example through DeclinePeer; the map is
        // then searched again by this key.
        ENetPeer* peer = link.peer;
        Notify("receivedConnectionRequestFromPeer", std::to_string(id));
        const auto still = links.find(peer);  // the receiver may have answered from inside the notice
        if (settings.autoAccept && still != links.end() && still->second.state == LinkState::AwaitingAnswer)
            Accept(still->second);
    }

    // The answer is queued before the notice, so it precedes any reliable record the receiver
    // sends from inside it. The other end refuses records that arrive while it is still Outgoing.
    void Accept(Link& link) {
        Send(link.peer, LinkMessage::Accept, "");
        Connected(link);
    }

    // Handles the handshake messages first; everything after them needs a connected link. A
    // malformed or out-of-turn message ends the link through Refuse.
    void OnReceive(ENetPeer* peer, std::span<const std::uint8_t> bytes) {
        const auto it = links.find(peer);
        if (it == links.end()) return;
        Link& link = it->second;
        wire::ByteReader r(bytes);
        const auto type = static_cast<LinkMessage>(r.U8());
        if (type == LinkMessage::Hello || type == LinkMessage::Accept) {
            const std::uint32_t id = r.U32();
            const std::string name = r.Text();
            if (!r.ok() || !r.AtEnd() || name.size() > kMaxNameBytes) return Refuse(peer);
            if (type == LinkMessage::Hello) return OnHello(link, id, name);
            // An Accept counts once, only on a link we opened, and only from the id we chose. A
            // different peer now answering on that port is refused.
            if (link.state != LinkState::Outgoing || id != link.peerId) return Refuse(peer);
            link.name = name;
            return Connected(link);
        }
        if (link.state != LinkState::Connected) return Refuse(peer);
        // A copy, since the receiver may disconnect this peer during delivery and erase `link`.
        const std::string id = std::to_string(link.peerId);
        switch (type) {
            case LinkMessage::Record:
            case LinkMessage::Raw: {
                const std::uint32_t n = r.U32();
                // The stated length must match the rest of the packet exactly. The text starts
                // after 1 type byte and 4 length bytes, so "abc" arrives as 8 bytes with n = 3.
                if (!r.ok() || n != r.Remaining() || n > settings.maxRecordBytes) return Refuse(peer);
                const std::string text(reinterpret_cast<const char*>(bytes.data()) + 5, n);
                currentSender = id;
                if (type == LinkMessage::Record)
                    dispatch(settings.recordMethod, text);
                else
                    Notify("receivedRawBytes", text);
                currentSender.clear();
                return;
            }
            case LinkMessage::VoiceStart:
                // A repeated start, or one that crosses our own StartVoiceChat, raises no second
                // notice.
                if (!link.voice) {
                    link.voice = true;
                    Notify("onPeerConnectedForVoiceChat", id);
                }
                return;
            case LinkMessage::VoiceStop:
                if (link.voice) {
                    link.voice = false;
                    Notify("onPeerDisconnectedFromVoiceChat", id);
                }
                return;
            default:
                return Refuse(peer);
        }
    }

    // Takes events until none is waiting, without blocking. `host` is tested on each turn because
    // a notice may call Stop, which destroys it.
    void ServiceLinks() {
        ENetEvent e;
        while (host && enet_host_service(host, &e, 0) > 0) {
            switch (e.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    // An entry already present was made by ConnectToPeer; a fresh one means the
                    // other side connected to us.
                    auto [it, fresh] = links.try_emplace(e.peer);
                    it->second.peer = e.peer;
                    const auto timeout = static_cast<enet_uint32>(settings.linkTimeoutMs);
                    // The 0 selects ENet's default retry limit. With linkTimeoutMs at 10000, a
                    // peer that stops acknowledging is given up after 5000 to 10000 ms.
                    enet_peer_timeout(e.peer, 0, timeout / 2, timeout);
                    if (!fresh && it->second.state == LinkState::Outgoing) {
                        Send(e.peer, LinkMessage::Hello, "");
                    } else if (fresh) {
                        // The new entry is already counted, so exactly maxLinks links are
                        // admitted.
                        if (links.size() > settings.maxLinks)
                            Refuse(e.peer);
                        else
                            it->second.state = LinkState::AwaitingAnswer;  // waits for its hello
                    }
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE:
                    // The extra 16 bytes leave room for the type byte and length field around a
                    // record of full size.
                    if (e.packet->dataLength <= settings.maxRecordBytes + 16)
                        OnReceive(e.peer, {e.packet->data, e.packet->dataLength});
                    else
                        Refuse(e.peer);
                    // A received packet belongs to the caller. It is freed only after OnReceive
                    // has finished with its bytes.
                    enet_packet_destroy(e.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    // ENet also raises this event when a peer times out or an outgoing attempt
                    // fails.
                    Drop(e.peer);
                    break;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
    }
};

PeerLink::PeerLink(PeerLinkSettings settings, Dispatcher dispatcher) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->dispatch = std::move(dispatcher);
}

// Calls Stop rather than leaving it to the Impl destructor, so that a running link still announces
// its departure.
PeerLink::~PeerLink() {
    Stop();
}

// Opens the discovery socket, then the link host. `fail` closes whatever was opened, so a failed
// Start can be tried again; a call while running changes nothing and returns true.
bool PeerLink::Start(std::string* error) {
    Impl& d = *impl_;
    auto fail = [&](const std::string& why) {
        d.Close();
        if (error) *error = why;
        return false;
    };
    if (d.host) return true;
    if (!EnsureEnetInitialized()) return fail("ENet failed to initialise");
    d.socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (d.socket < 0) return fail("cannot open the discovery socket");
    // These options come before the bind: address reuse lets several programs on one machine share
    // the discovery port. Broadcast addresses cannot be sent to without SO_BROADCAST.
    const int on = 1;
    ::setsockopt(d.socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(d.socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::fcntl(d.socket, F_SETFL, O_NONBLOCK);
    sockaddr_in bind{};
    bind.sin_family = AF_INET;
    bind.sin_port = htons(d.settings.discoveryPort);
    if (::inet_pton(AF_INET, d.settings.discoveryBindAddress.c_str(), &bind.sin_addr) != 1)
        return fail("bad discovery address " + d.settings.discoveryBindAddress);
    if (::bind(d.socket, reinterpret_cast<sockaddr*>(&bind), sizeof bind) != 0)
        return fail("cannot bind the discovery port " + std::to_string(d.settings.discoveryPort));
    // Asks for the port really bound, which differs from the setting when that is 0 and the system
    // picks one.
    socklen_t len = sizeof bind;
    ::getsockname(d.socket, reinterpret_cast<sockaddr*>(&bind), &len);
    d.discoveryPort = ntohs(bind.sin_port);

    ENetAddress address{};
    if (enet_address_set_host_ip(&address, d.settings.linkBindAddress.c_str()) != 0)
        return fail("bad link address " + d.settings.linkBindAddress);
    address.port = d.settings.linkPort;
    // The slot beyond maxLinks lets a surplus peer connect and be refused by ServiceLinks. The 2
    // channels are those Send uses, and the zeros set no bandwidth limit.
    d.host = enet_host_create(&address, d.settings.maxLinks + 1, 2, 0, 0);
    if (!d.host) return fail("cannot open the link port");
    ENetAddress bound{};
    // Stored in the host's address because SendBeacon and LinkPort read it there; with a linkPort
    // of 0 only the socket knows it.
    if (enet_socket_get_address(d.host->socket, &bound) == 0) d.host->address.port = bound.port;
    HostLimits limits;
    limits.maxPacketSize = d.settings.maxRecordBytes + 64;
    limits.maxWaitingData = limits.maxPacketSize * 8;
    // All links may come from one address, as when several peers run on one machine.
    limits.peersPerAddress = d.settings.maxLinks + 1;
    HardenEnetHost(d.host, limits);

    d.targets.clear();
    for (const std::string& t : d.settings.announceTargets)
        if (!d.AddTarget(t)) return fail("bad announce target " + t);
    // Due at once, so the first Poll announces this peer.
    d.nextBeacon = Clock::now();
    return true;
}

void PeerLink::Stop() {
    Impl& d = *impl_;
    if (!d.host) return;
    // Must come before Close: it needs the open socket and the host's port, and DecodeBeacon
    // rejects a beacon with port 0.
    d.SendBeacon(kBeaconGone);
    d.Close();
    d.available.clear();
}

bool PeerLink::Running() const {
    return impl_->host != nullptr;
}

void PeerLink::Poll() {
    Impl& d = *impl_;
    if (!d.host) return;
    const auto now = Clock::now();
    if (now >= d.nextBeacon) {
        d.SendBeacon(kBeaconHere);
        // Counted from now, so a late Poll does not cause a burst of overdue beacons.
        d.nextBeacon = now + std::chrono::milliseconds(d.settings.beaconIntervalMs);
    }
    d.ReadBeacons(now);
    d.ServiceLinks();
    // Sends what this turn queued without waiting for the next Poll. A notice may have called
    // Stop, hence the check.
    if (d.host) enet_host_flush(d.host);
}

const std::string& PeerLink::LocalPeerId() const {
    return impl_->localIdText;
}
const std::string& PeerLink::CurrentSender() const {
    return impl_->currentSender;
}
std::uint16_t PeerLink::DiscoveryPort() const {
    return impl_->discoveryPort;
}
std::uint16_t PeerLink::LinkPort() const {
    return impl_->host ? impl_->host->address.port : 0;
}
// Lasts until a Start after Stop, which rebuilds the list from the settings. Text that does not
// parse is ignored.
void PeerLink::AddAnnounceTarget(const std::string& target) {
    impl_->AddTarget(target);
}

std::vector<std::string> PeerLink::AvailablePeers() const {
    std::vector<std::string> ids;
    for (const auto& [id, peer] : impl_->available) ids.push_back(std::to_string(id));
    return ids;
}

std::vector<std::string> PeerLink::ConnectedPeers() const {
    std::vector<std::string> ids;
    for (const auto& [peer, link] : impl_->links)
        if (link.state == LinkState::Connected) ids.push_back(std::to_string(link.peerId));
    return ids;
}

// The name given on the link wins over the one in the beacon. A malformed or unknown id gives an
// empty string.
std::string PeerLink::PeerName(const std::string& peerId) const {
    const auto id = ParseId(peerId);
    if (!id) return {};
    if (const Link* link = impl_->FindLink(*id)) return link->name;
    const auto it = impl_->available.find(*id);
    return it == impl_->available.end() ? std::string() : it->second.name;
}

// True means only that the attempt is under way: ServiceLinks sends the Hello once ENet connects,
// and onPeerConnected follows the Accept. The peer must be listed as available and have no link in
// any state.
bool PeerLink::ConnectToPeer(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    if (!d.host || !id || d.FindLink(*id) || d.links.size() >= d.settings.maxLinks) return false;
    const auto it = d.available.find(*id);
    if (it == d.available.end()) return false;
    ENetAddress address{};
    // The beacon address is kept in network order, as ENet expects for the host; the port is in
    // host order on both sides.
    address.host = it->second.address;
    address.port = it->second.linkPort;
    ENetPeer* peer = enet_host_connect(d.host, &address, 2, 0);
    if (!peer) return false;
    // Entered before the connect event arrives, since ServiceLinks recognises our own attempts by
    // this entry.
    Link& link = d.links[peer];
    link.peer = peer;
    link.peerId = *id;
    link.name = it->second.name;
    link.state = LinkState::Outgoing;
    return true;
}

bool PeerLink::AcceptPeer(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    Link* link = id ? d.FindLink(*id) : nullptr;
    // A link that has not said hello is not found at all: its id is 0, which ParseId never
    // returns.
    if (!link || link->state != LinkState::AwaitingAnswer) return false;
    d.Accept(*link);
    return true;
}

void PeerLink::DeclinePeer(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    Link* link = id ? d.FindLink(*id) : nullptr;
    if (link && link->state == LinkState::AwaitingAnswer) d.Refuse(link->peer);
}

void PeerLink::DisconnectPeer(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    Link* link = id ? d.FindLink(*id) : nullptr;
    if (!link) return;
    ENetPeer* peer = link->peer;
    enet_peer_disconnect(peer, 0);
    // Drops the link now instead of waiting for ENet's event, which will then find no entry, so
    // the notices come once.
    d.Drop(peer);
}

void PeerLink::CancelPeerPicker() {
    impl_->Notify("onPeerPickerCanceled", "");
}

// Only signals the start to the other end; no sound is carried here. On a link already in voice
// chat it returns true and sends nothing.
bool PeerLink::StartVoiceChat(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    Link* link = id ? d.FindLink(*id) : nullptr;
    if (!link || link->state != LinkState::Connected) return false;
    if (!link->voice) {
        link->voice = true;
        d.Send(link->peer, LinkMessage::VoiceStart, "");
        d.Notify("onPeerConnectedForVoiceChat", peerId);
    }
    return true;
}

void PeerLink::StopVoiceChat(const std::string& peerId) {
    Impl& d = *impl_;
    const auto id = ParseId(peerId);
    Link* link = id ? d.FindLink(*id) : nullptr;
    if (!link || !link->voice) return;
    // Cleared before the notice, so a StopVoiceChat call from inside it does nothing.
    link->voice = false;
    d.Send(link->peer, LinkMessage::VoiceStop, "");
    d.Notify("onPeerDisconnectedFromVoiceChat", peerId);
}

void PeerLink::SendRecord(const std::string& record, bool reliable) {
    Impl& d = *impl_;
    // A receiver refuses the link over a record above its own maxRecordBytes, so both ends need
    // the same setting.
    if (record.size() > d.settings.maxRecordBytes) return;
    for (auto& [peer, link] : d.links)
        if (link.state == LinkState::Connected) d.Send(peer, LinkMessage::Record, record, reliable);
}

// Differs from SendRecord only in the type byte: the other end gets receivedRawBytes instead of
// its configured recordMethod.
void PeerLink::SendRawBytes(const std::string& bytes, bool reliable) {
    Impl& d = *impl_;
    if (bytes.size() > d.settings.maxRecordBytes) return;
    for (auto& [peer, link] : d.links)
        if (link.state == LinkState::Connected) d.Send(peer, LinkMessage::Raw, bytes, reliable);
}

}  // namespace cb

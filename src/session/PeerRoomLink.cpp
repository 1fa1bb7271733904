// The local round's room over the peer link.
#include "session/PeerRoomLink.h"

#include <string_view>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/RelayWire.h"
#include "session/LocalPeers.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// Outgoing calls are encoded and sent as raw bytes over the peer link, and whatever the link
// reports comes back through the constructor's callback into Deliver. There, raw bytes are
// decoded, checked against their sender and raised as CallReceived, while other notices go to the
// session manager by name. Start has to succeed before Poll or Call does anything; Poll then
// drives the link and asks peers in sight to connect. The pointer below is shared by the whole
// process and does not own the link.
PeerRoomLink* gLocal = nullptr;

// The peer link's notices, each to the session manager's operation of the same name.
using Notice = void (ZTMultiplayerManager::*)(const std::string&);
// A notice is matched by its exact text; a name that is not in this table ends Deliver without
// effect.
constexpr std::pair<std::string_view, Notice> kNotices[] = {
    {"onPeerConnected", &ZTMultiplayerManager::onPeerConnected},
    {"onPeerDisconnect", &ZTMultiplayerManager::onPeerDisconnect},
    {"receivedConnectionRequestFromPeer", &ZTMultiplayerManager::receivedConnectionRequestFromPeer},
    {"peerBecameAvailable", &ZTMultiplayerManager::peerBecameAvailable},
    {"peerBecameUnavailable", &ZTMultiplayerManager::peerBecameUnavailable},
    {"onPeerPickerCanceled", &ZTMultiplayerManager::onPeerPickerCanceled},
    {"onPeerConnectedForVoiceChat", &ZTMultiplayerManager::onPeerConnectedForVoiceChat},
    {"onPeerDisconnectedFromVoiceChat", &ZTMultiplayerManager::onPeerDisconnectedFromVoiceChat},
};

}  // namespace

// The callback captures this, so the object has to stay at one address for as long as its link can
// call back.
PeerRoomLink::PeerRoomLink(cb::PeerLinkSettings settings)
    : peers_(std::make_unique<cb::PeerLink>(
          std::move(settings),
          [this](const std::string& method, const std::string& arg) { Deliver(method, arg); })) {}

PeerRoomLink::~PeerRoomLink() {
    // Cleared only while it still points here, so destroying an older link does not unset a newer
    // one.
    if (gLocal == this) gLocal = nullptr;
    if (peers_->Running()) peers_->Stop();
}

PeerRoomLink* PeerRoomLink::Local() {
    return gLocal;
}

void PeerRoomLink::SetLocal(PeerRoomLink* link) {
    gLocal = link;
}

bool PeerRoomLink::Start(std::string* error) {
    // A running link counts as started: Start is not called again and error is left untouched.
    return peers_->Running() || peers_->Start(error);
}

void PeerRoomLink::Poll() {
    if (!peers_->Running()) return;
    peers_->Poll();
    local_peers::LinkPeersInSight(*peers_);
}

int PeerRoomLink::LocalMemberNumber() const {
    return local_peers::PeerNumber(peers_->LocalPeerId());
}

int PeerRoomLink::RoomMemberCount() const {
    // The extra one is this device: two connected peers make three members. A stopped link reports
    // 0, not 1.
    return peers_->Running() ? static_cast<int>(peers_->ConnectedPeers().size()) + 1 : 0;
}

int PeerRoomLink::RoomMaxMembers() const {
    return ZTMultiplayerManager::ZT_MAX_PLAYER_NUM + 1;
}

bool PeerRoomLink::Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) {
    if (!peers_->Running()) return false;
    const cb::wire::Bytes bytes = cb::wire::Encode(cb::wire::ServerMessage{
        cb::wire::CallDelivery{static_cast<std::uint32_t>(LocalMemberNumber()), method, args}});
    peers_->SendRawBytes(std::string(bytes.begin(), bytes.end()), reliable);
    return true;
}

void PeerRoomLink::Deliver(const std::string& method, const std::string& arg) {
    if (method == "receivedRawBytes") {
        const auto* data = reinterpret_cast<const std::uint8_t*>(arg.data());
        const auto message = cb::wire::DecodeServer({data, arg.size()});
        // get_if gives null for any other kind of message, so undecodable bytes and a message that
        // is not a call end in the same drop.
        const auto* call = message ? std::get_if<cb::wire::CallDelivery>(&*message) : nullptr;
        if (!call) {
            cb::Log::Info("Dropped a malformed call from the local link");
            return;
        }
        // The sender is the peer the link heard the bytes from; a call that names another is forged.
        const int sender = local_peers::PeerNumber(peers_->CurrentSender());
        // The test for 0 is needed as well: an id that PeerNumber cannot read gives 0, which would
        // otherwise match a call that names sender 0.
        if (sender == 0 || call->sender != static_cast<std::uint32_t>(sender)) {
            cb::Log::Info("Dropped a call from the local link that names another sender");
            return;
        }
        CallReceived.Raise(cb::RemoteCall{sender, call->method, call->args, true});
        return;
    }
    ZTMultiplayerManager* manager = ZTMultiplayerManager::mInstance;
    // Without a session manager the notice is dropped, not kept for later.
    if (!manager) return;
    for (const auto& [name, notice] : kNotices) {
        if (method == name) {
            (manager->*notice)(arg);
            return;
        }
    }
}

// The local peer link: discovery of nearby devices by UDP beacons and direct links between peers, with
// every notice delivered by method name to a receiver.
//
// Notices (method, argument): "peerBecameAvailable"(id), "peerBecameUnavailable"(id),
// "receivedConnectionRequestFromPeer"(id), "onPeerConnected"(id), "onPeerDisconnect"(id),
// "onPeerPickerCanceled"(""), "onPeerConnectedForVoiceChat"(id), "onPeerDisconnectedFromVoiceChat"(id),
// "receivedRawBytes"(bytes), and the record method of the settings (record text). The method names are
// fixed here: nothing a remote device sends chooses which method is called. All are delivered from
// inside Poll(), on the thread that calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cb {

struct PeerLinkSettings {
    std::string displayName = "New Player";
    // Discovery: beacons are received on this address and port and sent to every announce target.
    // Devices of one network share the well-known port; tests bind port 0 and name their targets.
    std::string discoveryBindAddress = "0.0.0.0";
    std::uint16_t discoveryPort = 47810;
    std::vector<std::string> announceTargets = {"255.255.255.255:47810"};  // "ip:port"
    // Direct links listen here; port 0 picks a free one, announced in the beacons.
    std::string linkBindAddress = "0.0.0.0";
    std::uint16_t linkPort = 0;
    int beaconIntervalMs = 500;
    int peerLostMs = 2000;  // a peer whose beacons stop for this long is no longer available
    int linkTimeoutMs = 5000;
    bool autoAccept = true;  // accept connection requests without asking the receiver
    std::size_t maxLinks = 20;
    std::size_t maxRecordBytes = 16 * 1024;
    // Method that receives the text records of the linked peers.
    std::string recordMethod = "OtherPlayersInfoToLocation";
};

// The first of `count` consecutive loopback UDP ports that are free now, for links of several
// programs on one machine whose discovery ports are a base plus an index; 0 when there is none. The
// ports lie below the range the kernel hands out to unnamed sockets, where any socket could take
// one at any time, and processes with nearby numbers search from different, disjoint runs.
std::uint16_t FreeLoopbackPortRun(int count);

class PeerLink {
  public:
    using Dispatcher = std::function<void(const std::string& method, const std::string& arg)>;

    PeerLink(PeerLinkSettings settings, Dispatcher dispatcher);
    ~PeerLink();
    PeerLink(const PeerLink&) = delete;
    PeerLink& operator=(const PeerLink&) = delete;

    // Opens the discovery socket and the link port and starts announcing. False with `error` set when
    // a socket cannot be opened.
    bool Start(std::string* error = nullptr);
    // Says goodbye to linked peers and announces the departure.
    void Stop();
    bool Running() const;

    // Sends beacons when due, reads the others' beacons, services the links and delivers notices.
    void Poll();

    // Decimal text of this device's random peer number, fixed for the life of the link.
    const std::string& LocalPeerId() const;
    // While a record or raw bytes are delivered: the id of the linked peer that sent them (the
    // link's own knowledge, not anything the bytes claim); empty at any other time.
    const std::string& CurrentSender() const;
    std::uint16_t DiscoveryPort() const;
    std::uint16_t LinkPort() const;
    void AddAnnounceTarget(const std::string& target);

    std::vector<std::string> AvailablePeers() const;
    std::vector<std::string> ConnectedPeers() const;
    std::string PeerName(const std::string& peerId) const;

    // Asks an available peer for a link. False when the peer is unknown, already linked or the link
    // limit is reached.
    bool ConnectToPeer(const std::string& peerId);
    // Answers a pending request (only needed when autoAccept is off).
    bool AcceptPeer(const std::string& peerId);
    void DeclinePeer(const std::string& peerId);
    void DisconnectPeer(const std::string& peerId);

    // The game's peer chooser was dismissed: delivers "onPeerPickerCanceled".
    void CancelPeerPicker();

    // Opens or closes the voice channel with a linked peer; both ends are told. The channel carries
    // voice frames as raw bytes (SendRawBytes); the link does no audio itself.
    bool StartVoiceChat(const std::string& peerId);
    void StopVoiceChat(const std::string& peerId);

    // A text record to every linked peer, delivered there to the record method.
    void SendRecord(const std::string& record, bool reliable = true);
    // Bytes to every linked peer, delivered there to "receivedRawBytes".
    void SendRawBytes(const std::string& bytes, bool reliable = true);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cb

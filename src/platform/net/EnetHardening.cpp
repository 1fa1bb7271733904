// One-time ENet initialisation and the intercept hook that runs the raw datagram check.
#include "platform/net/EnetHardening.h"

#include <enet/enet.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "platform/net/DatagramCheck.h"

namespace cb {
namespace {

std::atomic<std::uint64_t> gDropped{0};

// Oversize callbacks by host. Only looked up on an oversized fragment, so the lock is off the hot path.
std::mutex gOversizeMutex;
std::unordered_map<ENetHost*, std::function<void(ENetPeer*, std::uint32_t)>> gOversize;

// The connected peer that sent the datagram being checked, or nullptr (a stranger, a forged peer id).
ENetPeer* SendingPeer(ENetHost* host) {
    if (host->receivedDataLength < 2) return nullptr;
    const unsigned peerId =
        ((host->receivedData[0] << 8) | host->receivedData[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    if (peerId >= host->peerCount) return nullptr;
    ENetPeer* peer = &host->peers[peerId];
    if (peer->state != ENET_PEER_STATE_CONNECTED || peer->address.host != host->receivedAddress.host ||
        peer->address.port != host->receivedAddress.port)
        return nullptr;
    return peer;
}

void ReportOversized(ENetHost* host, std::uint32_t claimed) {
    std::function<void(ENetPeer*, std::uint32_t)> callback;
    {
        std::lock_guard lock(gOversizeMutex);
        const auto it = gOversize.find(host);
        if (it == gOversize.end()) return;
        callback = it->second;
    }
    if (ENetPeer* peer = SendingPeer(host)) callback(peer, claimed);
}

// Answering 1 tells ENet the datagram was handled, so ENet never parses a refused one.
int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent* /*event*/) {
    DatagramLimits limits;
    limits.maxPacketSize = static_cast<std::uint32_t>(host->maximumPacketSize);
    limits.channelCount = static_cast<std::uint8_t>(host->channelLimit);
    const std::span<const std::uint8_t> bytes(host->receivedData, host->receivedDataLength);
    std::uint32_t claimed = 0;
    const DatagramVerdict verdict = CheckDatagram(bytes, limits, &claimed);
    if (verdict == DatagramVerdict::Accept) return 0;
    gDropped.fetch_add(1, std::memory_order_relaxed);
    if (verdict == DatagramVerdict::Oversized) ReportOversized(host, claimed);
    return 1;
}

}  // namespace

bool EnsureEnetInitialized() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    return ok;
}

void HardenEnetHost(_ENetHost* host, const HostLimits& limits) {
    host->maximumPacketSize = limits.maxPacketSize;
    host->maximumWaitingData = limits.maxWaitingData;
    host->duplicatePeers = limits.peersPerAddress;
    host->intercept = InterceptDatagram;
    {
        // A new host may reuse a destroyed one's address: its entry is always replaced.
        std::lock_guard lock(gOversizeMutex);
        if (limits.onOversized)
            gOversize[host] = limits.onOversized;
        else
            gOversize.erase(host);
    }
    if (limits.socketBufferBytes > 0) {
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, limits.socketBufferBytes);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, limits.socketBufferBytes);
    }
}

void ForgetEnetHost(_ENetHost* host) {
    std::lock_guard lock(gOversizeMutex);
    gOversize.erase(host);
}

std::uint64_t DroppedDatagramCount() {
    return gDropped.load(std::memory_order_relaxed);
}

}  // namespace cb

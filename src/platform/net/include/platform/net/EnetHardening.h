// ENet set-up shared by every host of the process: one-time initialisation and the hardening of a host.
//
// Takes ENet's host type by its tag name only, so that this header pulls in no ENet header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct _ENetHost;
struct _ENetPeer;

namespace cb {

// Initialises ENet once per process (thread-safe); false when ENet cannot start.
bool EnsureEnetInitialized();

struct HostLimits {
    std::size_t maxPacketSize = 64 * 1024;    // largest packet sent or received, reassembled
    std::size_t maxWaitingData = 256 * 1024;  // buffered incoming data per peer
    std::size_t peersPerAddress = 16;         // connections allowed from one IP address
    // Socket buffers; a busy relay needs more than ENet's 256 KB or bursts of small acknowledgements
    // overflow them and every lost datagram costs a retransmission. 0 keeps ENet's size. The system
    // may grant less (net.core.rmem_max, wmem_max).
    int socketBufferBytes = 0;
    // Called, from inside the host's service call, for a connected peer that sent a fragment of a packet
    // larger than maxPacketSize. ENet would drop such fragments silently and leave the sender resending
    // until it times out; the callback lets the owner close it with a reason. `claimedBytes` is the
    // packet's size as the fragment states it.
    std::function<void(_ENetPeer* peer, std::uint32_t claimedBytes)> onOversized;
};

// Lowers the host's packet and buffer limits, caps connections per address and installs the raw
// datagram check (DatagramCheck.h) in ENet's intercept hook.
void HardenEnetHost(_ENetHost* host, const HostLimits& limits);

// Forgets what HardenEnetHost kept for `host`; call before destroying a host that set onOversized.
void ForgetEnetHost(_ENetHost* host);

// Datagrams the check has dropped in this process since start.
std::uint64_t DroppedDatagramCount();

}  // namespace cb

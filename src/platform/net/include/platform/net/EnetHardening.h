// ENet set-up shared by every host of the process: one-time initialisation and the hardening of a host.
//
// Takes ENet's host type by its tag name only, so that this header pulls in no ENet header.
#pragma once

#include <cstddef>
#include <cstdint>

struct _ENetHost;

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
};

// Lowers the host's packet and buffer limits, caps connections per address and installs the raw
// datagram check (DatagramCheck.h) in ENet's intercept hook.
void HardenEnetHost(_ENetHost* host, const HostLimits& limits);

// Datagrams the check has dropped in this process since start.
std::uint64_t DroppedDatagramCount();

}  // namespace cb

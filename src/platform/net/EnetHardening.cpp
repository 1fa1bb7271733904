// One-time ENet initialisation and the intercept hook that runs the raw datagram check.
#include "platform/net/EnetHardening.h"

#include <enet/enet.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/net/DatagramCheck.h"

namespace cb {
namespace {

std::atomic<std::uint64_t> gDropped{0};

// Answering 1 tells ENet the datagram was handled, so ENet never parses a refused one.
int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent* /*event*/) {
    DatagramLimits limits;
    limits.maxPacketSize = static_cast<std::uint32_t>(host->maximumPacketSize);
    limits.channelCount = static_cast<std::uint8_t>(host->channelLimit);
    const std::span<const std::uint8_t> bytes(host->receivedData, host->receivedDataLength);
    if (CheckDatagram(bytes, limits) == DatagramVerdict::Accept) return 0;
    gDropped.fetch_add(1, std::memory_order_relaxed);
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
    if (limits.socketBufferBytes > 0) {
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, limits.socketBufferBytes);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, limits.socketBufferBytes);
    }
}

std::uint64_t DroppedDatagramCount() {
    return gDropped.load(std::memory_order_relaxed);
}

}  // namespace cb

// Fuzz target: the relay's packet decoders and the raw datagram check that runs before ENet.
//
// The first byte picks the path: 0 raw datagram check, 1 client-to-server decoder (what the relay
// server parses from every member), 2 server-to-client decoder (what clients parse), 3 the datagram sent
// over loopback to a hardened ENet host, so that what the check lets through is parsed by ENet itself.
// A message that decodes must encode back to the same bytes, and a decoded call must survive the
// server's stamping.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/DatagramCheck.h"
#include "platform/net/EnetHardening.h"
#include "platform/net/RelayWire.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// One hardened host on a loopback port and one plain socket that throws datagrams at it.
struct LoopbackTarget {
    ENetHost* host = nullptr;
    int sender = -1;
    sockaddr_in to{};

    LoopbackTarget() {
        Require(cb::EnsureEnetInitialized());
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        host = enet_host_create(&a, 8, 2, 0, 0);
        Require(host != nullptr);
        cb::HostLimits limits;
        limits.maxPacketSize = 32 * 1024;
        limits.maxWaitingData = 128 * 1024;
        cb::HardenEnetHost(host, limits);
        ENetAddress bound{};
        enet_socket_get_address(host->socket, &bound);
        sender = ::socket(AF_INET, SOCK_DGRAM, 0);
        to.sin_family = AF_INET;
        to.sin_port = htons(bound.port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }

    void Throw(std::span<const std::uint8_t> datagram) {
        ::sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
        ENetEvent e;
        while (enet_host_service(host, &e, 0) > 0)
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            cb::DatagramLimits limits;
            limits.maxPacketSize = 32 * 1024;
            (void)cb::CheckDatagram(body, limits);
            break;
        }
        case 1: {
            const auto message = cb::wire::DecodeClient(body);
            if (!message) break;
            const cb::wire::Bytes again = cb::wire::Encode(*message);
            Require(std::equal(again.begin(), again.end(), body.begin(), body.end()));
            if (const auto* call = std::get_if<cb::wire::SendCall>(&*message)) {
                const auto delivered = cb::wire::DecodeServer(cb::wire::StampCall(7, body));
                Require(delivered.has_value());
                const auto& d = std::get<cb::wire::CallDelivery>(*delivered);
                Require(d.sender == 7 && d.method == call->method && d.args.size() == call->args.size());
            }
            break;
        }
        case 3: {
            static LoopbackTarget target;
            target.Throw(body);
            break;
        }
        default: {
            const auto message = cb::wire::DecodeServer(body);
            if (!message) break;
            const cb::wire::Bytes again = cb::wire::Encode(*message);
            Require(std::equal(again.begin(), again.end(), body.begin(), body.end()));
            break;
        }
    }
    return 0;
}

// Fuzz target: the relay's packet decoders and the raw datagram check that runs before ENet.
//
// The first byte picks the path: 0 raw datagram check, 1 client-to-server decoder (what the relay
// server parses from every member), 2 server-to-client decoder (what clients parse). A message that
// decodes must encode back to the same bytes, and a decoded call must survive the server's stamping.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/DatagramCheck.h"
#include "platform/net/RelayWire.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    switch (data[0] % 3) {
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

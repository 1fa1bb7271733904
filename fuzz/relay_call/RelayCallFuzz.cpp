// Fuzz target: the relay's in-place call check against the full client decoder.
//
// The forwarding path trusts CheckCall instead of DecodeClient, so the two must agree on every packet:
// CheckCall accepts exactly the SendCall packets DecodeClient accepts, with the same method length, and
// the delivery StampCallInto writes in place is byte for byte StampCall's and decodes as that call.
// libFuzzer hands the input in a buffer of its exact size, so any read past the packet is reported.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "platform/net/RelayWire.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace wire = cb::wire;
    const std::span<const std::uint8_t> packet(data, size);
    // Stamping in place writes exactly StampedCallBytes and StampCall's bytes, whatever the packet.
    std::vector<std::uint8_t> stamped(wire::StampedCallBytes(packet));
    wire::StampCallInto(0x81020304u, packet, stamped.data());
    Require(stamped == wire::StampCall(0x81020304u, packet));

    const auto checked = wire::CheckCall(packet);
    const auto decoded = wire::DecodeClient(packet);
    const auto* call = decoded ? std::get_if<wire::SendCall>(&*decoded) : nullptr;
    Require(checked.has_value() == (call != nullptr));
    if (!call) return 0;
    Require(*checked == call->method.size());

    const auto delivered = wire::DecodeServer(stamped);
    Require(delivered.has_value());
    const auto* d = std::get_if<wire::CallDelivery>(&*delivered);
    Require(d && d->sender == 0x81020304u && d->method == call->method);
    // Arguments compared through their encoding: a NaN float is equal to itself only as bytes.
    Require(wire::Encode(wire::ServerMessage{*d}) == stamped);
    return 0;
}

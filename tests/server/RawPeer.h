// A bare ENet connection to the relay that sends whatever bytes a test gives it, to play a bad client.
#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <vector>

#include "platform/net/EnetHardening.h"
#include "platform/net/RelayWire.h"

namespace cb::relay::testkit {

// Holds one outgoing ENet connection and no thread, so it advances only when the test calls it.
// The constructor merely starts the handshake; Poll has to run until connected() is true before
// Send can deliver anything. Poll also stores arrived packets and the close reason, which the
// accessors then report.
class RawPeer {
  public:
    explicit RawPeer(std::uint16_t port) {
        EnsureEnetInitialized();
        // A null address makes a host that accepts no connections; the zeros leave bandwidth
        // unlimited.
        host_ = enet_host_create(nullptr, 1, wire::kChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, wire::kChannelCount, 0);
    }
    ~RawPeer() {
        // A reset sends no goodbye, so the relay sees this peer just fall silent.
        if (peer_ && connected_) enet_peer_reset(peer_);
        enet_host_destroy(host_);
    }

    void Send(const std::vector<std::uint8_t>& bytes, bool reliable = true, std::uint8_t channel = 0) {
        ENetPacket* p =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        enet_peer_send(peer_, channel, p);
        // Puts the packet on the wire now instead of at the next Poll.
        enet_host_flush(host_);
    }

    // One non-blocking pass; records connection, closure and what arrived.
    void Poll() {
        ENetEvent e;
        // A timeout of 0 never waits; the loop ends once no event is left or the service call
        // fails.
        while (enet_host_service(host_, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                connected_ = false;
                closed_ = true;
                // ENet hands over the number the other side gave when disconnecting, or 0 after a
                // timeout.
                closeReason_ = static_cast<wire::CloseReason>(e.data);
            }
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                // The bytes are copied out because destroying the packet frees them.
                received_.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
            }
        }
    }

    bool connected() const { return connected_; }
    bool closed() const { return closed_; }
    wire::CloseReason closeReason() const { return closeReason_; }
    const std::vector<std::vector<std::uint8_t>>& received() const { return received_; }

  private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    // Tells a connection that ended from one still being set up, as connected_ is false for both.
    bool closed_ = false;
    wire::CloseReason closeReason_ = wire::CloseReason::None;
    std::vector<std::vector<std::uint8_t>> received_;
};

}  // namespace cb::relay::testkit

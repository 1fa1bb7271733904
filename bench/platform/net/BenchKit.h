// Shared pieces of the relay benchmarks: a relay or echo server on its own thread, latency samples.
#pragma once

#include <enet/enet.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/EnetHardening.h"
#include "relay/RelayServer.h"

namespace cb::bench {

using Clock = std::chrono::steady_clock;

inline std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Median and 99th percentile of samples in nanoseconds, answered in microseconds.
struct Percentiles {
    double p50us = 0, p99us = 0;
};

inline Percentiles Summarise(std::vector<std::int64_t> ns) {
    if (ns.empty()) return {};
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) {
        return static_cast<double>(ns[static_cast<std::size_t>(q * (ns.size() - 1))]) / 1000.0;
    };
    return {at(0.50), at(0.99)};
}

// The relay server on a loopback port, serviced by its own thread (one core at most: the loop is serial).
class RelayThread {
  public:
    explicit RelayThread(std::size_t maxConnections = 64) {
        relay::RelayServerConfig c;
        c.bindAddress = "127.0.0.1";
        c.port = 0;
        c.maxConnections = maxConnections;
        c.peersPerAddress = maxConnections;
        c.statusIntervalMs = 0;
        c.callsPerSecond = 1e6;  // the benchmarks measure the relay, not its flood guard
        c.callBurst = 1e6;
        c.requestsPerSecond = 1e6;
        c.requestBurst = 1e6;
        c.maxRooms = 10000;
        server_ = std::make_unique<relay::RelayServer>(c);
        server_->Start();
        thread_ = std::thread([this] {
            clockid_t clock;
            pthread_getcpuclockid(pthread_self(), &clock);
            cpuClock_ = clock;
            pthread_setname_np(pthread_self(), "relay");
            ready_ = true;
            server_->Run(stop_, 1);
        });
        while (!ready_) std::this_thread::yield();
    }
    // CPU seconds the relay thread has used so far.
    double CpuSeconds() const {
        timespec ts{};
        clock_gettime(cpuClock_, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }
    ~RelayThread() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t Port() const { return server_->Port(); }

  private:
    std::unique_ptr<relay::RelayServer> server_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    clockid_t cpuClock_{};
    std::thread thread_;
};

// The baseline: a bare ENet host that sends every packet straight back, on its own thread.
class EchoThread {
  public:
    EchoThread() {
        EnsureEnetInitialized();
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = 0;
        host_ = enet_host_create(&a, 16, 2, 0, 0);
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port_ = bound.port;
        thread_ = std::thread([this] {
            ENetEvent e;
            while (!stop_) {
                while (enet_host_service(host_, &e, 1) > 0) {
                    if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    ENetPacket* back =
                        enet_packet_create(e.packet->data, e.packet->dataLength, e.packet->flags);
                    enet_peer_send(e.peer, e.channelID, back);
                    enet_packet_destroy(e.packet);
                }
                enet_host_flush(host_);
            }
        });
    }
    ~EchoThread() {
        stop_ = true;
        thread_.join();
        enet_host_destroy(host_);
    }
    std::uint16_t Port() const { return port_; }

  private:
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The raw baseline of a relay room: a bare ENet host that stamps each packet with its sender the way the
// relay does (type 72, the sender's number, the rest of the packet) and sends it to every other peer of
// the same client host (a load room keeps all its members on one host), on its own thread.
class RawFanOutThread {
  public:
    explicit RawFanOutThread(std::size_t maxPeers = 64) {
        EnsureEnetInitialized();
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = 0;
        host_ = enet_host_create(&a, maxPeers, 2, 0, 0);
        HostLimits limits;
        limits.maxPacketSize = 32 * 1024;
        limits.maxWaitingData = 128 * 1024;
        limits.peersPerAddress = maxPeers;
        limits.socketBufferBytes = 4 * 1024 * 1024;
        HardenEnetHost(host_, limits);
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port_ = bound.port;
        thread_ = std::thread([this] {
            clockid_t clock;
            pthread_getcpuclockid(pthread_self(), &clock);
            cpuClock_ = clock;
            ready_ = true;
            ENetEvent e;
            std::vector<std::uint8_t> out;
            while (!stop_) {
                int wait = 1;
                while (enet_host_service(host_, &e, static_cast<enet_uint32>(wait)) > 0) {
                    wait = 0;
                    if (e.type == ENET_EVENT_TYPE_CONNECT)
                        enet_peer_throttle_configure(e.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                                     ENET_PEER_PACKET_THROTTLE_SCALE, 0);
                    if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    const auto sender = static_cast<std::uint32_t>(e.peer->incomingPeerID);
                    out.assign({72, static_cast<std::uint8_t>(sender), static_cast<std::uint8_t>(sender >> 8),
                                0, 0});
                    out.insert(out.end(), e.packet->data + 1, e.packet->data + e.packet->dataLength);
                    ENetPacket* p = enet_packet_create(out.data(), out.size(), e.packet->flags);
                    for (std::size_t i = 0; i < host_->peerCount; ++i) {
                        ENetPeer* other = &host_->peers[i];
                        if (other == e.peer || other->state != ENET_PEER_STATE_CONNECTED ||
                            other->address.host != e.peer->address.host ||
                            other->address.port != e.peer->address.port)
                            continue;
                        enet_peer_send(other, e.channelID, p);
                    }
                    if (p->referenceCount == 0) enet_packet_destroy(p);
                    enet_packet_destroy(e.packet);
                }
            }
        });
        while (!ready_) std::this_thread::yield();
    }
    ~RawFanOutThread() {
        stop_ = true;
        thread_.join();
        enet_host_destroy(host_);
    }
    std::uint16_t Port() const { return port_; }
    double CpuSeconds() const {
        timespec ts{};
        clock_gettime(cpuClock_, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }

  private:
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    clockid_t cpuClock_{};
    std::thread thread_;
};

}  // namespace cb::bench

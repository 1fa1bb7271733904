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

}  // namespace cb::bench

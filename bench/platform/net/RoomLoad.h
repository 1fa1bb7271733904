// Load generator: one ENet host per room carrying all 16 members' connections to the relay, sending the
// game's real traffic (a ~170-byte record from every member and a ~4 KB world state from the room's
// host, each 5 times a second) and timing every delivery. Against a raw fan-out server (RawFanOutThread)
// the same room skips the relay's handshake and sends the same bytes.
#pragma once

#include <charconv>
#include <memory>
#include <random>

#include "BenchKit.h"
#include "platform/net/RelayWire.h"

namespace cb::bench {

constexpr int kRoomSize = 16;
constexpr std::size_t kRecordBytes = 170;
constexpr std::size_t kWorldBytes = 4096;
constexpr auto kSendPeriod = std::chrono::milliseconds(200);

class LoadRoom {
  public:
    LoadRoom(std::uint16_t port, int index, bool raw = false, int members = kRoomSize)
        : name_("Room " + std::to_string(index)), raw_(raw), members_(members) {
        host_ = enet_host_create(nullptr, static_cast<std::size_t>(members_), wire::kChannelCount, 0, 0);
        HostLimits limits;
        limits.socketBufferBytes = 4 * 1024 * 1024;  // the generator must not be the one dropping datagrams
        HardenEnetHost(host_, limits);
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = port;
        for (int m = 0; m < members_; ++m) {
            peers_[m] = enet_host_connect(host_, &a, wire::kChannelCount, 0);
            peers_[m]->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(m));
        }
        std::mt19937 rng(static_cast<unsigned>(index));
        for (int m = 0; m < kRoomSize; ++m) offset_[m] = std::chrono::microseconds(rng() % 200000);
    }
    ~LoadRoom() {
        for (int m = 0; m < members_; ++m) enet_peer_disconnect_now(peers_[m], 1);
        enet_host_destroy(host_);
    }

    // Drives connect, hello, create (member 0) and joins; true once all 16 are in the room.
    bool SetUpStep() {
        Service(nullptr);
        if (raw_) {
            enet_host_flush(host_);
            return welcomed_ == members_;
        }
        if (stage_ == 0 && welcomed_ == members_) {
            Send(0, wire::CreateRoom{name_, RoomOptions{}});
            stage_ = 1;
        }
        if (stage_ == 1 && joined_ == 1) {
            for (int m = 1; m < members_; ++m) Send(m, wire::JoinRoom{name_});
            stage_ = 2;
        }
        enet_host_flush(host_);
        return joined_ == members_;
    }

    // Member 0 sends record-sized calls as fast as the others take them, at most `window` calls ahead
    // of the slowest share; answers the calls sent.
    std::uint64_t FloodStep(std::uint64_t window) {
        const auto receivers = static_cast<std::uint64_t>(members_ - 1);
        while (flooded_ - deliveries_ / receivers < window) {
            SendTimed(0, "W", kRecordBytes);
            ++flooded_;
            if (flooded_ % 32 == 0) break;
        }
        Service(nullptr);
        enet_host_flush(host_);
        return flooded_;
    }

    void StartLoad(Clock::time_point start) {
        for (int m = 0; m < members_; ++m) next_[m] = start + offset_[m];
    }

    // Sends what is due and takes in what arrived; samples go to `samples` when it is given.
    void LoadStep(Clock::time_point now, std::vector<std::int64_t>* samples) {
        for (int m = 0; m < members_; ++m) {
            if (now < next_[m]) continue;
            next_[m] += kSendPeriod;
            SendTimed(m, "OtherPlayersInfoToLocation", kRecordBytes);
            if (m == 0) SendTimed(m, "ServerGameInfoToLocation", kWorldBytes);
        }
        Service(samples);
        enet_host_flush(host_);
    }

    std::uint64_t deliveries() const { return deliveries_; }
    int Socket() const { return host_->socket; }
    Clock::time_point NextSend() const { return *std::min_element(next_, next_ + members_); }

  private:
    void Send(int m, const wire::ClientMessage& msg) {
        const wire::Bytes b = wire::Encode(msg);
        enet_peer_send(peers_[m], 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    void SendTimed(int m, const char* method, std::size_t bytes) {
        std::string text = std::to_string(NowNs()) + "_";
        text.resize(bytes, 'x');
        Send(m, wire::SendCall{method, {std::move(text)}});
    }

    void Service(std::vector<std::int64_t>* samples) {
        ENetEvent e;
        while (enet_host_service(host_, &e, 0) > 0) {
            const int m = static_cast<int>(reinterpret_cast<std::intptr_t>(e.peer->data));
            if (e.type == ENET_EVENT_TYPE_CONNECT) {
                if (raw_)
                    ++welcomed_;
                else
                    Send(m, wire::Hello{wire::kProtocolVersion, "bench", 1, "m" + std::to_string(m)});
            } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                OnPacket(*e.packet, samples);
                enet_packet_destroy(e.packet);
            }
        }
    }

    void OnPacket(const ENetPacket& p, std::vector<std::int64_t>* samples) {
        const wire::MessageType type = static_cast<wire::MessageType>(p.data[0]);
        if (type == wire::MessageType::Welcome) ++welcomed_;
        if (type == wire::MessageType::Joined) ++joined_;
        if (type != wire::MessageType::CallDelivery) return;
        ++deliveries_;
        if (!samples) return;
        // Delivery layout: type, sender u32, method text, arg count, tag, text length, text.
        const std::size_t methodLen = p.data[5] | (p.data[6] << 8);
        const std::size_t at = 7 + methodLen + 2 + 1 + 2;
        if (at >= p.dataLength) return;
        std::int64_t sent = 0;
        const char* first = reinterpret_cast<const char*>(p.data + at);
        std::from_chars(first, first + std::min<std::size_t>(20, p.dataLength - at), sent);
        samples->push_back(NowNs() - sent);
    }

    std::string name_;
    bool raw_ = false;
    int members_ = kRoomSize;
    std::uint64_t flooded_ = 0;
    ENetHost* host_ = nullptr;
    ENetPeer* peers_[kRoomSize] = {};
    std::chrono::microseconds offset_[kRoomSize];
    Clock::time_point next_[kRoomSize];
    int stage_ = 0, welcomed_ = 0, joined_ = 0;
    std::uint64_t deliveries_ = 0;
};

}  // namespace cb::bench

// Test kit for the relay: a server on a free loopback port, recording clients and a bounded pump.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/RelayClient.h"
#include "relay/RelayServer.h"

namespace cb::relay::testkit {

// A client that records every notice it gets.
struct RecordingClient : RelayListener {
    explicit RecordingClient(RelayClientSettings settings) : client(std::move(settings)) {
        client.SetListener(this);
    }

    void OnConnectedToLobby() override { ++lobbies; }
    void OnDisconnected(const std::string& reason) override { disconnects.push_back(reason); }
    void OnRoomListUpdated() override { ++lists; }
    void OnJoinedRoom() override { ++joins; }
    void OnCreateRoomFailed(RoomFailure f, const std::string& reason) override {
        createFailures.push_back(f);
        reasons.push_back(reason);
    }
    void OnJoinRoomFailed(RoomFailure f, const std::string& reason) override {
        joinFailures.push_back(f);
        reasons.push_back(reason);
    }
    void OnLeftRoom() override { ++leftRooms; }
    void OnMemberJoined(const RoomMember& m) override { joined.push_back(m); }
    void OnMemberLeft(int number, LeaveCause cause) override { left.emplace_back(number, cause); }
    void OnRoomOpenChanged(bool open) override { openChanges.push_back(open); }
    void OnCall(const RemoteCall& call) override { calls.push_back(call); }
    void OnConnectionLost(const std::string& reason) override { losses.push_back(reason); }
    void OnRejoinedRoom() override { ++rejoins; }

    const RoomListing* Listed(const std::string& name) const {
        for (const RoomListing& r : client.RoomList())
            if (r.name == name) return &r;
        return nullptr;
    }

    RelayClient client;
    bool polling = true;  // false simulates a device that went silent
    int lobbies = 0, lists = 0, joins = 0, leftRooms = 0, rejoins = 0;
    std::vector<std::string> disconnects, reasons, losses;
    std::vector<RoomFailure> createFailures, joinFailures;
    std::vector<RoomMember> joined;
    std::vector<std::pair<int, LeaveCause>> left;
    std::vector<bool> openChanges;
    std::vector<RemoteCall> calls;
};

class RelayFixture : public ::testing::Test {
  protected:
    // Tests adjust `config` before the first server access.
    RelayServerConfig config = [] {
        RelayServerConfig c;
        c.bindAddress = "127.0.0.1";
        c.port = 0;
        c.statusIntervalMs = 0;
        c.peersPerAddress = 64;
        c.maxConnections = 64;
        return c;
    }();

    RelayServer& Server() {
        if (!server_) {
            config.log = [this](const std::string& line) {
                std::lock_guard lock(logMutex_);
                log_.push_back(line);
            };
            server_ = std::make_unique<RelayServer>(config);
            std::string error;
            EXPECT_TRUE(server_->Start(&error)) << error;
        }
        return *server_;
    }

    std::string Address() { return "127.0.0.1:" + std::to_string(Server().Port()); }

    RecordingClient& NewClient(const std::string& name, RelayRegion region = RelayRegion::US) {
        RelayClientSettings settings;
        settings.regionAddresses.fill(Address());
        settings.roomListIntervalMs = 50;
        settings.timeoutMs = 2000;
        clients_.push_back(std::make_unique<RecordingClient>(settings));
        RecordingClient& c = *clients_.back();
        c.client.SetPlayerName(name);
        c.client.SetPreferredRegion(region);
        return c;
    }

    // Connects and waits for the lobby.
    RecordingClient& InLobby(const std::string& name, const std::string& version = "v1",
                             RelayRegion region = RelayRegion::US) {
        RecordingClient& c = NewClient(name, region);
        EXPECT_TRUE(c.client.Connect(version));
        EXPECT_TRUE(PumpUntil([&] { return c.client.State() == RelayState::ConnectedToLobby; })) << name;
        return c;
    }

    RecordingClient& Creator(const std::string& name, const std::string& room,
                             const RoomOptions& options = {}, const std::string& version = "v1") {
        RecordingClient& c = InLobby(name, version);
        EXPECT_TRUE(c.client.CreateRoom(room, options));
        EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); })) << name << " creating " << room;
        return c;
    }

    RecordingClient& Joiner(const std::string& name, const std::string& room,
                            const std::string& version = "v1") {
        RecordingClient& c = InLobby(name, version);
        EXPECT_TRUE(c.client.JoinRoom(room));
        EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); })) << name << " joining " << room;
        return c;
    }

    // Services the server and every polling client until `done` holds or the deadline passes.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            PumpOnce();
            if (done()) return true;
        }
        return done();
    }

    // Pumps for a while; used only to give unwanted traffic the chance to show up.
    void PumpFor(int ms) {
        PumpUntil([] { return false; }, ms);
    }

    void PumpOnce() {
        Server().Service(1);
        for (auto& c : clients_) {
            if (c->polling) {
                c->client.Poll();
                c->client.Flush();
            }
        }
    }

    bool Logged(const std::string& prefix) {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::string LogText() {
        std::lock_guard lock(logMutex_);
        std::string all;
        for (const std::string& line : log_) all += line + "\n";
        return all;
    }

  private:
    // Declared so that clients go first and the server's last log lines still have a home.
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::unique_ptr<RelayServer> server_;
    std::vector<std::unique_ptr<RecordingClient>> clients_;
};

}  // namespace cb::relay::testkit

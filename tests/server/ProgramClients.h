// Real clients of relay programs running in other processes: the test pumps the clients and reads the
// programs' output meanwhile.
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "RelayChild.h"
#include "RelayTestKit.h"

namespace cb::relay::testkit {

// Runs relay programs as child processes and drives clients against them from the test's own
// thread. StartRelay adds a program, and NewClient, InLobby and InRoom build on one another to
// bring a client as far as a test needs. Both kinds are kept in the fixture, and PumpUntil is what
// moves them: each round polls every client and reads every program's output. WorkerOf and PidOf
// then search that collected output, so they see only what has already been read.
class ProgramClients : public ::testing::Test {
  protected:
    // Starts a relay program; answers nullptr (with a failure) when it does not come up.
    Child* StartRelay(std::uint16_t port, std::vector<std::string> args) {
        const std::vector<std::string> base = {
            "--port", std::to_string(port), "--bind", "127.0.0.1", "--worker-port-base",
            "0",      "--status-interval",  "0"};
        args.insert(args.begin(), base.begin(), base.end());
        // Held by pointer, so the Child handed back keeps its address when later relays make the
        // vector grow.
        relays_.push_back(std::make_unique<Child>(args));
        Child* relay = relays_.back().get();
        EXPECT_TRUE(relay->WaitFor("listening on 127.0.0.1:" + std::to_string(port))) << relay->text;
        return relay;
    }

    RecordingClient& NewClient(const std::string& name, std::uint16_t port,
                               RelayRegion region = RelayRegion::US) {
        RelayClientSettings settings;
        // Every region gets the same address, so the preferred region never changes which program
        // the client reaches.
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        settings.roomListIntervalMs = 50;
        settings.timeoutMs = 2000;
        clients_.push_back(std::make_unique<RecordingClient>(settings));
        clients_.back()->client.SetPlayerName(name);
        clients_.back()->client.SetPreferredRegion(region);
        return *clients_.back();
    }

    RecordingClient& InLobby(const std::string& name, std::uint16_t port, const std::string& version = "v1",
                             RelayRegion region = RelayRegion::US) {
        RecordingClient& c = NewClient(name, port, region);
        EXPECT_TRUE(c.client.Connect(version));
        // A failed expectation does not end the test, so the client is returned even when it never
        // reached the lobby.
        EXPECT_TRUE(PumpUntil([&] { return c.client.State() == RelayState::ConnectedToLobby; })) << name;
        return c;
    }

    RecordingClient& InRoom(const std::string& name, std::uint16_t port, const std::string& room, bool create,
                            const std::string& version = "v1") {
        RecordingClient& c = InLobby(name, port, version);
        EXPECT_TRUE(create ? c.client.CreateRoom(room, {}) : c.client.JoinRoom(room));
        EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); })) << name << " into " << room << "\n"
                                                                  << Output();
        return c;
    }

    // The condition is checked after each round, so it sees what that round brought in. One that
    // is never true turns this into a plain timed pump: with 800 it keeps everything running for
    // 800 ms and answers false.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& c : clients_) {
                c->client.Poll();
                c->client.Flush();
            }
            // Also keeps the output pipes from filling up, which would block a program in the
            // middle of a write.
            for (auto& r : relays_) r->ReadAvailable();
            ::usleep(500);
            if (done()) return true;
        }
        return done();
    }

    // Every program's output, for failure messages.
    std::string Output() const {
        std::string all;
        for (const auto& r : relays_) all += "---- relay\n" + r->text;
        return all;
    }

    // The worker of `relay` that logged creating `room`, 0 if none did.
    static int WorkerOf(const Child& relay, const std::string& room) {
        // The name goes into the pattern unescaped, so it must hold no regex metacharacters. The
        // line worker 2 create "Second" gives 2 for Second.
        const std::regex line("worker ([0-9]+) create \"" + room + "\"");
        std::smatch m;
        return std::regex_search(relay.text, m, line) ? std::stoi(m[1]) : 0;
    }

    // The latest process id `relay` logged for its worker.
    static int PidOf(const Child& relay, int worker) {
        // The last match wins: pid 410 and later pid 522 for the same worker give 522, and no
        // match gives 0.
        const std::regex line("worker " + std::to_string(worker) + " pid ([0-9]+) port");
        int pid = 0;
        for (auto it = std::sregex_iterator(relay.text.begin(), relay.text.end(), line);
             it != std::sregex_iterator(); ++it)
            pid = std::stoi((*it)[1]);
        return pid;
    }

  private:
    // Clients go before the programs.
    std::vector<std::unique_ptr<Child>> relays_;
    // Members are destroyed in reverse order of declaration, so this must stay below relays_ for
    // the clients to go while their relays still run.
    std::vector<std::unique_ptr<RecordingClient>> clients_;
};

}  // namespace cb::relay::testkit

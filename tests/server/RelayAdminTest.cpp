// The relay as an admin runs it: the status page and metrics scraped over HTTP, draining on SIGTERM,
// limits reloaded on SIGHUP, logs as JSON lines.
#include <httplib.h>

#include <fstream>
#include <memory>
#include <regex>

#include "RelayChild.h"
#include "RelayTestKit.h"

namespace cb::relay::testkit {
namespace {

class AdminTest : public ::testing::Test {
  protected:
    void StartRelay(std::vector<std::string> extra) {
        port_ = FreeUdpPort();
        std::vector<std::string> args = {"--port", std::to_string(port_), "--bind", "127.0.0.1",
                                         "--worker-port-base", "0", "--status-interval", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        relay_ = std::make_unique<Child>(args);
        ASSERT_TRUE(relay_->WaitFor("listening on 127.0.0.1:" + std::to_string(port_))) << relay_->text;
    }

    int AdminPort() {
        EXPECT_TRUE(relay_->WaitFor("/ (metrics at /metrics)")) << relay_->text;
        std::smatch m;
        const std::regex line("admin on http://127\\.0\\.0\\.1:([0-9]+)/");
        return std::regex_search(relay_->text, m, line) ? std::stoi(m[1]) : 0;
    }

    RecordingClient& NewClient(const std::string& name) {
        RelayClientSettings settings;
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port_));
        settings.roomListIntervalMs = 50;
        settings.timeoutMs = 2000;
        clients_.push_back(std::make_unique<RecordingClient>(settings));
        clients_.back()->client.SetPlayerName(name);
        return *clients_.back();
    }

    RecordingClient& Lobby(const std::string& name) {
        RecordingClient& c = NewClient(name);
        EXPECT_TRUE(c.client.Connect("v1"));
        EXPECT_TRUE(PumpUntil([&] { return c.client.State() == RelayState::ConnectedToLobby; }));
        return c;
    }

    RecordingClient& InRoom(const std::string& name, const std::string& room, bool create) {
        RecordingClient& c = Lobby(name);
        EXPECT_TRUE(create ? c.client.CreateRoom(room, {}) : c.client.JoinRoom(room));
        EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); })) << relay_->text;
        return c;
    }

    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& c : clients_) {
                c->client.Poll();
                c->client.Flush();
            }
            relay_->WaitFor("\x01", 1);
            if (done()) return true;
        }
        return done();
    }

    std::string Get(int port, const std::string& path) {
        httplib::Client http("127.0.0.1", port);
        http.set_connection_timeout(2);
        http.set_read_timeout(2);
        const auto res = http.Get(path.c_str());
        return res && res->status == 200 ? res->body : std::string();
    }

    std::uint16_t port_ = 0;
    std::unique_ptr<Child> relay_;
    std::vector<std::unique_ptr<RecordingClient>> clients_;
};

TEST_F(AdminTest, StatusPageAndMetricsShowRoomsMembersDeliveriesAndRefusalsPerWorker) {
    StartRelay({"--workers", "2", "--admin", "127.0.0.1:0"});
    const int admin = AdminPort();
    ASSERT_GT(admin, 0) << relay_->text;
    RecordingClient& a = InRoom("Ann", "North", true);
    RecordingClient& b = InRoom("Bob", "North", false);
    InRoom("Cid", "South", true);
    RecordingClient& lost = Lobby("Lost");
    lost.client.JoinRoom("Nowhere");
    for (int i = 0; i < 10; ++i) a.client.Call("Tick", {std::int32_t{i}}, false);
    ASSERT_TRUE(PumpUntil([&] { return b.calls.size() == 10 && !lost.joinFailures.empty(); }));

    std::string metrics;
    const auto has = [&](const std::string& needle) { return metrics.find(needle) != std::string::npos; };
    ASSERT_TRUE(PumpUntil([&] {
        metrics = Get(admin, "/metrics");
        return has("cellbreak_relay_deliveries_total{worker=\"1\"} 10") ||
               has("cellbreak_relay_deliveries_total{worker=\"2\"} 10");
    })) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_rooms{worker=\"1\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_rooms{worker=\"2\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_members{worker=\"1\"} 2") || has("cellbreak_relay_members{worker=\"2\"} 2"));
    EXPECT_TRUE(has("cellbreak_relay_refusals_total{reason=\"missing\",worker=\"front\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_worker_up{worker=\"2\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_forward_seconds{quantile=\"0.99\",worker=\"1\"}")) << metrics;
    EXPECT_TRUE(has("# TYPE cellbreak_relay_bytes_total counter")) << metrics;

    const std::string page = Get(admin, "/");
    EXPECT_NE(page.find("<td>worker 2</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("rooms 2 members 3"), std::string::npos) << page;
}

TEST_F(AdminTest, SigtermDrainsNoNewRoomsWhileRoomsFinishThenTheProgramEnds) {
    StartRelay({"--workers", "2", "--drain-seconds", "30"});
    RecordingClient& a = InRoom("Ann", "North", true);
    RecordingClient& b = InRoom("Bob", "North", false);
    RecordingClient& c = Lobby("Cid");
    ::kill(relay_->pid, SIGTERM);
    ASSERT_TRUE(relay_->WaitFor("worker 2 drain: no new rooms")) << relay_->text;
    c.client.CreateRoom("Late", {});
    ASSERT_TRUE(PumpUntil([&] { return !c.createFailures.empty(); }));
    EXPECT_EQ(c.createFailures[0], RoomFailure::ServerFull);
    // The room plays on, and ends the program when it ends.
    ASSERT_TRUE(a.client.Call("Still", {}, true));
    ASSERT_TRUE(PumpUntil([&] { return b.calls.size() == 1; }));
    a.client.Disconnect();
    b.client.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return relay_->text.find("shut down\n") != std::string::npos; }));
    EXPECT_EQ(relay_->Wait(), 0) << relay_->text;
}

TEST_F(AdminTest, SighupReloadsTheLimitsFileAndLogsAreJsonLines) {
    const std::string path = ::testing::TempDir() + "relay-limits.txt";
    std::ofstream(path) << "# limits\nmax-rooms 5\n";
    StartRelay({"--workers", "1", "--limits", path, "--log-format", "json"});
    InRoom("Ann", "One", true);
    std::ofstream(path, std::ios::trunc) << "max-rooms 1\ncalls-per-second 30\n";
    ::kill(relay_->pid, SIGHUP);
    ASSERT_TRUE(relay_->WaitFor("\"worker\":1,\"event\":\"limits\",\"line\":\"limits calls/s 30 rooms 1"))
        << relay_->text;
    RecordingClient& b = Lobby("Bob");
    b.client.CreateRoom("Two", {});
    ASSERT_TRUE(PumpUntil([&] { return !b.createFailures.empty(); }));
    EXPECT_EQ(b.createFailures[0], RoomFailure::ServerFull);
    // A bad file keeps the limits in force.
    std::ofstream(path, std::ios::trunc) << "max-rooms lots\n";
    ::kill(relay_->pid, SIGHUP);
    ASSERT_TRUE(relay_->WaitFor("reload refused")) << relay_->text;
    // Every line is one JSON object.
    std::stringstream lines(relay_->text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.front(), '{') << line;
        EXPECT_EQ(line.back(), '}') << line;
        EXPECT_NE(line.find("\"time\":\""), std::string::npos) << line;
        ++count;
    }
    EXPECT_GT(count, 3);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace cb::relay::testkit

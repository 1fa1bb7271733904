// The relay as an admin runs it: the status page and metrics scraped over HTTP, draining on SIGTERM,
// limits reloaded on SIGHUP, logs as JSON lines.
#include <httplib.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "ProgramClients.h"

namespace cb::relay::testkit {
namespace {

// Headless Chromium's DOM of `url`, or empty when it fails or takes longer than `timeoutMs`. Chromium
// runs in its own process group (it starts helper processes), which is killed on the way out; stderr
// (its D-Bus complaints) goes to /dev/null. `pump` runs while it works, so the test's clients stay live.
std::string ChromiumDom(const std::string& url, int timeoutMs, const std::function<void()>& pump) {
    char dirTemplate[] = "/tmp/relay-chromium-XXXXXX";
    const char* profile = ::mkdtemp(dirTemplate);
    if (!profile) return {};
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(fds[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(fds[0]);
        const std::string dataDir = std::string("--user-data-dir=") + profile;
        // Root needs --no-sandbox; the rest keeps a throwaway profile quiet and quick.
        ::execl("/usr/bin/chromium", "chromium", "--headless", "--no-sandbox", "--disable-gpu",
                "--no-first-run", "--disable-extensions", "--disable-dev-shm-usage", dataDir.c_str(),
                "--dump-dom", url.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string dom;
    bool ended = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pump();
        char buf[4096];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) dom.append(buf, static_cast<std::size_t>(n));
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) dom.append(buf, static_cast<std::size_t>(n));
    ::kill(-pid, SIGKILL);  // the helpers it left behind, or all of it on a time-out
    if (!ended) ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    std::system(("rm -rf '" + std::string(profile) + "'").c_str());
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? dom : std::string();
}

class AdminTest : public ProgramClients {
  protected:
    void StartRelay(std::vector<std::string> extra) {
        port_ = FreeUdpPort();
        relay_ = ProgramClients::StartRelay(port_, std::move(extra));
        ASSERT_NE(relay_, nullptr);
    }

    int AdminPort() {
        EXPECT_TRUE(relay_->WaitFor("/ (metrics at /metrics)")) << relay_->text;
        std::smatch m;
        const std::regex line("admin on http://127\\.0\\.0\\.1:([0-9]+)/");
        return std::regex_search(relay_->text, m, line) ? std::stoi(m[1]) : 0;
    }

    RecordingClient& Lobby(const std::string& name) { return InLobby(name, port_); }
    RecordingClient& InRoom(const std::string& name, const std::string& room, bool create) {
        return ProgramClients::InRoom(name, port_, room, create);
    }

    std::string Get(int port, const std::string& path) {
        httplib::Client http("127.0.0.1", port);
        http.set_connection_timeout(2);
        http.set_read_timeout(2);
        const auto res = http.Get(path.c_str());
        return res && res->status == 200 ? res->body : std::string();
    }

    std::uint16_t port_ = 0;
    Child* relay_ = nullptr;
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
    // Each worker publishes its figures on its own beat: wait for both rooms' as well.
    ASSERT_TRUE(PumpUntil([&] {
        metrics = Get(admin, "/metrics");
        return (has("cellbreak_relay_deliveries_total{worker=\"1\"} 10") ||
                has("cellbreak_relay_deliveries_total{worker=\"2\"} 10")) &&
               has("cellbreak_relay_refusals_total{reason=\"missing\",worker=\"front\"} 1") &&
               has("cellbreak_relay_rooms{worker=\"1\"} 1") && has("cellbreak_relay_rooms{worker=\"2\"} 1");
    })) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_members{worker=\"1\"} 2") ||
                has("cellbreak_relay_members{worker=\"2\"} 2"));
    EXPECT_TRUE(has("cellbreak_relay_refusals_total{reason=\"missing\",worker=\"front\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_worker_up{worker=\"2\"} 1")) << metrics;
    EXPECT_TRUE(has("cellbreak_relay_forward_seconds{quantile=\"0.99\",worker=\"1\"}")) << metrics;
    EXPECT_TRUE(has("# TYPE cellbreak_relay_bytes_total counter")) << metrics;

    // The figures are up to a second old.
    std::string page;
    EXPECT_TRUE(PumpUntil([&] {
        page = Get(admin, "/");
        return page.find("rooms 2 members 3") != std::string::npos;
    })) << page;
    EXPECT_NE(page.find("<td>worker 2</td>"), std::string::npos) << page;
}

TEST_F(AdminTest, StatusPageReadInHeadlessChromiumShowsRoomsAndMembers) {
    struct stat st {};
    if (::stat("/usr/bin/chromium", &st) != 0)
        GTEST_SKIP() << "skipped: /usr/bin/chromium is not installed (Debian package chromium)";
    StartRelay({"--workers", "2", "--admin", "127.0.0.1:0"});
    const int admin = AdminPort();
    ASSERT_GT(admin, 0) << relay_->text;
    InRoom("Ann", "North", true);
    InRoom("Bob", "North", false);
    InRoom("Cid", "South", true);
    const std::string url = "http://127.0.0.1:" + std::to_string(admin) + "/";
    ASSERT_TRUE(PumpUntil([&] { return Get(admin, "/").find("rooms 2 members 3") != std::string::npos; }));
    const std::string dom = ChromiumDom(url, 20000, [&] { PumpUntil([] { return false; }, 20); });
    ASSERT_FALSE(dom.empty()) << "chromium gave no DOM within 20 s";
    // The parser's own mark: a browser puts the rows of a table into a tbody the page never wrote.
    EXPECT_NE(dom.find("<tbody><tr><th>loop</th>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<title>cellbreak-relay status</title>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<p>rooms 2 members 3</p>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td>worker 1</td>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td>worker 2</td>"), std::string::npos) << dom;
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

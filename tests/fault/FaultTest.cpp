// Rounds of practice robbers under faults, each in a network namespace of its own: loss and delay,
// the host killed, the relay killed and restarted, a client frozen and resumed. Every case ends
// within its deadline; none may hang.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FaultKit.h"
#include "relay/EmbeddedRelay.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class FaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!fault::EnterOwnNetwork(&why)) GTEST_SKIP() << "fault tests skipped: " << why;
        dir = std::filesystem::temp_directory_path() / ("cellbreak-fault-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        for (fault::Process& r : robbers) r.Signal(SIGKILL), r.WaitUntil(Clock::now() + 2s);
        relayProcess.Signal(SIGKILL);
        relayProcess.WaitUntil(Clock::now() + 2s);
        relay.Stop();
        std::error_code ignored;
        if (!dir.empty() && !HasFailure()) std::filesystem::remove_all(dir, ignored);
    }

    // Starts robber processes joining `address`; the round lasts `roundMinutes` at time scale 4.
    void StartRobbers(int count, const std::string& address, int roundMinutes = 1) {
        for (int i = 0; i < count; ++i) {
            robbers.push_back(fault::Process::Start(
                {CELLBREAK_SIM_PATH, "--relay", address, "--room", "Fault", "--robbers",
                 std::to_string(count),
                 // The robbers leave the world alone, so the host's world can be compared across faults.
                 "--fighters", "0", "--no-escapes", "--no-errands", "--time-scale", "4", "--round-minutes",
                 std::to_string(roundMinutes), "--max-seconds", "90", "--seed", std::to_string(7 + i),
                 "--client-index", std::to_string(i)},
                dir / ("robber-" + std::to_string(i) + ".log")));
            ASSERT_GT(robbers.back().pid, 0);
        }
    }
    std::vector<std::string> Lines(int i) { return fault::AccountLines(robbers[i].Output()); }
    // Waits until every running robber has a line starting with `prefix`.
    bool AllSay(const std::string& prefix, std::chrono::seconds within, const std::vector<int>& who = {}) {
        const auto until = Clock::now() + within;
        while (Clock::now() < until) {
            bool all = true;
            for (std::size_t i = 0; i < robbers.size(); ++i)
                if ((who.empty() || std::find(who.begin(), who.end(), int(i)) != who.end()) &&
                    !fault::HasLine(Lines(int(i)), prefix))
                    all = false;
            if (all) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    // Every robber has ended by the deadline.
    bool AllEnd(std::chrono::seconds within) {
        const auto until = Clock::now() + within;
        bool all = true;
        for (fault::Process& r : robbers) all = r.WaitUntil(until) && all;
        return all;
    }
    // The robber whose relay member number is `member`, or -1.
    int RobberOfMember(const std::string& member) {
        for (std::size_t i = 0; i < robbers.size(); ++i) {
            const std::string joined = fault::FirstLine(Lines(int(i)), "joined room ");
            if (joined.size() > member.size() &&
                joined.substr(joined.size() - member.size() - 1) == " " + member)
                return int(i);
        }
        return -1;
    }
    std::string HostKnownBy(int i) {
        std::string host;
        for (const std::string& l : Lines(i))
            if (l.rfind("host: ", 0) == 0) host = l.substr(6);
        return host;
    }
    void PrintAccounts() {
        for (std::size_t i = 0; i < robbers.size(); ++i) {
            std::string all;
            for (const std::string& l : Lines(int(i)))
                if (l.rfind("world: last", 0) != 0 && l.rfind("world: first", 0) != 0) all += "  " + l + "\n";
            std::printf("robber %zu (exit %d):\n%s", i, robbers[i].exitCode, all.c_str());
        }
    }

    std::filesystem::path dir;
    cb::relay::EmbeddedRelay relay;
    fault::Process relayProcess;
    std::vector<fault::Process> robbers;
};

TEST_F(FaultTest, ARoundCompletesUnderTenPercentLossAndAHundredMillisecondsEachWay) {
    const std::uint16_t relayPort = relay.Start();
    ASSERT_NE(relayPort, 0);
    fault::UdpDelayProxy proxy(relayPort, 100);
    ASSERT_NE(proxy.Port(), 0);
    std::string why;
    ASSERT_TRUE(fault::DropUdp(proxy.Port(), 10, &why)) << why;
    // Three: the room closes when the round starts, which needs three, so a robber slowed by the
    // losses on its way in is never shut out.
    StartRobbers(3, "127.0.0.1:" + std::to_string(proxy.Port()));
    const bool ended = AllEnd(120s);
    PrintAccounts();
    ASSERT_TRUE(ended) << "a robber hung";
    for (std::size_t i = 0; i < robbers.size(); ++i) {
        EXPECT_EQ(robbers[i].exitCode, 0) << "robber " << i;
        EXPECT_TRUE(fault::HasLine(Lines(int(i)), "result: ")) << "robber " << i;
    }
}

// The host's process dies mid-round: the survivors agree on a new host, which serves the world
// exactly as the old one last sent it, and the round ends for every survivor.
TEST_F(FaultTest, TheHostKilledMidRoundIsReplacedAndTheWorldGoesOnUnchanged) {
    const std::uint16_t relayPort = relay.Start();
    ASSERT_NE(relayPort, 0);
    StartRobbers(5, "127.0.0.1:" + std::to_string(relayPort));
    ASSERT_TRUE(AllSay("arena: entered", 60s)) << "the round did not start";
    std::this_thread::sleep_for(1500ms);  // the host serves the world for a while
    const std::string host = HostKnownBy(0);
    const int victim = RobberOfMember(host);
    ASSERT_GE(victim, 0) << "no robber is member " << host;
    robbers[victim].Signal(SIGKILL);
    const auto killedAt = Clock::now();

    std::vector<int> survivors;
    for (int i = 0; i < int(robbers.size()); ++i)
        if (i != victim) survivors.push_back(i);
    const bool switched = AllSay("world: host " + host + " -> ", 30s, survivors);
    const double seen = std::chrono::duration<double>(Clock::now() - killedAt).count();
    const bool ended = AllEnd(120s);
    PrintAccounts();
    ASSERT_TRUE(switched) << "a survivor never heard the world from a new host";
    std::printf("world-state lines resumed on every survivor within %.2f s of the kill\n", seen);
    ASSERT_TRUE(ended) << "a survivor hung";

    std::string newHost;
    for (int i : survivors) {
        const auto lines = Lines(i);
        EXPECT_EQ(robbers[i].exitCode, 0) << "robber " << i;
        EXPECT_TRUE(fault::HasLine(lines, "result: ")) << "robber " << i;
        const std::string change = fault::FirstLine(lines, "world: host " + host + " -> ");
        const std::string to =
            change.substr(change.find("-> ") + 3, change.find(" after") - change.find("-> ") - 3);
        if (newHost.empty()) newHost = to;
        EXPECT_EQ(to, newHost) << "robber " << i << " follows another host";
        // The line right after the change names both lines.
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != change) ++at;
        ASSERT_LT(at + 2, lines.size());
        const std::string last = lines[at + 1].substr(std::string("world: last ").size());
        const std::string first = lines[at + 2].substr(std::string("world: first ").size());
        EXPECT_EQ(fault::WithoutPropRotations(first), fault::WithoutPropRotations(last))
            << "robber " << i << ": the new host's world differs from the old host's last";
    }
}

// The relay dies and comes back on its port: every robber either plays on or ends with a clear
// message; none waits for ever.
TEST_F(FaultTest, TheRelayKilledAndRestartedLeavesNobodyHanging) {
    const std::uint16_t port = fault::FreeUdpPort();
    const std::vector<std::string> relayArgs = {CELLBREAK_RELAY_PATH, "--bind", "127.0.0.1", "--port",
                                                std::to_string(port)};
    relayProcess = fault::Process::Start(relayArgs, dir / "relay.log");
    std::this_thread::sleep_for(300ms);
    StartRobbers(4, "127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(AllSay("arena: entered", 60s)) << "the round did not start";
    relayProcess.Signal(SIGKILL);
    relayProcess.WaitUntil(Clock::now() + 2s);
    std::this_thread::sleep_for(1s);
    relayProcess = fault::Process::Start(relayArgs, dir / "relay-again.log");
    const bool ended = AllEnd(120s);
    PrintAccounts();
    ASSERT_TRUE(ended) << "a robber hung after the relay restarted";
    for (std::size_t i = 0; i < robbers.size(); ++i) {
        const auto lines = Lines(int(i));
        EXPECT_TRUE(fault::HasLine(lines, "result: ") || fault::HasLine(lines, "relay connection lost"))
            << "robber " << i << " ended without a result or a reason";
        EXPECT_FALSE(fault::HasLine(lines, "result: win")) << "robber " << i << " won by losing the others";
    }
}

// A client stopped for 5 s (SIGSTOP) and resumed: the room goes on without it meanwhile, and it
// takes its place back (its own member number) and plays the round to its end.
TEST_F(FaultTest, AClientFrozenForFiveSecondsRejoinsWithItsPlaceAndFinishesTheRound) {
    const std::uint16_t relayPort = relay.Start();
    ASSERT_NE(relayPort, 0);
    StartRobbers(4, "127.0.0.1:" + std::to_string(relayPort));
    ASSERT_TRUE(AllSay("arena: entered", 60s)) << "the round did not start";
    const std::string host = HostKnownBy(0);
    int frozen = 0;
    while (frozen < int(robbers.size()) && RobberOfMember(host) == frozen) ++frozen;
    robbers[frozen].Signal(SIGSTOP);
    std::this_thread::sleep_for(5s);
    robbers[frozen].Signal(SIGCONT);
    const bool ended = AllEnd(120s);
    PrintAccounts();
    ASSERT_TRUE(ended) << "a robber hung";
    for (std::size_t i = 0; i < robbers.size(); ++i) {
        const auto lines = Lines(int(i));
        EXPECT_TRUE(fault::HasLine(lines, "result: ")) << "robber " << i;
        if (int(i) != frozen) continue;
        const std::string joined = fault::FirstLine(lines, "joined room Fault as member ");
        EXPECT_TRUE(fault::HasLine(lines, "relay connection lost, rejoining"));
        EXPECT_EQ(fault::FirstLine(lines, "rejoined the room as member "),
                  "rejoined the room as member " + joined.substr(joined.rfind(' ') + 1));
    }
}

}  // namespace

// A whole prison-escape round on loopback: a relay and four robber processes, from lobby to results,
// with valves knocked, weapons picked up and hits that the victims' devices apply.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "platform/net/PeerLink.h"
#include "platform/prefs/Prefs.h"
#include "relay/EmbeddedRelay.h"

namespace {

using e2e::Accounts;
using e2e::RunProgram;
using e2e::RunResult;

constexpr int kRobbers = 4;
// Wall-clock bounds: the robbers give up on their own first, the test kills what is left after that.
constexpr int kRobberSeconds = 120;
constexpr int kTestSeconds = 150;

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
}

// The host a robber knew when every player had a result: the last host line before that.
std::string HostAtEnd(const std::vector<std::string>& lines) {
    std::string host;
    const std::size_t end = IndexOf(lines, "every player has a result");
    for (std::size_t i = 0; i < end && i < lines.size(); ++i)
        if (lines[i].rfind("host: ", 0) == 0) host = lines[i].substr(6);
    return host;
}

class RoundE2ETest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("cellbreak-e2e-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        port = relay.Start();
        ASSERT_NE(port, 0) << "the relay could not start on loopback";
    }
    void TearDown() override {
        relay.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    cb::relay::EmbeddedRelay relay;
    std::uint16_t port = 0;
};

TEST_F(RoundE2ETest, FourRobbersPlayAWholeRoundFromLobbyToResults) {
    const RunResult run = RunProgram({CELLBREAK_SIM_PATH,
                                      "--relay",
                                      "127.0.0.1:" + std::to_string(port),
                                      "--room",
                                      "E2E Yard",
                                      "--robbers",
                                      std::to_string(kRobbers),
                                      "--fighters",
                                      "1",
                                      "--no-escapes",
                                      "--time-scale",
                                      "4",
                                      "--round-minutes",
                                      "2",
                                      "--seed",
                                      "11",
                                      "--data-dir",
                                      dir.string(),
                                      "--max-seconds",
                                      std::to_string(kRobberSeconds)},
                                     dir / "sim.log", kTestSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto accounts = Accounts(run.output, "robber");
    ASSERT_EQ(accounts.size(), static_cast<std::size_t>(kRobbers)) << run.output;
    std::set<std::string> hosts;
    std::set<std::string> weaponsThatLanded;
    int wins = 0;
    int dancers = 0;
    for (const auto& [robber, lines] : accounts) {
        SCOPED_TRACE("robber " + std::to_string(robber));
        // The phases in their order: lobby, portal, arena, everyone's result, the result shown.
        const std::size_t lobby = IndexOf(lines, "lobby: start pressed");
        const std::size_t portal = IndexOf(lines, "portal: shown");
        const std::size_t arena = IndexOf(lines, "arena: entered");
        const std::size_t allDone = IndexOf(lines, "every player has a result");
        const std::size_t shown = IndexOf(lines, "result: ");
        ASSERT_LT(shown, lines.size()) << run.output;
        EXPECT_LT(lobby, portal);
        EXPECT_LT(portal, arena);
        EXPECT_LT(arena, allDone);
        EXPECT_LT(allDone, shown);
        hosts.insert(HostAtEnd(lines));
        const std::string result = lines[shown].substr(8);
        EXPECT_TRUE(result == "win" || result == "lose") << result;
        wins += result == "win" ? 1 : 0;
        // Every robber knocked a valve with the use button on its way, before the round ended.
        EXPECT_LT(IndexOf(lines, "used: knocked Valve"), allDone);
        // And said a line in the chat, which the others heard with its name in front; the fighter's
        // call made those still standing dance.
        EXPECT_LT(IndexOf(lines, "said: "), allDone);
        dancers += IndexOf(lines, "did: Dance") < lines.size() ? 1 : 0;
        // Hits that the victim's own device applied: its record came back with less health.
        // Member numbers follow the order the robbers reached the relay, not their index.
        const std::size_t joined = IndexOf(lines, "joined room ");
        ASSERT_LT(joined, lines.size());
        const std::string self = lines[joined].substr(lines[joined].rfind(' ') + 1);
        const std::regex hit(R"(^hit (\d+) with (\w+): health (\d+)$)");
        for (const std::string& line : lines) {
            std::smatch m;
            if (!std::regex_match(line, m, hit)) continue;
            EXPECT_NE(m[1].str(), self) << "nobody hits itself";
            weaponsThatLanded.insert(m[2]);
        }
        // The fighter outlives the others; each of them died before the round ended.
        EXPECT_EQ(result, robber == 0 ? "win" : "lose");
        if (robber != 0) {
            EXPECT_LT(IndexOf(lines, "died"), allDone);
        } else {
            // The fighter looted a chest box or a lying weapon before its hunt (or hunted bare-handed
            // once its looting time ran out) and saw its hits land.
            EXPECT_LT(IndexOf(lines, "hit "), allDone);
        }

        // The won-round count is in the robber's saved settings.
        ASSERT_NE(cb::Prefs::OpenSqlite((dir / ("robber-" + std::to_string(robber))).string()),
                  cb::PrefsOpenStatus::Failed);
        EXPECT_EQ(cb::Prefs::GetInt("VictoryNumber"), robber == 0 ? 1 : 0);
        cb::Prefs::Close();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_GE(dancers, 1) << "the fighter's \"Dance!\" reached a robber, which played it";
    // Hits landed with the hands and with at least one weapon picked up in the arena.
    EXPECT_TRUE(weaponsThatLanded.count("club") || weaponsThatLanded.count("sword") ||
                weaponsThatLanded.count("bow"))
        << run.output;
    ASSERT_EQ(hosts.size(), 1u) << "every robber agrees on one host";
    EXPECT_FALSE(hosts.begin()->empty());
    if (HasFailure()) std::printf("%s", run.output.c_str());
}

// The local Wi-Fi round: no relay, the robbers find each other by beacons on loopback, each is known
// by its peer link's own number, they agree on a host and play to the results.
TEST_F(RoundE2ETest, ThreeRobbersPlayAWholeLocalWiFiRoundOverThePeerLink) {
    const int localPort = cb::FreeLoopbackPortRun(3);
    ASSERT_NE(localPort, 0) << "no run of free loopback ports";
    const RunResult run =
        RunProgram({CELLBREAK_SIM_PATH, "--local-port", std::to_string(localPort), "--robbers", "3",
                    "--fighters", "1", "--no-escapes", "--time-scale", "4", "--seed", "11", "--data-dir",
                    dir.string(), "--max-seconds", std::to_string(kRobberSeconds)},
                   dir / "local.log", kTestSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto accounts = Accounts(run.output, "robber");
    ASSERT_EQ(accounts.size(), 3u) << run.output;
    std::set<std::string> hosts, peers;
    for (const auto& [robber, lines] : accounts) {
        SCOPED_TRACE("robber " + std::to_string(robber));
        const std::size_t up = IndexOf(lines, "local link up as peer ");
        const std::size_t lobby = IndexOf(lines, "lobby: start pressed as player ");
        ASSERT_LT(lobby, lines.size()) << run.output;
        // The record's player id is the peer link's own number, never "null".
        const std::string peer = lines[up].substr(std::string("local link up as peer ").size());
        EXPECT_EQ(lines[lobby].substr(std::string("lobby: start pressed as player ").size()), peer);
        peers.insert(peer);
        const std::size_t portal = IndexOf(lines, "portal: shown");
        const std::size_t shown = IndexOf(lines, "result: ");
        ASSERT_LT(shown, lines.size()) << run.output;
        EXPECT_LT(lobby, portal);
        EXPECT_LT(portal, shown);
        EXPECT_EQ(lines[shown].substr(8), robber == 0 ? "win" : "lose");
        hosts.insert(HostAtEnd(lines));
    }
    if (HasFailure()) std::printf("%s", run.output.c_str());
    EXPECT_EQ(peers.size(), 3u);
    ASSERT_EQ(hosts.size(), 1u) << "every robber agrees on one host";
    EXPECT_TRUE(peers.count(*hosts.begin())) << "the host is one of the robbers";
}

}  // namespace

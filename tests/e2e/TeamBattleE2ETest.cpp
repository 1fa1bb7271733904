// Whole team battles on loopback: four practice soldier processes over the relay and over the
// local peer link, from the lobby through a time-scaled battle clock to the same result everywhere,
// with one soldier leaving in the middle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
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

constexpr int kSoldiers = 4;
constexpr int kLeaver = kSoldiers - 1;
// Wall-clock bounds: the soldiers give up on their own first, the test kills what is left after that.
constexpr int kSoldierSeconds = 60;
constexpr int kTestSeconds = 90;

std::string LineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

int Count(const std::vector<std::string>& lines, const std::string& exact) {
    int n = 0;
    for (const std::string& l : lines) n += l == exact ? 1 : 0;
    return n;
}

struct Row {
    std::string team;
    int kills = 0, deaths = 0;
};

// "scores: [Soldier0 Cop 4 3] [Soldier1 Robber 5 5] ..." by nickname.
std::map<std::string, Row> Scores(const std::string& line) {
    std::map<std::string, Row> out;
    const std::regex row(R"(\[(\S+) (\S+) (\d+) (\d+)\])");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), row); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = Row{(*it)[2], std::stoi((*it)[3]), std::stoi((*it)[4])};
    return out;
}

class TeamBattleE2ETest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("cellbreak-team-e2e-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::vector<std::string> Command(std::vector<std::string> link) const {
        std::vector<std::string> args = {CELLBREAK_SIM_PATH, "--mode", "team", "--room", "E2E Battle",
                                         "--robbers", std::to_string(kSoldiers), "--time-scale", "4",
                                         // 40 s of the ten-minute clock are left when the battle starts
                                         "--head-start", "560", "--leave-after", "15", "--seed", "21",
                                         "--data-dir", dir.string(), "--max-seconds",
                                         std::to_string(kSoldierSeconds)};
        args.insert(args.end(), link.begin(), link.end());
        return args;
    }

    // Everyone who stayed saw the same scoreboard and result; the one who left is on no board;
    // every soldier's kills are its own count and are in its saved statistics.
    void CheckBattle(const RunResult& run, const std::string& statistic) {
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto accounts = Accounts(run.output, "soldier");
        ASSERT_EQ(accounts.size(), static_cast<std::size_t>(kSoldiers)) << run.output;
        const std::string scores = LineStarting(accounts.at(0), "scores: ");
        const std::string result = LineStarting(accounts.at(0), "result: ");
        ASSERT_FALSE(scores.empty()) << run.output;
        ASSERT_FALSE(result.empty()) << run.output;
        const auto board = Scores(scores);
        EXPECT_EQ(board.size(), static_cast<std::size_t>(kSoldiers - 1)) << scores;
        EXPECT_EQ(board.count("Soldier" + std::to_string(kLeaver)), 0u) << "the leaver is off the board";
        std::set<std::string> teams;
        int kills = 0;
        for (const auto& [nick, row] : board) {
            teams.insert(row.team);
            kills += row.kills;
        }
        EXPECT_EQ(teams, (std::set<std::string>{"Cop", "Robber"})) << scores;
        EXPECT_GT(kills, 0) << "the soldiers hit and killed each other";

        for (const auto& [soldier, lines] : accounts) {
            SCOPED_TRACE("soldier " + std::to_string(soldier));
            const int ownKills = Count(lines, "kill");
            if (soldier == kLeaver) {
                EXPECT_EQ(Count(lines, "leaving the battle"), 1);
                EXPECT_TRUE(LineStarting(lines, "result: ").empty());
            } else {
                EXPECT_EQ(LineStarting(lines, "scores: "), scores) << "every client counts alike";
                EXPECT_EQ(LineStarting(lines, "result: "), result) << "the same result everywhere";
                EXPECT_EQ(board.at("Soldier" + std::to_string(soldier)).kills, ownKills);
                EXPECT_EQ(board.at("Soldier" + std::to_string(soldier)).team,
                          LineStarting(lines, "team: ").substr(6));
            }
            const auto settings = dir / ("soldier-" + std::to_string(soldier));
            ASSERT_NE(cb::Prefs::OpenSqlite(settings.string()), cb::PrefsOpenStatus::Failed);
            EXPECT_EQ(cb::Prefs::GetInt(statistic), ownKills) << "kills in the saved statistics";
            cb::Prefs::Close();
        }
        // The result follows the teams' kills on the board.
        int cops = 0, robbers = 0;
        for (const auto& [nick, row] : board) (row.team == "Cop" ? cops : robbers) += row.kills;
        const std::string expected = cops > robbers ? "Cops win" : robbers > cops ? "Robbers win" : "Draw";
        EXPECT_EQ(result, "result: " + expected + " " + std::to_string(cops) + ":" + std::to_string(robbers));
        if (HasFailure()) std::cout << run.output;
    }

    std::filesystem::path dir;
};

TEST_F(TeamBattleE2ETest, FourSoldiersFightATeamBattleOverTheRelay) {
    cb::relay::EmbeddedRelay relay;
    const std::uint16_t port = relay.Start();
    ASSERT_NE(port, 0) << "the relay could not start on loopback";
    const RunResult run = RunProgram(Command({"--relay", "127.0.0.1:" + std::to_string(port)}),
                                     dir / "relay.log", kTestSeconds);
    relay.Stop();
    CheckBattle(run, "WorldwideMultiplayerKill");
}

TEST_F(TeamBattleE2ETest, FourSoldiersFightATeamBattleOverTheLocalLinkOnLoopback) {
    // Each soldier's discovery port is this base plus its index (one more for a person's client).
    const int base = cb::FreeLoopbackPortRun(kSoldiers + 1);
    ASSERT_NE(base, 0) << "no run of free loopback ports";
    const RunResult run =
        RunProgram(Command({"--local-port", std::to_string(base)}), dir / "local.log", kTestSeconds);
    CheckBattle(run, "LocalMultiplayerKill");
}

}  // namespace

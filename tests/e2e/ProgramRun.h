// Running the practice players' program from an end-to-end test and reading its account.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

// Runs the program with stdout and stderr in `logFile`, waiting at most `seconds`; past that it is
// asked to stop (SIGTERM, which the program passes on to its players) and then killed.
RunResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile, int seconds);

// The account lines of each player, in order: "[<who> i] text" gives text under i.
std::map<int, std::vector<std::string>> Accounts(const std::string& output, const std::string& who);

}  // namespace e2e

// Running the practice players' program and reading its account.
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

// Runs a program as a child process under a time limit and sorts its printed lines by player. The
// child writes to a log file, which is read back once the child has ended, so a full pipe can
// never block it. The parsing works on that text alone and keeps no state.
extern char** environ;

namespace e2e {

RunResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                     int seconds) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Follows the opening of 1, so both streams share one file offset and do not overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    // These pointers reach into the copy, which must stay unchanged until the spawn.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // Leaves exit code -1, no timeout and empty output.
    if (spawned != 0) return result;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            result.timedOut = true;
            kill(pid, SIGTERM);
            // Up to 100 waits of 20 ms, about two seconds to stop.
            for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A child ended by a signal keeps -1.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    std::ifstream in(logFile);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

std::map<int, std::vector<std::string>> Accounts(const std::string& output, const std::string& who) {
    std::map<int, std::vector<std::string>> out;
    const std::regex line("^\\[" + who + " (\\d+)\\] (.*)$");
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // With who as "robber", "[robber 2] died" adds "died" under 2; other lines are skipped.
        if (std::regex_match(text, m, line)) out[std::stoi(m[1])].push_back(m[2]);
    }
    return out;
}

}  // namespace e2e

// Entry point of `cellbreak-sim`: starts N practice robbers as separate processes and waits for them.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "RoundClient.h"
#include "SimOptions.h"
#include "TeamClient.h"

extern char** environ;

namespace {

// The robbers end with the program: a stop request is passed on to each of them.
constexpr int kMaxRobbers = 31;
volatile sig_atomic_t gRobberCount = 0;
pid_t gRobbers[kMaxRobbers] = {};

void PassOnStop(int signal) {
    for (int i = 0; i < gRobberCount; ++i) kill(gRobbers[i], signal);
}

// Each robber is its own process: the game's statics (live instances, settings) are per process.
pid_t StartRobber(const std::string& self, const SimOptions& options, int index) {
    std::vector<std::string> args = RobberArguments(options, index);
    args.insert(args.begin(), self);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

std::string SelfPath(const char* argv0) {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "cellbreak-sim: %s\n%s", error.c_str(), SimUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }
    if (options->clientIndex >= 0)
        return options->team ? RunPracticeSoldier(*options) : RunPracticeRobber(*options);

    const std::string self = SelfPath(argv[0]);
    std::signal(SIGTERM, PassOnStop);
    std::signal(SIGINT, PassOnStop);
    std::vector<pid_t> robbers;
    for (int i = 0; i < options->robbers; ++i) {
        const pid_t pid = StartRobber(self, *options, i);
        if (pid < 0) {
            std::fprintf(stderr, "cellbreak-sim: cannot start robber %d\n", i);
            continue;
        }
        robbers.push_back(pid);
        gRobbers[gRobberCount] = pid;
        gRobberCount = gRobberCount + 1;
    }
    int worst = static_cast<int>(robbers.size()) == options->robbers ? 0 : 1;
    for (pid_t pid : robbers) {
        int status = 0;
        pid_t waited = 0;
        do waited = waitpid(pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        if (waited < 0 || !WIFEXITED(status))
            worst = std::max(worst, 1);
        else
            worst = std::max(worst, WEXITSTATUS(status));
    }
    // Each robber said why it stopped; the summary says that the run as a whole failed.
    if (worst != 0)
        std::fprintf(stderr, "cellbreak-sim: not every robber played to the end (exit %d)\n", worst);
    return worst;
}

// Starts and ends the practice robbers' program for a test.
#include "RobberProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <vector>

extern char** environ;

namespace cb::client {

RobberProcesses::RobberProcesses(std::uint16_t port, const std::string& room, int robbers,
                                 const std::string& scene, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {CELLBREAK_SIM_BIN,
                                     "--relay",
                                     "127.0.0.1:" + std::to_string(port),
                                     "--room",
                                     room,
                                     "--robbers",
                                     std::to_string(robbers),
                                     "--scene",
                                     scene,
                                     "--max-seconds",
                                     "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
}

RobberProcesses::~RobberProcesses() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace cb::client

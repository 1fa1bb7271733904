// Starts and ends the practice robbers' program for a test.
#include "RobberProcesses.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Runs the simulator program as a child process tied to the lifetime of one object. The
// constructor builds the command line, sends the child's standard output to a log file and spawns
// it. The destructor stops the child, prints the log if the test has failed by then, and deletes
// the file.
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
    // These pointers lead into the strings of args, so args must not be changed from here until
    // the spawn; the list must end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The process id and this counter keep log names apart between test programs and between runs
    // within one: the first run's name ends in "-1.log".
    static int runs = 0;
    log_ = (std::filesystem::temp_directory_path() /
            ("cellbreak-robbers-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".log"))
               .string();
    posix_spawn_file_actions_addopen(&files, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // On failure the id becomes 0, which makes started() false and keeps the destructor from
    // signalling, since kill with 0 would reach the test's own process group.
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
}

RobberProcesses::~RobberProcesses() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child and also means its output is finished before the log is read.
        waitpid(pid_, &status, 0);
    }
    if (pid_ > 0 && ::testing::Test::HasFailure()) {
        std::ifstream in(log_);
        std::stringstream said;
        said << in.rdbuf();
        std::printf("practice robbers said:\n%s\n", said.str().c_str());
    }
    // The error_code form does not throw on a file system error, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
}

}  // namespace cb::client

// Practice robbers as a separate process for the menu tests: `cellbreak-sim` filling a room on a
// loopback relay, killed when the test ends; a failed test shows what the robbers said.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cb::client {

class RobberProcesses {
  public:
    // Starts `robbers` robbers in `room` playing `scene` on the relay at 127.0.0.1:`port`.
    // `extra` goes on the command line after the rest ("--mode", "team" for practice soldiers).
    RobberProcesses(std::uint16_t port, const std::string& room, int robbers, const std::string& scene,
                    const std::vector<std::string>& extra = {});
    ~RobberProcesses();
    RobberProcesses(const RobberProcesses&) = delete;
    RobberProcesses& operator=(const RobberProcesses&) = delete;

    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = 0;
    std::string log_;  // the robbers' account, shown when the test fails
};

}  // namespace cb::client

// What the fault tests need around the real programs: a network namespace of the test's own with
// packet loss set by nftables, a UDP proxy that delays every datagram, and child processes.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fault {

// Moves this process into a new network namespace with only its loopback up, so losses and
// killed programs touch nothing outside the test. Needs root; false with the reason otherwise.
bool EnterOwnNetwork(std::string* why);

// Drops `percent` of the UDP datagrams to and from `port` on loopback (both directions).
bool DropUdp(std::uint16_t port, int percent, std::string* why);

// Forwards datagrams between clients on its own port and one upstream UDP port, each way after
// `delayMs`; one upstream socket per client, as a NAT would.
class UdpDelayProxy {
  public:
    UdpDelayProxy(std::uint16_t upstreamPort, int delayMs);
    ~UdpDelayProxy();
    UdpDelayProxy(const UdpDelayProxy&) = delete;
    UdpDelayProxy& operator=(const UdpDelayProxy&) = delete;
    std::uint16_t Port() const { return port_; }

  private:
    void Run();
    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::uint16_t upstream_ = 0;
    int delayMs_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A child process with its output in a file.
struct Process {
    pid_t pid = -1;
    std::filesystem::path log;
    int exitCode = -1;  // after Wait: the exit code, or -1 when killed by a signal
    bool exited = false;

    static Process Start(const std::vector<std::string>& args, const std::filesystem::path& log);
    // Waits until it ends or the deadline passes; true when it ended.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    void Signal(int signal) const;
    std::string Output() const;
};

// The account lines of a practice robber's output (without the "[robber i] " prefix).
std::vector<std::string> AccountLines(const std::string& output);
// The first account line starting with `prefix`, or empty.
std::string FirstLine(const std::vector<std::string>& lines, const std::string& prefix);
bool HasLine(const std::vector<std::string>& lines, const std::string& prefix);

// A free UDP port on loopback at the moment of asking.
std::uint16_t FreeUdpPort();

// A world-state line with the rotation of every loose prop left out: props spin on their own
// between two lines, everything else a new host serves must be what the old one sent.
std::string WithoutPropRotations(const std::string& line);

}  // namespace fault

// The network namespace, the nftables losses, the delay proxy and the child processes.
#include "FaultKit.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <queue>
#include <regex>
#include <sstream>

// Puts real programs under network faults and reads back what they printed. A test enters its own
// namespace first, because sockets, nft rules and children made afterwards belong to that
// namespace. The proxy relays datagrams on one background thread, which alone owns the queue and
// the per-client sockets; the outside shares just the stop flag and values set before the thread
// starts. Children write to log files, and the text helpers at the end pick lines out of those
// logs, which can be read while a child still runs.
extern char** environ;

namespace fault {

namespace {

// Runs a command (no shell) and answers whether it exited with 0.
bool RunQuiet(const std::vector<std::string>& args) {
    // Both output streams go to /dev/null, so callers learn of a failure from the return value
    // alone.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    // The pointers refer into the strings of copy, so copy must stay alive and unchanged until the
    // spawn call returns.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return false;
    int status = 0;
    // A signal can interrupt the wait before the child ends; retrying keeps the status valid and
    // leaves no zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Port 0 lets the kernel pick a free port, which PortOf then reads back. Non-blocking mode is what
// lets the proxy drain a socket until it is empty, and close-on-exec keeps the descriptor out of
// spawned children. Returns -1 on failure with nothing left open.
int BoundSocket(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a = Loopback(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t PortOf(int fd) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

}  // namespace

bool EnterOwnNetwork(std::string* why) {
    if (geteuid() != 0) {
        *why = "needs root to make a network namespace (CI runs as root)";
        return false;
    }
    // Moves just the calling thread; threads and processes it starts later inherit the namespace.
    // Each call gives a fresh one, so loss rules from an earlier test do not carry over.
    if (unshare(CLONE_NEWNET) != 0) {
        *why = std::string("cannot make a network namespace: ") + std::strerror(errno);
        return false;
    }
    if (!RunQuiet({"ip", "link", "set", "lo", "up"})) {
        *why = "cannot bring loopback up in the namespace (is iproute2 installed?)";
        return false;
    }
    return true;
}

bool DropUdp(std::uint16_t port, int percent, std::string* why) {
    const auto file = std::filesystem::temp_directory_path() / ("cellbreak-nft-" + std::to_string(getpid()));
    {
        // The inner scope closes the file, so the rules are fully written before nft reads them.
        std::ofstream out(file);
        const std::string p = std::to_string(port), n = std::to_string(percent);
        // The random number runs from 0 to 99, so percent 10 drops on 0 to 9, one datagram in ten
        // on average. The dport rule covers traffic to the port and the sport rule the replies
        // from it.
        out << "table inet cellbreak_fault {\n"
               "  chain input {\n"
               "    type filter hook input priority 0; policy accept;\n"
               "    udp dport "
            << p << " numgen random mod 100 < " << n
            << " drop\n"
               "    udp sport "
            << p << " numgen random mod 100 < " << n
            << " drop\n"
               "  }\n}\n";
    }
    const bool ok = RunQuiet({"nft", "-f", file.string()});
    std::filesystem::remove(file);
    if (!ok) *why = "nft could not load the loss rules (is nftables installed?)";
    return ok;
}

UdpDelayProxy::UdpDelayProxy(std::uint16_t upstreamPort, int delayMs)
    : upstream_(upstreamPort), delayMs_(delayMs) {
    listen_ = BoundSocket(0);
    if (listen_ >= 0) port_ = PortOf(listen_);
    // Started last, since Run reads the listening socket. If binding failed, Port() stays 0 and
    // the thread ends at once.
    thread_ = std::thread([this] { Run(); });
}

UdpDelayProxy::~UdpDelayProxy() {
    // Run notices the flag after a poll of at most 5 ms. The join must come before the close, as
    // the thread still uses the socket. Datagrams still queued are discarded.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) close(listen_);
}

void UdpDelayProxy::Run() {
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        int fd;  // the socket to send from
        sockaddr_in to;
        std::vector<char> bytes;
        bool operator>(const Pending& o) const { return due > o.due; }
    };
    // With std::greater the earliest due time is on top, so looking at the top alone tells whether
    // anything is ready.
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> queue;
    // The two maps are inverses and gain their entries together; entries stay until the proxy
    // stops.
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> upstreamOf;  // client address -> socket
    std::map<int, sockaddr_in> clientOf;                                // socket -> client address
    const sockaddr_in upstream = Loopback(upstream_);
    const auto delay = std::chrono::milliseconds(delayMs_);
    std::vector<char> buffer(65536);
    while (!stop_ && listen_ >= 0) {
        // Rebuilt on each pass so that sockets opened for new clients are polled too. Being a
        // snapshot, it stays valid while the loop below adds to clientOf.
        std::vector<pollfd> fds{{listen_, POLLIN, 0}};
        for (const auto& [fd, client] : clientOf) fds.push_back({fd, POLLIN, 0});
        int waitMs = 5;
        if (!queue.empty()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now());
            // A datagram due in 3 ms gives a wait of 3, one due in 40 ms gives 5, and an overdue
            // one gives 0.
            waitMs = static_cast<int>(std::clamp<long long>(left.count(), 0, 5));
        }
        poll(fds.data(), fds.size(), waitMs);
        for (const pollfd& p : fds) {
            if (!(p.revents & POLLIN)) continue;
            for (;;) {
                sockaddr_in from{};
                socklen_t n = sizeof from;
                const ssize_t got =
                    recvfrom(p.fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
                // Negative means the socket is drained. An empty datagram gives 0 and is forwarded
                // like the others.
                if (got < 0) break;
                std::vector<char> bytes(buffer.begin(), buffer.begin() + got);
                if (p.fd == listen_) {
                    const auto key = std::make_pair(from.sin_addr.s_addr, from.sin_port);
                    auto it = upstreamOf.find(key);
                    if (it == upstreamOf.end()) {
                        const int fd = BoundSocket(0);
                        // Without a socket for this new client its datagram is dropped, and its
                        // next one tries again.
                        if (fd < 0) continue;
                        it = upstreamOf.emplace(key, fd).first;
                        clientOf[fd] = from;
                    }
                    queue.push({Clock::now() + delay, it->second, upstream, std::move(bytes)});
                } else {
                    // Replies leave from the listening socket, so the client sees them come from
                    // the address it sent to.
                    queue.push({Clock::now() + delay, listen_, clientOf[p.fd], std::move(bytes)});
                }
            }
        }
        while (!queue.empty() && queue.top().due <= Clock::now()) {
            // A reference into the queue, valid only until the pop, so sending comes first.
            const Pending& d = queue.top();
            sendto(d.fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to),
                   sizeof d.to);
            queue.pop();
        }
    }
    for (const auto& [fd, client] : clientOf) close(fd);
}

Process Process::Start(const std::vector<std::string>& args, const std::filesystem::path& log) {
    Process p;
    p.log = log;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above, because it copies descriptor 1 so that errors land in the same
    // log.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Unlike RunQuiet this does not search PATH, so args[0] must be a path. A failed start leaves
    // pid at -1, which WaitUntil treats as ended and Signal ignores.
    if (posix_spawn(&p.pid, argv[0], &files, nullptr, argv.data(), environ) != 0) p.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return p;
}

bool Process::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    if (exited || pid < 0) return true;
    for (;;) {
        int status = 0;
        // Checked before the deadline, so a child that has already ended is collected even when
        // the deadline is past. A stopped child counts as still running.
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) {
            exited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Process::Signal(int signal) const {
    // kill with -1 would reach every process it may signal, and a collected pid may already belong
    // to another process.
    if (pid > 0 && !exited) kill(pid, signal);
}

std::string Process::Output() const {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> AccountLines(const std::string& output) {
    std::vector<std::string> out;
    const std::regex line(R"(^\[robber \d+\] (.*)$)");
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        // "[robber 2] result: win" becomes "result: win"; lines without the prefix are skipped.
        if (std::regex_match(text, m, line)) out.push_back(m[1]);
    }
    return out;
}

std::string FirstLine(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

bool HasLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return !FirstLine(lines, prefix).empty();
}

std::uint16_t FreeUdpPort() {
    const int fd = BoundSocket(0);
    const std::uint16_t port = fd >= 0 ? PortOf(fd) : 0;
    // The port is released here, so another program could take it before the caller binds it.
    if (fd >= 0) close(fd);
    return port;
}

std::string WithoutPropRotations(const std::string& line) {
    // Groups by "@": the sixth holds the props, entries by "_", parts by "&", the rotation last.
    std::vector<std::string> groups;
    std::string group;
    std::istringstream in(line);
    while (std::getline(in, group, '@')) groups.push_back(group);
    // A line of another shape comes back unchanged and is then compared in full.
    if (groups.size() != 7) return line;
    std::string props, entry;
    std::istringstream entries(groups[5]);
    while (std::getline(entries, entry, '_')) {
        if (!props.empty()) props += '_';
        // Cuts from the last "&" on: "a&b&90_c&d&45" becomes "a&b_c&d". An entry without "&" is
        // kept whole.
        props += entry.substr(0, entry.rfind('&'));
    }
    groups[5] = props;
    std::string out;
    for (std::size_t i = 0; i < groups.size(); ++i) out += (i ? "@" : "") + groups[i];
    return out;
}

}  // namespace fault

// The relay past one core and one machine: deliveries per second with 1, 2 and 4 workers, and list and
// join latency through a redirect (one machine's front, a three-node cluster) against a single loop.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "RoomLoad.h"
#include "platform/net/RelayClient.h"

// Starts relay servers as child processes on the loopback address, drives them with clients in
// this process and reports rates and latencies as counters. BM_WorkerScaling floods rooms from
// several threads against a growing number of workers. The three join benchmarks share
// MeasureJoinAndList; the first two keep their results in SingleLoop and OneMachine, and Report
// divides later results by them, so they must run in the order they are registered for the ratios
// to appear. Each relay must pass WaitForRelay before it is measured, and its Program object ends
// it on leaving scope.
extern char** environ;

namespace cb::bench {
namespace {

// Binding with port 0 makes the system choose a free port, which getsockname then reads back. The
// socket is closed so that the child can bind the port; nothing reserves it after that. `type`
// must match the later user, as UDP and TCP ports are counted apart: datagram for the relay,
// stream for Redis.
std::uint16_t FreePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A program of this benchmark's own, output dropped, ended by its process id.
class Program {
  public:
    explicit Program(std::vector<std::string> args) {
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, which is held by value and so lives until
        // the spawn call has returned. The list must end with a null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The spawn looks the name up in PATH when it has no slash. On failure the id becomes -1
        // and the destructor has nothing to end.
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Waiting after the signal collects the child's exit status and makes sure it is gone before
    // the next program starts. The wait has no time limit.
    ~Program() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGINT);
        ::waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// The limits are set well above the load, because the clients here come from one address: the
// flood alone opens 16 * 16 = 256 connections. Extra options go at the end, and 0 workers is how
// the single-loop baseline is asked for.
std::vector<std::string> RelayArgs(std::uint16_t port, int workers, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {CELLBREAK_RELAY_PROGRAM,
                                     "--port",
                                     std::to_string(port),
                                     "--bind",
                                     "127.0.0.1",
                                     "--workers",
                                     std::to_string(workers),
                                     "--max-connections",
                                     "4095",
                                     "--peers-per-address",
                                     "4095",
                                     "--max-rooms",
                                     "10000",
                                     "--calls-per-second",
                                     "10000",
                                     "--status-interval",
                                     "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Waits until the relay on `port` lets a client into its lobby.
bool WaitForRelay(std::uint16_t port) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        RelayClientSettings settings;
        // Each region gets the same address, so the choice of region makes no difference.
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(port));
        settings.timeoutMs = 500;
        RelayClient c(settings);
        if (!c.Connect("bench")) return false;
        // Polling runs for 600 ms, longer than the client's own 500 ms timeout, so an attempt can
        // fail by itself before it is dropped. Each try uses a new client, with a 50 ms pause
        // between tries, for 10 s in all.
        const auto until = Clock::now() + std::chrono::milliseconds(600);
        while (Clock::now() < until && c.IsConnected() == false && c.State() != RelayState::Disconnected)
            c.Poll();
        if (c.State() == RelayState::ConnectedToLobby) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Deliveries per second of rooms of 16, each flooding with one sender, spread evenly over the workers'
// own ports (where the front would have sent them): the same load for every worker count.
double FloodThroughWorkers(int workers) {
    // Thread t drives rooms t and t + 8 and no others. A LoadRoom has no lock, so this split is
    // what keeps two threads out of the same room.
    constexpr int kRooms = 16, kThreads = 8;
    const std::uint16_t port = FreePort(SOCK_DGRAM);
    // Room i connects to base + i % workers: with 4 workers, rooms 0, 4, 8 and 12 share the first
    // port, and each worker holds 4 rooms.
    const std::uint16_t base = static_cast<std::uint16_t>(port + 1);
    Program relay(RelayArgs(port, workers, {"--worker-port-base", std::to_string(base)}));
    if (!WaitForRelay(port)) return 0;
    std::vector<std::unique_ptr<LoadRoom>> rooms;
    for (int i = 0; i < kRooms; ++i)
        rooms.push_back(std::make_unique<LoadRoom>(static_cast<std::uint16_t>(base + i % workers), i));
    const auto setUp = Clock::now() + std::chrono::seconds(30);
    for (bool ready = false; !ready && Clock::now() < setUp;) {
        ready = true;
        // SetUpStep stands first so that it runs for each room on each pass. The other way round,
        // the first unready room would stop the rest from being serviced. After 30 s the
        // measurement goes ahead even if some rooms are not ready.
        for (auto& r : rooms) ready = r->SetUpStep() && ready;
    }
    // The first 500 ms of flooding let the queues fill and are not counted; the 2 s after them
    // are.
    const auto measureFrom = Clock::now() + std::chrono::milliseconds(500);
    const auto end = measureFrom + std::chrono::seconds(2);
    std::vector<std::uint64_t> delivered(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::uint64_t atMeasure = 0;
            bool measuring = false;
            while (Clock::now() < end) {
                if (!measuring && Clock::now() >= measureFrom) {
                    measuring = true;
                    // Remembers the count at the start of the window, to be taken off at the end:
                    // 5,000 deliveries here and 65,000 at the end give 60,000.
                    for (int i = t; i < kRooms; i += kThreads) atMeasure += rooms[i]->deliveries();
                }
                // Allows the sender to run up to 64 calls ahead of its receivers, which keeps the
                // relay busy without an endless queue.
                for (int i = t; i < kRooms; i += kThreads) rooms[i]->FloodStep(64);
            }
            for (int i = t; i < kRooms; i += kThreads) delivered[t] += rooms[i]->deliveries();
            // Each thread writes only its own slot, and the slots are added up after the threads
            // have joined, so no lock is needed.
            delivered[t] -= atMeasure;
        });
    }
    for (auto& th : threads) th.join();
    std::uint64_t total = 0;
    for (const std::uint64_t d : delivered) total += d;
    // Divides by the 2 s of the window; a change to its length must be made here too.
    return static_cast<double>(total) / 2.0;
}

// Takes a copy because it sorts. Three values give the middle one, an even number the upper of the
// two middle ones, and an empty list 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// 1, 2 and 4 workers in turn, three rounds, so that the machine's other work falls on all alike; the
// ratios are of the medians.
void BM_WorkerScaling(benchmark::State& state) {
    std::map<int, std::vector<double>> rates;
    for (auto _ : state)
        for (int round = 0; round < 3; ++round)
            for (const int workers : {1, 2, 4}) rates[workers].push_back(FloodThroughWorkers(workers));
    for (const int workers : {1, 2, 4})
        state.counters["w" + std::to_string(workers) + "_per_s"] = Median(rates[workers]);
    // A relay that did not start counts as rate 0, so the ratios are left out when the
    // single-worker median is 0.
    if (Median(rates[1]) > 0) {
        state.counters["w2_x_w1"] = Median(rates[2]) / Median(rates[1]);
        state.counters["w4_x_w1"] = Median(rates[4]) / Median(rates[1]);
    }
}
// One iteration already holds the nine runs. Real time is used because the work happens in other
// threads and processes, which this thread's processor time would miss.
BENCHMARK(BM_WorkerScaling)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts events so that a waiting loop can notice one: it notes the count before its request and
// polls until the number changes. Only the first refusal is printed, to keep a long run readable.
struct Listener : RelayListener {
    int leftRooms = 0, joinFailures = 0;
    void OnLeftRoom() override { ++leftRooms; }
    void OnJoinRoomFailed(RoomFailure, const std::string& reason) override {
        if (joinFailures++ == 0) std::fprintf(stderr, "first refused join: %s\n", reason.c_str());
    }
};

struct Latencies {
    Percentiles join, list;
    int joinFailures = 0;  // joins refused (they are retried, not timed)
};

// Join and leave a room `rounds` times through `entry`, and ask the room list as often; the room is
// held by another client that entered through `holderEntry`.
Latencies MeasureJoinAndList(std::uint16_t holderEntry, std::uint16_t entry, int rounds) {
    RelayClientSettings hs;
    hs.regionAddresses.fill("127.0.0.1:" + std::to_string(holderEntry));
    RelayClient holder(hs);
    holder.Connect("bench");
    // These 10 s cover both clients' set-up. The measuring loop below stops starting new rounds 30
    // s after this deadline.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (holder.State() != RelayState::ConnectedToLobby && Clock::now() < deadline) holder.Poll();
    holder.CreateRoom("Held", RoomOptions{});
    while (!holder.InRoom() && Clock::now() < deadline) holder.Poll();

    RelayClientSettings js;
    js.regionAddresses.fill("127.0.0.1:" + std::to_string(entry));
    js.roomListIntervalMs = 100000;  // lists are asked for by hand below
    RelayClient joiner(js);
    Listener inbox;
    joiner.SetListener(&inbox);
    joiner.Connect("bench");
    while (joiner.State() != RelayState::ConnectedToLobby && Clock::now() < deadline) {
        joiner.Poll();
        holder.Poll();
    }
    // Another node learns of the room with its next beat.
    auto listed = [&] {
        for (const RoomListing& r : joiner.RoomList())
            if (r.name == "Held") return true;
        return false;
    };
    Latencies out;
    std::vector<std::int64_t> joins, lists;
    for (int i = 0; i < rounds && Clock::now() < deadline + std::chrono::seconds(30); ++i) {
        if (!listed()) {
            // Wait for the room to be known (a fresh connection lists at once; a cluster beats).
            // The holder is polled throughout: the relay drops a member it has not heard from.
            joiner.Disconnect();
            while (joiner.State() != RelayState::Disconnected) {
                joiner.Poll();
                holder.Poll();
            }
            if (!joiner.Connect("bench")) break;
            while (joiner.State() != RelayState::ConnectedToLobby &&
                   Clock::now() < deadline + std::chrono::seconds(30)) {
                joiner.Poll();
                holder.Poll();
            }
            const auto start = NowNs();
            // Waits up to 200 ms for the room to show up; after that the round starts over with a
            // new connection, which asks for a fresh list.
            while (!listed() && NowNs() - start < 200'000'000) {
                joiner.Poll();
                holder.Poll();
            }
            // Cancels the loop's own increment, so waiting for the room does not use up a round.
            // Time, not the number of tries, ends this.
            --i;
            continue;
        }
        const std::int64_t j0 = NowNs();
        // The count covers the whole run, so it is noted before the join; a higher number then
        // means that this attempt was refused.
        const int failures = inbox.joinFailures;
        joiner.JoinRoom("Held");
        while (!joiner.InRoom() && inbox.joinFailures == failures &&
               Clock::now() < deadline + std::chrono::seconds(30)) {
            joiner.Poll();
            holder.Poll();
        }
        // Reached on a refusal and also when time runs out. The round is used up without a join or
        // list sample, and the next one tries again.
        if (!joiner.InRoom()) {
            ++out.joinFailures;
            continue;
        }
        joins.push_back(NowNs() - j0);
        const int left = inbox.leftRooms;
        joiner.LeaveRoom();
        // Waits for the relay client to report the leave, so that leaving is finished before the
        // list timing starts with a disconnect.
        while (inbox.leftRooms == left && Clock::now() < deadline + std::chrono::seconds(30)) {
            joiner.Poll();
            holder.Poll();
        }
        // A list: from connecting to the lobby to seeing the room (a fresh lobby asks at once).
        const std::int64_t l0 = NowNs();
        joiner.Disconnect();
        while (joiner.State() != RelayState::Disconnected) {
            joiner.Poll();
            holder.Poll();
        }
        if (!joiner.Connect("bench")) break;
        while (!listed() && Clock::now() < deadline + std::chrono::seconds(30)) {
            joiner.Poll();
            holder.Poll();
        }
        lists.push_back(NowNs() - l0);
    }
    out.join = Summarise(joins);
    out.list = Summarise(lists);
    return out;
}

// Looks for an executable file in each PATH directory. Empty entries are skipped, and an unset
// PATH gives false.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Keeps the baseline for the benchmarks that run after it. If a filter leaves the baseline out,
// Report finds no time here and drops the ratios.
Latencies& SingleLoop() {
    static Latencies l;
    return l;
}

Latencies& OneMachine() {
    static Latencies l;
    return l;
}

void Report(benchmark::State& state, const Latencies& l) {
    state.counters["join_p50_us"] = l.join.p50us;
    state.counters["join_p99_us"] = l.join.p99us;
    state.counters["list_p50_us"] = l.list.p50us;
    state.counters["list_p99_us"] = l.list.p99us;
    state.counters["join_failures"] = l.joinFailures;
    // A median of 200 us here against 300 us in `l` gives 1.5. The baseline's own report compares
    // it with itself and shows 1.
    if (SingleLoop().join.p50us > 0) {
        state.counters["join_x_single"] = l.join.p50us / SingleLoop().join.p50us;
        state.counters["list_x_single"] = l.list.p50us / SingleLoop().list.p50us;
    }
    // The address test keeps the one-machine result from being compared with itself.
    if (OneMachine().join.p50us > 0 && &l != &OneMachine()) {
        state.counters["join_x_one_machine"] = l.join.p50us / OneMachine().join.p50us;
        state.counters["list_x_one_machine"] = l.list.p50us / OneMachine().list.p50us;
    }
}

// With 200 samples the 99th percentile rests on about the two slowest, so it varies more between
// runs than the median.
constexpr int kRounds = 200;

// The baseline: one loop, no front, no redirect.
void BM_JoinSingleLoop(benchmark::State& state) {
    for (auto _ : state) {
        const std::uint16_t port = FreePort(SOCK_DGRAM);
        Program relay(RelayArgs(port, 0));
        // Returning early still runs the destructor of `relay`, so the child does not outlive the
        // benchmark.
        if (!WaitForRelay(port)) return state.SkipWithError("the relay did not start");
        SingleLoop() = MeasureJoinAndList(port, port, kRounds);
        Report(state, SingleLoop());
    }
}
BENCHMARK(BM_JoinSingleLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One machine: the front redirects to the worker holding the room.
void BM_JoinThroughFront(benchmark::State& state) {
    for (auto _ : state) {
        const std::uint16_t port = FreePort(SOCK_DGRAM);
        Program relay(RelayArgs(port, 2, {"--worker-port-base", "0"}));
        if (!WaitForRelay(port)) return state.SkipWithError("the relay did not start");
        // Both clients enter through the front's port, so the redirect is part of each timed join.
        // The result is kept for the cluster's ratios.
        OneMachine() = MeasureJoinAndList(port, port, kRounds);
        Report(state, OneMachine());
    }
}
BENCHMARK(BM_JoinThroughFront)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three nodes on one Redis: the room is held on node A, the joiner comes through node B.
void BM_JoinThroughCluster(benchmark::State& state) {
    if (!OnPath("redis-server")) return state.SkipWithError("redis-server is not installed");
    for (auto _ : state) {
        const std::uint16_t redisPort = FreePort(SOCK_STREAM);
        // Declared before the nodes and so destroyed after them: the relays shut down while their
        // Redis is still running.
        Program redis({"redis-server", "--port", std::to_string(redisPort), "--bind", "127.0.0.1", "--save",
                       "", "--appendonly", "no"});
        // Gives Redis time to open its port before the first node connects; this is a fixed pause,
        // not a check.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<std::uint16_t> ports;
        std::vector<std::unique_ptr<Program>> nodes;
        for (int n = 0; n < 3; ++n) {
            // Each node is started before the next port is asked for.
            ports.push_back(FreePort(SOCK_DGRAM));
            nodes.push_back(std::make_unique<Program>(
                RelayArgs(ports.back(), 2,
                          {"--worker-port-base", "0", "--redis", "127.0.0.1:" + std::to_string(redisPort),
                           "--cluster-ttl", "3"})));
        }
        for (std::uint16_t p : ports)
            if (!WaitForRelay(p)) return state.SkipWithError("a node did not start");
        // The third node serves no client here but belongs to the cluster during the measurement.
        const Latencies cluster = MeasureJoinAndList(ports[0], ports[1], kRounds);
        Report(state, cluster);
    }
}
BENCHMARK(BM_JoinThroughCluster)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cb::bench

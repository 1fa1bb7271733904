// Relay benchmarks: added latency against a raw ENet echo, forwarding rate, rooms of 16 at game load,
// and memory per room of the relay program.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "RoomLoad.h"
#include "platform/net/RelayClient.h"

// Measures the relay by single round trips, by one sender flooding three receivers, and by full
// rooms at game load, with bare ENet servers as the yardstick. Results pass between benchmarks
// through process-wide maps: the echo run stores percentiles by packet size, the raw room runs
// store p99s by room count, and relay runs subtract them. Registration order therefore matters,
// and a relay run that finds no baseline, as when a filter leaves it out, omits the counters
// derived from it. The last benchmark starts the relay as a process of its own to read its memory.
extern char** environ;

namespace cb::bench {
namespace {

// Echo baselines of this run by packet size, filled by the echo benchmark that runs first.
std::map<std::int64_t, Percentiles>& Baselines() {
    static std::map<std::int64_t, Percentiles> b;
    return b;
}

// Taken off the wanted size so that the whole call matches the echoed packet: 170 leaves 161
// characters of text. A size below 9 would wrap round, as the subtraction is unsigned.
constexpr std::size_t kCallOverhead = 9;  // type, method text "W", argument count, tag, text length

void BM_EchoRoundTrip(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    EchoThread echo;
    ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = echo.Port();
    ENetPeer* peer = enet_host_connect(host, &a, 2, 0);
    ENetEvent e;
    // The peer has to be connected before the first send, because ENet refuses packets for a peer
    // that is not.
    while (!(enet_host_service(host, &e, 100) > 0 && e.type == ENET_EVENT_TYPE_CONNECT)) {
    }
    std::vector<std::uint8_t> payload(size, 'x');
    std::vector<std::int64_t> samples;
    for (auto _ : state) {
        const std::int64_t t0 = NowNs();
        enet_peer_send(peer, 0,
                       enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        // Sending only queues the packet; the flush puts it on the wire now, within the timed
        // span.
        enet_host_flush(host);
        bool back = false;
        while (!back) {
            // A zero timeout spins instead of sleeping, which keeps the scheduler's wake-up delay
            // out of the sample.
            while (enet_host_service(host, &e, 0) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    back = true;
                    enet_packet_destroy(e.packet);
                }
            }
        }
        samples.push_back(NowNs() - t0);
    }
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(host);
    const Percentiles p = Summarise(samples);
    // Keyed by the requested size, which the relay benchmarks look up again; a repeated run
    // overwrites the earlier entry.
    Baselines()[state.range(0)] = p;
    state.counters["p50_us"] = p.p50us;
    state.counters["p99_us"] = p.p99us;
}
BENCHMARK(BM_EchoRoundTrip)->Arg(170)->Arg(4096)->Iterations(20000)->UseRealTime();

// One counter shared by all receivers of a room, so a single call to three receivers raises it by
// three.
struct Inbox : RelayListener {
    std::uint64_t calls = 0;
    void OnCall(const RemoteCall&) override { ++calls; }
};

// Two clients in one room on a relay thread.
struct RoomPair {
    // Declaration order matters, as members are destroyed in reverse: the receivers in others go
    // first, then the inbox they point to, then the sender, and the relay thread stops last.
    RelayThread relay{16};
    RelayClientSettings settings;
    std::unique_ptr<RelayClient> a, b;
    Inbox inbox;

    explicit RoomPair(int receivers = 1) {
        // Every region leads to the same local relay, so the client's choice of region makes no
        // difference.
        settings.regionAddresses.fill("127.0.0.1:" + std::to_string(relay.Port()));
        a = std::make_unique<RelayClient>(settings);
        a->Connect("bench");
        while (a->State() != RelayState::ConnectedToLobby) a->Poll();
        a->CreateRoom("R", {});
        while (!a->InRoom()) a->Poll();
        // Receivers join only once the sender is in the room, so that "R" exists when they ask for
        // it. The sender is not polled during this loop; the wait after it lets the sender catch
        // up until it counts itself and all receivers.
        for (int i = 0; i < receivers; ++i) {
            auto c = std::make_unique<RelayClient>(settings);
            c->SetListener(&inbox);
            c->Connect("bench");
            while (c->State() != RelayState::ConnectedToLobby) c->Poll();
            c->JoinRoom("R");
            while (!c->InRoom()) c->Poll();
            others.push_back(std::move(c));
        }
        while (a->RoomMemberCount() != receivers + 1) a->Poll();
    }
    // All clients run on the caller's thread, so a loop that waits for a delivery has to keep
    // calling this.
    void PollAll() {
        a->Poll();
        for (auto& c : others) c->Poll();
    }
    std::vector<std::unique_ptr<RelayClient>> others;
};

void BM_RelayForwardLatency(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    RoomPair room;
    const std::vector<CallArg> args = {std::string(size - kCallOverhead, 'x')};
    std::vector<std::int64_t> samples;
    for (auto _ : state) {
        // Read ahead of the send, so that the wait below ends on this call's delivery; only one
        // call is in flight at a time.
        const std::uint64_t before = room.inbox.calls;
        const std::int64_t t0 = NowNs();
        room.a->Call("W", args, true);
        room.a->Flush();
        while (room.inbox.calls == before) room.PollAll();
        samples.push_back(NowNs() - t0);
    }
    const Percentiles p = Summarise(samples);
    state.counters["p50_us"] = p.p50us;
    state.counters["p99_us"] = p.p99us;
    const auto base = Baselines().find(state.range(0));
    if (base != Baselines().end()) {
        // A difference of two percentiles, not a percentile of differences: 55 us through the
        // relay against a 40 us echo gives 15.
        state.counters["added_p50_us"] = p.p50us - base->second.p50us;
        state.counters["added_p99_us"] = p.p99us - base->second.p99us;
    }
}
BENCHMARK(BM_RelayForwardLatency)->Arg(170)->Arg(4096)->Iterations(20000)->UseRealTime();

// Forwarded calls per second: one sender, three receivers, a bounded window of calls in flight.
void BM_RelayForwardRate(benchmark::State& state) {
    constexpr int kReceivers = 3;
    // Limits calls sent but not yet delivered. Deliveries are divided by the receivers in whole
    // numbers: with 256 sent and 2 deliveries, 256 - 0 reaches the window and the sender waits;
    // the third delivery makes it 255 and sending goes on.
    constexpr std::uint64_t kWindow = 256;
    RoomPair room(kReceivers);
    const std::vector<CallArg> args = {std::string(kRecordBytes - kCallOverhead, 'x')};
    std::uint64_t sent = 0;
    for (auto _ : state) {
        while ((sent - room.inbox.calls / kReceivers) >= kWindow) room.PollAll();
        room.a->Call("W", args, true);
        ++sent;
        // Polls now and then even with room in the window, so deliveries are taken in steadily
        // without paying for a poll on every call.
        if (sent % 32 == 0) room.PollAll();
    }
    while (room.inbox.calls < sent * kReceivers) room.PollAll();
    // The loop above has waited for the last delivery, so 200000 calls count as 600000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(room.inbox.calls));  // deliveries
}
BENCHMARK(BM_RelayForwardRate)->Iterations(200000)->UseRealTime();

// Deliveries per second of one sender to three receivers for `seconds`, the same client code and sizes
// for the raw fan-out server and the relay.
template <class Server>
double FanOutRate(bool raw, double seconds) {
    constexpr std::uint64_t kWindow = 256;
    Server server(16);
    LoadRoom room(server.Port(), 0, raw, 4);
    // Bounds the set-up, so a room that never gets ready cannot hang the run.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!room.SetUpStep() && Clock::now() < deadline) {
    }
    for (int i = 0; i < 2000; ++i) room.FloodStep(kWindow);  // warm up
    const std::uint64_t before = room.deliveries();
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) room.FloodStep(kWindow);
    // Divides by the time really elapsed, since the last step can run past the end.
    return static_cast<double>(room.deliveries() - before) /
           std::chrono::duration<double>(Clock::now() - t0).count();
}

// Takes a copy, so the caller's order survives the sort. An even count yields the upper of the two
// middle values, and an empty list yields 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The relay against a raw ENet fan-out server, runs alternating so that the machine's other work falls
// on both alike; the ratio is of the medians.
void BM_FanOutRelayVsRaw(benchmark::State& state) {
    std::vector<double> raw, relay;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            raw.push_back(FanOutRate<RawFanOutThread>(true, 0.5));
            relay.push_back(FanOutRate<RelayThread>(false, 0.5));
        }
    }
    state.counters["raw_per_s"] = Median(raw);
    state.counters["relay_per_s"] = Median(relay);
    // 100 means the relay keeps up with bare ENet; 150000 against 200000 deliveries per second
    // gives 75.
    state.counters["relay_pct_of_raw"] = 100.0 * Median(relay) / Median(raw);
}
BENCHMARK(BM_FanOutRelayVsRaw)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// p99s of the raw fan-out server's runs by room count, filled by the raw runs that go first.
std::map<std::int64_t, std::vector<double>>& RawP99() {
    static std::map<std::int64_t, std::vector<double>> b;
    return b;
}

// Rooms of 16 at the game's load; the server (the relay, or the raw fan-out baseline) runs on one thread,
// the load on four.
template <class Server>
void RoomsOf16AtGameLoad(benchmark::State& state, bool raw) {
    const int rooms = static_cast<int>(state.range(0));
    constexpr int kThreads = 4;
    for (auto _ : state) {
        // Room for every member plus 16 spare connections: 96 rooms ask for 1552.
        Server relay(static_cast<std::size_t>(rooms) * kRoomSize + 16);
        std::vector<std::unique_ptr<LoadRoom>> all;
        for (int i = 0; i < rooms; ++i) all.push_back(std::make_unique<LoadRoom>(relay.Port(), i, raw));
        const auto setUpDeadline = Clock::now() + std::chrono::seconds(60);
        for (bool ready = false; !ready && Clock::now() < setUpDeadline;) {
            ready = true;
            // SetUpStep stands first in the condition on purpose: the other way round, one unready
            // room would short-circuit the test and leave the rooms after it without a step in
            // that pass.
            for (auto& r : all) ready = r->SetUpStep() && ready;
        }
        // The 50 ms lead lets all workers start before the load begins. The first second is
        // warm-up, and the three after it are measured.
        const auto start = Clock::now() + std::chrono::milliseconds(50);
        const auto measureFrom = start + std::chrono::seconds(1);
        const auto end = measureFrom + std::chrono::seconds(3);
        // One slot per worker, so the threads write without a lock; the slots are merged only
        // after the joins.
        std::vector<std::vector<std::int64_t>> samples(kThreads);
        std::vector<std::uint64_t> delivered(kThreads, 0);
        std::vector<std::thread> workers;
        double cpuAtMeasure = 0;
        // A separate thread reads the server's CPU time when measuring begins, so the workers'
        // load is not disturbed. It must be joined before cpuAtMeasure is used.
        std::thread cpuProbe([&] {
            std::this_thread::sleep_until(measureFrom);
            cpuAtMeasure = relay.CpuSeconds();
        });
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                std::vector<pollfd> fds;
                // Each worker takes every fourth room from its own index: with 8 rooms, worker 1
                // drives rooms 1 and 5. No room is shared, so the load steps need no locking.
                for (int i = t; i < rooms; i += kThreads) {
                    all[i]->StartLoad(start);
                    fds.push_back({all[i]->Socket(), POLLIN, 0});
                }
                std::uint64_t atMeasure = 0;
                bool measuring = false;
                for (auto now = Clock::now(); now < end; now = Clock::now()) {
                    if (!measuring && now >= measureFrom) {
                        measuring = true;
                        // Remembers what the warm-up delivered, to be subtracted at the end.
                        for (int i = t; i < rooms; i += kThreads) atMeasure += all[i]->deliveries();
                    }
                    for (int i = t; i < rooms; i += kThreads)
                        all[i]->LoadStep(now, measuring ? &samples[t] : nullptr);
                    // Sleep until traffic arrives or the next send is due, so the generator leaves the
                    // machine's cores to the relay.
                    Clock::time_point due = end;
                    for (int i = t; i < rooms; i += kThreads) due = std::min(due, all[i]->NextSend());
                    // Rounds up, so that 0.3 ms left becomes a 1 ms wait rather than a busy loop
                    // of zero waits. The 5 ms cap brings the worker back to service its rooms even
                    // when nothing arrives.
                    const auto waitMs =
                        std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
                    if (waitMs > 0)
                        ::poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(waitMs, 5)));
                }
                for (int i = t; i < rooms; i += kThreads) delivered[t] += all[i]->deliveries();
                delivered[t] -= atMeasure;
            });
        }
        for (auto& w : workers) w.join();
        cpuProbe.join();
        // CPU seconds over the three measured seconds, so 1.5 s reads as 50; the raw server
        // reports under the same name.
        state.counters["relay_core_pct"] = 100.0 * (relay.CpuSeconds() - cpuAtMeasure) / 3.0;
        std::vector<std::int64_t> merged;
        std::uint64_t total = 0;
        for (int t = 0; t < kThreads; ++t) {
            merged.insert(merged.end(), samples[t].begin(), samples[t].end());
            total += delivered[t];
        }
        const Percentiles p = Summarise(std::move(merged));
        state.counters["p50_us"] = p.p50us;
        state.counters["p99_us"] = p.p99us;
        const auto base = Baselines().find(static_cast<std::int64_t>(kRecordBytes));
        if (base != Baselines().end()) state.counters["added_p99_us"] = p.p99us - base->second.p99us;
        if (raw) {
            // Repetitions call this function again, so each room count gathers one p99 per run.
            RawP99()[rooms].push_back(p.p99us);
        } else if (const auto r = RawP99().find(rooms); r != RawP99().end()) {
            // The relay's own share of the added p99: over a raw ENet room server at the same load.
            std::vector<double> runs = r->second;
            // Sorts a copy and takes the middle run, index 1 of three.
            std::sort(runs.begin(), runs.end());
            state.counters["relay_share_p99_us"] = p.p99us - runs[runs.size() / 2];
        }
        state.counters["deliveries_per_s"] = static_cast<double>(total) / 3.0;
        // Per room, 16 members sending 5 a second to 15 others make 1200, and one further stream
        // of 5 a second to 15 adds 75: 1275, or 10200 for 8 rooms.
        state.counters["expected_per_s"] =
            rooms * (kRoomSize * 5.0 * (kRoomSize - 1) + 5.0 * (kRoomSize - 1));
    }
}

void BM_RawRoomsOf16AtGameLoad(benchmark::State& state) {
    RoomsOf16AtGameLoad<RawFanOutThread>(state, true);
}
void BM_RoomsOf16AtGameLoad(benchmark::State& state) {
    RoomsOf16AtGameLoad<RelayThread>(state, false);
}
// The raw baseline at the same room counts (half of the relay's capacity of about 96 rooms and more).
BENCHMARK(BM_RawRoomsOf16AtGameLoad)
    ->Arg(48)
    ->Arg(96)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Has to stay registered after the raw runs. Those cover 48 and 96 rooms, so relay_share_p99_us
// appears at these two counts only.
BENCHMARK(BM_RoomsOf16AtGameLoad)
    ->DenseRange(8, 64, 8)
    ->Arg(72)
    ->Arg(80)
    ->Arg(96)
    ->Iterations(1)
    ->Repetitions(3)  // the machine's other work shows up in a p99; the median of three runs tames it
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A UDP port that was free a moment ago; the relay program binds it right after.
std::uint16_t FreeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then writes the chosen
    // port back into this struct.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Reads the process's status file under /proc, taking the first word of each line as the key.
// Answers in kB, or 0 if the file cannot be read or has no such entry.
long RssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            return kb;
        }
        // Drops the rest of the line, so its values are not read as keys.
        status.ignore(4096, '\n');
    }
    return 0;
}

// Resident memory the relay program gains per room of 16 members under game load.
void BM_RelayProgramMemoryPerRoom(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::string port = std::to_string(FreeUdpPort());
        // The limits are raised because all members connect from one address: 64 rooms of 16 are
        // 1024 connections from 127.0.0.1. The closing null ends the list, and port must outlive
        // it, since the list holds only a pointer to its text.
        const char* argv[] = {CELLBREAK_RELAY_PROGRAM,
                              "--port",
                              port.c_str(),
                              "--bind",
                              "127.0.0.1",
                              "--max-connections",
                              "4095",
                              "--peers-per-address",
                              "4095",
                              "--max-rooms",
                              "10000",
                              "--calls-per-second",
                              "10000",
                              "--status-interval",
                              "0",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the program's standard output to /dev/null, so it does not mix with the benchmark
        // report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it bind and settle
        const long before = RssKb(pid);
        {
            // This scope closes the clients before the program is told to stop.
            std::vector<std::unique_ptr<LoadRoom>> all;
            for (int i = 0; i < rooms; ++i)
                all.push_back(std::make_unique<LoadRoom>(static_cast<std::uint16_t>(std::stoi(port)), i));
            const auto deadline = Clock::now() + std::chrono::seconds(30);
            for (bool ready = false; !ready && Clock::now() < deadline;) {
                ready = true;
                for (auto& r : all) ready = r->SetUpStep() && ready;
            }
            const auto start = Clock::now();
            // One thread drives all rooms here; latency is not sampled, as only the memory under
            // load counts.
            for (auto& r : all) r->StartLoad(start);
            for (auto now = start; now < start + std::chrono::seconds(2); now = Clock::now())
                for (auto& r : all) r->LoadStep(now, nullptr);
            state.counters["rss_before_kb"] = static_cast<double>(before);
            state.counters["rss_loaded_kb"] = static_cast<double>(RssKb(pid));
            // Read while the rooms are still open; a gain of 6400 kB over 64 rooms gives 100.
            state.counters["kb_per_room"] = static_cast<double>(RssKb(pid) - before) / rooms;
        }
        kill(pid, SIGTERM);
        // Collects the ended child, so it does not linger as a zombie.
        waitpid(pid, nullptr, 0);
    }
}
BENCHMARK(BM_RelayProgramMemoryPerRoom)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cb::bench

// The front with its pool of worker processes, the worker loop, and the single loop.
#include "relay/ShardedRelay.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

#include "ClusterLink.h"
#include "LogText.h"
#include "SeatToken.h"
#include "ShardLink.h"

// Runs the relay as a front with worker processes, as one of those workers, or as a single
// process. In the front, WorkerPool starts the workers, mirrors their rooms from the frames they
// send, and answers the server's room lists and seat requests. A seat request goes through
// RequestSeat to another node or to LocalSeat, which asks a worker; the reply comes back through
// Pump and OnSeatReply to whoever asked. The pool holds no lock and moves forward only when the
// loop calls Pump. The front and any cluster link must be set before replies can flow.
extern char** environ;

namespace cb::relay {
namespace {

using Clock = std::chrono::steady_clock;

// The visits below end in an auto& handler that ignores other frames. The specific handlers take
// non-const references because the frames are visited as non-const: with const& the auto& handler
// would be the better match and swallow them.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Two cases are enough because the status comes from a waitpid call that does not ask for stopped
// children. The exit code has meaning only when no signal ended the process.
std::string ExitText(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

using RoomKey = std::pair<LobbyId, std::string>;

// The link and the process end separately: fd is -1 once the link is closed, while info.pid stays
// set until the process has been reaped. A new process is started only when pid is 0.
struct Worker {
    WorkerInfo info;
    int fd = -1;
    // Ordered by lobby, then name, which ListRooms relies on. An entry with maxMembers 0 is a
    // placeholder for a create the worker has not confirmed.
    std::map<RoomKey, RoomState> rooms;
    Clock::time_point restartAt{};
    bool exited = false;  // ended on its own after draining

    int Load() const {
        int load = 0;
        // Each room adds at least one beyond its members, so empty rooms and placeholders weigh
        // something too. With 3 members and 2 reserved seats a room counts 5, with 3 and 0 it
        // counts 4, and with 0 and 0 it counts 1.
        for (const auto& [key, room] : rooms) load += room.members + std::max(room.reserved, 1);
        return load;
    }
};

// Who asked for a seat: a client of this node's front (a ticket) or another node (a reply key).
struct Origin {
    std::uint64_t ticket = 0;
    // Reply looks at this alone: if it is set the answer goes to the cluster, otherwise to the
    // front under the ticket.
    std::string replyKey;
};

// Kept from sending the ask until its reply or the loss of the worker. The worker index lets Lost
// find its requests; create and key let a refused create take back its placeholder.
struct PendingSeat {
    Origin origin;
    int worker = 0;
    bool create = false;
    RoomKey key;
};

// The workers as the front sees them: their rooms (for the list), their load (for creates) and the
// seat requests in flight.
class WorkerPool : public RoomBroker {
  public:
    WorkerPool(const ShardOptions& options, std::function<void(const std::string&)> log)
        : options_(options), log_(std::move(log)) {
        for (int i = 1; i <= options.workers; ++i) {
            workers_.emplace_back();
            workers_.back().info.index = i;
        }
    }
    // Also stops workers already started when RunFront returns early. After a normal StopAll there
    // are no pids or links left for it to act on.
    ~WorkerPool() { StopAll(); }

    void SetFront(RelayServer* front) { front_ = front; }
    void SetCluster(ClusterLink* cluster) { cluster_ = cluster; }

    bool StartAll() {
        for (Worker& w : workers_)
            if (!Spawn(w)) return false;
        return true;
    }

    // Descriptors to wait on besides the front's socket.
    void AddPollFds(std::vector<pollfd>& fds) const {
        for (const Worker& w : workers_)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (cluster_) cluster_->AddPollFds(fds);
    }

    void Pump() {
        for (Worker& w : workers_) {
            if (w.fd < 0) continue;
            std::vector<shard::Frame> frames;
            const bool alive = shard::ReadFrames(w.fd, frames);
            // Frames that arrived before the link closed are handled first, so finished replies
            // still reach their askers. Lost then refuses only what is really unanswered.
            for (shard::Frame& f : frames) OnFrame(w, f);
            if (!alive) Lost(w);
        }
        if (cluster_) PumpCluster();
        const auto now = Clock::now();
        if (now >= nextReap_) {
            nextReap_ = now + std::chrono::milliseconds(100);
            Reap();
            // A worker is started again only after it was reaped and its delay has passed, and
            // never during a drain.
            for (Worker& w : workers_)
                if (w.info.pid == 0 && !w.exited && !draining_ && now >= w.restartAt) Spawn(w);
        }
    }

    void Drain() {
        // Set before the frames go out: from here on Pump starts no replacements, and Reap takes
        // an exit code of 0 as the expected end.
        draining_ = true;
        for (Worker& w : workers_)
            if (w.fd >= 0) shard::SendFrame(w.fd, shard::Drain{});
    }

    void Reload(const RelayServerConfig& c) {
        const shard::Reload r{c.callsPerSecond, c.callBurst, static_cast<std::uint32_t>(c.maxRooms),
                              static_cast<std::uint32_t>(c.hardMaxMembers)};
        for (Worker& w : workers_)
            if (w.fd >= 0) shard::SendFrame(w.fd, r);
    }

    bool AllReady() const {
        for (const Worker& w : workers_)
            if (!w.info.ready) return false;
        return true;
    }

    bool AllEnded() const {
        for (const Worker& w : workers_)
            if (w.info.pid != 0) return false;
        return true;
    }

    // Tells every worker to stop (they say goodbye to their clients) and waits for them briefly.
    void StopAll() {
        // The test matters because kill with pid 0 would signal the front's whole process group.
        for (Worker& w : workers_)
            if (w.info.pid > 0) ::kill(w.info.pid, SIGTERM);
        // One deadline shared by all workers, so stopping takes about three seconds at most before
        // the rest are killed, however many there are.
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (!AllEnded() && Clock::now() < deadline) {
            Reap();
            ::usleep(10000);
        }
        // Those still running are killed and then waited for without a time limit, so none is left
        // as a zombie.
        for (Worker& w : workers_) {
            if (w.info.pid <= 0) continue;
            ::kill(w.info.pid, SIGKILL);
            ::waitpid(w.info.pid, nullptr, 0);
            w.info.pid = 0;
        }
        for (Worker& w : workers_) CloseLink(w);
    }

    std::vector<WorkerInfo> Infos() const {
        std::vector<WorkerInfo> out;
        for (const Worker& w : workers_) out.push_back(w.info);
        return out;
    }

    void ListRooms(const LobbyId& lobby, std::vector<RoomListing>& out) override {
        for (const Worker& w : workers_) {
            // An empty name sorts before any other, so the search lands on the lobby's first room
            // and the walk can stop at the first room of another lobby.
            for (auto it = w.rooms.lower_bound({lobby, std::string()}); it != w.rooms.end(); ++it) {
                const RoomState& r = it->second;
                if (!(r.lobby == lobby)) break;
                if (!r.visible || r.maxMembers == 0) continue;  // a create not confirmed yet
                // Reserved seats count as taken: 3 members and 1 reservation are listed as 4.
                out.push_back({r.name, r.members + r.reserved, r.maxMembers, r.open, r.listed});
            }
        }
        if (cluster_) cluster_->ListRooms(lobby, out);
    }

    void RequestSeat(std::uint64_t ticket, const SeatRequest& request) override {
        // A room held here, even as a placeholder, is settled by LocalSeat without asking the
        // cluster. A second create of the same name is therefore refused there.
        if (cluster_ && !HoldsLocally(request)) {
            // Held by another node, or (a create) another node is less loaded than this one.
            const std::string node = request.create
                                         ? (cluster_->NodeOf(request.lobby, request.room).empty()
                                                ? cluster_->LessLoadedNode(request.lobby.region, TotalLoad())
                                                : std::string())
                                         : cluster_->NodeOf(request.lobby, request.room);
            // For a create whose name another node holds, node was left empty above. This test has
            // to come before the fall-through, since LocalSeat knows only local rooms and would
            // create a duplicate.
            if (request.create && !cluster_->NodeOf(request.lobby, request.room).empty())
                return Refuse({ticket, {}}, RoomFailure::NameTaken, "a room of that name exists");
            // An empty node means this one handles the request. For a join that nobody holds,
            // LocalSeat then answers that the room is missing.
            if (!node.empty()) return cluster_->AskSeat(node, ticket, request, NewSeatToken());
        }
        LocalSeat({ticket, {}}, request, NewSeatToken());
    }

  private:
    bool HoldsLocally(const SeatRequest& request) const {
        const RoomKey key{request.lobby, request.room};
        for (const Worker& w : workers_)
            if (w.rooms.count(key)) return true;
        return false;
    }

    int TotalLoad() const {
        int load = 0;
        for (const Worker& w : workers_) load += w.Load();
        return load;
    }

    // Another node's ask goes straight to LocalSeat and not through RequestSeat, so a request is
    // never passed on a second time.
    void PumpCluster() {
        for (ClusterEvent& e : cluster_->TakeEvents()) {
            if (auto* answer = std::get_if<ClusterAnswer>(&e))
                front_->AnswerSeat(answer->ticket, answer->answer);
            if (auto* ask = std::get_if<ClusterAsk>(&e))
                LocalSeat({0, ask->replyKey}, ask->request, ask->seat);
        }
        const auto now = Clock::now();
        if (now < nextPublish_) return;
        nextPublish_ = now + std::chrono::milliseconds(200);
        std::vector<RoomState> rooms;
        // Placeholders are left out of the published rooms, but TotalLoad still counts them, so
        // other nodes see the load of creates under way.
        for (const Worker& w : workers_)
            for (const auto& [key, room] : w.rooms)
                if (room.maxMembers > 0) rooms.push_back(room);
        cluster_->SetLocal(TotalLoad(), std::move(rooms));
    }

    // A seat in a room of this node's workers.
    void LocalSeat(const Origin& origin, const SeatRequest& request, const std::string& seat) {
        // A join must go to the worker that holds the room. A create needs the name to be free on
        // all local workers and then goes to the least loaded one.
        const RoomKey key{request.lobby, request.room};
        Worker* target = nullptr;
        for (Worker& w : workers_)
            if (w.rooms.count(key)) target = &w;
        if (request.create) {
            if (target) return Refuse(origin, RoomFailure::NameTaken, "a room of that name exists");
            target = LeastLoaded();
            if (!target) return Refuse(origin, RoomFailure::ServerFull, "no worker is ready");
            // Holds the name (and counts as load) until the worker confirms the room.
            RoomState placeholder;
            placeholder.lobby = request.lobby;
            placeholder.name = request.room;
            // With no members this gives the placeholder a load of 1 at once, so a burst of
            // creates spreads out instead of all landing on the worker that was lightest at the
            // start.
            placeholder.reserved = 1;
            target->rooms[key] = placeholder;
        } else if (!target) {
            return Refuse(origin, RoomFailure::Missing, "no such room");
        }
        const std::uint32_t id = nextId_++;
        // Recorded before the ask is sent, so the reply can be matched by id. If the worker has
        // just died, the entry waits until the closed link makes Lost refuse it.
        pending_[id] = PendingSeat{origin, target->info.index, request.create, key};
        shard::SendFrame(target->fd, shard::SeatAsk{id, seat, request});
    }

    void Log(const std::string& line) const {
        if (log_) log_(line);
    }

    void Reply(const Origin& origin, const SeatAnswer& answer) {
        if (!origin.replyKey.empty())
            cluster_->Answer(origin.replyKey, answer);
        else
            front_->AnswerSeat(origin.ticket, answer);
    }

    void Refuse(const Origin& origin, RoomFailure failure, const std::string& why) {
        SeatAnswer a;
        a.failure = failure;
        a.reason = why;
        Reply(origin, a);
    }

    // Returns null when no worker is both ready and linked. On a tie the earlier worker wins: with
    // loads 4 and 5, a create makes it 5 and 5, the next goes to the first worker again (6 and 5),
    // and the third to the second.
    Worker* LeastLoaded() {
        Worker* best = nullptr;
        for (Worker& w : workers_) {
            if (!w.info.ready || w.fd < 0) continue;
            if (!best || w.Load() < best->Load()) best = &w;
        }
        return best;
    }

    bool Spawn(Worker& w) {
        int pair[2];
        // Both ends are close-on-exec so that other workers do not inherit them. A stray copy of
        // the worker's end would keep the link open after that worker died, and the front would
        // not see it close.
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return false;
        std::vector<std::string> args = {options_.program};
        args.insert(args.end(), options_.workerArgs.begin(), options_.workerArgs.end());
        // Each worker gets its own fixed port: base 7000 gives worker 1 port 7000 and worker 3
        // port 7002. Without a base, 0 is passed, and the front learns the port in use from the
        // Ready frame.
        const int port = options_.workerPortBase > 0 ? options_.workerPortBase + w.info.index - 1 : 0;
        args.insert(args.end(), {"--worker-port", std::to_string(port), "--worker-fd", "3", "--worker-index",
                                 std::to_string(w.info.index)});
        // The pointers refer to the strings in args, which must stay unchanged until the spawn
        // call returns. The list has to end in a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);  // dup2 clears close-on-exec
        pid_t pid = 0;
        // The error is the return value, not errno. The program is started by its path, without a
        // search through PATH.
        const int rc = posix_spawn(&pid, options_.program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (rc != 0) {
            ::close(pair[0]);
            Log("worker " + std::to_string(w.info.index) + " cannot start: " + std::to_string(rc));
            // Pump tries again after this delay, which is longer than the 200 ms used after a
            // worker ends.
            w.restartAt = Clock::now() + std::chrono::seconds(1);
            return false;
        }
        w.fd = pair[0];
        w.info.pid = pid;
        // The worker is running but gets no creates until its Ready frame arrives, because
        // LeastLoaded skips it.
        w.info.ready = false;
        w.info.port = 0;
        return true;
    }

    void OnFrame(Worker& w, shard::Frame& frame) {
        std::visit(Overloaded{
                       [&](shard::Ready& f) {
                           w.info.port = f.port;
                           w.info.ready = true;
                           Log("worker " + std::to_string(w.info.index) + " pid " + std::to_string(f.pid) +
                               " port " + std::to_string(f.port));
                       },
                       [&](shard::RoomFrame& f) {
                           // Built like the key in LocalSeat, so the worker's first report of a
                           // created room overwrites its placeholder.
                           const RoomKey key{f.room.lobby, f.room.name};
                           if (f.room.removed)
                               w.rooms.erase(key);
                           else
                               w.rooms[key] = f.room;
                       },
                       [&](shard::SeatReply& f) { OnSeatReply(w, f); },
                       [&](shard::StatsFrame& f) { w.info.stats = f.stats; },
                       [&](auto&) {},  // front-bound frames only
                   },
                   frame);
    }

    void OnSeatReply(Worker& w, shard::SeatReply& f) {
        const auto it = pending_.find(f.id);
        // The request is no longer waiting, so there is nobody to answer.
        if (it == pending_.end()) return;
        // Copied because erasing the entry destroys it, while the origin and key are still needed
        // below.
        const PendingSeat p = it->second;
        pending_.erase(it);
        // A refused create gives the name back, but only while the entry is still a placeholder. A
        // room with a member limit was reported by the worker and stays.
        if (!f.answer.ok && p.create) {
            const auto room = w.rooms.find(p.key);
            if (room != w.rooms.end() && room->second.maxMembers == 0) w.rooms.erase(room);
        }
        Reply(p.origin, f.answer);
    }

    void CloseLink(Worker& w) {
        if (w.fd >= 0) ::close(w.fd);
        w.fd = -1;
    }

    // The link closed: the worker is gone or going. Its rooms and pending seats go with it.
    void Lost(Worker& w) {
        // This can run twice for one death, from Pump when the link closes and from Reap when the
        // process ends. The second time there are no rooms, requests or open link left, so nothing
        // is logged or refused again.
        CloseLink(w);
        w.info.ready = false;
        if (!w.rooms.empty())
            Log("worker " + std::to_string(w.info.index) + " lost with " + std::to_string(w.rooms.size()) +
                " rooms");
        w.rooms.clear();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second.worker != w.info.index) {
                ++it;
                continue;
            }
            // Copied before the erase, which destroys the entry. Refusing afterwards means the
            // request is already gone from the map when its answer goes out.
            const Origin origin = it->second.origin;
            it = pending_.erase(it);
            Refuse(origin, RoomFailure::ServerFull, "the worker stopped");
        }
    }

    void Reap() {
        for (Worker& w : workers_) {
            // A pid of 0 would make waitpid look at any child in the process group instead of this
            // worker.
            if (w.info.pid <= 0) continue;
            int status = 0;
            // Without blocking, waitpid returns 0 while the process still runs, so only a match
            // with the pid means it has ended.
            if (::waitpid(w.info.pid, &status, WNOHANG) != w.info.pid) continue;
            Log("worker " + std::to_string(w.info.index) + " pid " + std::to_string(w.info.pid) + " ended (" +
                ExitText(status) + ")");
            // Comes before the pid is cleared: a pid of 0 allows a new spawn, which overwrites fd,
            // so the old link must be closed by then.
            Lost(w);
            w.info.pid = 0;
            w.info.stats = {};
            // Only exit code 0 during a drain counts as finished. Any other end is counted as a
            // restart, though Pump starts no replacement while draining.
            if (draining_ && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                w.exited = true;
            } else {
                ++w.info.restarts;
                w.restartAt = Clock::now() + std::chrono::milliseconds(200);
            }
        }
    }

    // Held by reference, so the options must outlive the pool; later restarts read the program and
    // its arguments from here.
    const ShardOptions& options_;
    std::function<void(const std::string&)> log_;
    std::vector<Worker> workers_;
    RelayServer* front_ = nullptr;
    ClusterLink* cluster_ = nullptr;
    Clock::time_point nextPublish_{};
    std::map<std::uint32_t, PendingSeat> pending_;
    std::uint32_t nextId_ = 1;
    bool draining_ = false;
    Clock::time_point nextReap_{};
};

// Waits for traffic on the server's socket and `extra` descriptors, then services the server.
void WaitAndService(RelayServer& server, std::vector<pollfd>& fds, int timeoutMs) {
    // The result of poll is not used: traffic, a timeout or an interrupting signal all lead to one
    // service pass, after which the caller's loop looks at the signal flags again.
    fds.insert(fds.begin(), pollfd{server.SocketHandle(), POLLIN, 0});
    ::poll(fds.data(), fds.size(), timeoutMs);
    server.Service(0);
}

// The callback changes config in place and says whether to apply it. In RunFront the same object
// is then sent to the workers, so they get the new limits too.
void ApplyReload(RelayServer& server, RelayServerConfig& config, const ShardOptions& options) {
    if (!options.reloadLimits || !options.reloadLimits(config)) return;
    server.SetLimits(config.callsPerSecond, config.callBurst, config.maxRooms, config.hardMaxMembers);
}

}  // namespace

int RunFront(RelayServerConfig config, const ShardOptions& options, RelaySignals& signals) {
    // The pool and the server need each other: the server's config takes the pool as broker, so
    // the pool is built first and gets its front afterwards.
    WorkerPool pool(options, config.log);
    config.broker = &pool;
    RelayServer front(config);
    pool.SetFront(&front);
    std::unique_ptr<ClusterLink> cluster;
    if (!options.redisAddress.empty()) {
        ClusterConfig c;
        // Split at the last colon, so a host part that contains colons itself stays whole.
        const std::size_t colon = options.redisAddress.rfind(':');
        c.redisHost = options.redisAddress.substr(0, colon);
        c.redisPort = std::atoi(options.redisAddress.c_str() + colon + 1);
        if (const char* password = std::getenv("CELLBREAK_REDIS_PASSWORD")) c.redisPassword = password;
        c.clusterRegion = options.clusterRegion;
        c.build = options.build;
        c.publicHost = options.publicHost;
        c.frontPort = config.port;
        c.regions = config.regions;
        c.ttlSeconds = options.clusterTtlSeconds;
        c.log = config.log;
        cluster = std::make_unique<ClusterLink>(std::move(c));
        std::string error;
        if (!cluster->Start(&error)) {
            if (config.log) config.log("cannot join the cluster: " + error);
            return 1;
        }
        pool.SetCluster(cluster.get());
    }
    if (!pool.StartAll()) {
        if (config.log) config.log("cannot start the workers");
        return 1;
    }
    // The front opens once the workers can take rooms (or, if some cannot, after a few seconds).
    const auto readyBy = Clock::now() + std::chrono::seconds(5);
    // Pump has to run during the wait, because Ready frames are taken in only there.
    while (!pool.AllReady() && Clock::now() < readyBy && !signals.stop.load()) {
        std::vector<pollfd> fds;
        pool.AddPollFds(fds);
        ::poll(fds.data(), fds.size(), 20);
        pool.Pump();
    }
    std::string error;
    if (!front.Start(&error)) {
        if (config.log) config.log("cannot start: " + error);
        return 1;
    }
    Clock::time_point drainDeadline{};
    auto nextReport = Clock::now();
    while (!signals.stop.load()) {
        // Built anew each round, since links close and reopen as workers end and restart.
        std::vector<pollfd> fds;
        pool.AddPollFds(fds);
        WaitAndService(front, fds, 50);
        pool.Pump();
        front.Flush();  // redirects answered by the workers leave now, not with the next traffic
        // Reading and clearing in one step means a reload asked for while this one is being
        // applied is kept for the next round.
        if (signals.reload.exchange(false)) {
            ApplyReload(front, config, options);
            pool.Reload(config);
        }
        // The Draining test lets this run once, so the deadline is not pushed back each round
        // while the flag stays set.
        if (signals.drain.load() && !front.Draining()) {
            front.Drain();
            pool.Drain();
            drainDeadline = Clock::now() + std::chrono::seconds(options.drainSeconds);
        }
        if (front.Draining() && (pool.AllEnded() || Clock::now() >= drainDeadline)) break;
        if (options.report && Clock::now() >= nextReport) {
            nextReport = Clock::now() + std::chrono::seconds(1);
            options.report(pool.Infos(), front.Stats());
        }
    }
    // The workers stop first, while the front and the cluster link still run: requests lost with a
    // worker are refused through one or the other.
    pool.StopAll();
    front.Shutdown();
    if (cluster) cluster->Stop();
    return 0;
}

int RunWorker(RelayServerConfig config, int linkFd, int index, RelaySignals& signals) {
    // A worker never outlives its front.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the front died before the call above took effect, no signal will come. Being a child of
    // process 1 shows that this has happened.
    if (::getppid() == 1) return 1;
    // Set before the server is built from config. Each room change goes to the front, whose list
    // and load figures depend on these frames.
    config.roomChanged = [linkFd](const RoomState& room) {
        shard::SendFrame(linkFd, shard::RoomFrame{room});
    };
    RelayServer server(config);
    std::string error;
    if (!server.Start(&error)) {
        if (config.log) config.log("worker " + std::to_string(index) + " cannot start: " + error);
        return 1;
    }
    // Sent only after a successful start, so the port is the one in use and the front gives no
    // creates to a worker that cannot take them.
    shard::SendFrame(linkFd, shard::Ready{server.Port(), static_cast<std::uint32_t>(::getpid())});
    auto nextStats = Clock::now();
    bool linkUp = true;
    while (!signals.stop.load() && linkUp) {
        std::vector<pollfd> fds = {{linkFd, POLLIN, 0}};
        WaitAndService(server, fds, 50);
        std::vector<shard::Frame> frames;
        // When the link closes, frames read before that are still handled below; the loop then
        // ends at its next test.
        linkUp = shard::ReadFrames(linkFd, frames);
        for (shard::Frame& f : frames) {
            std::visit(Overloaded{
                           [&](shard::SeatAsk& ask) {
                               // The reply carries the ask's id, by which the front finds who is
                               // waiting.
                               shard::SendFrame(linkFd, shard::SeatReply{ask.id, server.ReserveSeat(
                                                                                     ask.request, ask.seat)});
                           },
                           [&](shard::Drain&) { server.Drain(); },
                           [&](shard::Reload& r) {
                               server.SetLimits(r.callsPerSecond, r.callBurst, r.maxRooms,
                                                static_cast<int>(r.hardMaxMembers));
                           },
                           [&](auto&) {},
                       },
                       f);
        }
        // The front keeps the drain deadline; a drained worker ends once its rooms have.
        if (server.Draining() && server.Stats().rooms == 0) break;
        if (Clock::now() >= nextStats) {
            nextStats = Clock::now() + std::chrono::seconds(1);
            shard::SendFrame(linkFd, shard::StatsFrame{server.TakeStats()});
        }
    }
    server.Shutdown();
    return 0;
}

int RunSingle(RelayServerConfig config, const ShardOptions& options, RelaySignals& signals) {
    RelayServer server(config);
    std::string error;
    if (!server.Start(&error)) {
        if (config.log) config.log("cannot start: " + error);
        return 1;
    }
    Clock::time_point drainDeadline{};
    auto nextReport = Clock::now();
    while (!signals.stop.load()) {
        // Left empty because there are no links to watch; WaitAndService adds the server's own
        // socket.
        std::vector<pollfd> fds;
        WaitAndService(server, fds, 50);
        if (signals.reload.exchange(false)) ApplyReload(server, config, options);
        if (signals.drain.load() && !server.Draining()) {
            server.Drain();
            drainDeadline = Clock::now() + std::chrono::seconds(options.drainSeconds);
        }
        // With no workers to wait for, the drain ends when this server has no rooms left or the
        // deadline passes.
        if (server.Draining() && (server.Stats().rooms == 0 || Clock::now() >= drainDeadline)) break;
        if (options.report && Clock::now() >= nextReport) {
            nextReport = Clock::now() + std::chrono::seconds(1);
            options.report({}, server.TakeStats());
        }
    }
    server.Shutdown();
    return 0;
}

}  // namespace cb::relay

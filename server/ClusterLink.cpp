// The cluster link on hiredis: a publisher thread (beats and the copy of the other nodes) and, in the
// relay's loop, the seat traffic: asks and answers pushed directly, and two waiting pops (this node's
// inbox, the answers to its own asks) whose sockets the loop polls with its others.
#include "ClusterLink.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>

#include "ShardLink.h"
#include "platform/net/ByteCodec.h"
#include "platform/net/RelayWire.h"

namespace cb::relay {
namespace {

using Clock = std::chrono::steady_clock;
using wire::ByteReader;
using wire::ByteWriter;

// Lets Reply free hiredis answers on every path out. A null Reply is fine, as unique_ptr then
// skips the deleter.
struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Gives two hex digits per byte, high half first: the byte 0xA7 adds "a7", and 8 bytes make 16
// characters. The device is per thread, so callers need no lock.
std::string RandomHex(int bytes) {
    static thread_local std::random_device device;
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xFF;
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

// Takes the length from the vector, so zero bytes inside an encoded frame survive the trip through
// std::string.
std::string Bytes(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

// A view without a copy: the string must outlive the span and any reader built on it.
std::span<const std::uint8_t> Span(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Length first, then the bytes, so that several frames can follow one another in one message.
// ReadBlob is the counterpart.
void WriteBlob(ByteWriter& w, const std::vector<std::uint8_t>& blob) {
    w.U32(static_cast<std::uint32_t>(blob.size()));
    w.Raw(blob);
}

std::vector<std::uint8_t> ReadBlob(ByteReader& r) {
    const std::uint32_t n = r.U32();
    std::vector<std::uint8_t> out;
    // The length is checked before anything is read, so a false one ends here and not after a very
    // long loop. The failed reader makes the callers' ok() checks drop the message.
    if (n > r.Remaining()) {
        r.Fail();
        return out;
    }
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(r.U8());
    return out;
}

}  // namespace

// One connection, made again after any failure.
class RedisConnection {
  public:
    // Keeps a reference to the config, which must outlive the connection. The timeout applies to
    // each command; connecting has its own.
    RedisConnection(const ClusterConfig& config, int timeoutMs) : config_(config), timeoutMs_(timeoutMs) {}
    ~RedisConnection() { Drop(); }

    // Sends one command and blocks for its answer, at most for the timeout. Null means there was
    // no connection or it failed; an error answer from Redis is returned like any other, so
    // callers must check its type.
    Reply Run(const std::vector<std::string>& args) {
        if (!Ensure()) return nullptr;
        // These point into args and carry explicit lengths, so binary values with zero bytes are
        // sent whole.
        std::vector<const char*> argv;
        std::vector<std::size_t> lens;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        Reply r(static_cast<redisReply*>(
            redisCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lens.data())));
        if (!r) {
            Complain(std::string("redis: ") + (c_->errstr[0] ? c_->errstr : "no answer"));
            // After a failed read or write a hiredis context cannot be used again, so it is freed
            // and a later call connects anew.
            Drop();
            return nullptr;
        }
        if (r->type == REDIS_REPLY_ERROR) Complain("redis: " + std::string(r->str, r->len));
        return r;
    }

    // Several commands in one round trip; false when the connection failed.
    bool Pipeline(const std::vector<std::vector<std::string>>& commands) {
        if (!Ensure()) return false;
        for (const auto& args : commands) {
            std::vector<const char*> argv;
            std::vector<std::size_t> lens;
            for (const std::string& a : args) {
                argv.push_back(a.data());
                lens.push_back(a.size());
            }
            // Only fills the output buffer; the first redisGetReply below sends everything at
            // once.
            redisAppendCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lens.data());
        }
        // One answer must be read for each command, or the next call on this connection would get
        // an answer left over from this one.
        for (std::size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(c_, &raw) != REDIS_OK) {
                Complain(std::string("redis: ") + (c_->errstr[0] ? c_->errstr : "no answer"));
                Drop();
                return false;
            }
            // Answers are freed unread, so true means that they arrived, not that Redis accepted
            // each command.
            freeReplyObject(raw);
        }
        return true;
    }

  private:
    // Connects if needed. Attempts start at least 500 ms apart; in between it returns false at
    // once, so callers do not pay the connect timeout on every call during an outage.
    bool Ensure() {
        if (c_) return true;
        if (Clock::now() < retryAt_) return false;
        retryAt_ = Clock::now() + std::chrono::milliseconds(500);
        const timeval connectTimeout{1, 0};
        c_ = redisConnectWithTimeout(config_.redisHost.c_str(), config_.redisPort, connectTimeout);
        // hiredis reports failure either as null or as a context with err set. The error text
        // lives in the context, so it is logged before Drop frees it.
        if (!c_ || c_->err) {
            Complain("redis: cannot connect to " + config_.redisHost + ":" +
                     std::to_string(config_.redisPort) +
                     (c_ ? std::string(": ") + c_->errstr : std::string()));
            Drop();
            return false;
        }
        // Splits milliseconds into seconds and microseconds: 250 becomes 0 s and 250000 us.
        const timeval commandTimeout{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
        redisSetTimeout(c_, commandTimeout);
        // Has to come first on a new connection, since a server with a password refuses other
        // commands until then.
        if (!config_.redisPassword.empty()) {
            const char* argv[] = {"AUTH", config_.redisPassword.c_str()};
            const std::size_t lens[] = {4, config_.redisPassword.size()};
            Reply r(static_cast<redisReply*>(redisCommandArgv(c_, 2, argv, lens)));
            if (!r || r->type == REDIS_REPLY_ERROR) {
                Complain("redis: authentication refused");
                Drop();
                return false;
            }
        }
        // Written only when a complaint was logged before, so a first connection that works stays
        // silent.
        if (complained_ && config_.log) config_.log("redis: connected");
        complained_ = false;
        return true;
    }

    void Drop() {
        if (c_) redisFree(c_);
        // The null makes the next Ensure connect again and keeps a second Drop from freeing twice.
        c_ = nullptr;
    }

    // One line per outage, not one per attempt.
    void Complain(const std::string& line) {
        if (!complained_ && config_.log) config_.log(line);
        complained_ = true;
    }

    const ClusterConfig& config_;
    int timeoutMs_;
    redisContext* c_ = nullptr;
    Clock::time_point retryAt_{};
    bool complained_ = false;
};

// A BLPOP that does not block: issued, then read when its socket is readable.
class AsyncPop {
  public:
    explicit AsyncPop(const ClusterConfig& config) : config_(config) {}
    ~AsyncPop() { Drop(); }

    int Fd() const { return c_ ? c_->fd : -1; }
    bool Pending() const { return pending_; }

    // Sends the pop and returns without waiting for its answer. Does nothing while one is out,
    // because a second would just queue behind it on the same connection. A timeout of 0.05 is
    // sent as "0.050".
    void Issue(const std::vector<std::string>& keys, double timeoutSeconds) {
        if (pending_ || !Ensure()) return;
        char timeout[32];
        std::snprintf(timeout, sizeof timeout, "%.3f", timeoutSeconds);
        std::vector<std::string> args = {"BLPOP"};
        args.insert(args.end(), keys.begin(), keys.end());
        args.push_back(timeout);
        std::vector<const char*> argv;
        std::vector<std::size_t> lens;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        redisAppendCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lens.data());
        int done = 0;
        // The socket does not block, so a write may take only part of the command. Up to 100 tries
        // with waits of 10 ms limit the time spent here to about one second.
        for (int tries = 0; !done && tries < 100; ++tries) {
            if (redisBufferWrite(c_, &done) != REDIS_OK) return Drop();
            if (!done) {
                pollfd p{c_->fd, POLLOUT, 0};
                ::poll(&p, 1, 10);
            }
        }
        // A half-sent command cannot be taken back, so the connection is given up.
        if (!done) return Drop();
        pending_ = true;
    }

    // The key and value popped, once the answer is there; nothing while it is not (or it timed out).
    std::optional<std::pair<std::string, std::string>> Read() {
        if (!pending_ || !c_) return std::nullopt;
        // With nothing to read yet this still succeeds on a non-blocking context; an error means
        // the connection is gone.
        if (redisBufferRead(c_) != REDIS_OK) {
            Drop();
            return std::nullopt;
        }
        void* raw = nullptr;
        if (redisGetReplyFromReader(c_, &raw) != REDIS_OK) {
            Drop();
            return std::nullopt;
        }
        // The answer is not complete yet. The pop stays pending and a later Read goes on from the
        // bytes already buffered.
        if (!raw) return std::nullopt;
        const Reply r(static_cast<redisReply*>(raw));
        // Cleared before the type is checked, because the nil answer of a timed-out pop also ends
        // the command and a new one may be issued.
        pending_ = false;
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) return std::nullopt;
        return std::make_pair(std::string(r->element[0]->str, r->element[0]->len),
                              std::string(r->element[1]->str, r->element[1]->len));
    }

  private:
    bool Ensure() {
        if (c_) return true;
        if (Clock::now() < retryAt_) return false;
        retryAt_ = Clock::now() + std::chrono::milliseconds(500);
        // 250 ms, shorter than the 1 second of RedisConnection, because this connects inside the
        // relay's loop.
        const timeval connectTimeout{0, 250000};
        c_ = redisConnectWithTimeout(config_.redisHost.c_str(), config_.redisPort, connectTimeout);
        if (!c_ || c_->err) {
            Drop();
            return false;
        }
        // Done while the connection still blocks, since redisCommandArgv waits for the answer only
        // in that mode.
        if (!config_.redisPassword.empty()) {
            const char* argv[] = {"AUTH", config_.redisPassword.c_str()};
            const std::size_t lens[] = {4, config_.redisPassword.size()};
            const Reply r(static_cast<redisReply*>(redisCommandArgv(c_, 2, argv, lens)));
            if (!r || r->type == REDIS_REPLY_ERROR) {
                Drop();
                return false;
            }
        }
        ::fcntl(c_->fd, F_SETFL, ::fcntl(c_->fd, F_GETFL) | O_NONBLOCK);
        // The descriptor and this flag must change together: with the flag left on, hiredis would
        // take an empty socket for an error.
        c_->flags &= ~REDIS_BLOCK;
        return true;
    }

    void Drop() {
        if (c_) redisFree(c_);
        c_ = nullptr;
        // The answer is lost with the connection, so Issue must be free to send the pop again.
        pending_ = false;
    }

    const ClusterConfig& config_;
    redisContext* c_ = nullptr;
    bool pending_ = false;
    Clock::time_point retryAt_{};
};

// The connections made here keep references to config_, so it has to be set first and must not be
// replaced later.
ClusterLink::ClusterLink(ClusterConfig config) : config_(std::move(config)) {
    // A new id for each run, so a restarted node does not take over the keys of its former self.
    nodeId_ = RandomHex(8);
    // Region, protocol version and build are part of every key, so nodes that differ in any of
    // them do not see each other even on one Redis.
    prefix_ = "cellbreak:relay:" + config_.clusterRegion + ":p" + std::to_string(wire::kProtocolVersion) +
              ":" + config_.build + ":";
    // Non-blocking, so TakeEvents can read it on every call, also when nothing was posted.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Used from the relay's loop, hence a shorter timeout than the publisher's 1000 ms.
    direct_ = std::make_unique<RedisConnection>(config_, 250);
    inboxPop_ = std::make_unique<AsyncPop>(config_);
    replyPop_ = std::make_unique<AsyncPop>(config_);
}

ClusterLink::~ClusterLink() {
    Stop();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::string ClusterLink::Key(const std::string& suffix) const {
    return prefix_ + suffix;
}

// Tries Redis once before starting the thread, so a wrong address or password fails the start and
// does not merely show up later in the log.
bool ClusterLink::Start(std::string* error) {
    RedisConnection probe(config_, 1000);
    const Reply pong = probe.Run({"PING"});
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
        if (error)
            *error = "cannot reach Redis at " + config_.redisHost + ":" + std::to_string(config_.redisPort);
        return false;
    }
    // The publisher makes its own connection: a hiredis context must not be used by two threads at
    // once.
    publisher_ = std::thread([this] { PublisherLoop(); });
    if (config_.log)
        config_.log("cluster node " + nodeId_ + " region " + config_.clusterRegion + " build " +
                    config_.build + " on redis " + config_.redisHost + ":" +
                    std::to_string(config_.redisPort));
    return true;
}

// Ends the publisher, then takes this node out of Redis. A second call returns early, so the
// destructor may follow an explicit Stop.
void ClusterLink::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    publisherWake_.notify_all();
    // Joined without the mutex, which the publisher needs to leave its wait, and before the
    // deletes, so that no late beat writes the node back.
    if (publisher_.joinable()) publisher_.join();
    // Leaving on purpose: the rooms go at once, not after the time-to-live.
    RedisConnection redis(config_, 500);
    redis.Run({"DEL", Key("node:" + nodeId_)});
    redis.Run({"SREM", Key("nodes"), nodeId_});
}

// May be called from any thread. The event is stored before the descriptor is written, so a loop
// woken by it finds the event.
void ClusterLink::Post(ClusterEvent event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
}

// A pop without a connection has no descriptor and is left out. A reconnect can change the
// descriptors, so they must be collected again before each poll.
void ClusterLink::AddPollFds(std::vector<pollfd>& fds) const {
    fds.push_back({wakeFd_, POLLIN, 0});
    if (inboxPop_->Fd() >= 0) fds.push_back({inboxPop_->Fd(), POLLIN, 0});
    if (replyPop_->Fd() >= 0) fds.push_back({replyPop_->Fd(), POLLIN, 0});
}

// The relay's loop has to call this regularly, not just when a socket is ready: it also issues the
// pops again and fails asks that waited too long. A call handles at most one ask and one answer
// from Redis.
std::vector<ClusterEvent> ClusterLink::TakeEvents() {
    // The counter is reset before the events are taken, so a Post in between causes one wake too
    // many and not a lost event.
    std::uint64_t count = 0;
    (void)!::read(wakeFd_, &count, sizeof count);
    std::vector<ClusterEvent> out;
    {
        std::lock_guard lock(mutex_);
        out.swap(events_);
    }
    // Other nodes' asks for this node.
    if (const auto popped = inboxPop_->Read()) {
        ByteReader reader(Span(popped->second));
        ClusterAsk ask;
        // Read in the order AskSeat writes: the reply key, then the frame as a blob.
        ask.replyKey = reader.Text();
        const auto frame = shard::Decode(ReadBlob(reader));
        // Only reply keys of this cluster's namespace are written to.
        if (reader.ok() && frame && std::holds_alternative<shard::SeatAsk>(*frame) &&
            ask.replyKey.rfind(Key("reply:"), 0) == 0) {
            ask.seat = std::get<shard::SeatAsk>(*frame).seat;
            ask.request = std::get<shard::SeatAsk>(*frame).request;
            out.push_back(std::move(ask));
        }
    }
    // A pop that ended, with a value or by its 1 second timeout, is replaced here; one still out
    // is left alone.
    if (!inboxPop_->Pending()) inboxPop_->Issue({Key("seats:" + nodeId_)}, 1.0);
    // Answers to this node's asks; an ask unanswered in time fails.
    if (const auto popped = replyPop_->Read()) {
        // The popped key tells which ask is answered. An answer that comes after its ask was given
        // up finds no entry and is dropped.
        const auto it = awaiting_.find(popped->first);
        const auto frame = shard::Decode(Span(popped->second));
        if (it != awaiting_.end() && frame && std::holds_alternative<shard::SeatReply>(*frame)) {
            out.push_back(ClusterAnswer{it->second.first, std::get<shard::SeatReply>(*frame).answer});
            awaiting_.erase(it);
        }
    }
    const auto now = Clock::now();
    // Each entry holds the ticket and the time of sending. With seatAnswerMs at 300, an ask 299 ms
    // old stays and one of 300 ms fails, so the asker gets an answer either way.
    for (auto it = awaiting_.begin(); it != awaiting_.end();) {
        if (now - it->second.second < std::chrono::milliseconds(config_.seatAnswerMs)) {
            ++it;
            continue;
        }
        ClusterAnswer failed;
        failed.ticket = it->second.first;
        failed.answer.failure = RoomFailure::ServerFull;
        failed.answer.reason = "the node holding the room did not answer";
        out.push_back(std::move(failed));
        it = awaiting_.erase(it);
    }
    // One pop waits on the keys of all open asks. Its key list is fixed once sent.
    if (!replyPop_->Pending() && !awaiting_.empty()) {
        std::vector<std::string> keys;
        for (const auto& [key, ask] : awaiting_) keys.push_back(key);
        // Short, so that an ask made meanwhile is waited for soon.
        replyPop_->Issue(keys, 0.05);
    }
    return out;
}

bool ClusterLink::Busy() const {
    return !awaiting_.empty();
}

// Replaces the load and the whole room list that the publisher sends with its next beat.
void ClusterLink::SetLocal(int load, std::vector<RoomState> rooms) {
    std::lock_guard lock(mutex_);
    localLoad_ = load;
    localRooms_ = std::move(rooms);
}

// Appends rooms of other nodes from the last copy read, so the list can be about a beat old.
// Reserved seats count as taken: 3 members and 1 reserved show as 4.
void ClusterLink::ListRooms(const LobbyId& lobby, std::vector<RoomListing>& out) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, node] : others_)
        for (const RoomState& r : node.rooms)
            if (r.lobby == lobby && r.visible && r.maxMembers > 0)
                out.push_back({r.name, r.members + r.reserved, r.maxMembers, r.open, r.listed});
}

// Gives the first match in order of node id, or an empty text when no other node is known to hold
// the room.
std::string ClusterLink::NodeOf(const LobbyId& lobby, const std::string& room) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, node] : others_)
        for (const RoomState& r : node.rooms)
            if (r.lobby == lobby && r.name == room) return id;
    return {};
}

// Empty means that no other node is better. A node must have strictly less load, so ties stay
// here: against a local load of 10, nodes with 10 and 7 give the one with 7.
std::string ClusterLink::LessLoadedNode(std::uint8_t region, int localLoad) const {
    std::lock_guard lock(mutex_);
    std::string best;
    int bestLoad = localLoad;
    for (const auto& [id, node] : others_) {
        // Regions count from 1 and bits from 0: region 3 tests bit 2, value 4. The range check
        // comes first, because region 0 would make the shift invalid.
        if (region < 1 || region > 8 || !(node.regionMask & (1u << (region - 1)))) continue;
        if (node.load < bestLoad) {
            best = id;
            bestLoad = node.load;
        }
    }
    return best;
}

// Asks and answers go out from the relay's loop itself: a thread hand-over each way would cost more
// than the one short round trip to Redis.
void ClusterLink::AskSeat(const std::string& node, std::uint64_t ticket, const SeatRequest& request,
                          const std::string& seat) {
    // The answer is matched by this key alone, so a seat must not be shared by two open asks.
    const std::string replyKey = Key("reply:" + seat);
    ByteWriter w;
    w.Text(replyKey);
    WriteBlob(w, shard::Encode(shard::SeatAsk{0, seat, request}));
    const std::string inbox = Key("seats:" + node);
    // An ask that nobody takes must not wait for a node that is gone.
    if (!direct_->Pipeline(
            {{"RPUSH", inbox, Bytes(w.Bytes())}, {"PEXPIRE", inbox, std::to_string(config_.seatAnswerMs)}})) {
        // Sent through Post, so the caller gets this failure from a later TakeEvents like any
        // other answer, not from within this call.
        ClusterAnswer failed;
        failed.ticket = ticket;
        failed.answer.failure = RoomFailure::ServerFull;
        failed.answer.reason = "the cluster cannot be reached";
        Post(std::move(failed));
        return;
    }
    // An answer may be pushed before anyone pops: it waits in its list. If a pop on other keys is
    // out, TakeEvents adds this key when that one ends, within about 50 ms.
    awaiting_[replyKey] = {ticket, Clock::now()};
    if (!replyPop_->Pending()) replyPop_->Issue({replyKey}, 0.05);
}

void ClusterLink::Answer(const std::string& replyKey, const SeatAnswer& answer) {
    SeatAnswer a = answer;
    // The asking node is a different machine or process, so a granted seat that names no host gets
    // this node's public one.
    if (a.ok && a.host.empty()) a.host = config_.publicHost;
    // Lost with the connection: the asking node then gives up after seatAnswerMs and the seat expires.
    direct_->Pipeline(
        {{"RPUSH", replyKey, Bytes(shard::Encode(shard::SeatReply{0, a}))}, {"EXPIRE", replyKey, "10"}});
}

// Each beat writes this node's state and reads everyone else's. The mutex is held for the shared
// fields and released for all Redis traffic.
void ClusterLink::PublisherLoop() {
    RedisConnection redis(config_, 1000);
    // A third of the time-to-live, but at least 200 ms: 6 seconds give a beat every 2000 ms, so
    // one late beat does not make the node vanish.
    const auto beat = std::chrono::milliseconds(std::max(200, config_.ttlSeconds * 1000 / 3));
    auto nextBeat = Clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        publisherWake_.wait_until(lock, nextBeat, [&] { return stopping_; });
        if (stopping_) break;
        const bool beatNow = Clock::now() >= nextBeat;
        ByteWriter blob;
        if (beatNow) {
            // The order of these fields is the format other nodes read further down; writer and
            // reader must change together.
            blob.Text(config_.publicHost);
            blob.U16(config_.frontPort);
            blob.U32(static_cast<std::uint32_t>(localLoad_));
            // One bit for each region served: indexes 0 and 2 give 1 + 4 = 5.
            std::uint8_t mask = 0;
            for (RelayRegion r : config_.regions)
                mask |= static_cast<std::uint8_t>(1u << RelayRegionIndex(r));
            blob.U8(mask);
            blob.U32(static_cast<std::uint32_t>(localRooms_.size()));
            for (const RoomState& room : localRooms_) WriteBlob(blob, shard::Encode(shard::RoomFrame{room}));
        }
        // Redis may take up to the timeout for each command, and the relay's loop must not wait
        // that long in SetLocal or Post. The blob already holds a copy of what is needed.
        lock.unlock();
        std::map<std::string, Node> fresh;
        bool read = false;
        if (beatNow) {
            // Counted from now and not from the missed time, so a slow round is not followed by a
            // burst of beats.
            nextBeat = Clock::now() + beat;
            const std::string ttl = std::to_string(config_.ttlSeconds);
            // The node's record expires by itself if the beats stop. The set of ids does not, so
            // ids without a record are removed below.
            redis.Pipeline({{"SET", Key("node:" + nodeId_), Bytes(blob.Bytes()), "EX", ttl},
                            {"SADD", Key("nodes"), nodeId_}});
            if (const Reply ids = redis.Run({"SMEMBERS", Key("nodes")});
                ids && ids->type == REDIS_REPLY_ARRAY) {
                // Stays false when the list could not be read, and the previous copy of the other
                // nodes is then kept.
                read = true;
                for (std::size_t i = 0; i < ids->elements; ++i) {
                    const std::string id(ids->element[i]->str, ids->element[i]->len);
                    if (id == nodeId_) continue;
                    const Reply value = redis.Run({"GET", Key("node:" + id)});
                    // No answer says nothing about the node, so its id stays in the set; it is
                    // just absent from this copy.
                    if (!value) continue;
                    if (value->type != REDIS_REPLY_STRING) {
                        redis.Run({"SREM", Key("nodes"), id});  // its time-to-live ran out
                        continue;
                    }
                    const std::string bytes(value->str, value->len);
                    ByteReader r(Span(bytes));
                    Node node;
                    node.host = r.Text();
                    node.port = r.U16();
                    node.load = static_cast<int>(r.U32());
                    node.regionMask = r.U8();
                    const std::uint32_t n = r.U32();
                    // Checking ok() on each turn ends the loop at the first short read, however
                    // large the count claims to be.
                    for (std::uint32_t k = 0; k < n && r.ok(); ++k) {
                        const auto frame = shard::Decode(ReadBlob(r));
                        if (frame && std::holds_alternative<shard::RoomFrame>(*frame))
                            node.rooms.push_back(std::get<shard::RoomFrame>(*frame).room);
                    }
                    // A record that ends early is dropped whole, so no node appears with half of
                    // its rooms.
                    if (r.ok()) fresh[id] = std::move(node);
                }
            }
        }
        lock.lock();
        // Swapped in under the mutex, so ListRooms, NodeOf and LessLoadedNode see either the old
        // copy or the new one, never a mix.
        if (read) others_ = std::move(fresh);
    }
}

}  // namespace cb::relay

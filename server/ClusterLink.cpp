// The cluster link on hiredis: a publisher (beats, the copy of the other nodes, answers), an inbox
// (seat asks for this node) and a requester (seat asks to other nodes), each with its own connection.
#include "ClusterLink.h"

#include <hiredis/hiredis.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>

#include "ShardLink.h"
#include "platform/net/ByteCodec.h"
#include "platform/net/RelayWire.h"

namespace cb::relay {
namespace {

using Clock = std::chrono::steady_clock;
using wire::ByteReader;
using wire::ByteWriter;

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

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

// One connection, made again after any failure.
class Redis {
  public:
    Redis(const ClusterConfig& config, int timeoutMs) : config_(config), timeoutMs_(timeoutMs) {}
    ~Redis() { Drop(); }

    Reply Run(const std::vector<std::string>& args) {
        if (!Ensure()) return nullptr;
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
            Drop();
            return nullptr;
        }
        if (r->type == REDIS_REPLY_ERROR) Complain("redis: " + std::string(r->str, r->len));
        return r;
    }

  private:
    bool Ensure() {
        if (c_) return true;
        if (Clock::now() < retryAt_) return false;
        retryAt_ = Clock::now() + std::chrono::milliseconds(500);
        const timeval connectTimeout{1, 0};
        c_ = redisConnectWithTimeout(config_.redisHost.c_str(), config_.redisPort, connectTimeout);
        if (!c_ || c_->err) {
            Complain("redis: cannot connect to " + config_.redisHost + ":" + std::to_string(config_.redisPort) +
                     (c_ ? std::string(": ") + c_->errstr : std::string()));
            Drop();
            return false;
        }
        const timeval commandTimeout{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
        redisSetTimeout(c_, commandTimeout);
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
        if (complained_ && config_.log) config_.log("redis: connected");
        complained_ = false;
        return true;
    }

    void Drop() {
        if (c_) redisFree(c_);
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

std::string Bytes(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

std::span<const std::uint8_t> Span(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void WriteBlob(ByteWriter& w, const std::vector<std::uint8_t>& blob) {
    w.U32(static_cast<std::uint32_t>(blob.size()));
    w.Raw(blob);
}

std::vector<std::uint8_t> ReadBlob(ByteReader& r) {
    const std::uint32_t n = r.U32();
    std::vector<std::uint8_t> out;
    if (n > r.Remaining()) {
        r.Fail();
        return out;
    }
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(r.U8());
    return out;
}

}  // namespace

ClusterLink::ClusterLink(ClusterConfig config) : config_(std::move(config)) {
    nodeId_ = RandomHex(8);
    prefix_ = "cellbreak:relay:" + config_.clusterRegion + ":p" + std::to_string(wire::kProtocolVersion) + ":" +
              config_.build + ":";
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

ClusterLink::~ClusterLink() {
    Stop();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::string ClusterLink::Key(const std::string& suffix) const {
    return prefix_ + suffix;
}

bool ClusterLink::Start(std::string* error) {
    Redis probe(config_, 1000);
    const Reply pong = probe.Run({"PING"});
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
        if (error) *error = "cannot reach Redis at " + config_.redisHost + ":" + std::to_string(config_.redisPort);
        return false;
    }
    publisher_ = std::thread([this] { PublisherLoop(); });
    inbox_ = std::thread([this] { InboxLoop(); });
    requester_ = std::thread([this] { RequesterLoop(); });
    if (config_.log)
        config_.log("cluster node " + nodeId_ + " region " + config_.clusterRegion + " build " + config_.build +
                    " on redis " + config_.redisHost + ":" + std::to_string(config_.redisPort));
    return true;
}

void ClusterLink::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    publisherWake_.notify_all();
    requesterWake_.notify_all();
    if (publisher_.joinable()) publisher_.join();
    if (inbox_.joinable()) inbox_.join();
    if (requester_.joinable()) requester_.join();
    // Leaving on purpose: the rooms go at once, not after the time-to-live.
    Redis redis(config_, 500);
    redis.Run({"DEL", Key("node:" + nodeId_)});
    redis.Run({"SREM", Key("nodes"), nodeId_});
}

void ClusterLink::Post(ClusterEvent event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
}

std::vector<ClusterEvent> ClusterLink::TakeEvents() {
    std::uint64_t count = 0;
    (void)!::read(wakeFd_, &count, sizeof count);
    std::lock_guard lock(mutex_);
    std::vector<ClusterEvent> out;
    out.swap(events_);
    return out;
}

void ClusterLink::SetLocal(int load, std::vector<RoomState> rooms) {
    std::lock_guard lock(mutex_);
    localLoad_ = load;
    localRooms_ = std::move(rooms);
}

void ClusterLink::ListRooms(const LobbyId& lobby, std::vector<RoomListing>& out) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, node] : others_)
        for (const RoomState& r : node.rooms)
            if (r.lobby == lobby && r.visible && r.maxMembers > 0)
                out.push_back({r.name, r.members + r.reserved, r.maxMembers, r.open, r.listed});
}

std::string ClusterLink::NodeOf(const LobbyId& lobby, const std::string& room) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, node] : others_)
        for (const RoomState& r : node.rooms)
            if (r.lobby == lobby && r.name == room) return id;
    return {};
}

std::string ClusterLink::LessLoadedNode(std::uint8_t region, int localLoad) const {
    std::lock_guard lock(mutex_);
    std::string best;
    int bestLoad = localLoad;
    for (const auto& [id, node] : others_) {
        if (region < 1 || region > 8 || !(node.regionMask & (1u << (region - 1)))) continue;
        if (node.load < bestLoad) {
            best = id;
            bestLoad = node.load;
        }
    }
    return best;
}

void ClusterLink::AskSeat(const std::string& node, std::uint64_t ticket, const SeatRequest& request,
                          const std::string& seat) {
    {
        std::lock_guard lock(mutex_);
        outgoing_.push_back({node, ticket, request, seat});
    }
    requesterWake_.notify_one();
}

void ClusterLink::Answer(const std::string& replyKey, const SeatAnswer& answer) {
    SeatAnswer a = answer;
    if (a.ok && a.host.empty()) a.host = config_.publicHost;
    {
        std::lock_guard lock(mutex_);
        answers_.emplace_back(replyKey, a);
    }
    publisherWake_.notify_one();
}

void ClusterLink::PublisherLoop() {
    Redis redis(config_, 1000);
    const auto beat = std::chrono::milliseconds(std::max(200, config_.ttlSeconds * 1000 / 3));
    auto nextBeat = Clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        publisherWake_.wait_until(lock, nextBeat, [&] { return stopping_ || !answers_.empty(); });
        if (stopping_) break;
        auto answers = std::move(answers_);
        answers_.clear();
        const bool beatNow = Clock::now() >= nextBeat;
        ByteWriter blob;
        if (beatNow) {
            blob.Text(config_.publicHost);
            blob.U16(config_.frontPort);
            blob.U32(static_cast<std::uint32_t>(localLoad_));
            std::uint8_t mask = 0;
            for (RelayRegion r : config_.regions) mask |= static_cast<std::uint8_t>(1u << RelayRegionIndex(r));
            blob.U8(mask);
            blob.U32(static_cast<std::uint32_t>(localRooms_.size()));
            for (const RoomState& room : localRooms_) WriteBlob(blob, shard::Encode(shard::RoomFrame{room}));
        }
        lock.unlock();
        for (const auto& [key, answer] : answers) {
            redis.Run({"RPUSH", key, Bytes(shard::Encode(shard::SeatReply{0, answer}))});
            redis.Run({"EXPIRE", key, "10"});
        }
        std::map<std::string, Node> fresh;
        bool read = false;
        if (beatNow) {
            nextBeat = Clock::now() + beat;
            const std::string ttl = std::to_string(config_.ttlSeconds);
            redis.Run({"SET", Key("node:" + nodeId_), Bytes(blob.Bytes()), "EX", ttl});
            redis.Run({"SADD", Key("nodes"), nodeId_});
            if (const Reply ids = redis.Run({"SMEMBERS", Key("nodes")}); ids && ids->type == REDIS_REPLY_ARRAY) {
                read = true;
                for (std::size_t i = 0; i < ids->elements; ++i) {
                    const std::string id(ids->element[i]->str, ids->element[i]->len);
                    if (id == nodeId_) continue;
                    const Reply value = redis.Run({"GET", Key("node:" + id)});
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
                    for (std::uint32_t k = 0; k < n && r.ok(); ++k) {
                        const auto frame = shard::Decode(ReadBlob(r));
                        if (frame && std::holds_alternative<shard::RoomFrame>(*frame))
                            node.rooms.push_back(std::get<shard::RoomFrame>(*frame).room);
                    }
                    if (r.ok()) fresh[id] = std::move(node);
                }
            }
        }
        lock.lock();
        if (read) others_ = std::move(fresh);
    }
}

void ClusterLink::InboxLoop() {
    Redis redis(config_, 2000);
    const std::string inbox = Key("seats:" + nodeId_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        const Reply r = redis.Run({"BLPOP", inbox, "0.5"});
        if (!r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) continue;
        const std::string bytes(r->element[1]->str, r->element[1]->len);
        ByteReader reader(Span(bytes));
        ClusterAsk ask;
        ask.replyKey = reader.Text();
        const auto frame = shard::Decode(ReadBlob(reader));
        if (!reader.ok() || !frame || !std::holds_alternative<shard::SeatAsk>(*frame)) continue;
        // Only reply keys of this cluster's namespace are written to.
        if (ask.replyKey.rfind(Key("reply:"), 0) != 0) continue;
        ask.seat = std::get<shard::SeatAsk>(*frame).seat;
        ask.request = std::get<shard::SeatAsk>(*frame).request;
        Post(std::move(ask));
    }
}

void ClusterLink::RequesterLoop() {
    Redis redis(config_, config_.seatAnswerMs + 1000);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        requesterWake_.wait(lock, [&] { return stopping_ || !outgoing_.empty(); });
        if (stopping_) break;
        const Outgoing ask = outgoing_.front();
        outgoing_.pop_front();
        lock.unlock();
        const std::string replyKey = Key("reply:" + ask.seat);
        ByteWriter w;
        w.Text(replyKey);
        WriteBlob(w, shard::Encode(shard::SeatAsk{0, ask.seat, ask.request}));
        ClusterAnswer out;
        out.ticket = ask.ticket;
        out.answer.failure = RoomFailure::ServerFull;
        out.answer.reason = "the node holding the room did not answer";
        const std::string inbox = Key("seats:" + ask.node);
        if (redis.Run({"RPUSH", inbox, Bytes(w.Bytes())})) {
            // An ask that nobody takes must not wait for a node that is gone.
            redis.Run({"PEXPIRE", inbox, std::to_string(config_.seatAnswerMs)});
            char timeout[32];
            std::snprintf(timeout, sizeof timeout, "%.3f", config_.seatAnswerMs / 1000.0);
            const Reply r = redis.Run({"BLPOP", replyKey, timeout});
            if (r && r->type == REDIS_REPLY_ARRAY && r->elements == 2) {
                const std::string bytes(r->element[1]->str, r->element[1]->len);
                const auto frame = shard::Decode(Span(bytes));
                if (frame && std::holds_alternative<shard::SeatReply>(*frame))
                    out.answer = std::get<shard::SeatReply>(*frame).answer;
            }
        }
        Post(std::move(out));
        lock.lock();
    }
}

}  // namespace cb::relay

// Frames of the front-worker link, in the relay's own little-endian byte codec.
#include "ShardLink.h"

#include <sys/socket.h>

#include <bit>
#include <cerrno>

#include "platform/net/ByteCodec.h"

namespace cb::relay::shard {
namespace {

using wire::ByteReader;
using wire::ByteWriter;

// Turns link frames into byte messages and back, and moves them over a socket. Each message is one
// tag byte followed by the frame's fields in a fixed order, with no names or version on the wire,
// so Encode and Decode, like each Write and Read helper pair, have to change together. SendFrame
// encodes and sends one message; ReadFrames receives until the socket is empty and decodes each
// message as it comes. Both report a broken link as false and leave closing the descriptor to the
// caller.
enum class Tag : std::uint8_t {
    Ready = 1,
    Room = 2,
    SeatReply = 3,
    Stats = 4,
    SeatAsk = 10,
    Drain = 11,
    Reload = 12
};

// Joins several lambdas into one visitor, so std::visit picks the handler by the frame's type.
// Encode passes no catch-all handler, so a type added to Frame does not compile until it has an
// encoding here.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The count goes out in 16 bits, so a map must stay at or below 65535 entries for the count to
// match the pairs that follow.
void WriteProps(ByteWriter& w, const RoomProperties& props) {
    w.U16(static_cast<std::uint16_t>(props.size()));
    for (const auto& [k, v] : props) {
        w.Text(k);
        w.Text(v);
    }
}

RoomProperties ReadProps(ByteReader& r) {
    RoomProperties props;
    const std::size_t n = r.Count(4);
    // Testing ok() on every round stops the loop at the first failed read, so a bad count cannot
    // go on adding entries from a spent reader.
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        // The key needs its own statement. In props[r.Text()] = r.Text() the right side is
        // evaluated first, which would swap key and value.
        std::string k = r.Text();
        props[k] = r.Text();
    }
    return props;
}

void WriteLobby(ByteWriter& w, const LobbyId& lobby) {
    w.U8(lobby.region);
    w.Text(lobby.version);
}

LobbyId ReadLobby(ByteReader& r) {
    LobbyId lobby;
    lobby.region = r.U8();
    lobby.version = r.Text();
    return lobby;
}

// The bit pattern travels instead of a rounded or printed number, so the value comes back exactly:
// 1.0 is sent as 0x3FF0000000000000.
void WriteDouble(ByteWriter& w, double v) {
    w.U64(std::bit_cast<std::uint64_t>(v));
}

double ReadDouble(ByteReader& r) {
    return std::bit_cast<double>(r.U64());
}

// The field order is repeated in ReadStats. No length is written for the two collections: the
// reader fills as many entries as its own RelayServerStats holds, so both ends need the same
// sizes.
void WriteStats(ByteWriter& w, const RelayServerStats& s) {
    w.U64(s.connections);
    w.U64(s.rooms);
    w.U64(s.members);
    w.U64(s.callsForwarded);
    w.U64(s.refusals);
    w.U64(s.kicks);
    w.U64(s.redirects);
    w.U64(s.bytesIn);
    w.U64(s.bytesOut);
    for (const std::uint64_t v : s.refusalsByFailure) w.U64(v);
    for (const std::uint64_t v : s.kicksByReason) w.U64(v);
    WriteDouble(w, s.forwardP50Us);
    WriteDouble(w, s.forwardP99Us);
}

RelayServerStats ReadStats(ByteReader& r) {
    RelayServerStats s;
    s.connections = r.U64();
    s.rooms = r.U64();
    s.members = r.U64();
    s.callsForwarded = r.U64();
    s.refusals = r.U64();
    s.kicks = r.U64();
    s.redirects = r.U64();
    s.bytesIn = r.U64();
    s.bytesOut = r.U64();
    for (std::uint64_t& v : s.refusalsByFailure) v = r.U64();
    for (std::uint64_t& v : s.kicksByReason) v = r.U64();
    s.forwardP50Us = ReadDouble(r);
    s.forwardP99Us = ReadDouble(r);
    return s;
}

}  // namespace

std::vector<std::uint8_t> Encode(const Frame& frame) {
    ByteWriter w;
    std::visit(Overloaded{
                   [&](const Ready& f) {
                       w.U8(static_cast<std::uint8_t>(Tag::Ready));
                       w.U16(f.port);
                       w.U32(f.pid);
                   },
                   [&](const RoomFrame& f) {
                       const RoomState& room = f.room;
                       w.U8(static_cast<std::uint8_t>(Tag::Room));
                       WriteLobby(w, room.lobby);
                       w.Text(room.name);
                       w.Bool(room.removed);
                       // The three counts are narrowed to 16 bits: 0 to 65535 arrive unchanged,
                       // while 65536 would arrive as 0.
                       w.U16(static_cast<std::uint16_t>(room.members));
                       w.U16(static_cast<std::uint16_t>(room.reserved));
                       w.U16(static_cast<std::uint16_t>(room.maxMembers));
                       w.Bool(room.open);
                       w.Bool(room.visible);
                       WriteProps(w, room.listed);
                   },
                   [&](const SeatReply& f) {
                       w.U8(static_cast<std::uint8_t>(Tag::SeatReply));
                       w.U32(f.id);
                       // All the answer's fields are written whether ok is true or not, so the
                       // layout never depends on the outcome.
                       w.Bool(f.answer.ok);
                       w.U8(static_cast<std::uint8_t>(f.answer.failure));
                       w.Text(f.answer.reason);
                       w.Text(f.answer.host);
                       w.U16(f.answer.port);
                       w.Text(f.answer.seat);
                   },
                   [&](const StatsFrame& f) {
                       w.U8(static_cast<std::uint8_t>(Tag::Stats));
                       WriteStats(w, f.stats);
                   },
                   [&](const SeatAsk& f) {
                       const SeatRequest& q = f.request;
                       w.U8(static_cast<std::uint8_t>(Tag::SeatAsk));
                       w.U32(f.id);
                       w.Text(f.seat);
                       WriteLobby(w, q.lobby);
                       w.Text(q.room);
                       w.Bool(q.create);
                       w.Bool(q.options.visible);
                       w.Bool(q.options.open);
                       w.U16(static_cast<std::uint16_t>(q.options.maxMembers));
                       WriteProps(w, q.options.properties);
                       w.U16(static_cast<std::uint16_t>(q.options.lobbyKeys.size()));
                       for (const std::string& k : q.options.lobbyKeys) w.Text(k);
                   },
                   [&](const Drain&) { w.U8(static_cast<std::uint8_t>(Tag::Drain)); },
                   [&](const Reload& f) {
                       w.U8(static_cast<std::uint8_t>(Tag::Reload));
                       WriteDouble(w, f.callsPerSecond);
                       WriteDouble(w, f.callBurst);
                       w.U32(f.maxRooms);
                       w.U32(f.hardMaxMembers);
                   },
               },
               frame);
    return std::move(w.Bytes());
}

// The reads are not checked one by one. The reader remembers a failure, and the single test at the
// end throws away a frame built from bad input.
std::optional<Frame> Decode(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    std::optional<Frame> out;
    switch (static_cast<Tag>(r.U8())) {
        case Tag::Ready: {
            Ready f;
            f.port = r.U16();
            f.pid = r.U32();
            out = f;
            break;
        }
        case Tag::Room: {
            RoomFrame f;
            f.room.lobby = ReadLobby(r);
            f.room.name = r.Text();
            f.room.removed = r.Bool();
            f.room.members = r.U16();
            f.room.reserved = r.U16();
            f.room.maxMembers = r.U16();
            f.room.open = r.Bool();
            f.room.visible = r.Bool();
            f.room.listed = ReadProps(r);
            out = f;
            break;
        }
        case Tag::SeatReply: {
            SeatReply f;
            f.id = r.U32();
            f.answer.ok = r.Bool();
            f.answer.failure = static_cast<RoomFailure>(r.U8());
            f.answer.reason = r.Text();
            f.answer.host = r.Text();
            f.answer.port = r.U16();
            f.answer.seat = r.Text();
            out = f;
            break;
        }
        case Tag::Stats:
            out = StatsFrame{ReadStats(r)};
            break;
        case Tag::SeatAsk: {
            SeatAsk f;
            f.id = r.U32();
            f.seat = r.Text();
            f.request.lobby = ReadLobby(r);
            f.request.room = r.Text();
            f.request.create = r.Bool();
            f.request.options.visible = r.Bool();
            f.request.options.open = r.Bool();
            f.request.options.maxMembers = r.U16();
            f.request.options.properties = ReadProps(r);
            // Unlike the properties, these are single texts, so each round reads one text, in the
            // order they were written.
            const std::size_t n = r.Count(2);
            for (std::size_t i = 0; i < n && r.ok(); ++i) f.request.options.lobbyKeys.push_back(r.Text());
            out = f;
            break;
        }
        case Tag::Drain:
            out = Drain{};
            break;
        case Tag::Reload: {
            Reload f;
            f.callsPerSecond = ReadDouble(r);
            f.callBurst = ReadDouble(r);
            f.maxRooms = r.U32();
            f.hardMaxMembers = r.U32();
            out = f;
            break;
        }
        // The length of an unknown frame cannot be known, so it is refused without reading
        // further.
        default:
            return std::nullopt;
    }
    // A message must be used up exactly. Ready takes 1 + 2 + 4 = 7 bytes: with 6 the reader fails,
    // and with 8 a byte is left over, so both are refused.
    if (!r.ok() || !r.AtEnd()) return std::nullopt;
    return out;
}

// MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
// process. The socket keeps message boundaries, so a send that succeeds has taken the whole frame.
// Only an interrupted call is tried again.
bool SendFrame(int fd, const Frame& frame) {
    const std::vector<std::uint8_t> bytes = Encode(frame);
    for (;;) {
        if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

bool ReadFrames(int fd, std::vector<Frame>& out) {
    // Each recv takes one whole message. A frame longer than this buffer would lose its tail, fail
    // in Decode and so end the link.
    std::uint8_t buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        // Encode writes at least a tag, so a length of zero cannot be a frame.
        if (n == 0) return false;  // the other end closed
        if (n < 0) {
            if (errno == EINTR) continue;
            // An empty queue is the normal way out and counts as success. Frames already added to
            // out stay there when a later read fails, so the caller should handle them before
            // giving up the link.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        auto frame = Decode({buf, static_cast<std::size_t>(n)});
        if (!frame) return false;
        out.push_back(std::move(*frame));
    }
}

}  // namespace cb::relay::shard

// Encoder and decoder of the relay's binary messages.
#include "platform/net/RelayWire.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/net/ByteCodec.h"

namespace cb::wire {
namespace {

// Turns relay messages into bytes and back: one type byte, then the fields in a fixed order with
// no names or padding. Encode visits the message variant and appends to a ByteWriter; DecodeClient
// and DecodeServer share DecodeWith, which reads the type byte, lets ReadClient or ReadServer
// build the message and then judges the reader's state once. Field readers therefore carry on
// after a failure and merely mark the ByteReader as failed. CheckCall and the StampCall functions
// work on an encoded SendCall directly, so a call can be checked and turned into a CallDelivery
// without building its arguments.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the lambda types from the braces, so call sites never spell them out. std::visit needs a
// callable overload for every alternative, so a message type added to a variant does not compile
// until its Encode handles it.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// These numbers are the tag bytes on the wire. WriteArgs, ReadArgs and SkipArgs must agree on
// them, so a new kind of argument needs a case in all three.
enum class ArgTag : std::uint8_t { Text = 1, TextList = 2, Flag = 3, Int = 4, Float = 5 };

// A u16 count, then key and value for each entry in the map's own order, which is the order
// ReadProperties insists on.
void WriteProperties(ByteWriter& w, const RoomProperties& props) {
    w.U16(static_cast<std::uint16_t>(props.size()));
    for (const auto& [k, v] : props) {
        w.Text(k);
        w.Text(v);
    }
}

RoomProperties ReadProperties(ByteReader& r) {
    RoomProperties props;
    // An entry is two texts, each at least its 2-byte length, hence 4. With 20 bytes left a count
    // of 6 fails at once, since 6 * 4 is 24, and the loop does not run.
    const std::size_t n = r.Count(4);
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        std::string k = r.Text();
        std::string v = r.Text();
        // Keys come in ascending order, as the encoder writes them; a key twice or out of order is malformed.
        if (!props.empty() && !(props.rbegin()->first < k)) r.Fail();
        // The end hint makes appending an ascending key cheap. After a failure this still inserts,
        // which does no harm because DecodeWith drops the whole message.
        props.emplace_hint(props.end(), std::move(k), std::move(v));
    }
    return props;
}

// Serves both the lobby keys of CreateRoom and the text list argument, so a change of layout here
// alters both, and ReadTexts and SkipArgs with them.
void WriteTexts(ByteWriter& w, const std::vector<std::string>& texts) {
    w.U16(static_cast<std::uint16_t>(texts.size()));
    for (const auto& t : texts) w.Text(t);
}

std::vector<std::string> ReadTexts(ByteReader& r) {
    std::vector<std::string> texts;
    const std::size_t n = r.Count(2);
    // Count has already held n to half of the remaining bytes at most, so the reservation stays in
    // proportion to the packet.
    texts.reserve(n);
    for (std::size_t i = 0; i < n && r.ok(); ++i) texts.push_back(r.Text());
    return texts;
}

void WriteArgs(ByteWriter& w, const std::vector<CallArg>& args) {
    w.U16(static_cast<std::uint16_t>(args.size()));
    for (const CallArg& arg : args) {
        // Each argument is a tag byte followed by its value. The lambda parameters match the
        // alternatives exactly, which keeps bool, int and float from reaching one another's
        // overload by conversion.
        std::visit(Overloaded{
                       [&](const std::string& s) {
                           w.U8(static_cast<std::uint8_t>(ArgTag::Text));
                           w.Text(s);
                       },
                       [&](const std::vector<std::string>& l) {
                           w.U8(static_cast<std::uint8_t>(ArgTag::TextList));
                           WriteTexts(w, l);
                       },
                       [&](bool b) {
                           w.U8(static_cast<std::uint8_t>(ArgTag::Flag));
                           w.Bool(b);
                       },
                       [&](std::int32_t i) {
                           w.U8(static_cast<std::uint8_t>(ArgTag::Int));
                           // Goes out as the two's complement bit pattern: -1 becomes FF FF FF FF
                           // after the tag 4, and ReadArgs casts it back.
                           w.U32(static_cast<std::uint32_t>(i));
                       },
                       [&](float f) {
                           w.U8(static_cast<std::uint8_t>(ArgTag::Float));
                           // Sends the bits rather than a converted number, so the value survives
                           // unchanged: 1.0f is 0x3F800000, written low byte first as 00 00 80 3F.
                           w.U32(std::bit_cast<std::uint32_t>(f));
                       },
                   },
                   arg);
    }
}

std::vector<CallArg> ReadArgs(ByteReader& r) {
    std::vector<CallArg> args;
    // The smallest argument is a flag, one tag byte and one value byte, hence 2.
    const std::size_t n = r.Count(2);
    args.reserve(n);
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        switch (static_cast<ArgTag>(r.U8())) {
            case ArgTag::Text:
                args.emplace_back(r.Text());
                break;
            case ArgTag::TextList:
                args.emplace_back(ReadTexts(r));
                break;
            case ArgTag::Flag:
                args.emplace_back(r.Bool());
                break;
            case ArgTag::Int:
                // The cast also selects the variant's integer alternative; the raw unsigned value
                // would not name it exactly.
                args.emplace_back(static_cast<std::int32_t>(r.U32()));
                break;
            case ArgTag::Float:
                args.emplace_back(std::bit_cast<float>(r.U32()));
                break;
            default:
                // The length of an unknown argument cannot be told, so nothing after it could be
                // read. Failing also ends the loop through r.ok().
                r.Fail();
                break;
        }
    }
    return args;
}

void WriteMember(ByteWriter& w, const RoomMember& m) {
    w.U32(static_cast<std::uint32_t>(m.number));
    w.Text(m.name);
}

RoomMember ReadMember(ByteReader& r) {
    RoomMember m;
    const std::uint32_t number = r.U32();
    // The number is held as an int, so anything above the largest positive 32-bit value is refused
    // instead of turning negative.
    if (number > 0x7FFFFFFF) r.Fail();
    m.number = static_cast<int>(number);
    m.name = r.Text();
    return m;
}

RoomFailure ReadFailure(ByteReader& r) {
    const std::uint8_t v = r.U8();
    // Only bytes 1 to 7 are accepted. The cast below runs even for a refused byte, but that value
    // never leaves DecodeWith because the reader is marked as failed.
    if (v < 1 || v > 7) r.Fail();
    return static_cast<RoomFailure>(v);
}

void Put(ByteWriter& w, MessageType t) {
    w.U8(static_cast<std::uint8_t>(t));
}

}  // namespace

const char* CloseReasonName(CloseReason reason) {
    switch (reason) {
        // A close that carries no reason is worded as a timeout.
        case CloseReason::None:
            return "timed out";
        case CloseReason::ClientLeft:
            return "left";
        case CloseReason::ServerShutdown:
            return "server shutdown";
        case CloseReason::Malformed:
            return "malformed packet";
        case CloseReason::Flooding:
            return "flooding";
        case CloseReason::Oversized:
            return "oversized packet";
        case CloseReason::BadHello:
            return "refused hello";
        case CloseReason::HelloTimeout:
            return "no hello";
        case CloseReason::ServerFull:
            return "server full";
    }
    return "unknown";
}

// The order of the writes in each lambda is the format itself: ReadClient must read the same
// fields in the same order and widths. Messages without fields are just their type byte.
Bytes Encode(const ClientMessage& message) {
    ByteWriter w;
    std::visit(Overloaded{
                   [&](const Hello& m) {
                       Put(w, MessageType::Hello);
                       w.U16(m.protocol);
                       w.Text(m.gameVersion);
                       w.U8(m.region);
                       w.Text(m.playerName);
                   },
                   [&](const CreateRoom& m) {
                       Put(w, MessageType::CreateRoom);
                       w.Text(m.name);
                       w.Bool(m.options.visible);
                       w.Bool(m.options.open);
                       // The limit travels as one byte. Clamping sends 300 as 255 and -5 as 0,
                       // where a bare cast would wrap 300 to 44.
                       w.U8(static_cast<std::uint8_t>(std::clamp(m.options.maxMembers, 0, 255)));
                       WriteProperties(w, m.options.properties);
                       WriteTexts(w, m.options.lobbyKeys);
                   },
                   [&](const JoinRoom& m) {
                       Put(w, MessageType::JoinRoom);
                       w.Text(m.name);
                   },
                   [&](const LeaveRoom&) { Put(w, MessageType::LeaveRoom); },
                   [&](const SetRoomOpen& m) {
                       Put(w, MessageType::SetRoomOpen);
                       w.Bool(m.open);
                   },
                   [&](const ListRooms&) { Put(w, MessageType::ListRooms); },
                   [&](const SendCall& m) {
                       Put(w, MessageType::SendCall);
                       w.Text(m.method);
                       WriteArgs(w, m.args);
                   },
                   [&](const SetName& m) {
                       Put(w, MessageType::SetName);
                       w.Text(m.name);
                   },
                   [&](const ClaimSeat& m) {
                       Put(w, MessageType::ClaimSeat);
                       w.Text(m.seat);
                   },
               },
               message);
    // Bytes() returns a reference to the writer's buffer, so without the move the whole packet
    // would be copied.
    return std::move(w.Bytes());
}

// The counterpart of ReadServer, under the same rule of equal order and widths. The CallDelivery
// layout is also produced by StampCall and StampCallInto, so a change to it must be made there
// too.
Bytes Encode(const ServerMessage& message) {
    ByteWriter w;
    std::visit(Overloaded{
                   [&](const Welcome& m) {
                       Put(w, MessageType::Welcome);
                       w.U16(m.protocol);
                       w.U8(m.region);
                   },
                   [&](const RoomList& m) {
                       Put(w, MessageType::RoomList);
                       w.U16(static_cast<std::uint16_t>(m.rooms.size()));
                       for (const RoomListing& room : m.rooms) {
                           w.Text(room.name);
                           w.U8(static_cast<std::uint8_t>(room.memberCount));
                           w.U8(static_cast<std::uint8_t>(room.maxMembers));
                           w.Bool(room.open);
                           WriteProperties(w, room.properties);
                       }
                   },
                   [&](const Joined& m) {
                       Put(w, MessageType::Joined);
                       w.Text(m.name);
                       w.U32(m.localNumber);
                       w.U8(m.maxMembers);
                       w.Bool(m.open);
                       WriteProperties(w, m.properties);
                       w.U16(static_cast<std::uint16_t>(m.members.size()));
                       for (const RoomMember& member : m.members) WriteMember(w, member);
                       w.Text(m.rejoinSeat);
                   },
                   [&](const CreateFailed& m) {
                       Put(w, MessageType::CreateFailed);
                       w.U8(static_cast<std::uint8_t>(m.failure));
                       w.Text(m.reason);
                   },
                   [&](const JoinFailed& m) {
                       Put(w, MessageType::JoinFailed);
                       w.U8(static_cast<std::uint8_t>(m.failure));
                       w.Text(m.reason);
                   },
                   [&](const MemberJoined& m) {
                       Put(w, MessageType::MemberJoined);
                       WriteMember(w, m.member);
                   },
                   [&](const MemberLeft& m) {
                       Put(w, MessageType::MemberLeft);
                       w.U32(m.number);
                       w.U8(static_cast<std::uint8_t>(m.cause));
                   },
                   [&](const RoomOpen& m) {
                       Put(w, MessageType::RoomOpen);
                       w.Bool(m.open);
                   },
                   [&](const CallDelivery& m) {
                       Put(w, MessageType::CallDelivery);
                       w.U32(m.sender);
                       w.Text(m.method);
                       WriteArgs(w, m.args);
                   },
                   [&](const LeftRoom&) { Put(w, MessageType::LeftRoom); },
                   [&](const Redirect& m) {
                       Put(w, MessageType::Redirect);
                       w.Text(m.host);
                       w.U16(m.port);
                       w.Text(m.seat);
                   },
               },
               message);
    return std::move(w.Bytes());
}

// Works because a SendCall and a CallDelivery end in the same bytes, method then arguments. The
// old type byte is dropped and a new one plus the sender goes in front, so a 10-byte call becomes
// 14 bytes. The body is copied unexamined; CheckCall is what validates it.
Bytes StampCall(std::uint32_t sender, std::span<const std::uint8_t> sendCallPacket) {
    ByteWriter w;
    Put(w, MessageType::CallDelivery);
    w.U32(sender);
    if (!sendCallPacket.empty()) w.Raw(sendCallPacket.subspan(1));
    return std::move(w.Bytes());
}

// Gives the same bytes as StampCall in memory the caller owns. `out` must hold the packet size
// plus 4 bytes, or 5 for an empty packet, and must not overlap the packet.
void StampCallInto(std::uint32_t sender, std::span<const std::uint8_t> sendCallPacket, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(MessageType::CallDelivery);
    // Low byte first, as ByteWriter::U32 writes it: sender 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<std::uint8_t>(sender >> (8 * i));
    // The guard matters: for an empty packet size() - 1 would wrap round to a huge length.
    if (!sendCallPacket.empty()) std::memcpy(out + 5, sendCallPacket.data() + 1, sendCallPacket.size() - 1);
}

namespace {

// ReadArgs' checks without building the arguments.
void SkipArgs(ByteReader& r) {
    // Has to accept and refuse exactly what ReadArgs does. If it were laxer, a call could pass
    // CheckCall and then fail to decode once stamped and delivered.
    const std::size_t n = r.Count(2);
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        switch (static_cast<ArgTag>(r.U8())) {
            case ArgTag::Text:
                r.SkipText();
                break;
            case ArgTag::TextList: {
                // Same minimum as in ReadTexts, the 2-byte length of an empty text.
                const std::size_t texts = r.Count(2);
                for (std::size_t t = 0; t < texts && r.ok(); ++t) r.SkipText();
                break;
            }
            case ArgTag::Flag:
                r.Bool();
                break;
            case ArgTag::Int:
            case ArgTag::Float:
                // Both kinds take four bytes and any bit pattern is valid, so only the length can
                // fail.
                r.U32();
                break;
            default:
                r.Fail();
                break;
        }
    }
}

}  // namespace

// Answers the byte length of the method name, whose text starts at offset 3, after the type byte
// and the u16 length. A length of 0 still counts as success, so test whether the optional holds a
// value, not the number. `error` may be null and is left untouched on success.
std::optional<std::size_t> CheckCall(std::span<const std::uint8_t> sendCallPacket, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::size_t> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (sendCallPacket.empty()) return fail("empty packet");
    ByteReader r(sendCallPacket);
    // Any other type is refused here, even one that DecodeClient would accept, such as Hello.
    if (static_cast<MessageType>(r.U8()) != MessageType::SendCall) return fail("unknown message type");
    // Yields 0 when the text is cut short; that 0 is never returned, because the ok() test below
    // catches the failure.
    const std::size_t method = r.SkipText();
    SkipArgs(r);
    if (!r.ok()) return fail("truncated or invalid field");
    if (!r.AtEnd()) return fail("trailing bytes");
    return method;
}

namespace {

// Empty only when the type is not a client message, which includes the types a server sends. Bad
// fields still give a message, with the failure left in the reader for the caller to test.
std::optional<ClientMessage> ReadClient(ByteReader& r, MessageType type) {
    switch (type) {
        case MessageType::Hello: {
            Hello m;
            m.protocol = r.U16();
            m.gameVersion = r.Text();
            m.region = r.U8();
            m.playerName = r.Text();
            return m;
        }
        case MessageType::CreateRoom: {
            CreateRoom m;
            m.name = r.Text();
            m.options.visible = r.Bool();
            m.options.open = r.Bool();
            m.options.maxMembers = r.U8();
            m.options.properties = ReadProperties(r);
            m.options.lobbyKeys = ReadTexts(r);
            return m;
        }
        case MessageType::JoinRoom:
            return JoinRoom{r.Text()};
        case MessageType::LeaveRoom:
            return LeaveRoom{};
        case MessageType::SetRoomOpen:
            return SetRoomOpen{r.Bool()};
        case MessageType::ListRooms:
            return ListRooms{};
        case MessageType::SendCall: {
            SendCall m;
            m.method = r.Text();
            m.args = ReadArgs(r);
            return m;
        }
        case MessageType::SetName:
            return SetName{r.Text()};
        case MessageType::ClaimSeat: {
            ClaimSeat m{r.Text()};
            // A claim has to name a seat, so an empty one fails like one that is too long.
            if (m.seat.empty() || m.seat.size() > kMaxSeatBytes) r.Fail();
            return m;
        }
        default:
            return std::nullopt;
    }
}

// Mirrors ReadClient for the other direction: a client message type gives an empty result, and a
// bad field only marks the reader.
std::optional<ServerMessage> ReadServer(ByteReader& r, MessageType type) {
    switch (type) {
        case MessageType::Welcome: {
            Welcome m;
            m.protocol = r.U16();
            m.region = r.U8();
            return m;
        }
        case MessageType::RoomList: {
            RoomList m;
            // The smallest listing takes 7 bytes: 2 for an empty name, 1 each for member count,
            // limit and open flag, and 2 for an empty property count.
            const std::size_t n = r.Count(7);
            for (std::size_t i = 0; i < n && r.ok(); ++i) {
                RoomListing room;
                room.name = r.Text();
                room.memberCount = r.U8();
                room.maxMembers = r.U8();
                room.open = r.Bool();
                room.properties = ReadProperties(r);
                m.rooms.push_back(std::move(room));
            }
            return m;
        }
        case MessageType::Joined: {
            Joined m;
            m.name = r.Text();
            m.localNumber = r.U32();
            m.maxMembers = r.U8();
            m.open = r.Bool();
            m.properties = ReadProperties(r);
            // A member is a 4-byte number and a text of at least 2 bytes, hence 6.
            const std::size_t n = r.Count(6);
            for (std::size_t i = 0; i < n && r.ok(); ++i) m.members.push_back(ReadMember(r));
            m.rejoinSeat = r.Text();
            // Only the length is limited here: an empty rejoin seat is accepted, unlike the seat
            // in ClaimSeat or Redirect.
            if (m.rejoinSeat.size() > kMaxSeatBytes) r.Fail();
            return m;
        }
        case MessageType::CreateFailed: {
            CreateFailed m;
            m.failure = ReadFailure(r);
            m.reason = r.Text();
            return m;
        }
        case MessageType::JoinFailed: {
            JoinFailed m;
            m.failure = ReadFailure(r);
            m.reason = r.Text();
            return m;
        }
        case MessageType::MemberJoined:
            return MemberJoined{ReadMember(r)};
        case MessageType::MemberLeft: {
            MemberLeft m;
            m.number = r.U32();
            const std::uint8_t cause = r.U8();
            // Checked before the cast so that a LeaveCause in a decoded message is always 1 or 2.
            if (cause != 1 && cause != 2) r.Fail();
            m.cause = static_cast<LeaveCause>(cause);
            return m;
        }
        case MessageType::RoomOpen:
            return RoomOpen{r.Bool()};
        case MessageType::CallDelivery: {
            CallDelivery m;
            m.sender = r.U32();
            m.method = r.Text();
            m.args = ReadArgs(r);
            return m;
        }
        case MessageType::LeftRoom:
            return LeftRoom{};
        case MessageType::Redirect: {
            Redirect m;
            m.host = r.Text();
            m.port = r.U16();
            m.seat = r.Text();
            // Port 0 cannot be connected to, and a redirect without a seat is refused because
            // ClaimSeat would not accept an empty one.
            if (m.host.size() > 255 || m.port == 0 || m.seat.empty() || m.seat.size() > kMaxSeatBytes)
                r.Fail();
            return m;
        }
        default:
            return std::nullopt;
    }
}

// `read` is ReadClient or ReadServer. A message comes back only if the type is known, every field
// was valid and the packet was used up exactly; otherwise the result is empty and `error`, when
// given, says why.
template <class Message, class ReadFn>
std::optional<Message> DecodeWith(std::span<const std::uint8_t> packet, std::string* error, ReadFn read) {
    auto fail = [&](const char* why) -> std::optional<Message> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (packet.empty()) return fail("empty packet");
    ByteReader r(packet);
    const auto type = static_cast<MessageType>(r.U8());
    std::optional<Message> message = read(r, type);
    // Tested first because an unknown type reads no fields: the reader would still be ok, and the
    // packet would be reported as having trailing bytes instead.
    if (!message) return fail("unknown message type");
    if (!r.ok()) return fail("truncated or invalid field");
    // Makes the format strict: a field appended to a message is refused by a decoder that does not
    // know it, so both ends must change together.
    if (!r.AtEnd()) return fail("trailing bytes");
    return message;
}

}  // namespace

// Accepts client messages only; a well-formed server packet is reported as an unknown message
// type.
std::optional<ClientMessage> DecodeClient(std::span<const std::uint8_t> packet, std::string* error) {
    return DecodeWith<ClientMessage>(packet, error, ReadClient);
}

// The reverse of DecodeClient. It also reads packets made by StampCall, which have the layout of
// an encoded CallDelivery.
std::optional<ServerMessage> DecodeServer(std::span<const std::uint8_t> packet, std::string* error) {
    return DecodeWith<ServerMessage>(packet, error, ReadServer);
}

}  // namespace cb::wire

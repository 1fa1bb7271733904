// The raw datagram check run in ENet's intercept hook.
#include "platform/net/DatagramCheck.h"

namespace cb {
namespace {

// ENet's wire constants (protocol.h), repeated so that no ENet header is needed here.
constexpr std::uint16_t kHeaderFlagCompressed = 1u << 14;
constexpr std::uint16_t kHeaderFlagSentTime = 1u << 15;
constexpr std::uint8_t kCommandMask = 0x0F;
constexpr std::uint8_t kCommandCount = 13;
constexpr std::uint8_t kSendReliable = 6;
constexpr std::uint8_t kSendUnreliable = 7;
constexpr std::uint8_t kSendFragment = 8;
constexpr std::uint8_t kSendUnsequenced = 9;
constexpr std::uint8_t kSendUnreliableFragment = 12;
constexpr std::uint32_t kMaxFragmentCount = 1024 * 1024;
// Smallest fragment body a sender produces: minimum MTU minus the datagram header, the fragment
// command and a checksum.
constexpr std::uint32_t kMinFragmentBody = 576 - 4 - 24 - 4;

// Sizes of each command including its 4-byte header, indexed by command number.
constexpr std::size_t kCommandSize[kCommandCount] = {0, 8, 48, 44, 8, 4, 6, 8, 24, 8, 12, 16, 24};

std::uint16_t Be16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Offset of the data length field inside a command that carries data, or 0 for one that carries none.
std::size_t DataLengthOffset(std::uint8_t command) {
    switch (command) {
        case kSendReliable:
            return 4;
        case kSendUnreliable:
        case kSendUnsequenced:
            return 6;
        case kSendFragment:
        case kSendUnreliableFragment:
            return 6;
        default:
            return 0;
    }
}

DatagramVerdict CheckFragment(const std::uint8_t* cmd, std::uint32_t dataLength, const DatagramLimits& limits,
                              std::uint32_t* oversizedTotal) {
    const std::uint32_t count = Be32(cmd + 8);
    const std::uint32_t number = Be32(cmd + 12);
    const std::uint32_t total = Be32(cmd + 16);
    const std::uint32_t offset = Be32(cmd + 20);
    if (count == 0 || count > kMaxFragmentCount || number >= count) return DatagramVerdict::BadFragment;
    if (total == 0 || offset >= total || dataLength > total - offset) return DatagramVerdict::BadFragment;
    // More fragments than the smallest fragment size allows would only inflate the reassembly state.
    const std::uint32_t maxCount = (total + kMinFragmentBody - 1) / kMinFragmentBody;
    if (count > maxCount) return DatagramVerdict::BadFragment;
    // Sound but too large: an honest sender of a packet the host will never reassemble.
    if (total > limits.maxPacketSize) {
        if (oversizedTotal) *oversizedTotal = total;
        return DatagramVerdict::Oversized;
    }
    return DatagramVerdict::Accept;
}

}  // namespace

const char* DatagramVerdictName(DatagramVerdict verdict) {
    switch (verdict) {
        case DatagramVerdict::Accept:
            return "accept";
        case DatagramVerdict::TooShort:
            return "too short";
        case DatagramVerdict::Compressed:
            return "compressed";
        case DatagramVerdict::BadCommand:
            return "bad command";
        case DatagramVerdict::Truncated:
            return "truncated";
        case DatagramVerdict::BadChannel:
            return "bad channel";
        case DatagramVerdict::BadFragment:
            return "bad fragment";
        case DatagramVerdict::Oversized:
            return "oversized packet";
    }
    return "unknown";
}

DatagramVerdict CheckDatagram(std::span<const std::uint8_t> datagram, const DatagramLimits& limits,
                              std::uint32_t* oversizedTotal) {
    if (datagram.size() < 2) return DatagramVerdict::TooShort;
    const std::uint16_t peerWord = Be16(datagram.data());
    if (peerWord & kHeaderFlagCompressed) return DatagramVerdict::Compressed;
    std::size_t pos = (peerWord & kHeaderFlagSentTime) ? 4 : 2;
    if (datagram.size() < pos) return DatagramVerdict::TooShort;
    if (datagram.size() == pos) return DatagramVerdict::TooShort;
    while (pos < datagram.size()) {
        const std::uint8_t* cmd = datagram.data() + pos;
        const std::size_t left = datagram.size() - pos;
        if (left < 4) return DatagramVerdict::Truncated;
        const std::uint8_t number = cmd[0] & kCommandMask;
        if (number == 0 || number >= kCommandCount) return DatagramVerdict::BadCommand;
        const std::size_t size = kCommandSize[number];
        if (left < size) return DatagramVerdict::Truncated;
        std::size_t dataLength = 0;
        if (const std::size_t at = DataLengthOffset(number); at != 0) {
            if (cmd[1] >= limits.channelCount) return DatagramVerdict::BadChannel;
            dataLength = Be16(cmd + at);
            if (dataLength > left - size) return DatagramVerdict::Truncated;
            if (number == kSendFragment || number == kSendUnreliableFragment) {
                const DatagramVerdict v =
                    CheckFragment(cmd, static_cast<std::uint32_t>(dataLength), limits, oversizedTotal);
                if (v != DatagramVerdict::Accept) return v;
            }
        }
        pos += size + dataLength;
    }
    return DatagramVerdict::Accept;
}

}  // namespace cb

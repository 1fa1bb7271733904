// The raw datagram check: ENet traffic passes, broken commands and unsound fragment arithmetic do not.
#include <gtest/gtest.h>

#include "platform/net/DatagramCheck.h"

namespace cb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Assembles ENet datagrams byte by byte and checks the verdict CheckDatagram gives for each. Be16
// and Be32 append numbers in network byte order, Header starts a datagram, and WithFragment and
// ReliableAndPing add commands to it. The tests begin with datagrams that are accepted, then
// change one detail at a time, so that a refusal can be traced to that detail.
void Be16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
// High half first, so 0x01020304 is appended as 01 02 03 04.
void Be32(Bytes& b, std::uint32_t v) {
    Be16(b, static_cast<std::uint16_t>(v >> 16));
    Be16(b, static_cast<std::uint16_t>(v));
}

// The flags share the first 16 bits with the peer number, here 1. With 0x8000 set a two-byte time
// follows, so the header is 4 bytes long; without it, 2.
Bytes Header(std::uint16_t flags = 0x8000) {
    Bytes b;
    Be16(b, static_cast<std::uint16_t>(flags | 0x0001));
    if (flags & 0x8000) Be16(b, 1234);
    return b;
}

// The defaults describe a sound middle fragment: number 1 of 3, with 548 + 100 = 648 bytes inside
// a total of 1500. The test cases change single members from there.
struct Fragment {
    std::uint8_t channel = 0;
    std::uint16_t dataLength = 100;
    std::uint32_t count = 3, number = 1, total = 1500, offset = 548;
    // Kept apart from dataLength so that a datagram can claim more data than it carries.
    std::size_t payload = 100;  // bytes actually present
};

// Writes the members in the order the command has on the wire; moving a line would shift the later
// values into the wrong fields.
Bytes WithFragment(const Fragment& f) {
    Bytes b = Header();
    b.push_back(8 | 0x80);
    b.push_back(f.channel);
    Be16(b, 7);
    Be16(b, 7);
    Be16(b, f.dataLength);
    Be32(b, f.count);
    Be32(b, f.number);
    Be32(b, f.total);
    Be32(b, f.offset);
    b.insert(b.end(), f.payload, 0xAB);
    return b;
}

// Puts two commands into one datagram. The ping is read correctly only if the check steps over the
// reliable command's length field and its three data bytes.
Bytes ReliableAndPing() {
    Bytes b = Header();
    b.insert(b.end(), {6 | 0x80, 0, 0, 1});  // SEND_RELIABLE on channel 0
    Be16(b, 3);
    b.insert(b.end(), {1, 2, 3});
    b.insert(b.end(), {5 | 0x80, 0xFF, 0, 2});  // PING
    return b;
}

TEST(DatagramCheck, OrdinaryTrafficPasses) {
    const DatagramLimits limits;
    EXPECT_EQ(CheckDatagram(ReliableAndPing(), limits), DatagramVerdict::Accept);
    EXPECT_EQ(CheckDatagram(WithFragment({}), limits), DatagramVerdict::Accept);
    Fragment last;
    last.number = 2;
    // 1400 + 100 is exactly the total of 1500, the furthest a fragment may reach.
    last.offset = 1400;
    EXPECT_EQ(CheckDatagram(WithFragment(last), limits), DatagramVerdict::Accept);
    // The command follows straight after the 2-byte header, so the check must not skip a time that
    // is not there.
    Bytes noTime = Header(0);
    noTime.insert(noTime.end(), {5, 0xFF, 0, 1});
    EXPECT_EQ(CheckDatagram(noTime, limits), DatagramVerdict::Accept);
}

TEST(DatagramCheck, UnsoundFragmentsAreRefused) {
    struct Case {
        const char* what;
        Fragment f;
    };
    // Applies one edit to a sound fragment, so that the named fault is what gets it refused.
    auto with = [](auto edit) {
        Fragment f;
        edit(f);
        return f;
    };
    // Number 3 of 3 is refused because numbers start at 0. Offset 1450 plus 100 bytes ends at
    // 1550, past 1500. In the last row 0xFFFFFFF0 + 100 wraps to 84 in 32 bits, which would look
    // fine to a check that simply adds the two.
    const Case cases[] = {
        {"no fragments", with([](Fragment& f) { f.count = 0; })},
        {"number past count", with([](Fragment& f) { f.number = 3; })},
        {"offset past total", with([](Fragment& f) { f.offset = 1500; })},
        {"data past total", with([](Fragment& f) { f.offset = 1450; })},
        {"zero total", with([](Fragment& f) {
             f.total = 0;
             // Cleared along with the total, so the offset of 548 is not what gets this row
             // refused.
             f.offset = 0;
         })},
        {"count beyond what the total allows", with([](Fragment& f) { f.count = 1000; })},
        {"count past ENet's maximum", with([](Fragment& f) {
             f.count = 0x7FFFFFFF;
             f.total = 65536;
         })},
        {"offset wrapping", with([](Fragment& f) { f.offset = 0xFFFFFFF0; })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDatagram(WithFragment(c.f), DatagramLimits{}), DatagramVerdict::BadFragment) << c.what;
}

TEST(DatagramCheck, ASoundFragmentOfAPacketOverTheLimitIsOversized) {
    Fragment big;
    // The fragment itself still fits (548 + 100), so size is the one complaint; the claimed total
    // is handed back through the optional pointer.
    big.total = 70000;
    std::uint32_t claimed = 0;
    EXPECT_EQ(CheckDatagram(WithFragment(big), DatagramLimits{}, &claimed), DatagramVerdict::Oversized);
    EXPECT_EQ(claimed, 70000u);
    // Unsound arithmetic stays a bad fragment even when the total is too large as well.
    big.number = 3;
    EXPECT_EQ(CheckDatagram(WithFragment(big), DatagramLimits{}), DatagramVerdict::BadFragment);
}

TEST(DatagramCheck, BrokenCommandsAreRefused) {
    const DatagramLimits limits;
    Fragment shortData;
    // Claims 100 bytes but carries 50.
    shortData.payload = 50;
    EXPECT_EQ(CheckDatagram(WithFragment(shortData), limits), DatagramVerdict::Truncated);
    Fragment badChannel;
    badChannel.channel = 2;
    EXPECT_EQ(CheckDatagram(WithFragment(badChannel), limits), DatagramVerdict::BadChannel);

    EXPECT_EQ(CheckDatagram(Bytes{}, limits), DatagramVerdict::TooShort);
    // The flag announces a time, but the datagram ends after the first two bytes.
    EXPECT_EQ(CheckDatagram(Bytes{0x80, 0x01}, limits), DatagramVerdict::TooShort);
    EXPECT_EQ(CheckDatagram(Header(0x4000), limits), DatagramVerdict::Compressed);
    Bytes unknown = Header();
    unknown.insert(unknown.end(), {13, 0, 0, 0});
    EXPECT_EQ(CheckDatagram(unknown, limits), DatagramVerdict::BadCommand);
    Bytes none = Header();
    none.insert(none.end(), {0, 0, 0, 0});
    EXPECT_EQ(CheckDatagram(none, limits), DatagramVerdict::BadCommand);
    Bytes cut = ReliableAndPing();
    // Leaves the reliable command whole and cuts the 4-byte ping in half, so the fault is found
    // only at the second command.
    cut.resize(cut.size() - 2);
    EXPECT_EQ(CheckDatagram(cut, limits), DatagramVerdict::Truncated);
    Bytes halfConnect = Header();
    // A connect command with its 4-byte command header and just 2 bytes of the body.
    halfConnect.insert(halfConnect.end(), {2 | 0x80, 0xFF, 0, 1, 0, 0});
    EXPECT_EQ(CheckDatagram(halfConnect, limits), DatagramVerdict::Truncated);
}

}  // namespace
}  // namespace cb

// Raw datagrams that break ENet's fragment rules are dropped before ENet sees them; the relay stays up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "RelayTestKit.h"
#include "platform/net/EnetHardening.h"

namespace cb::relay::testkit {
namespace {

// A fragment command of an unconnected peer, with counts a 2024 ENet would refuse.
std::vector<std::uint8_t> HostileFragment() {
    std::vector<std::uint8_t> d = {0x0F, 0xFF,              // peer id 0xFFF, no flags
                                   8,    0,    0,    1,     // SEND_FRAGMENT, channel 0, sequence 1
                                   0,    1,    0,    4,     // start sequence, data length 4
                                   0,    0,    0,    0,     // fragment count 0
                                   0,    0,    0,    5,     // fragment number 5
                                   0xFF, 0xFF, 0xFF, 0xFF,  // total length
                                   0xFF, 0xFF, 0xFF, 0xF0,  // offset
                                   1,    2,    3,    4};
    return d;
}

using RelayDatagramTest = RelayFixture;

TEST_F(RelayDatagramTest, HostileDatagramsAreDroppedAndMembersCarryOn) {
    RecordingClient& a = Creator("Ann", "R", {});
    RecordingClient& b = Joiner("Bob", "R");

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(Server().Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::uint64_t before = DroppedDatagramCount();
    const std::vector<std::vector<std::uint8_t>> hostile = {HostileFragment(), {0x40, 0x00, 1}, {0xFF}};
    for (const auto& d : hostile)
        ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
    ASSERT_TRUE(PumpUntil([&] { return DroppedDatagramCount() >= before + hostile.size(); }));

    b.client.Call("Alive", {}, true);
    EXPECT_TRUE(PumpUntil([&] { return a.calls.size() == 1; }));
}

}  // namespace
}  // namespace cb::relay::testkit

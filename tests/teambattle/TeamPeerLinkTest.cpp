// The local link's carrier of addressed messages: what it writes and what it refuses to read.
#include <gtest/gtest.h>

#include "teambattle/TeamPeerLink.h"

namespace {

TEST(TeamPeerLinkText, AnAddressedMessageReadsBackAsWritten) {
    const std::string text =
        TeamPeerLink::EncodeAddressed({"17", "4"}, "ExampleCharacter", "PlayerDamageStrOnline", "9@34");
    const auto message = TeamPeerLink::DecodeAddressed(text);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->peerIds, (std::vector<std::string>{"17", "4"}));
    EXPECT_EQ(message->objectName, "ExampleCharacter");
    EXPECT_EQ(message->method, "PlayerDamageStrOnline");
    EXPECT_EQ(message->param, "9@34");
}

TEST(TeamPeerLinkText, OtherBytesAreNoAddressedMessage) {
    const char* cases[] = {
        "",
        "hello",
        "TransMessageToObject\n\nExampleCharacter\nAddOneKill\n3",          // nobody addressed
        "TransMessageToObject\n1\nExampleCharacter\nAddOneKill",            // a field missing
        "TransMessageToObject\n1\nExampleCharacter\nAddOneKill\n3\nextra",  // one too many
        "Something\n1\nExampleCharacter\nAddOneKill\n3",                    // another header
    };
    for (const char* text : cases) EXPECT_FALSE(TeamPeerLink::DecodeAddressed(text).has_value()) << text;
}

}  // namespace

// The client's command line: accepted forms and refused ones.
#include <gtest/gtest.h>

#include "ClientOptions.h"

namespace cb::client {
namespace {

// Calls ParseClientOptions directly, with no client process: a list of arguments goes in, and
// either filled options or an empty result with a reason in the error string comes out. Accepted
// lists are checked field by field. Refused ones need only fail with some message, except where a
// test looks for particular words. The usage text is searched for one option as well.
TEST(ClientOptions, ReadsEveryOption) {
    std::string error;
    auto o = ParseClientOptions({"--headless", "--scene", "ZTScene1", "--frames", "120", "--data-dir",
                                 "/tmp/x", "--seed", "42", "--script", "s.txt", "--step", "0.02", "--assets",
                                 "a", "--relay", "US=127.0.0.1:7000,JP=relay.example:7001"},
                                &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "ZTScene1");
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scriptFile, "s.txt");
    EXPECT_FLOAT_EQ(o->step, 0.02f);
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->relay, "US=127.0.0.1:7000,JP=relay.example:7001");
    // The new result replaces the first options whole, so the checks below see only what this
    // second list set.
    o = ParseClientOptions({"--lobby-robbers", "2", "--lobby-soldiers", "3"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->lobbyRobbers, 2);
    EXPECT_EQ(o->lobbySoldiers, 3);
}

TEST(ClientOptions, RefusesBadOnes) {
    // Each row is a whole command line that must be refused. 4294967296 is 2^32, one more than a
    // 32-bit unsigned seed can hold. "12x" begins as a number but has a tail, and "nan" compares
    // false with both ends of a range, so a plain below-or-above check would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--seed", "4294967296"},
        {"--seed", "-3"},
        {"--scene"},
        {"--scene", ""},
        {"--step", "0"},
        {"--step", "nan"},
        {"--step", "5"},
        {"--what"},
        {"headless"},
        {"--data-dir"},
        {"--script"},
        {"--relay"},
        {"--relay", "nowhere"},
        {"--relay", "MARS=1.2.3.4:5"},
        {"--relay", "US=1.2.3.4:0"},
        // A round needs three players: a lone practice robber would wait at the portal forever.
        {"--practice-robbers", "1"},
        {"--practice-robbers", "16"},
        // The practice round plays on one relay, so one address.
        {"--practice-robbers", "3", "--relay", "US=127.0.0.1:7000,EU=127.0.0.1:7001"},
        {"--lobby-soldiers", "0"},
        {"--lobby-soldiers", "16"},
        // The relay's own limits on a room name.
        {"--room"},
        {"--room", ""},
        {"--room", std::string(65, 'r')},
        {"--room", "Cell\nBlock"},
        // A practice round opens a room of its own.
        {"--room", "Yard", "--practice-robbers", "2"},
        {"--room", "Yard", "--practice-soldiers", "2"},
    };
    for (const auto& args : bad) {
        // A fresh string for each row, so a message left by the row before cannot satisfy the
        // check that a reason was given.
        std::string error;
        EXPECT_FALSE(ParseClientOptions(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ClientOptions, APracticeRoundTakesItsRelayFromTheCommandLine) {
    std::string error;
    auto o = ParseClientOptions({"--practice-robbers", "2", "--relay", "127.0.0.1:7000"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->practiceRobbers, 2);
    EXPECT_EQ(o->relay, "127.0.0.1:7000");
    // Two robbers and the person at the client make the three players a round needs; one robber
    // makes only two.
    EXPECT_FALSE(ParseClientOptions({"--practice-robbers", "1"}, &error));
    EXPECT_NE(error.find("three players"), std::string::npos) << error;
}

TEST(ClientOptions, ARoomNamesTheWorldwideRoomToJoinAndTheLastOfARepeatedOptionHolds) {
    std::string error;
    // Both spellings are mixed here, "--frames=30" joined and "--frames 40" apart, and the later
    // one wins: 40. The room name holds spaces but is one argument.
    auto o = ParseClientOptions({"--scene", "ZTScene2_1", "--relay", "127.0.0.1:7000", "--room",
                                 "Cell Block 9", "--frames=30", "--frames", "40"},
                                &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->room, "Cell Block 9");
    EXPECT_EQ(o->scene, "ZTScene2_1");
    EXPECT_EQ(o->frames, 40);
    EXPECT_EQ(ParseClientOptions({}, &error)->room, "") << "no room: the menus choose one";
    EXPECT_FALSE(ParseClientOptions({"--frames"}, &error));
    EXPECT_EQ(error, "--frames needs a value");
    EXPECT_NE(ClientUsage().find("--room NAME"), std::string::npos);
}

}  // namespace
}  // namespace cb::client

// ParseFlatJsonObject: the text members of one top-level object, and every way a text is refused.
#include "platform/web/FlatJson.h"

#include <gtest/gtest.h>

using namespace cb;

// Feeds literal texts to ParseFlatJsonObject and checks both outcomes: a map of the text members,
// or an empty result with a message in the caller's error string.
TEST(FlatJson, KeepsTheTextMembersAndSkipsTheRest) {
    const auto parsed =
        ParseFlatJsonObject(R"({"KD":"v1.2.0","n":3,"deep":{"KD":"inner"},"list":["a"],"x":"y"})");
    ASSERT_TRUE(parsed);
    // Five members go in and two come out; the KD inside deep neither counts nor replaces the
    // outer one.
    EXPECT_EQ(parsed->size(), 2u);
    EXPECT_EQ(parsed->at("KD"), "v1.2.0");
    EXPECT_EQ(parsed->at("x"), "y");
    EXPECT_TRUE(ParseFlatJsonObject("{}")->empty());
}

TEST(FlatJson, RefusesWhatIsNotOneObject) {
    // The brackets balance, so deepObject is well-formed JSON and it is the nesting that gets it
    // refused.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::string deepObject = "{\"a\":" + deep + "}";
    for (const std::string& bad : {std::string(""), std::string("<html>oops</html>"), std::string("\"KD\""),
                                   std::string("[\"KD\"]"), std::string("42"), std::string("{\"KD\":\"v1\""),
                                   std::string("{\"KD\":\"v1\"} trailing"), deepObject}) {
        std::string error;
        EXPECT_FALSE(ParseFlatJsonObject(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

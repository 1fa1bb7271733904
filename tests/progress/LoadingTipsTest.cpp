// The loading tips: a uniform pick among the six texts.
#include <algorithm>
#include <set>

#include "ProgressTestStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "progress/UserDataController.h"

namespace {

using UDC = UserDataController;

TEST(LoadingTipsTest, EverySixTipsAppearAndNothingElse) {
    cb::World world;
    // A fixed seed makes the draws repeatable, so the test can't fail by chance from one run to
    // the next.
    cb::Random::InitState(7);
    std::set<std::string> seen;
    // With a uniform pick among six, 300 draws leave practically no chance of missing a tip.
    for (int i = 0; i < 300; ++i) {
        const std::string tip = UDC::GetRandomTips();
        ASSERT_NE(std::find(UDC::kLoadingTips.begin(), UDC::kLoadingTips.end(), tip),
                  UDC::kLoadingTips.end());
        seen.insert(tip);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Stops the test if the size is wrong, because the checks below index up to 5.
    ASSERT_EQ(UDC::kLoadingTips.size(), 6u);
    EXPECT_EQ(
        UDC::kLoadingTips[0],
        "If you get message \"Room Name Already Exist\"\nIt means you should change the room name you want "
        "to create.");
    EXPECT_EQ(UDC::kLoadingTips[1],
              "Share your score by Facebook & Twitter.\nInvite your friends to fighting together!");
    EXPECT_EQ(UDC::kLoadingTips[5], "Tap room rect to join room.");
}

}  // namespace

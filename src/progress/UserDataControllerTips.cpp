// UserDataController: the loading tips and the random pick among them.
#include "platform/engine/Random.h"
#include "progress/UserDataController.h"

// Holds the loading tips, of which GetRandomTips returns a copy of one per call.
const std::vector<std::string> UserDataController::kLoadingTips = {
    "If you get message \"Room Name Already Exist\"\nIt means you should change the room name you want to "
    "create.",
    "Share your score by Facebook & Twitter.\nInvite your friends to fighting together!",
    "Tap nick name input frame to change your nick name.",
    "Set rotation sensitivity in pause panel.",
    "Select region nearby to keep low network latency.",
    "Tap room rect to join room.",
};

std::string UserDataController::GetRandomTips() {
    // The upper bound is exclusive and written by hand: keep it one above the number of tips, or
    // an added tip is never drawn and a removed one is read past the end.
    const int number = cb::Random::Range(1, 7);  // 1 to 6, uniformly
    return kLoadingTips[static_cast<std::size_t>(number - 1)];
}

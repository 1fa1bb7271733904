// Names of the hand-held items and the teams as the round writes them.
#include "round/ZTVocabulary.h"

#include <array>

namespace {
// Turns held items and teams into text, and held-item text back into its enum value. The table is
// indexed by enum value, so its order must follow ZTHandheldStatus.
constexpr std::array<std::string_view, ZT_HANDHELD_NUM> kHandheldNames = {"hand", "club",   "sword",
                                                                          "bow",  "ladder", "valve"};
}

std::string_view ZTHandheldName(ZTHandheldStatus status) {
    const auto i = static_cast<std::int32_t>(status);
    // Checked before the cast to std::size_t, where a negative value would become a huge index.
    if (i < 0 || i >= ZT_HANDHELD_NUM) return {};
    return kHandheldNames[static_cast<std::size_t>(i)];
}

ZTHandheldStatus ZTHandheldFromName(std::string_view name) {
    for (std::size_t i = 0; i < kHandheldNames.size(); ++i)
        if (kHandheldNames[i] == name) return static_cast<ZTHandheldStatus>(i);
    // An unknown or empty name gives the same result as "hand".
    return ZTHandheldStatus::Hand;
}

std::string_view ZTTeamTypeName(ZTTeamType team) {
    switch (team) {
        case ZTTeamType::Nil:
            return "Nil";
        case ZTTeamType::Cop:
            return "Cop";
        case ZTTeamType::Robber:
            return "Robber";
    }
    return {};
}

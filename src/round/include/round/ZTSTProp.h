// One inventory slot of the local player: what it holds, how many, its icon and whether it is in hand.
#pragma once

#include <string>

#include "round/ZTVocabulary.h"

// A value type, copied by value.
struct ZTSTProp {
    ZTPropType proptype = ZTPropType::PropHand;
    int PropNum = 0;
    // Icon sprite name, and for hand-held items also the weapon name ("hand" .. "valve", "apple", "carrot").
    std::string PropIconName;
    // The slot's weapon is the one in hand (written by the weapon manager).
    bool PropSelected = false;

    ZTSTProp() = default;
    ZTSTProp(ZTPropType type, int num, std::string icon)
        : proptype(type), PropNum(num), PropIconName(std::move(icon)) {}

    bool operator==(const ZTSTProp&) const = default;
};

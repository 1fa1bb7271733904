// The stored level key of each weapon name, shared by the level operations and the weapon records.
#pragma once

#include <string_view>

struct WeaponLevelKey {
    std::string_view name;  // catalogue name
    std::string_view key;   // stored level key
    int defaultLevel;       // 1 when owned from the start
};

// The entry of a weapon name; null for a name outside the 14 weapons.
const WeaponLevelKey* FindWeaponLevelKey(std::string_view name);
// Reads the weapon's stored level with its default; 0 for an unknown name.
int ReadWeaponLevel(const WeaponLevelKey& entry);

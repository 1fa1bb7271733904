// UserDataKit: coins, the four upgradable guns' levels, nickname and room name.
#include "progress/UserDataKit.h"

#include "CoinGuard.h"
#include "ValueRules.h"
#include "platform/prefs/Prefs.h"
#include "progress/UserDataKeys.h"

namespace K = UserDataKeys;
using cb::Prefs;

namespace {

// Gives typed access to coins, gun levels, nickname and room name in the stored preferences. Gun
// levels go through WeaponLevelKeyOf, whose empty result marks a type without a stored level, and
// coin writes go through CoinGuard. Values are read from the store on each call, as nothing is
// cached here.
std::string_view WeaponLevelKeyOf(UserDataKit::Weapon_Type type) {
    switch (type) {
        case UserDataKit::Weapon_Type::Deagle:
            return "Deagle";
        case UserDataKit::Weapon_Type::AK:
            return "AK";
        case UserDataKit::Weapon_Type::M4:
            return "M4";
        case UserDataKit::Weapon_Type::Rifle:
            return "Rifle";
        default:
            return {};
    }
}

}  // namespace

int UserDataKit::GetCoins() {
    return Prefs::GetInt(K::kGameCoins, K::kGameCoinsDefault);
}

void UserDataKit::SetCoins(int coins) {
    CoinGuard::Write(coins);
}

void UserDataKit::AddCoins(int /*coins*/) {}

bool UserDataKit::SubCoins(int coins) {
    // The balance is compared before anything is written, so a refused purchase leaves the coins
    // as they were: 500 coins less 300 stores 200, while a price of 600 returns false.
    const int balance = CoinGuard::ReadVerified();
    if (balance < coins) return false;
    CoinGuard::Write(SaturatingSub(balance, coins));
    return true;
}

int UserDataKit::GetWeaponLevel(Weapon_Type type) {
    const std::string_view key = WeaponLevelKeyOf(type);
    // A type without a key reads as level 1, the same as a gun with nothing stored; SetWeaponLevel
    // ignores such a type.
    return key.empty() ? 1 : Prefs::GetInt(key, 1);
}

void UserDataKit::SetWeaponLevel(Weapon_Type type, int iTemp) {
    const std::string_view key = WeaponLevelKeyOf(type);
    if (!key.empty()) Prefs::SetInt(key, iTemp);
}

void UserDataKit::SetMyNickName(std::string_view name) {
    Prefs::SetString(K::kLocalMultiplayerNickName, name);
}

std::string UserDataKit::GetMyNickName() {
    return Prefs::GetString(K::kLocalMultiplayerNickName, K::kLocalMultiplayerNickNameDefault);
}

void UserDataKit::SetMyRoomName(std::string_view name) {
    Prefs::SetString(K::kMultiplayerRoomName, name);
}

std::string UserDataKit::GetMyRoomName() {
    return Prefs::GetString(K::kMultiplayerRoomName, K::kMultiplayerRoomNameDefault);
}

// UserDataKit: the smaller saved-data wrapper used by the menus, the upgrade screen, the HUD and bots.
#pragma once

#include <string>
#include <string_view>

class UserDataKit {
  public:
    enum class Weapon_Type : int { Nil = 0, Deagle = 1, AK = 2, M4 = 3, Rifle = 4 };

    // The stored balance as it stands, without the tamper check (a display value).
    static int GetCoins();
    static void SetCoins(int coins);
    // No effect: the balance is not changed here.
    static void AddCoins(int coins);
    // Takes coins only when the checked balance covers them, and answers whether it did. The
    // check uses the guarded balance: spending from an altered balance would seal it as genuine.
    static bool SubCoins(int coins);

    // Level 1 to 3 of one of the four upgradable guns; 1 for Nil or any other value.
    static int GetWeaponLevel(Weapon_Type type);
    // Ignored for a type outside 1 to 4.
    static void SetWeaponLevel(Weapon_Type type, int iTemp);

    // Written unchanged (no cleaning here).
    static void SetMyNickName(std::string_view name);
    static std::string GetMyNickName();
    static void SetMyRoomName(std::string_view name);
    static std::string GetMyRoomName();
};

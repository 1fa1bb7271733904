// The shipped store and main menu, pressed with injected touches: skins shown on the figure and set,
// the finger turn, the themes, and weapon upgrades through the weapons panel and its pop-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../round/GeneratedSceneTest.h"
#include "Client.h"
#include "frontend/UIStoreDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/GrowthManagerKit.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKit.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

class StoreSceneTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        LoadScene();
        if (HasFatalFailure()) return;
        store = UIStoreDirector::mInstance;
        ASSERT_NE(store, nullptr);
    }
    static std::string Material(const char* part) {
        cb::GameObject* o = cb::GameObject::Find(std::string("RoleModel/") + part);
        if (!o) return "<missing>";
        auto* mesh = o->GetComponent<cb::MeshRenderer>();
        return mesh && mesh->material ? mesh->material->name : "<none>";
    }
    // The drag begins once the finger has moved past the toolkit's threshold; the turn counts from
    // there, so the first step only starts it.
    void Drag(float fromX, float toX) {
        cb::Input::BeginTouch(0, {fromX, 200});
        Step();
        cb::Input::MoveTouch(0, {fromX + 6, 200});
        Step();
        for (int i = 1; i <= 4; ++i) {
            cb::Input::MoveTouch(0, {fromX + 6 + (toX - fromX) * static_cast<float>(i) / 4.0f, 200});
            Step();
        }
        cb::Input::EndTouch(0);
        Step();
    }
    float Yaw() const { return cb::GameObject::Find("RoleModel")->transform->localEulerAngles().y; }

    UIStoreDirector* store = nullptr;
};

TEST_P(StoreSceneTest, TheArrowsWrapAroundTheTwentySkinsAndTheFigureWearsTheOneShown) {
    EXPECT_EQ(store->curSkinId, 0);
    EXPECT_EQ(store->skinSetUnlockLabel->text(), "Equipped");
    EXPECT_FALSE(store->setUnlockBtn->isEnabled());
    Tap(-560, -20);  // left of the first: the last
    EXPECT_EQ(store->curSkinId, 19);
    EXPECT_EQ(store->skinDisNameLabel->text(), "Skin 20");
    for (const char* part : {"trunk/trunk_new", "handleft/handleft_new", "handright/handright_new",
                             "legleft/legleft_new", "legright/legright_new", "head/hat"})
        EXPECT_EQ(Material(part), "Skin_20_2") << part;
    EXPECT_EQ(store->skinSetUnlockLabel->text(), "Set");
    EXPECT_TRUE(store->setUnlockBtn->isEnabled());
    Tap(-120, -20);  // right of the last: the first
    EXPECT_EQ(store->curSkinId, 0);
    EXPECT_EQ(Material("trunk/trunk_new"), "Skin_1_2");
}

TEST_P(StoreSceneTest, SettingASkinSavesItAndMarksItEquipped) {
    for (int i = 0; i < 6; ++i) Tap(-120, -20);
    Tap(300, -90);
    EXPECT_EQ(UserDataController::GetCurSettedSkinName(), "Skin_7");
    EXPECT_EQ(GrowthManagerKit::GetCurSettedSkinInfo().mBodyMaterialName, "Skin_7_2");
    EXPECT_EQ(store->skinUsingId, 6);
    EXPECT_EQ(store->skinSetUnlockLabel->text(), "Equipped");
    EXPECT_FALSE(store->setUnlockBtn->isEnabled());
}

TEST_P(StoreSceneTest, AFingerDragTurnsTheFigureAboutItsVerticalAxis) {
    const float before = Yaw();
    Drag(300, 200);  // 100 pixels to the left: +50 degrees
    EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 50.0f, 0.5f);
    Drag(200, 220);  // 20 to the right: -10
    EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 40.0f, 0.5f);
}

TEST_P(StoreSceneTest, TheThemePageShowsAndEquipsTheFestiveTheme) {
    Tap(550, 300);  // the theme tab
    cb::GameObject* page = cb::GameObject::Find("UI Root/Root(Store)/Panel(EquipPage)");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(cb::GameObject::Find("RoleModel"));
    EXPECT_FLOAT_EQ(store->equippedSprite->alpha(), 1.0f);  // the normal theme is on
    Tap(340, -10);
    EXPECT_EQ(store->curThemeIndex, 1);
    EXPECT_FLOAT_EQ(store->equippedSprite->alpha(), 0.0f);
    Tap(0, -215);
    EXPECT_EQ(GrowthManagerKit::GetCurTheme(), ZTThemeType::ThemeChristmas);
    EXPECT_FLOAT_EQ(store->equippedSprite->alpha(), 1.0f);
    Tap(-340, -10);
    EXPECT_FLOAT_EQ(store->equippedSprite->alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StoreSceneTest, ::testing::Values("StoreScene"));

class WeaponsMenuTest : public GeneratedSceneTest {
  protected:
    // The main menu also carries the advert controller, the consent panels and the client's
    // settings button: every type the game registers.
    void SetUp() override { cb::client::RegisterGameTypes(); }
    void Open(int coins) {
        UserDataController::SetCoins(coins);
        Tap(300, -45);  // the main menu's weapons button
        ASSERT_NE(cb::GameObject::Find("UI Root/Root(Menu)/Panel(Weapons)"), nullptr);
    }
    static bool Shown(const char* panel) {
        cb::GameObject* o = cb::GameObject::Find(std::string("UI Root/Root(Menu)/") + panel + "/Title");
        return o != nullptr;
    }
    static std::string Cover(const char* gun, int mark) {
        cb::GameObject* o = cb::GameObject::Find(std::string("UI Root/Root(Menu)/Panel(Weapons)/Row(") + gun +
                                                 ")/Mark" + std::to_string(mark) + "/Cover");
        return o ? o->GetComponent<cb::UISprite>()->spriteName() : "<missing>";
    }
};

// Rows from the top: Deagle, AK, M4, Rifle; each row's upgrade button at x 380.
constexpr float kRowY[] = {140, 25, -90, -205};

TEST_P(WeaponsMenuTest, AnUpgradeWithEnoughCoinsIsConfirmedChargedAndReachesTheTeamBattleGun) {
    LoadScene();
    if (HasFatalFailure()) return;
    Open(900);
    Tap(380, kRowY[0]);
    ASSERT_TRUE(Shown("Panel(Verify)"));
    EXPECT_EQ(cb::GameObject::Find("Label(Verify)")->GetComponent<cb::UILabel>()->text(),
              "Cost 800 coins to upgrade?");
    Tap(-130, -90);  // OK
    EXPECT_FALSE(Shown("Panel(Verify)"));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Deagle), 2);
    EXPECT_EQ(UserDataController::GetCoins(), 100);  // the checked balance: the charge is sealed
    EXPECT_EQ(Cover("Deagle", 2), "Null");
    EXPECT_EQ(Cover("Deagle", 3), "PanelBack");
    // A team battle's soldier takes the saved level of its gun.
    cb::GameObject* battle = cb::GameObject::Create("TeamBattle");
    auto* manager = battle->AddComponent<WVTMultiplayerManager>();
    Step();
    EXPECT_EQ(manager->myPlayerInfo.mGunLv_Deagle, 2);
}

TEST_P(WeaponsMenuTest, TooFewCoinsShowTheTipsAndChargeNothing) {
    LoadScene();
    if (HasFatalFailure()) return;
    Open(3999);
    Tap(380, kRowY[1]);  // the AK costs 4000
    EXPECT_FALSE(Shown("Panel(Verify)"));
    ASSERT_TRUE(Shown("Panel(Tips)"));
    Tap(0, -90);  // OK
    EXPECT_FALSE(Shown("Panel(Tips)"));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::AK), 1);
    EXPECT_EQ(UserDataController::GetCoins(), 3999);
    EXPECT_EQ(Cover("AK", 2), "PanelBack");
}

TEST_P(WeaponsMenuTest, CancelLeavesLevelAndCoins) {
    LoadScene();
    if (HasFatalFailure()) return;
    Open(2000);
    Tap(380, kRowY[2]);  // the M4 costs 2000
    ASSERT_TRUE(Shown("Panel(Verify)"));
    Tap(130, -90);  // Cancel
    EXPECT_FALSE(Shown("Panel(Verify)"));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::M4), 1);
    EXPECT_EQ(UserDataController::GetCoins(), 2000);
}

TEST_P(WeaponsMenuTest, TheMainMenusStoreButtonOpensTheStoreAndItsBackButtonLeavesForTheMenu) {
    LoadScene();
    if (HasFatalFailure()) return;
    Tap(300, 45);  // Store
    Step(2);
    ASSERT_EQ(world.sceneName(), "StoreScene");
    Step();
    ASSERT_NE(UIStoreDirector::mInstance, nullptr);
    Tap(-540, 300);  // Back
    Step(2);
    EXPECT_EQ(world.sceneName(), "LoadingToMenu");
}

INSTANTIATE_TEST_SUITE_P(Shipped, WeaponsMenuTest, ::testing::Values("MainMenu"));

}  // namespace

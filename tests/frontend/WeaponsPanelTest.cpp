// The weapons panel: the upgrade prompt by weapon, level and balance, the confirmation through the coin
// guard, cancel, the level marks and the panels' log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/UIStoreFrontSprite.h"
#include "frontend/UIStoreWeaponCard.h"
#include "platform/engine/Log.h"
#include "progress/GrowthManagerKit.h"
#include "progress/UserDataController.h"

namespace {

using W = UserDataKit::Weapon_Type;

// Drives the upgrade flow of the weapons panel as a player would, calling the front panel's button
// handlers and then reading panels, label, balance, levels and log. An upgrade press either opens
// the verify panel with a price or the tips panel, and a later confirm or cancel acts on the
// weapon that was pressed. Each test starts from no coins and a label reading "before", so an
// untouched label is recognisable. The log sink and the OnUpgrade handlers are shared statics that
// capture the fixture, so they are installed on construction and taken back on destruction.
class WeaponsPanelTest : public FrontendFixture {
  protected:
    WeaponsPanelTest() {
        // Installed before any panel exists, so lines logged while the panels are set up are
        // collected too. The sink receives a view, and emplace_back keeps its own copy of the
        // text.
        previousSink =
            cb::Log::SetSink([this](cb::LogLevel, std::string_view line) { logged.emplace_back(line); });
        verify = Panel("Panel(Verify)");
        label = Child(Child(verify, "Content"), "Label(Verify)")->AddComponent<cb::UILabel>();
        label->SetText("before");
        tips = Panel("Panel(Tips)");
        CreateDirector();
        CreateFront();
        cb::GameObject* marks = cb::GameObject::Create("Marks");
        sprite = marks->AddComponent<UIStoreFrontSprite>();
        for (int i = 0; i < 12; ++i)
            mark[i] = Child(marks, "Mark" + std::to_string(i))->AddComponent<cb::UISprite>();
        // The marks are laid out three to a weapon, so level mark n of weapon w sits at index w *
        // 3 + n - 1. Marks() depends on this order; AK's second mark, for example, is 1 * 3 + 1 =
        // 4.
        sprite->Sprite_Deagle_1 = mark[0];
        sprite->Sprite_Deagle_2 = mark[1];
        sprite->Sprite_Deagle_3 = mark[2];
        sprite->Sprite_AK_1 = mark[3];
        sprite->Sprite_AK_2 = mark[4];
        sprite->Sprite_AK_3 = mark[5];
        sprite->Sprite_M4_1 = mark[6];
        sprite->Sprite_M4_2 = mark[7];
        sprite->Sprite_M4_3 = mark[8];
        sprite->Sprite_Rifle_1 = mark[9];
        sprite->Sprite_Rifle_2 = mark[10];
        sprite->Sprite_Rifle_3 = mark[11];
        UIMenuDirector::OnUpgrade.Subscribe([this](W w) { raised.push_back(w); });
        UserDataController::SetCoins(0);
        Step();
    }
    // Both handlers capture this, and both live in statics that outlast the fixture. They go here,
    // before the base class tears down, so nothing raised or logged later reaches freed members.
    ~WeaponsPanelTest() override {
        UIMenuDirector::OnUpgrade.Clear();
        cb::Log::SetSink(previousSink);
    }
    // Matches whole lines only, and reports false for an empty log. Clearing logged before a press
    // limits the answer to what that press wrote.
    bool Logged(const std::string& line) const {
        for (const auto& l : logged)
            if (l == line) return true;
        return false;
    }
    // The marks of weapon index w (Deagle 0, AK 1, M4 2, Rifle 3).
    std::vector<std::string> Marks(int w) const {
        return {mark[w * 3]->spriteName(), mark[w * 3 + 1]->spriteName(), mark[w * 3 + 2]->spriteName()};
    }

    cb::Log::Sink previousSink;
    std::vector<std::string> logged;
    std::vector<W> raised;
    cb::GameObject *verify = nullptr, *tips = nullptr;
    cb::UILabel* label = nullptr;
    UIStoreFrontSprite* sprite = nullptr;
    cb::UISprite* mark[12] = {};
};

// Runs each row as a fresh press and checks both outcomes with the same assertions. A balance
// equal to the price is enough: AK at level 1 prompts with 4000 coins and is refused with 3999.
// The level in a row is the present one, so the price belongs to the level above it.
TEST_F(WeaponsPanelTest, ThePromptNamesThePriceOfTheNextLevelOrSaysTheCoinsAreShort) {
    struct Case {
        W weapon;
        int level, coins;
        bool verifyShown;
        const char* text;
    } cases[] = {
        {W::Deagle, 1, 800, true, "Cost 800 coins to upgrade?"},
        {W::Deagle, 2, 3000, true, "Cost 3000 coins to upgrade?"},
        {W::AK, 1, 4000, true, "Cost 4000 coins to upgrade?"},
        {W::AK, 1, 3999, false, "before"},
        {W::AK, 2, 20000, true, "Cost 20000 coins to upgrade?"},
        {W::M4, 1, 2000, true, "Cost 2000 coins to upgrade?"},
        {W::M4, 2, 10000, true, "Cost 10000 coins to upgrade?"},
        {W::M4, 2, 9999, false, "before"},
        {W::Rifle, 1, 1000, true, "Cost 1000 coins to upgrade?"},
        {W::Rifle, 2, 5000, true, "Cost 5000 coins to upgrade?"},
        {W::Rifle, 1, 0, false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.weapon)) + " level " + std::to_string(c.level) +
                     " coins " + std::to_string(c.coins));
        UserDataKit::SetWeaponLevel(c.weapon, c.level);
        UserDataController::SetCoins(c.coins);
        // Put back for every row, because a refused press must leave the label alone and the
        // previous row may have written a price into it.
        label->SetText("before");
        // Puts away what the previous row opened. Otherwise AK with 3999 coins would still find
        // the verify panel showing from the row with 4000.
        director->PushPanel(UIMenuDirector::PanelTag::VerifyPanel);
        director->PushPanel(UIMenuDirector::PanelTag::TipsPanel);
        raised.clear();
        logged.clear();
        front->UpgradeBtnPressed(c.weapon);
        EXPECT_EQ(Visible(verify), c.verifyShown);
        EXPECT_EQ(Visible(tips), !c.verifyShown);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_TRUE(Logged(c.verifyShown ? "verifyPanel != null" : "tipsPanel != null"));
        EXPECT_TRUE(Logged("OnUpgrade"));
        // Exactly one event per press, and it is raised for a refused upgrade as well as for a
        // prompted one.
        EXPECT_EQ(raised, std::vector<W>{c.weapon});
        EXPECT_EQ(sprite->wType, c.weapon);
        if (c.verifyShown) {
            EXPECT_EQ(director->wTag, c.weapon);
        }
        EXPECT_EQ(UserDataKit::GetCoins(), c.coins);  // nothing is charged before the confirmation
    }
}

TEST_F(WeaponsPanelTest, AWeaponAtTheTopLevelIgnoresItsUpgradeButton) {
    UserDataKit::SetWeaponLevel(W::AK, 3);
    // Five times the dearest price in the table above, so the missing prompt can only come from
    // the level.
    UserDataController::SetCoins(100000);
    front->UpgradeBtnPressed(W::AK);
    EXPECT_FALSE(Visible(verify));
    EXPECT_FALSE(Visible(tips));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(label->text(), "before");
}

TEST_F(WeaponsPanelTest, ConfirmingChargesThePromptedPriceAndRaisesTheLevelAndItsMarks) {
    UserDataController::SetCoins(1500);
    front->UpgradeBtnPressed(W::Rifle);
    // Confirming takes no argument: the weapon comes from the press before it, so the order of
    // these two calls matters. The rifle's price of 1000 leaves 500 of the 1500 coins.
    front->VerifyOKBtnPressed();
    EXPECT_FALSE(Visible(verify));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(W::Rifle), 2);
    EXPECT_EQ(UserDataController::GetCoins(), 500);  // the guarded balance, so the charge was sealed
    // A reached level shows as "Null" and an unreached one as "PanelBack". The rifle at level 2
    // has two reached marks, while the Deagle, still at level 1, has one.
    EXPECT_EQ(Marks(3), (std::vector<std::string>{"Null", "Null", "PanelBack"}));
    EXPECT_EQ(Marks(0), (std::vector<std::string>{"Null", "PanelBack", "PanelBack"}));
    EXPECT_TRUE(Logged("UpdateShow"));
}

TEST_F(WeaponsPanelTest, CancelAndABalanceThatFellShortLeaveLevelAndCoins) {
    UserDataController::SetCoins(4000);
    front->UpgradeBtnPressed(W::AK);
    front->CancelBtnPressed();
    EXPECT_FALSE(Visible(verify));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(W::AK), 1);
    EXPECT_EQ(UserDataController::GetCoins(), 4000);

    // Prompts again with the full 4000, so that the drop to 3000 happens between prompt and
    // confirmation. The confirmation has to check the balance for itself instead of relying on the
    // prompt's check.
    front->UpgradeBtnPressed(W::AK);
    UserDataController::SetCoins(3000);  // spent elsewhere while the prompt was up
    front->VerifyOKBtnPressed();
    EXPECT_EQ(UserDataKit::GetWeaponLevel(W::AK), 1);
    EXPECT_EQ(UserDataController::GetCoins(), 3000);
}

TEST_F(WeaponsPanelTest, AnEditedBalanceBuysNothing) {
    UserDataController::SetCoins(100);
    cb::Prefs::SetInt("GameCoins", 50000);  // written past the coin guard
    front->UpgradeBtnPressed(W::M4);        // the display balance is enough for the prompt
    front->VerifyOKBtnPressed();
    EXPECT_EQ(UserDataKit::GetWeaponLevel(W::M4), 1);
    // The mismatch costs the whole balance: neither the edited 50000 nor the earlier 100 is left.
    EXPECT_EQ(UserDataController::GetCoins(), 0);
}

TEST_F(WeaponsPanelTest, TipsOKClosesTheTips) {
    // The fixture starts with no coins, so the Deagle's price of 800 is out of reach and the tips
    // open.
    front->UpgradeBtnPressed(W::Deagle);
    EXPECT_TRUE(Visible(tips));
    front->TipsOKBtnPressed();
    EXPECT_FALSE(Visible(tips));
}

TEST_F(WeaponsPanelTest, AWeaponCardShowsItsCatalogueRecord) {
    cb::GameObject* card = cb::GameObject::Create("Card");
    auto* c = card->AddComponent<UIStoreWeaponCard>();
    auto* name = Child(card, "Name")->AddComponent<cb::UILabel>();
    auto* price = Child(card, "Price")->AddComponent<cb::UILabel>();
    auto* power = Child(card, "Power")->AddComponent<cb::UISprite>();
    cb::GameObject* upgrade = Child(card, "Upgrade");
    // The card's fields take game objects, not the label or sprite components, so each part is
    // handed over through its gameObject.
    c->nameLabel = name->gameObject;
    c->priceLabel = price->gameObject;
    c->powerSprite = power->gameObject;
    c->upgradeBtn = upgrade;
    c->wpType = UIStoreWeaponCard::WPType::WPType_WeaponCard;
    c->itemName = "M4";
    // The card fills its parts as the world steps, so its fields must be set before this.
    Step();
    const GItemInfo info = *GrowthManagerKit::GetItemInfoByName("M4");
    EXPECT_EQ(name->text(), info.mNameDisplay);
    EXPECT_EQ(price->text(), std::to_string(info.mPrice));
    EXPECT_EQ(power->spriteName(), info.mPowerSpriteName);
    EXPECT_EQ(upgrade->activeSelf(), info.mCanUpgrade);

    // A changed copy stands in for a weapon with no upgrade left, leaving the catalogue record as
    // it was. Reading it again must hide the price along with the button.
    GItemInfo top = info;
    top.mCanUpgrade = false;
    c->readData(top);
    EXPECT_FALSE(upgrade->activeSelf());
    EXPECT_FALSE(price->gameObject->activeSelf());
}

}  // namespace

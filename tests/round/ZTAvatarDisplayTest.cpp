// The avatar display on the shipped avatar templates: weapon models, clips by action, the avatar's
// arrow, the robber skin, and the floating name, health bar and badge.
#include <gtest/gtest.h>

#include <string>

#include "SceneRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "round/ZTBloodBar.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTPlayerInfo.h"

namespace {

// Runs the avatar templates in a small world of their own. A test changes the ZTPlayerInfo record,
// steps, and then reads what the display components made of it: active models, playing clips, bar
// transforms and material names.
class ZTAvatarDisplayTest : public ::testing::Test {
  protected:
    // Preferences are kept in memory, so no saved settings influence a test. The component types
    // have to be registered before the first template is loaded, because the template refers to
    // them by name.
    void SetUp() override {
        cb::Prefs::UseMemory();
        RegisterSceneComponentsForTests();
    }
    // The world is cleared while the preferences are still open, so components going away can
    // still reach them.
    void TearDown() override {
        world.Clear();
        cb::Prefs::Close();
    }
    // An avatar from the template; `prepare` sets its record before its components start.
    template <class F>
    cb::GameObject* Spawn(const char* templateName, F prepare) {
        // Creating the avatar does not run a frame. The record can therefore still be changed by
        // `prepare`, and the Step below starts the components with those values, which matters for
        // the theme and the skin.
        cb::GameObject* a =
            cb::Object::Instantiate(cb::Prefab::Load(templateName), {0, 1, 0}, cb::Quaternion::identity());
        ZTPlayerInfo& record = *a->GetComponent<ZTPlayerInfo>();
        // The role component follows the record: keep the avatar where it was made.
        record.mPosition = {0, 1, 0};
        record.mBodyRotation = cb::Quaternion::identity();
        prepare(record);
        Step();
        return a;
    }
    cb::GameObject* Spawn(const char* templateName) {
        return Spawn(templateName, [](ZTPlayerInfo&) {});
    }
    // A frame is 0.02 s, so 30 frames are 0.6 s and 12 frames are 0.24 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    // A path that is not found counts as not shown. Checking the whole hierarchy means that a
    // model inside a hidden hand set does not count either.
    static bool Shown(cb::GameObject* a, const std::string& set, const char* model) {
        cb::Transform* t = a->transform->Find("Capsule/handother/" + set + "/" + model);
        return t && t->gameObject->activeInHierarchy();
    }
    // Joins the visible models with commas, in the order of the list. A result of exactly "hand"
    // thus also proves that no other listed model is visible; two would read "hand,sword", and
    // none gives an empty string.
    static std::string ShownModels(cb::GameObject* a, const std::string& set = "handright") {
        std::string out;
        for (const char* m : {"hand", "sword", "bow", "club", "ladder", "valve"})
            if (Shown(a, set, m)) out += std::string(out.empty() ? "" : ",") + m;
        return out;
    }

    cb::World world;
};

TEST_F(ZTAvatarDisplayTest, OneModelIsShownAndOnlyKnownNamesChangeIt) {
    cb::GameObject* robber = Spawn("ZTRobberAvatar");
    cb::GameObject* cop = Spawn("ZTCopAvatar");
    // The defaults differ by template: the robber starts with bare hands, the cop with the sword.
    EXPECT_EQ(ShownModels(robber), "hand");
    EXPECT_EQ(ShownModels(cop), "sword");
    auto* select = robber->GetComponent<ZTMillorPlayerWeaponSelect>();
    auto* record = robber->GetComponent<ZTPlayerInfo>();
    record->mWeaponType = ZTHandheldStatus::Club;
    record->mWeaponType = ZTHandheldStatus::Bow;  // twice within a frame: the last one shows
    // The name travels from the record through the role to the weapon selection, so two frames are
    // allowed for it to arrive whatever the update order.
    Step(2);
    EXPECT_EQ(ShownModels(robber), "bow");
    select->weaponSelectName = "";  // read before the role writes the record's name again
    Step();
    EXPECT_EQ(ShownModels(robber), "bow") << "an unknown name changes nothing";
    record->mWeaponType = ZTHandheldStatus::Valve;
    Step(2);
    EXPECT_EQ(ShownModels(robber), "valve");
}

// The theme is written before the first frame, so the avatar starts with the themed hand set. The
// plain set must be switched off itself, or both hands would be drawn.
TEST_F(ZTAvatarDisplayTest, TheThemeChoosesTheHandSet) {
    cb::GameObject* festive =
        Spawn("ZTRobberAvatar", [](ZTPlayerInfo& r) { r.mThemeType = ZTThemeType::ThemeChristmas; });
    EXPECT_EQ(ShownModels(festive, "handrightThemeChristmas"), "hand");
    EXPECT_FALSE(festive->transform->Find("Capsule/handother/handright")->gameObject->activeSelf());
}

TEST_F(ZTAvatarDisplayTest, ActionsPlayTheirClipsOnBodyAndHand) {
    // A robber template with the cop team in its record: the walk clip has to follow the team in
    // the record, not the template.
    cb::GameObject* a = Spawn("ZTRobberAvatar", [](ZTPlayerInfo& r) { r.mTeam = ZTTeamType::Cop; });
    auto* control = a->GetComponent<ZTMillorPlayerAnimationControl>();
    auto* record = a->GetComponent<ZTPlayerInfo>();
    ASSERT_TRUE(control->bodyAnimation && control->handAnimation);
    record->mActionStatus = ZTActionStatus::Walk;
    Step(2);
    EXPECT_TRUE(control->bodyAnimation->IsPlaying("Walk")) << "a cop always walks plainly";
    EXPECT_TRUE(control->handAnimation->IsPlaying("Walk"));
    // Attacking while standing splits the clips: the body stays on "Idle" and only the hand plays
    // "Attack_1".
    record->mWeaponType = ZTHandheldStatus::Sword;
    record->mActionStatus = ZTActionStatus::IdleAttack;
    Step(3);
    EXPECT_TRUE(control->bodyAnimation->IsPlaying("Idle"));
    EXPECT_TRUE(control->handAnimation->IsPlaying("Attack_1"));
    record->mActionStatus = ZTActionStatus::Dance;
    Step(2);
    EXPECT_TRUE(control->bodyAnimation->IsPlaying("Dance"));
}

// The interval is measured between shots, not between frames of one clip. The action stays on
// IdleAttack throughout, so each time the hand clip is stopped the next shot begins.
TEST_F(ZTAvatarDisplayTest, TwoBowShotsWithinHalfASecondShowOneArrow) {
    cb::GameObject* a =
        Spawn("ZTRobberAvatar", [](ZTPlayerInfo& r) { r.mWeaponType = ZTHandheldStatus::Bow; });
    auto* control = a->GetComponent<ZTMillorPlayerAnimationControl>();
    Step(30);  // more than 0.5 s after the display started
    a->GetComponent<ZTPlayerInfo>()->mActionStatus = ZTActionStatus::IdleAttack;
    // 12 frames are 0.24 s, just past the 0.2 s delay of the arrow.
    Step(12);  // the shot's arrow after 0.2 s
    EXPECT_EQ(control->arrowsShot, 1);
    control->handAnimation->Stop();  // the clip ends: a second shot 0.3 s after the first
    // Three frames let the second shot begin and twelve more cover its arrow delay. The count must
    // still be 1, because that shot came too soon after the first.
    Step(3);
    Step(12);
    EXPECT_EQ(control->arrowsShot, 1);
    control->handAnimation->Stop();
    // 0.6 s leaves room for the third shot to begin and for its arrow to appear after the delay.
    Step(30);
    EXPECT_EQ(control->arrowsShot, 2) << "a shot later than 0.5 s shows its arrow";
}

TEST_F(ZTAvatarDisplayTest, TheBarFollowsHealthNameAndBadge) {
    cb::GameObject* a = Spawn("ZTRobberAvatar");
    auto* info = a->GetComponent<ZTPlayerInfo>();
    // The fill is scaled about its centre, so it also has to shift to keep its left end fixed: x =
    // (scale - 1) / 2. At 40 health the scale is 0.4 and x is -0.3, which puts the left end at
    // -0.3 - 0.2 = -0.5, the same as at 100 or 0.
    cb::Transform* fill = a->transform->Find("BloodBar/blood");
    struct Case {
        int hp;
        float x, scale;
    } const cases[] = {{100, 0.0f, 1.0f}, {0, -0.5f, 0.0f}, {40, -0.3f, 0.4f}};
    // The order 100, 0, 40 also makes the bar grow back after being empty.
    for (const Case& c : cases) {
        info->mHp = c.hp;
        Step();
        EXPECT_NEAR(fill->localPosition().x, c.x, 1e-5) << c.hp;
        EXPECT_NEAR(fill->localScale().x, c.scale, 1e-5) << c.hp;
    }
    info->mNickName = "Robby";
    info->mTeamLogo = ZTTeamLogo::TeamLogo_2;
    Step();
    EXPECT_EQ(a->transform->Find("BloodBar/Name")->gameObject->GetComponent<cb::TextMesh>()->text, "Robby");
    EXPECT_EQ(
        a->transform->Find("BloodBar/TeamLogo")->gameObject->GetComponent<cb::MeshRenderer>()->material->name,
        "TeamLogo_2");
}

// One skin name yields two materials: "Skin_7" gives "Skin_7_2" on the trunk and "SkinHat_7" on
// the hat. "Skin_99" matches nothing, so the trunk keeps the template's "Skin_1_2".
TEST_F(ZTAvatarDisplayTest, TheRecordsSkinDressesTheRobberAndAnUnknownOneLeavesTheTemplatesLook) {
    auto trunkMaterial = [](cb::GameObject* a) {
        return a->transform->Find("Capsule/handother/trunk/trunk_new")
            ->gameObject->GetComponent<cb::MeshRenderer>()
            ->material->name;
    };
    cb::GameObject* dressed = Spawn("ZTRobberAvatar", [](ZTPlayerInfo& r) { r.mSkinName = "Skin_7"; });
    EXPECT_EQ(trunkMaterial(dressed), "Skin_7_2");
    EXPECT_EQ(dressed->transform->Find("Capsule/handother/head/hat")
                  ->gameObject->GetComponent<cb::MeshRenderer>()
                  ->material->name,
              "SkinHat_7");
    cb::GameObject* plain = Spawn("ZTRobberAvatar", [](ZTPlayerInfo& r) { r.mSkinName = "Skin_99"; });
    EXPECT_EQ(trunkMaterial(plain), "Skin_1_2");
}

}  // namespace

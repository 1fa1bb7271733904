// The networked soldier on the shipped avatar templates: easing and jumping to the record's
// position, death and revival, rotations, the weapon display's index, fire, levels and tag, hits
// reported to the owner, and the health bars.
#include <cmath>

#include "TeamBattleFixture.h"
#include "botbattle/enemyLogic.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "teambattle/BloodBar.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/TeamGun.h"

namespace {

// Feeds a remote player's record to the manager and checks what the avatar made from it does.
// Start has to come first: it loads the templates, brings in player 2 and fills record, avatar and
// net, which are empty until then. After that a test edits record, calls Send to deliver it and
// run frames, and reads the transforms, animations and weapon display. The same steps serve the
// relay and the local link, with the manager's mode choosing the way in. The last test builds a
// bot by hand and uses none of this.
class AvatarTest : public TeamBattleFixture {
  protected:
    // The component types are registered here, before Start loads the prefabs.
    void SetUp() override {
        cb::RegisterPhysicsComponents();
        cb::RegisterRenderComponents();
        cb::RegisterAudioTypes();
        cb::RegisterAnimTypes();
    }
    // Empties the cache, so the next test loads its templates again and does not get those used
    // here.
    void TearDown() override { cb::Prefab::ClearCache(); }

    // A manager with the shipped templates and one other player, member 2 of team Robber, whose
    // avatar exists after this.
    void Start(MultiMode mode) {
        CreateManager(mode);
        manager->copAvatarTemplate = cb::Prefab::Load("CopSoldier");
        manager->robberAvatarTemplate = cb::Prefab::Load("RobberSoldier");
        // The ASSERT macros need a function returning void, so Start leaves its results in members
        // and returns nothing.
        ASSERT_TRUE(manager->robberAvatarTemplate.valid());
        manager->myPlayerInfo.mTeam = TeamType::Cop;
        manager->myPlayerInfo.mConnnectStatus = ConnectStatus::InGame;
        record = Other("2", TeamType::Robber);
        // On the relay the record is introduced by Known. On the local link the connection has to
        // claim a slot by id first, and the record's text then fills it.
        if (mode == MultiMode::CloudOnline) {
            Known(record);
        } else {
            manager->AddPlayer("2");
            manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(record));
        }
        // The avatar is made during a frame, so it can only be looked up after this step.
        Step();
        avatar = AvatarOf("2");
        ASSERT_NE(avatar, nullptr);
        net = avatar->GetComponent<NetPlayerController>();
        ASSERT_NE(net, nullptr);
    }
    // The player's record, arriving before each of `frames` frames.
    void Send(int frames = 1) {
        // The record is delivered again before each frame, so changes made to it between calls
        // arrive with the next frame.
        for (int i = 0; i < frames; ++i) {
            if (manager->multiplayerMode == MultiMode::CloudOnline)
                Record(record);
            else
                manager->OtherPlayersInfoToLocation(PlayerInfo::PlayerInfoToString(record));
            Step();
        }
    }
    // Settles at x = 0, then one frame toward x = 10. The template's body sits the lift above its
    // root, so the root lands on the record's height.
    void OneStepToward10() {
        record.mPosition = {0.0f, 1.0f, 0.0f};
        // With easing, each frame of 0.02 s covers 0.16 of the remaining way and leaves 0.84 of
        // it. After 300 frames practically nothing is left, so both modes begin the next move from
        // 0.
        Send(300);
        ASSERT_NEAR(avatar->transform->position().x, 0.0f, 1e-3f);
        record.mPosition = {10.0f, 1.0f, 0.0f};
        Send();
        EXPECT_NEAR(avatar->transform->position().y, 1.0f, 1e-3f);
    }
    cb::Animation* Body() { return net->AnimationObject->gameObject->GetComponent<cb::Animation>(); }
    cb::Animation* Hand() { return net->handAnimationObject->gameObject->GetComponent<cb::Animation>(); }
    TeamWeaponDisplay* Display() { return net->myWeaponManager->GetComponent<TeamWeaponDisplay>(); }

    PlayerInfo record;
    cb::GameObject* avatar = nullptr;
    NetPlayerController* net = nullptr;
};

TEST_F(AvatarTest, OnTheRelayTheAvatarEasesTowardTheRecord) {
    Start(MultiMode::CloudOnline);
    OneStepToward10();
    // One frame covers 10 times 0.02 times 8, which is 1.6 of the 10 units.
    EXPECT_NEAR(avatar->transform->position().x, 10.0f * kDt * 8.0f, 1e-3f);
}

TEST_F(AvatarTest, OnTheLocalLinkTheAvatarJumpsToTheRecord) {
    Start(MultiMode::LocalWiFi);
    OneStepToward10();
    // The same single frame as on the relay, but here the whole distance is covered at once.
    EXPECT_NEAR(avatar->transform->position().x, 10.0f, 1e-3f);
}

TEST_F(AvatarTest, DeathHoldsTheAvatarAndRevivalJumpsItToTheRecord) {
    Start(MultiMode::CloudOnline);
    record.mPosition = {2.0f, 1.0f, 0.0f};
    Send(300);
    // Place and heading are kept from before the death, to compare with after the record has moved
    // on.
    const cb::Vector3 fallenAt = avatar->transform->position();
    const float yawBefore = avatar->transform->eulerAngles().y;

    record.mStatus = PlayerStatus::dead;
    Send();
    EXPECT_TRUE(Body()->IsPlaying("dead"));
    EXPECT_TRUE(Hand()->IsPlaying("dead"));
    // The body is carried off and turned while it lies: the avatar stays as it fell.
    record.mPosition = {8.0f, 1.0f, 8.0f};
    record.mBodyRotation = cb::Quaternion::Euler(0.0f, 120.0f, 0.0f);
    Send(20);
    EXPECT_TRUE(Body()->IsPlaying("dead")) << "played once and held";
    // Twenty frames add 0.4 s to the clip's time. A clip restarted on each frame would never get
    // past 0.3 s.
    EXPECT_GT(Body()->GetState("dead")->time, 0.3f) << "not restarted on every frame";
    EXPECT_NEAR(cb::Vector3::Distance(avatar->transform->position(), fallenAt), 0.0f, 1e-4f);
    EXPECT_NEAR(avatar->transform->eulerAngles().y, yawBefore, 1e-3f) << "a dead soldier is not turned";

    record.mStatus = PlayerStatus::idle;
    Send();
    EXPECT_TRUE(Body()->IsPlaying("pushuphand"));
    EXPECT_TRUE(Hand()->IsPlaying("deadtoalive"));
    EXPECT_FALSE(Body()->IsPlaying("dead"));
    // Easing from x = 2 would have reached only 2.96 in this frame, so 8 shows a jump.
    EXPECT_NEAR(avatar->transform->position().x, 8.0f, 1e-3f) << "revived where the record is";
    EXPECT_NEAR(avatar->transform->position().z, 8.0f, 1e-3f);
    Send();  // the rotations wait for the first frame alive
    // The record's yaw of 120 less 90 gives 30.
    EXPECT_NEAR(avatar->transform->eulerAngles().y, 30.0f, 1e-2f) << "the sender's heading less 90";
}

TEST_F(AvatarTest, WalkingAndKnifeFireAnimateAndTheAimFollowsThePitch) {
    Start(MultiMode::CloudOnline);
    record.mStatus = PlayerStatus::walk;
    Send();
    EXPECT_TRUE(Body()->IsPlaying("walkway"));
    EXPECT_FALSE(Hand()->IsPlaying("Fire_dao_1"));
    record.mStatus = PlayerStatus::knifeFire;
    Send();
    EXPECT_TRUE(Hand()->IsPlaying("Fire_dao_1"));
    record.mGunRotation = cb::Quaternion::Euler(20.0f, 0.0f, 0.0f);
    Send();
    // The pitch is applied with its sign turned: 20 becomes -20, which reads as 340 in angles from
    // 0 to 360.
    EXPECT_NEAR(net->gunTransform->eulerAngles().x, 340.0f, 1e-2f);
}

TEST_F(AvatarTest, TheWeaponDisplayShowsTheGunOfTheIndexTable) {
    struct Case {
        WeaponType weapon;
        int index;
    };
    // The indices do not follow a plain order: AWP is 7 and BallisticKnife 6. Nil and a value
    // outside the enum, such as 42, fall back to 0, the index of the Deagle.
    const Case cases[] = {{WeaponType::Nil, 0},
                          {WeaponType::Deagle, 0},
                          {WeaponType::M67, 1},
                          {WeaponType::STW_25, 2},
                          {WeaponType::M87T, 3},
                          {WeaponType::MP5KA4, 4},
                          {WeaponType::RPG, 5},
                          {WeaponType::AWP, 7},
                          {WeaponType::BallisticKnife, 6},
                          {static_cast<WeaponType>(42), 0}};
    for (const Case& c : cases) EXPECT_EQ(NetPlayerController::WeaponIndex(c.weapon), c.index);

    Start(MultiMode::CloudOnline);
    record.mWeaponType = WeaponType::M87T;
    Send();
    EXPECT_EQ(Display()->mIndex, 3);
    // Looks at whether the gun's renderer is enabled, found by its full path below the avatar. A
    // changed name anywhere in the template's arm would break this lookup.
    const auto shown = [&](const char* child) {
        return avatar->transform->Find("GunPivot/Arm/Grip/Hand/WeaponManager/" + std::string(child))
            ->gameObject->GetComponent<cb::MeshRenderer>()
            ->enabled();
    };
    EXPECT_TRUE(shown("Gun_3"));
    EXPECT_FALSE(shown("Gun_0"));
    record.mWeaponType = WeaponType::AWP;  // no model for the sniper: the pistol stands in
    Send();
    // The index stays 7 although Gun_0 is shown, so mIndex tells the weapon of the record and not
    // the model on screen.
    EXPECT_EQ(Display()->mIndex, 7);
    EXPECT_TRUE(shown("Gun_0"));
}

TEST_F(AvatarTest, FireFlashesTheMuzzleWhileTheRecordSaysFireAndTheMuzzleFollowsTheRecord) {
    Start(MultiMode::CloudOnline);
    // Idle frames first, to show that no flash comes without fire.
    Send(10);
    EXPECT_EQ(Display()->shotsShown(), 0);
    record.mStatus = PlayerStatus::fire;
    record.mFirePointPos = {3.0f, 1.5f, -2.0f};
    Send(50);  // one second of fire: a flash every 0.15 s
    // One second holds 6.67 spans of 0.15 s. The range leaves room for flashes falling on whole
    // frames and for one at the very start.
    EXPECT_GE(Display()->shotsShown(), 6);
    EXPECT_LE(Display()->shotsShown(), 8);
    EXPECT_NEAR(cb::Vector3::Distance(net->synFirePoint->position(), record.mFirePointPos), 0.0f, 1e-4f);
    record.mStatus = PlayerStatus::idle;
    // The count is taken before the first idle record is sent, so even one late flash would show.
    const int shots = Display()->shotsShown();
    Send(20);
    EXPECT_EQ(Display()->shotsShown(), shots);
}

TEST_F(AvatarTest, TheDisplayLearnsTheTagAndGunLevels) {
    Start(MultiMode::CloudOnline);
    record.mGunLv_MP5KA4 = 1;
    record.mGunLv_STW25 = 1;
    record.mGunLv_Deagle = 3;
    record.mGunLv_M87T = 2;
    // The text gives the levels in the order MP5KA4, STW25, Deagle, M87T, joined by underscores.
    EXPECT_EQ(NetPlayerController::GunLevelText(record), "1_1_3_2");
    Send(16);
    // The tag is the player's id as text.
    EXPECT_EQ(Display()->mTag, "2");
}

TEST_F(AvatarTest, AHitOnTheAvatarIsReportedToItsOwnerWithTheLocalId) {
    Start(MultiMode::CloudOnline);
    // Drops what joining and the first frame sent, so only the hit is looked at.
    link.sent.clear();
    net->OnDamaged(25);
    const auto hits = link.Addressed("PlayerDamageStrOnline");
    ASSERT_EQ(hits.size(), 1u);
    // Only the avatar's owner is addressed. The text gives the local player's id and then the
    // damage, so the owner can tell who hit him.
    EXPECT_EQ(hits[0].first, std::vector<std::string>{"2"});
    EXPECT_EQ(hits[0].second, manager->myPlayerInfo.mId + "@25");
}

TEST_F(AvatarTest, TheHealthBarShowsTeamNameAndShrinksToItsLeftEnd) {
    Start(MultiMode::CloudOnline);
    record.mHp = 25;
    record.mNickName = "Rob";
    Send();
    auto* bar = avatar->GetComponentInChildren<BloodBar>();
    ASSERT_NE(bar, nullptr);
    cb::Transform* fill = bar->mBloodTransform.get();
    ASSERT_NE(fill, nullptr);
    // 25 of 100 health gives a width of 0.25. The centre moves to (0.25 - 1) / 2 = -0.375, and
    // half the width further left is -0.5, where the full bar also ends.
    EXPECT_FLOAT_EQ(fill->localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->localPosition().x, -0.375f);
    EXPECT_EQ(bar->mNameTransform->gameObject->GetComponent<cb::TextMesh>()->text, "Robber-Rob");
}

TEST_F(AvatarTest, ABotWithNegativeHealthShowsAnEmptyBar) {
    cb::GameObject* bot = cb::GameObject::Create("Bot");
    // Inactive until the bar and its Blood child hang below the bot, so the scripts start with the
    // whole tree in place.
    bot->SetActive(false);
    auto* logic = bot->AddComponent<enemyLogic>();
    cb::GameObject* barObject = cb::GameObject::Create("BloodBar");
    barObject->transform->SetParent(bot->transform);
    cb::GameObject* fill = cb::GameObject::Create("Blood");
    fill->transform->SetParent(barObject->transform);
    auto* bar = barObject->AddComponent<BloodBarSingle>();
    bot->SetActive(true);
    // Lets the scripts start before the health is changed; the next step then carries the new
    // value to the bar.
    Step();
    logic->blood = -10;
    Step();
    // The bar holds its value at 0 for -10. The width is then 0 and the centre (0 - 1) / 2 = -0.5,
    // the left end; an unheld negative value would give a mirrored fill.
    EXPECT_EQ(bar->m_blood, 0);
    EXPECT_FLOAT_EQ(fill->transform->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(fill->transform->localPosition().x, -0.5f);
}

}  // namespace

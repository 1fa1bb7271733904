// Avatar roles: following the record, weapon and action hand-over, and the one-way death.
#include "platform/engine/Time.h"
#include "round/ZTCop.h"
#include "round/ZTMillorPlayerAnimationControl.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTRobber.h"

#include "RoundFixture.h"

namespace {

// Builds a bare avatar from single objects, so the roles are tested without the templates. Tests
// write to `info` as the incoming record and check what the role does with it in the next frame.
class ZTAvatarRoleTest : public RoundFixture {
  protected:
    // The role is added last, after the sound, the animation control and the weapon selection that
    // it works with. Each call overwrites `info`, so a test that makes a second avatar loses its
    // pointer to the first record.
    template <class Role>
    Role* MakeAvatar(const std::string& name) {
        cb::GameObject* avatar = Make(name, {0.0f, 0.0f, 0.0f});
        Make(name + "/Audio/EnemyDieAudio")->AddComponent<cb::AudioSource>()->SetClip("enemy_die");
        Make(name + "/Body")->AddComponent<ZTMillorPlayerAnimationControl>();
        Make(name + "/WeaponManager")->AddComponent<ZTMillorPlayerWeaponSelect>();
        info = avatar->AddComponent<ZTPlayerInfo>("8");
        return avatar->AddComponent<Role>();
    }
    void SetUp() override { BuildPrison(); }
    ZTPlayerInfo* info = nullptr;
};

TEST_F(ZTAvatarRoleTest, FollowsRecordPositionSmoothlyAndRotationAtOnce) {
    auto* robber = MakeAvatar<ZTRobber>("RobberAvatar");
    info->mPosition = {10.0f, 0.0f, 0.0f};
    info->mBodyRotation = cb::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    info->mHp = 64;
    Step();
    // f = 8 x 0.02 = 0.16 of the remaining distance.
    EXPECT_NEAR(robber->transform->position().x, 1.6f, 1e-4f);
    // Rotation is taken over whole in the same frame, while the position has covered only 16
    // percent of its way.
    EXPECT_NEAR(cb::Quaternion::Angle(robber->transform->rotation(), info->mBodyRotation), 0.0f, 0.01f);
    EXPECT_EQ(robber->getRobberBlood(), 64);
}

TEST_F(ZTAvatarRoleTest, LongFrameSnapsToTheRecordPosition) {
    auto* cop = MakeAvatar<ZTCop>("CopAvatar");
    info->mPosition = {-4.0f, 2.0f, 7.0f};
    // With the same factor, 8 x 0.2 = 1.6 is limited to 1, so the avatar lands exactly on the
    // target. Without the limit it would overshoot, to x = -6.4.
    world.Step(0.2f);
    EXPECT_EQ(cop->transform->position(), (cb::Vector3{-4.0f, 2.0f, 7.0f}));
}

TEST_F(ZTAvatarRoleTest, WeaponAndActionFromTheRecord) {
    auto* robber = MakeAvatar<ZTRobber>("RobberAvatar");
    auto* weapon = robber->m_MillorPlayerWeaponSelect.get();
    auto* anim = robber->m_MillorPlayerAnimationCtrl.get();
    // Both pointers are used in every row below, so a missing one has to end the test here.
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(anim, nullptr);

    // The rows build on each other: an unknown value must keep what the row before it left. Weapon
    // and action are independent, so in the third row weapon 9 keeps "valve" while action 6 still
    // takes effect.
    struct Case {
        int weaponType;
        const char* name;  // expected weapon name after the frame
        int action;
        playerActionState state;
    } const cases[] = {
        {2, "sword", 0, playerActionState::idle},
        {5, "valve", 5, playerActionState::onladder},
        {9, "valve", 6, playerActionState::sitDown},  // an unknown weapon keeps the last name
        {3, "bow", 17, playerActionState::walkattackComplete},
        {0, "hand", 40, playerActionState::walkattackComplete},  // unknown action keeps the state
        {1, "club", 11, playerActionState::hug},
    };
    for (const Case& c : cases) {
        info->mWeaponType = static_cast<ZTHandheldStatus>(c.weaponType);
        info->mActionStatus = static_cast<ZTActionStatus>(c.action);
        Step();
        EXPECT_EQ(weapon->weaponSelectName, c.name) << c.weaponType;
        EXPECT_EQ(anim->actionState, c.state) << c.action;
    }
}

TEST_F(ZTAvatarRoleTest, DeadRobberPlaysTheDeathSoundOnceAndLiesAtTheDeadPosition) {
    auto* robber = MakeAvatar<ZTRobber>("RobberAvatar");
    info->mPosition = {3.0f, 0.0f, 3.0f};
    Step();
    info->mStatus = ZTSurvivalStatus::Dead;
    Step();
    EXPECT_EQ(robber->m_Lifestate, ZTLifeState::Died);
    // Death takes two frames: the first changes the life state and the next moves the body. This
    // check fixes the delay between them.
    EXPECT_NE(robber->transform->position(), robber->m_DeadPositon);
    Step();
    EXPECT_EQ(robber->transform->position(),
              cb::GameObject::Find("SpawnPosition/PositionDead")->transform->position());
    // The record is no longer read: coming back to life or moving changes nothing.
    info->mStatus = ZTSurvivalStatus::Alive;
    info->mHp = 99;
    // By now seven frames have passed since the death, and the sound must still have played only
    // once.
    Step(5);
    EXPECT_EQ(robber->m_Lifestate, ZTLifeState::Died);
    EXPECT_EQ(robber->transform->position(), robber->m_DeadPositon);
    EXPECT_EQ(Played("enemy_die"), 1);
}

TEST_F(ZTAvatarRoleTest, DeadCopStaysWhereItStood) {
    auto* cop = MakeAvatar<ZTCop>("CopAvatar");
    info->mPosition = {6.0f, 0.0f, 0.0f};
    // At half a second the follow factor is past its limit of 1, so the cop stands exactly at x =
    // 6 before it dies.
    world.Step(0.5f);
    info->mStatus = ZTSurvivalStatus::Dead;
    Step();
    // A living cop would move far towards 60 within three frames. A dead one stays put and, unlike
    // the robber, is not taken to the dead position.
    info->mPosition = {60.0f, 0.0f, 0.0f};
    Step(3);
    EXPECT_EQ(cop->transform->position(), (cb::Vector3{6.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Played("enemy_die"), 1);
}

}  // namespace

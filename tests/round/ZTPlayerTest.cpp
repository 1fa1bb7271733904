// The local player's rules: health and hunger, armour and hits, areas, water, inventory, death,
// the record, the arena clock's one-shot steps, the spectator view and the end by time.
#include "round/ZTPlayer.h"

#include "controls/ZTJoyStickController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "round/UIZTSceneDirector.h"
#include "round/ZTBloodBar.h"
#include "round/ZTGame.h"
#include "round/ZTSpwan.h"
#include "round/ZTWeaponManager.h"

#include "RoundFixture.h"

namespace {

// Puts the local player in the arena, then sets health, hunger, position or the session clock by
// hand and steps frames to see what ZTPlayer makes of them. Health, hunger and area rules run on
// stepped time, while roof, room, death match and end by time read mGameRoundTimeRest, which the
// tests set themselves. Effects are read from the player, the shared record, the panels, the
// sounds and the session's broadcasts. ZTSpectatorTest adds avatars to this scene, and ZTFallTest
// builds a smaller one with a character controller.
class ZTPlayerTest : public RoundFixture {
  protected:
    void SetUp() override {
        BuildPrison();
        BuildLocalPlayer("5");
        movement = player->AddComponent<ZTJoyStickController>();
        me = player->AddComponent<ZTPlayer>();
        game = Make("GameController")->AddComponent<ZTGame>();
        Make("Spawner")->AddComponent<ZTSpwan>();
        // The phase must be 1 before the step, or the arena entry would not run and hits would not
        // count. 900 s is the start of the clock, so 870 s left means thirty seconds in.
        session->mEDoorOpenOrClose = 1;
        session->mGameRoundTimeRest = 900.0f;
        Step();  // the arena entry: spawn point and fresh inventory
    }
    // The tag alone decides what an area does. It has no collider here, because the tests call
    // EnterArea and ExitArea themselves, and its name is built from the tag so that a test can
    // find it again.
    cb::GameObject* Area(const std::string& tag) {
        cb::GameObject* area = Make("Area" + tag);
        area->tag = tag;
        return area;
    }

    ZTJoyStickController* movement = nullptr;
    ZTPlayer* me = nullptr;
    ZTGame* game = nullptr;
};

TEST_F(ZTPlayerTest, FullHungerRegainsTenEveryTenSecondsAndHungerFallsEvery25) {
    me->m_Blood = 50;
    StepSeconds(10.1f);
    EXPECT_EQ(me->m_Blood, 60);
    StepSeconds(10.0f);
    EXPECT_EQ(me->m_Blood, 70);
    // This brings the total to 25.1 s, just past the first hunger step, which takes 5 off 100. The
    // health steps so far came at 10 s and 20 s.
    StepSeconds(5.0f);
    EXPECT_EQ(me->m_Hunger, 95);
    // The next health step is due at 30 s, within the ten seconds below, and its gain would carry
    // 98 past the limit.
    me->m_Blood = 98;
    StepSeconds(10.0f);
    EXPECT_EQ(me->m_Blood, 100);  // capped
}

TEST_F(ZTPlayerTest, LowHungerDrainsHealth) {
    // The gain is a tenth of the hunger value, 3 at 30 and 10 at 100. At this level 5 is also
    // taken off, so the step turns into a loss.
    me->m_Hunger = 30;
    me->m_Blood = 50;
    StepSeconds(10.1f);
    EXPECT_EQ(me->m_Blood, 48);  // 3 - 5
}

TEST_F(ZTPlayerTest, HungerNeverReachesZero) {
    // The hunger step takes 5, which would give 0, and the value is held at 1. A tenth of 5 is 0
    // in whole numbers, so nothing softens the health loss meanwhile.
    me->m_Hunger = 5;
    me->m_Blood = 50;
    StepSeconds(25.1f);
    EXPECT_EQ(me->m_Hunger, 1);
    // Two health steps ran at hunger 5 then 1: each loses 5.
    EXPECT_EQ(me->m_Blood, 40);
    // This covers the second hunger step, at 50 s, which must leave the 1 as it is.
    StepSeconds(25.0f);
    EXPECT_EQ(me->m_Hunger, 1);
}

TEST_F(ZTPlayerTest, ArmourAbsorbsThirtyPercentForTenHits) {
    me->m_ArmorValue = 100;
    me->m_Blood = 100;
    // The number after "@" is the damage. Armour takes 30 % of 20, which is 6, so health falls by
    // 14 to 86, and the armour itself loses 10.
    me->DamageToPlayerStrOnline("7@20");
    EXPECT_EQ(me->m_ArmorValue, 90);
    EXPECT_EQ(me->m_Blood, 86);
    // Armour wears by 10 a hit however small the damage, so nine hits of 1 use up the remaining
    // 90.
    for (int i = 0; i < 9; ++i) me->DamageToPlayerStrOnline("7@1");
    EXPECT_EQ(me->m_ArmorValue, 0);
    // Health is read again here, which leaves the rounding of 30 % of 1 out of the check. With no
    // armour left the next 20 counts in full.
    const int before = me->m_Blood;
    me->DamageToPlayerStrOnline("7@20");
    EXPECT_EQ(me->m_Blood, before - 20);
    EXPECT_TRUE(sounds.empty()) << "no hit clip is set in this scene";
}

TEST_F(ZTPlayerTest, HitsCountOnlyInTheArenaWhileTheRoundIsOn) {
    me->BeAttackedAudio = "be_attacked";
    // The arena phase and the round state are each closed in turn while the other is open, so
    // either one alone must stop a hit. The single sound at the end shows that the refused hits
    // were silent too.
    session->mEDoorOpenOrClose = 0;
    me->DamageToPlayerStrOnline("7@25");
    EXPECT_EQ(me->m_Blood, 100);
    session->mEDoorOpenOrClose = 1;
    game->m_Gamestate = ZTGameState::GamePause;
    me->DamageToPlayerStrOnline("7@25");
    EXPECT_EQ(me->m_Blood, 100);
    game->m_Gamestate = ZTGameState::InGame;
    me->DamageToPlayerStrOnline("7@24");
    EXPECT_EQ(me->m_Blood, 76);
    EXPECT_EQ(sounds, std::vector<std::string>{"be_attacked"});
}

TEST_F(ZTPlayerTest, MalformedDamageIsDropped) {
    // Past 24 (the bow's strongest hit between robbers) no weapon of the round can reach.
    for (const char* text :
         {"", "25", "7@", "7@x", "7@2.5", "7@-30", "7@@3", "7@99999999999", "7@25", "7@2147483647"}) {
        me->DamageToPlayerStrOnline(text);
        EXPECT_EQ(me->m_Blood, 100) << text;
    }
    // 24 is the largest damage accepted, next to the refused 25 in the list.
    me->DamageToPlayerStrOnline("7@24");
    EXPECT_EQ(me->m_Blood, 76);
}

TEST_F(ZTPlayerTest, HealingPoolHealsAtOnceAndCapsAtFullHealth) {
    cb::GameObject* overlay = Make("HealOverlay");
    overlay->SetActive(false);
    me->m_BloodAddScreenObj = overlay;
    StepSeconds(1.0f);  // the pool timer has been running since the scene started
    me->m_Blood = 97;
    me->EnterArea(Area("AnimaPoolHealthArea"));
    // The pool's interval has already run out, so one frame is enough to heal, and 97 stops at
    // 100.
    Step();
    EXPECT_EQ(me->m_Blood, 100);
    EXPECT_TRUE(overlay->activeSelf());
    // Ten frames of 0.02 s make 0.2 s, twice the time the overlay stays up.
    Step(10);
    EXPECT_FALSE(overlay->activeSelf()) << "the overlay shows for 0.1 s";
    StepSeconds(1.0f);
    EXPECT_EQ(me->m_Blood, 100);
    EXPECT_FALSE(overlay->activeSelf()) << "at full health the overlay does not show";
    me->ExitArea(cb::GameObject::Find("AreaAnimaPoolHealthArea"));
    me->m_Blood = 50;
    // Only about 4 s have passed since the scene began, so the ten-second health step cannot
    // disturb the 50.
    StepSeconds(2.0f);
    EXPECT_EQ(me->m_Blood, 50);
}

TEST_F(ZTPlayerTest, FireBurnsEverySecondAndNeverBelowZero) {
    me->BeAttackedbyFireAudio = "be_attacked_by_fire";
    // As with the pool, a second is let pass first so that the burn comes in the first frame
    // inside the fire.
    StepSeconds(1.0f);
    me->m_Blood = 50;
    me->EnterArea(Area("BonfireDamageArea"));
    Step();
    EXPECT_EQ(me->m_Blood, 45);
    // One second plus one frame, so that the next burn falls inside the interval despite rounding.
    StepSeconds(1.02f);
    EXPECT_EQ(me->m_Blood, 40);
    EXPECT_EQ(Played("be_attacked_by_fire"), 2);
    // A burn takes 5, so 3 has to stop at 0.
    me->m_Blood = 3;
    StepSeconds(1.02f);
    EXPECT_EQ(me->m_Blood, 0);
    EXPECT_EQ(Played("be_attacked_by_fire"), 2) << "the last burn plays no sound";
}

TEST_F(ZTPlayerTest, WaterHurtsOnceASecond) {
    me->m_Blood = 50;
    // This height is under water. Half a second there costs nothing, and 5 is lost once a full
    // second has passed.
    player->transform->SetPosition({0.0f, -2.0f, 0.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(me->m_Blood, 50);
    StepSeconds(0.52f);
    EXPECT_EQ(me->m_Blood, 45);
    me->m_Blood = 4;
    StepSeconds(1.0f);
    EXPECT_EQ(me->m_Blood, 0);
}

TEST_F(ZTPlayerTest, InventoryPickUpsFoodAndArmour) {
    me->PickUpOneProp("2");
    // The list is brought up to date in a frame, not by the pick-up, so each change is followed by
    // a step. Two swords share one entry with a count of 2.
    Step();
    me->PickUpOneProp("2");
    Step();
    ASSERT_EQ(me->m_Propslist.size(), 1u);
    EXPECT_EQ(me->m_Propslist[0].PropIconName, "sword");
    EXPECT_EQ(me->m_Propslist[0].PropNum, 2);
    me->PickUpOneProp("3");
    Step();
    EXPECT_EQ(me->m_Propslist.size(), 2u);
    // A slot whose count falls to zero leaves the list in the next frame.
    me->m_STProps[2].PropNum = 0;
    Step();
    ASSERT_EQ(me->m_Propslist.size(), 1u);
    EXPECT_EQ(me->m_Propslist[0].PropIconName, "bow");

    for (const char* ignored : {"6", "-1", "19", "30", "abc", ""}) me->PickUpOneProp(ignored);
    // The number chooses the group: 2 and 3 are weapons, 20 and 21 are food slots 0 and 1, and 31
    // is armour, which goes to 100. The ignored texts above name nothing that can be picked up or
    // are not numbers.
    me->PickUpOneProp("21");
    me->PickUpOneProp("31");
    EXPECT_EQ(me->m_STPropFoods[1].PropNum, 1);
    EXPECT_EQ(me->m_ArmorValue, 100);

    me->m_Hunger = 80;
    me->EatFood(ZTPropType::PropFood1);  // empty slot
    EXPECT_EQ(me->m_Hunger, 80);
    me->PickUpOneProp("20");
    // Eating uses up the one item in slot 0 and brings hunger from 80 to 100, where the empty slot
    // before changed nothing.
    me->EatFood(ZTPropType::PropFood1);
    EXPECT_EQ(me->m_Hunger, 100);
    EXPECT_EQ(me->m_STPropFoods[0].PropNum, 0);

    // The list is empty at once, with no frame stepped, and the slots return to their starting
    // contents.
    me->InitProp();
    EXPECT_TRUE(me->m_Propslist.empty());
    EXPECT_EQ(me->m_STProps[0].PropNum, 1);
    EXPECT_EQ(me->m_STPropFoods[1].PropIconName, "carrot");
    EXPECT_EQ(me->m_STPropFoods.size(), 10u);
}

TEST_F(ZTPlayerTest, DeathIsHandledInTheSameFrame) {
    me->RobberCopDieVoice = "robber_die_voice";
    me->m_Blood = 10;
    // The hit is larger than the health left, and health must still end at 0, not at -10.
    me->DamageToPlayerStrOnline("9@20");
    Step();
    // Null marks a death that has been dealt with. It is what the thirty extra frames below rely
    // on to see one broadcast and no more.
    EXPECT_EQ(me->m_Lifestate, ZTLifeState::Null);
    EXPECT_EQ(me->m_Blood, 0);
    EXPECT_EQ(record->mStatus, ZTSurvivalStatus::Dead);
    EXPECT_EQ(record->mWinOrLose, 1);
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::Nil) << "the connection status is left alone";
    EXPECT_EQ(panels->gameOverEvents, std::vector<int>{2});
    EXPECT_EQ(player->transform->position(),
              cb::GameObject::Find("SpawnPosition/PositionDead")->transform->position());
    EXPECT_EQ(sounds, std::vector<std::string>{"robber_die_voice"});
    EXPECT_EQ(session->broadcasts, std::vector<std::string>{"Robby was killed!"});
    // A dead player keeps writing its record as Dead and is never handled twice.
    Step(30);
    EXPECT_EQ(record->mStatus, ZTSurvivalStatus::Dead);
    EXPECT_EQ(session->broadcasts.size(), 1u);
}

TEST_F(ZTPlayerTest, RecordWriterCarriesHealthPlaceWeaponAndAction) {
    cb::GameObject* bow = Make("ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager/Bow");
    auto* script = bow->AddComponent<ZTWeaponScript>();
    script->weaponName = "bow";
    auto* manager =
        cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager")
            ->AddComponent<ZTWeaponManager>();
    manager->SelectedWeapon = script;
    // The record says Robber and the player says Cop. The record wins, and the player's own type
    // is Robber after the steps.
    record->mTeam = ZTTeamType::Robber;
    me->m_Playertype = ZTPlayerType::PlayerCop;
    player->transform->SetPosition({4.0f, 1.0f, -2.0f});
    me->m_Blood = 77;
    // The states are set by hand here; a running controller would recompute them from the stick.
    movement->SetEnabled(false);

    struct Case {
        playerActionState state;
        ZTActionStatus status;
    } const cases[] = {
        {playerActionState::idle, ZTActionStatus::Idle},
        {playerActionState::walk, ZTActionStatus::Walk},
        {playerActionState::onladder, ZTActionStatus::Onladder},
        {playerActionState::beattack, ZTActionStatus::Idle},
        {playerActionState::sitDown, ZTActionStatus::SitDown},
        {playerActionState::walkattackComplete, ZTActionStatus::WalkAttackComplete},
        {static_cast<playerActionState>(19), ZTActionStatus::Idle},
    };
    // beattack and the number 19, which names no state, both go into the record as Idle, so a
    // state without a counterpart never leaves the previous status standing.
    for (const Case& c : cases) {
        movement->actionState = c.state;
        Step();
        EXPECT_EQ(record->mActionStatus, c.status) << static_cast<int>(c.state);
    }
    EXPECT_EQ(record->mHp, 77);
    EXPECT_EQ(record->mWeaponType, ZTHandheldStatus::Bow);
    EXPECT_EQ(record->mStatus, ZTSurvivalStatus::Alive);
    EXPECT_EQ(record->mPosition, (cb::Vector3{4.0f, 1.0f, -2.0f}));
    EXPECT_EQ(me->m_Playertype, ZTPlayerType::PlayerRobber);

    // An unknown weapon name is written as Hand, not left at the earlier Bow.
    script->weaponName = "spoon";
    Step();
    EXPECT_EQ(record->mWeaponType, ZTHandheldStatus::Hand);
}

TEST_F(ZTPlayerTest, NothingRoundBoundRunsWhilePaused) {
    game->m_Gamestate = ZTGameState::GamePause;
    me->m_Blood = 50;
    const cb::Vector3 written = record->mPosition;
    player->transform->SetPosition({1.0f, 1.0f, 1.0f});
    // Long enough for the health step at ten seconds, which would have changed the 50 if the pause
    // did not hold it back.
    StepSeconds(10.1f);
    EXPECT_EQ(me->m_Blood, 50);
    EXPECT_EQ(record->mPosition, written);
}

TEST_F(ZTPlayerTest, RoofOpensThirtySecondsInAndTheRoomClosesAfterTwoMinutes) {
    // The limits are times left on a 900 s clock: 871 is 29 s in, 869 is 31 s in, and 779 below is
    // 121 s in.
    session->mGameRoundTimeRest = 871.0f;
    Step();
    EXPECT_FALSE(me->m_bPositionFree);
    session->mGameRoundTimeRest = 869.0f;
    Step();
    EXPECT_TRUE(me->m_bPositionFree);
    session->mGameRoundTimeRest = 779.0f;
    // Forty frames past the limit may close the room once only. The flag checked below is what
    // remembers that it was done.
    Step(40);
    EXPECT_EQ(session->joinableCalls, std::vector<bool>{false});
    EXPECT_TRUE(me->m_bRoomNotJoinAble);
}

TEST_F(ZTPlayerTest, LoneSurvivorDeathMatchWaitsSixHundredSeconds) {
    // A 30-minute round, so that 600 s in comes long before the last 320 s.
    ZTRoundSession::ZT_MAX_GAME_ROUND_TIME = 1800.0f;
    session->AddOther("6");
    session->AddOther("7");
    // 1000 s left is 800 s into this round, well past 600, so only the second living opponent
    // holds the match back.
    session->mGameRoundTimeRest = 1000.0f;
    Step();
    EXPECT_FALSE(me->m_bDeathMatchTimeCountStart) << "two others alive";
    // One opponent is left beside the local player, and from here the time alone decides.
    session->others.pop_back();
    session->mGameRoundTimeRest = 1201.0f;
    Step();
    EXPECT_FALSE(me->m_bDeathMatchTimeCountStart) << "599 s into the round";
    session->mGameRoundTimeRest = 1200.9f;  // truncates to 1200 = 1800 - 600
    Step();
    EXPECT_TRUE(me->m_bDeathMatchTimeCountStart);
}

TEST_F(ZTPlayerTest, DeathMatchCountsDownOnTheHostAndMovesEveryoneOnce) {
    auto* screen = Make("Screen")->AddComponent<UIZTSceneDirector>();
    session->AddOther("6");
    session->AddOther("7");
    session->mGameRoundTimeRest = 500.0f;
    Step(3);
    EXPECT_FALSE(me->m_bDeathMatchTimeCountStart) << "two others alive and 320 s not reached";
    // The fraction counts here: 320.5 is too early and 320.0 is not, whereas the 600 s rule drops
    // it.
    session->mGameRoundTimeRest = 320.5f;
    Step();
    EXPECT_FALSE(me->m_bDeathMatchTimeCountStart);

    // The countdown lines are sent by the host, so the role is set before the frame that starts
    // the match.
    record->mServerOrClient = ZTServerOrClient::Server;
    session->mGameRoundTimeRest = 320.0f;
    Step();
    EXPECT_TRUE(me->m_bDeathMatchTimeCountStart);
    // The countdown's first line goes out at once or in the next frame, by component order.
    EXPECT_GE(screen->iCounterCount, 19);
    // The countdown has twenty steps of one second. At 19.5 s the player has not been moved, and
    // one second later it has.
    StepSeconds(19.5f);
    EXPECT_NE(player->transform->position(),
              cb::GameObject::Find("SpawnPosition/PositionBattle6")->transform->position());
    StepSeconds(1.0f);
    const cb::Vector3 battle = cb::GameObject::Find("SpawnPosition/PositionBattle6")->transform->position();
    EXPECT_EQ(player->transform->position(), battle);  // id 5 -> PositionBattle6
    EXPECT_EQ(session->broadcasts.front(), "20 seconds until arena death match!");
    EXPECT_EQ(session->broadcasts.back(), "1 seconds until arena death match!");
    // The player is taken off the battle point so that a second move would be noticed during the
    // next thirty seconds.
    player->transform->SetPosition({0.0f, 1.0f, 0.0f});
    StepSeconds(30.0f);
    EXPECT_EQ(player->transform->position(), (cb::Vector3{0.0f, 1.0f, 0.0f})) << "the move happens once";
}

TEST_F(ZTPlayerTest, EndByTimeReportsEndGameAndLoseEveryFrame) {
    session->AddOther("6");  // not the last survivor, who would be given the win
    record->mWinOrLose = 255;
    // The limit itself is still free: 6.0 changes nothing and 5.9 ends the round.
    session->mGameRoundTimeRest = 6.0f;
    Step();
    EXPECT_EQ(record->mWinOrLose, 255);
    session->mGameRoundTimeRest = 5.9f;
    Step();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::EndGame);
    EXPECT_EQ(record->mWinOrLose, 1);
    // The record is set back to a win in play, and one frame later both fields are overwritten. A
    // writer that ran only once would leave the win standing.
    record->mWinOrLose = 0;
    record->mConnnectStatus = ZTConnectStatus::InGame;
    Step();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::EndGame);
    EXPECT_EQ(record->mWinOrLose, 1);
}

class ZTSpectatorTest : public ZTPlayerTest {
  protected:
    // Builds the children that the view switch looks up by name and adds the avatar to the
    // session's list. Its place in that list is the index that the camera number selects, so the
    // order of calls matters.
    cb::GameObject* Avatar(const std::string& name) {
        cb::GameObject* a = Make(name);
        Make(name + "/FollowCamera");
        Make(name + "/BloodBar")->AddComponent<ZTBloodBar>();
        Make(name + "/BloodBar/blood");
        Make(name + "/BloodBar/Name");
        Make(name + "/BloodBar/TeamLogo");
        session->avatars.push_back(a);
        return a;
    }
    static bool Shown(cb::GameObject* avatar, const char* child) {
        return avatar->transform->Find(child)->gameObject->activeSelf();
    }
    static cb::Transform* Facing(cb::GameObject* avatar) {
        return avatar->transform->Find("BloodBar")->gameObject->GetComponent<ZTBloodBar>()->looktTarget;
    }
};

TEST_F(ZTSpectatorTest, ChangeViewObservesTheAvatarAtTheIndexModuloTheLiveCount) {
    auto* screen = Make("Screen")->AddComponent<UIZTSceneDirector>();
    screen->changeViewBtn = Make("Screen/ChangeView");
    // The button starts hidden, so that seeing it later proves the switch turned it on.
    screen->changeViewBtn->SetActive(false);
    cb::GameObject* a = Avatar("A");
    cb::GameObject* b = Avatar("B");
    cb::GameObject* c = Avatar("C");
    me->m_CameraIndex = 4;  // 4 mod 3 = 1
    me->ChangeObserverCamera();
    // The watched avatar loses its own bar, name and logo. The others keep theirs and turn them
    // towards its follow camera, since that is where the view now comes from.
    EXPECT_FALSE(Shown(b, "BloodBar/blood"));
    EXPECT_FALSE(Shown(b, "BloodBar/Name"));
    EXPECT_FALSE(Shown(b, "BloodBar/TeamLogo"));
    EXPECT_TRUE(Shown(a, "BloodBar/blood"));
    EXPECT_EQ(Facing(a), b->transform->Find("FollowCamera"));
    EXPECT_EQ(Facing(c), b->transform->Find("FollowCamera"));
    EXPECT_TRUE(screen->changeViewBtn->activeSelf());
    EXPECT_EQ(session->mMessageList.back(), "You are now in the Spectator Mode.");
}

TEST_F(ZTSpectatorTest, WithNoLiveAvatarNothingChanges) {
    auto* screen = Make("Screen")->AddComponent<UIZTSceneDirector>();
    screen->changeViewBtn = Make("Screen/ChangeView");
    screen->changeViewBtn->SetActive(false);
    // An empty avatar list leaves nothing to divide the index by, so the call has to give up
    // before it touches the button or the messages.
    me->ChangeObserverCamera();
    EXPECT_FALSE(screen->changeViewBtn->activeSelf());
    EXPECT_TRUE(session->mMessageList.empty());
}

TEST_F(ZTSpectatorTest, RefreshFollowsTheIndexWhenTheObservedDies) {
    cb::GameObject* a = Avatar("A");
    cb::GameObject* b = Avatar("B");
    me->m_CameraIndex = 1;
    // Health 0 makes the player die, and the spectator view then starts without a call from the
    // test. Index 1 modulo 2 picks B.
    me->m_Blood = 0;
    Step(50);
    EXPECT_FALSE(Shown(b, "BloodBar/Name"));
    EXPECT_TRUE(Shown(a, "BloodBar/Name"));
    // B dies: the next refresh shows the player who now holds index 1 modulo 1, A.
    session->avatars.pop_back();
    // Fifty frames are one second, enough for a refresh. The index itself stays 1, and 1 modulo 1
    // is 0.
    Step(50);
    EXPECT_FALSE(Shown(a, "BloodBar/Name"));
}

}  // namespace

namespace {

// Falls need the character controller, whose last move gives the vertical velocity.
class ZTFallTest : public RoundFixture {
  protected:
    void SetUp() override {
        BuildPrison();
        BuildLocalPlayer("5");
        // The falls below add up to 90 frames of 0.25 m, or 22.5 m, so from 50 m the player stays
        // far above the water.
        player->transform->SetPosition({0.0f, 50.0f, 0.0f});
        controller = player->AddComponent<cb::CharacterController>();
        me = player->AddComponent<ZTPlayer>();
        me->BeAttackedAudio = "be_attacked";
        // One frame at rest before the first fall gives it a starting time.
        Step();
    }
    // Falls fast for `frames` frames, then stands still for one.
    void Fall(int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->Move({0.0f, -0.25f, 0.0f});  // 12.5 m/s at the fixed delta
            Step();
        }
        // Without a move in this frame the downward speed is gone, which ends the fall, and its
        // cost is worked out here.
        Step();
    }
    cb::CharacterController* controller = nullptr;
    ZTPlayer* me = nullptr;
};

TEST_F(ZTFallTest, ShortFallsAreFreeAndLongOnesCostByTheirLength) {
    Fall(20);  // 0.4 s
    EXPECT_EQ(me->m_Blood, 100);
    EXPECT_TRUE(sounds.empty());
    // Seventy frames are 1.4 s, and the landing frame adds 0.02 s. The cost of 22.3 is cut to 22,
    // which leaves 78.
    Fall(70);                    // 1.42 s from the last frame on the ground
    EXPECT_EQ(me->m_Blood, 78);  // 1.42 / 7 x 110 = 22.3
    EXPECT_EQ(sounds, std::vector<std::string>{"be_attacked"});
}

TEST_F(ZTFallTest, RoofColliderIsSwitchedOffThirtySecondsAfterTheClockStarts) {
    auto* roof = cb::GameObject::Find("StartRoof/Roof")->AddComponent<cb::BoxCollider>();
    // 880 s left is 20 s into the round, and 869.9 s left is just past thirty. Only the collider
    // is switched off, not the roof object.
    session->mGameRoundTimeRest = 880.0f;
    Step();
    EXPECT_TRUE(roof->enabled());
    session->mGameRoundTimeRest = 869.9f;
    Step();
    EXPECT_FALSE(roof->enabled());
}

}  // namespace

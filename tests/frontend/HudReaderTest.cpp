// The HUD's data readers: the message feed's lines, scrolling, ageing and background, and the readers
// the generators place on the shipped round and battle scenes, showing values after the rules change
// them.
#include <gtest/gtest.h>

#include <string>

#include "../round/GeneratedSceneTest.h"
#include "FakeRoomLink.h"
#include "FrontendFixture.h"
#include "botbattle/BotBattleRegistration.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "frontend/UIDataReader.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/UserDataController.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundSession.h"
#include "round/ZTVocabulary.h"
#include "session/RoomLink.h"
#include "teambattle/TeamBattleRegistration.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using N = UIDataReader::IntDataName;

// Checks that HUD labels and sprites follow the game's state: a test changes a rule object, steps
// the world and reads back what is shown. FeedTest builds one message reader by hand and feeds it
// through the session's message list. The other fixtures load shipped scenes, find HUD nodes by
// their path and run once for each scene named in their instantiation. They rely on the singletons
// those scenes create, so a scene has to load before any state is set.
class FeedTest : public FrontendFixture {
  protected:
    FeedTest() {
        CreateSession();
        cb::GameObject* holder = cb::GameObject::Create("Feed");
        back = Child(holder, "Back")->AddComponent<cb::UISprite>();
        cb::GameObject* text = Child(holder, "Text");
        label = text->AddComponent<cb::UILabel>();
        reader = text->AddComponent<UIDataReader>();
        reader->intDataRefresh = N::IntData_ZTMsg;
        reader->TextBackSprite = back->gameObject;
        Step();
    }
    // Queues one message and gives the reader the one frame it needs to take it, so repeated calls
    // leave nothing waiting.
    void Say(const std::string& message) {
        session->mMessageList.push_back(message);
        Step();
    }
    // The feed holds eight lines: 0 is the oldest, at the top, and 7 the newest.
    const std::string& Line(int i) const { return reader->msgLineCacheList[static_cast<std::size_t>(i)]; }

    cb::UISprite* back = nullptr;
    cb::UILabel* label = nullptr;
    UIDataReader* reader = nullptr;
};

TEST_F(FeedTest, AMessageIsCutIntoLinesOfThirtyCharactersEndingOnTheLastLine) {
    struct Case {
        int length;
        std::vector<int> lines;  // lengths of lines 8 - n .. 7
    } cases[] = {
        {65, {30, 30, 5}}, {60, {30, 30}}, {1, {1}}, {30, {30}}, {300, {30, 30, 30, 30, 30, 30, 30, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // One reader serves all the cases, so the lines of the case before have to be wiped first.
        reader->msgLineCacheList.fill("");
        std::string message;
        // Letters repeat every 26 characters while lines hold 30, so neighbouring lines differ and
        // a wrong cut shows up in the comparison of the ending.
        for (int i = 0; i < c.length; ++i) message += static_cast<char>('a' + i % 26);
        Say(message);
        const int n = static_cast<int>(c.lines.size());
        for (int i = 0; i < 8 - n; ++i) EXPECT_EQ(Line(i), "");
        for (int i = 0; i < n; ++i) EXPECT_EQ(static_cast<int>(Line(8 - n + i).size()), c.lines[i]);
        EXPECT_EQ(message.substr(message.size() - Line(7).size()), Line(7));  // a long one keeps its end
    }
    // The reader removes the messages it takes from the session's own list.
    EXPECT_TRUE(session->mMessageList.empty());
}

TEST_F(FeedTest, LettersOfSeveralBytesAreNeverSplit) {
    std::string message;
    for (int i = 0; i < 31; ++i) message += "\xc3\xa9";  // 31 times é
    Say(message);
    // The limit counts characters, not bytes: 30 letters of two bytes make 60 bytes, and the 31st
    // letter goes whole to the last line.
    EXPECT_EQ(Line(6).size(), 60u);
    EXPECT_EQ(Line(7), "\xc3\xa9");
}

TEST_F(FeedTest, TheNinthMessageScrollsTheFirstOutAndOneMessageIsTakenPerFrame) {
    for (int i = 1; i <= 9; ++i) session->mMessageList.push_back("m" + std::to_string(i));
    // All nine are queued at once. Eight frames take eight of them and fill the feed, leaving "m9"
    // waiting; the next frame takes it and pushes "m1" out.
    Step(8);
    EXPECT_EQ(Line(0), "m1");
    EXPECT_EQ(session->mMessageList.size(), 1u);
    Step();
    EXPECT_EQ(Line(0), "m2");
    EXPECT_EQ(Line(7), "m9");
}

TEST_F(FeedTest, ALineAgesOutAndTheBackgroundFollowsTheLineCount) {
    EXPECT_FLOAT_EQ(back->alpha(), 0.0f);  // nothing shown yet
    Say("one");
    Say("two");
    Say("three");
    EXPECT_FLOAT_EQ(back->alpha(), 1.0f);
    // The background is 32 high for each line shown: 96 for three lines, 64 once one has gone.
    EXPECT_FLOAT_EQ(back->transform->localScale().y, 96.0f);
    // Each line is preceded by a line break and they are joined by another, which leaves a blank
    // row between messages.
    EXPECT_EQ(label->text(), "\none\n\ntwo\n\nthree");
    Step(253);  // "one" is 256 frames old
    EXPECT_EQ(Line(5), "one");
    // Every line has its own age. "one" goes in its 257th frame while the two newer lines stay;
    // they follow one frame apart, which is why two more frames empty the feed.
    Step();
    EXPECT_EQ(Line(5), "");
    EXPECT_FLOAT_EQ(back->transform->localScale().y, 64.0f);
    Step(2);
    EXPECT_FLOAT_EQ(back->alpha(), 0.0f);
    EXPECT_EQ(label->text(), "");
}

TEST_F(FeedTest, AReaderWithoutItsSourceShowsNothing) {
    cb::GameObject* o = cb::GameObject::Create("Orphan");
    auto* l = o->AddComponent<cb::UILabel>();
    l->SetText("kept");
    o->AddComponent<UIDataReader>()->intDataRefresh = N::IntData_1;  // the bot battle's player is absent
    // With no source the reader has to leave the label alone, not write a zero or an empty text
    // over it.
    Step(3);
    EXPECT_EQ(l->text(), "kept");
}

// --- the shipped scenes ---------------------------------------------------------------------

class PrisonHudTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        LoadScene();
        // A fatal failure inside LoadScene returns only from that function, so it is checked here
        // before the singletons are looked at. A failure in SetUp makes gtest skip the test body,
        // which lets the tests use both instances without further checks.
        if (HasFatalFailure()) return;
        ASSERT_NE(ZTPlayer::mInstance, nullptr);
        ASSERT_NE(ZTRoundSession::mInstance, nullptr);
    }
    static cb::GameObject* Hud(const std::string& rest) {
        return cb::GameObject::Find("UI Root/Panel(RoundHud)/" + rest);
    }
    static std::string Text(const std::string& rest) {
        cb::GameObject* o = Hud(rest);
        // A missing node gives a text that names it, so the comparison fails with the path instead
        // of crashing on null.
        return o ? o->GetComponent<cb::UILabel>()->text() : "<missing " + rest + ">";
    }
    static cb::UISprite* Sprite(const std::string& rest) {
        cb::GameObject* o = Hud(rest);
        return o ? o->GetComponent<cb::UISprite>() : nullptr;
    }
};

TEST_P(PrisonHudTest, TheBarsClockCoinsAndHintFollowTheRound) {
    ZTPlayer& player = *ZTPlayer::mInstance;
    player.PickUpOneProp(std::to_string(static_cast<int>(ZTPropType::PropArmorLv1)));  // armour to 100
    // The 40 points come off health alone: the armour bar is still full below, while health shows
    // 60 of 100.
    player.DamageToPlayer(40);
    player.m_Hunger = 25;
    UserDataController::SetCoins(1234);
    Step(5);
    ASSERT_NE(Sprite("ArmorBar/Fill"), nullptr);
    EXPECT_FLOAT_EQ(Sprite("ArmorBar/Fill")->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Sprite("HealthBar/Fill")->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(Sprite("HungerBar/Fill")->fillAmount(), 0.25f);
    // The session keeps the clock; 900 s or 1800 s before the round starts, by the room's setting.
    const int left = static_cast<int>(ZTRoundSession::mInstance->mGameRoundTimeRest);
    EXPECT_GE(left, 60);
    // Seconds aren't padded with a zero: 905 s left would read "15 : 5".
    EXPECT_EQ(Text("Clock"), std::to_string(left / 60) + " : " + std::to_string(left % 60));
    EXPECT_EQ(Text("Coins"), " x 1234");
    EXPECT_EQ(Text("PortalHint"), "Wait at least 3 players until the portal appear.");
    // Zero is the state in which the hint invites the player into the portal; one frame is enough
    // for the text to change.
    ZTRoundSession::mInstance->mEDoorOpenOrClose = 0;
    Step();
    EXPECT_EQ(Text("PortalHint"), "Enter the portal to start the game.");
}

TEST_P(PrisonHudTest, ThePropSlotsShowTheCarriedProps) {
    ZTPlayer& player = *ZTPlayer::mInstance;
    player.InitProp();
    // Two props of one kind share a slot and raise its count to 2; the bow, a different kind,
    // takes the next slot.
    player.PickUpOneProp(std::to_string(static_cast<int>(ZTPropType::PropClub)));
    player.PickUpOneProp(std::to_string(static_cast<int>(ZTPropType::PropClub)));
    player.PickUpOneProp(std::to_string(static_cast<int>(ZTPropType::PropBow)));
    Step(6);
    EXPECT_EQ(Sprite("Props/Slot1/Icon")->spriteName(), "club");
    EXPECT_EQ(Text("Props/Slot1/Count"), "2");
    EXPECT_EQ(Sprite("Props/Slot2/Icon")->spriteName(), "bow");
    EXPECT_EQ(Text("Props/Slot2/Count"), "1");
    EXPECT_EQ(Sprite("Props/Slot1/Frame")->spriteName(), "PropKuang");
    // Empty slots keep their frame but show the "Null" sprite, and their count is blank instead of
    // "0".
    for (int s = 3; s <= 6; ++s) {
        const std::string slot = "Props/Slot" + std::to_string(s) + "/";
        EXPECT_EQ(Sprite(slot + "Icon")->spriteName(), "Null");
        EXPECT_EQ(Text(slot + "Count"), "");
        EXPECT_EQ(Sprite(slot + "Frame")->spriteName(), "PropKuang");
    }
}

TEST_P(PrisonHudTest, ABroadcastLineShowsOnTheFeed) {
    ZTRoundSession::mInstance->BroadcastMessageOnline("Robber : hello");
    Step();
    // The feed's leading line break is part of the label's text, as in the hand-built feed above.
    EXPECT_EQ(Text("MessageFeed/Text"), "\nRobber : hello");
    EXPECT_FLOAT_EQ(Sprite("MessageFeed/TextBack")->alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonHudTest, ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1"));

class BattleHudTest : public GeneratedSceneTest {};

TEST_P(BattleHudTest, HealthLivesAndKillsFollowTheBattle) {
    // The types are registered before the load so that the scene's components can be created by
    // name.
    cb::RegisterAnimTypes();
    RegisterBotBattleComponents();
    LoadScene();
    if (HasFatalFailure()) return;
    ASSERT_NE(PlayerLogic::mInstance, nullptr);
    ASSERT_NE(Game::mInstance, nullptr);
    PlayerLogic::mInstance->PlayerDamage(30);
    Game::mInstance->IKillEnemyNum = 4;
    Step();
    auto text = [](const char* name) {
        cb::GameObject* o = cb::GameObject::Find(std::string("UI Root/BattleHud/") + name);
        return o ? o->GetComponent<cb::UILabel>()->text() : std::string("<missing>");
    };
    // The leading space belongs to the expected text; 30 damage leaves 70 of 100.
    EXPECT_EQ(text("Health"), " 70/100");
    EXPECT_EQ(text("Lives"), " x 10");
    EXPECT_EQ(text("Kills"), "Killed : 4");
}

INSTANTIATE_TEST_SUITE_P(Scenes, BattleHudTest, ::testing::Values("FreeRun", "FreeRun2"));

class TeamHudTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        link.roomName = "Battle 3";
        link.addressedCall = "TransMessageToObject";
        // The link is made current before the scene loads, so objects that start with the scene
        // already find themselves in the room.
        RoomLink::SetCurrent(&link);
        cb::RegisterAnimTypes();
        RegisterBotBattleComponents();
        RegisterTeamBattleComponents();
        LoadScene();
    }
    void TearDown() override {
        // The scene is torn down while the link is still current. The pointer is cleared
        // afterwards because the link is a member of this fixture and dies with it.
        GeneratedSceneTest::TearDown();
        RoomLink::SetCurrent(nullptr);
    }
    static cb::GameObject* Hud(const std::string& rest) {
        return cb::GameObject::Find("UI Root/TeamBattleHud/" + rest);
    }
    FakeRoomLink link;
};

TEST_P(TeamHudTest, TeamBadgeHealthBarAndKillFeedFollowTheBattle) {
    if (HasFatalFailure()) return;
    WVTMultiplayerManager* manager = WVTMultiplayerManager::mInstance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(PlayerLogic::mInstance, nullptr);
    manager->myPlayerInfo.mTeam = TeamType::Cop;
    PlayerLogic::mInstance->PlayerDamage(20);
    manager->mMessageList.push_back("Soldier1 Kill Soldier0");
    Step();
    ASSERT_NE(Hud("Team"), nullptr);
    EXPECT_EQ(Hud("Team")->GetComponent<cb::UILabel>()->text(), "-Cop-");
    EXPECT_EQ(Hud("TeamLogo")->GetComponent<cb::UISprite>()->spriteName(), "player2");
    EXPECT_EQ(Hud("BloodBar")->GetComponent<cb::UISprite>()->spriteName(), "blood_green");
    // 80 is the health left after 20 damage. 80 * 0.0125 is 1, so the expected width comes to
    // 0.1088436 * 0.8, about 0.0871.
    EXPECT_NEAR(Hud("BloodBar")->transform->localScale().x, 80 * 0.1088436f * 0.0125f * 0.8f, 1e-6f);
    EXPECT_NEAR(Hud("BloodBar")->transform->localScale().y, 0.02857143f, 1e-7f);
    EXPECT_EQ(Hud("MessageFeed/Text")->GetComponent<cb::UILabel>()->text(), "\nSoldier1 Kill Soldier0");
    // Changing sides in a running battle has to reach the name, the logo and the bar's colour
    // within one frame, so none of them may be fixed when the scene starts.
    manager->myPlayerInfo.mTeam = TeamType::Robber;
    Step();
    EXPECT_EQ(Hud("Team")->GetComponent<cb::UILabel>()->text(), "-Robber-");
    EXPECT_EQ(Hud("TeamLogo")->GetComponent<cb::UISprite>()->spriteName(), "player");
    EXPECT_EQ(Hud("BloodBar")->GetComponent<cb::UISprite>()->spriteName(), "blood_red");
}

INSTANTIATE_TEST_SUITE_P(Scenes, TeamHudTest, ::testing::Values("FreeRun3", "FreeRun3_1", "FreeRun10_1"));

}  // namespace

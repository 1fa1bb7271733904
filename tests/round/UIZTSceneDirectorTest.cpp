// The round screen: sprint potion and its cool-down, food buttons, team badge, change view, the
// front end's action buttons as input flags, the countdown lines and the ambient sounds.
#include "round/UIZTSceneDirector.h"

#include <algorithm>
#include <string>

#include "controls/ZTJoyStickController.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UI.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "progress/GrowthManagerKit.h"
#include "round/TeamLogoSwitch.h"
#include "round/UIZTSceneBtnEvent.h"
#include "round/ZTAudioManager.h"
#include "round/ZTGame.h"
#include "round/ZTInput.h"
#include "round/ZTPlayer.h"
#include "round/ZTSpwan.h"
#include "round/ZTUIEventInteract.h"

#include "RoundFixture.h"

namespace {

using Btn = UIZTSceneBtnEvent::ButtonName;

// Builds the round screen widget by widget and keeps pointers to its parts. Tests then act on it
// in three ways: through a button's click handler, through the static events, or by writing to the
// player, the record and the preferences. Some effects show at once, others only after stepping,
// so each test steps as far as the effect it checks needs.
class RoundScreenTest : public RoundFixture {
  protected:
    // Everything is in place before the closing Step: types registered, prison and player built,
    // input and game components added, and the director's references filled in. The first frame
    // therefore starts the screen with its widgets already wired. A reference assigned after that
    // Step would be missing during the start.
    void SetUp() override {
        cb::RegisterUiTypes();
        RegisterRoundScreenComponents();
        BuildPrison();
        BuildLocalPlayer("5");
        player->AddComponent<ZTJoyStickController>();
        me = player->AddComponent<ZTPlayer>();
        input = Make("GameController")->AddComponent<ZTInput>();
        Make("GameController")->AddComponent<ZTGame>();
        Make("Spawner")->AddComponent<ZTSpwan>();
        session->mEDoorOpenOrClose = 1;
        // The longest test here steps just over 300 s, so 900 leaves plenty of round time.
        session->mGameRoundTimeRest = 900.0f;
        BuildScreen();
        Step();  // arena entry and the screen's start
    }

    // The name given to the event component decides what a click does. All buttons start with the
    // same "ButtonBase" sprite, so a different sprite later on, such as "apple" on a food button,
    // must have been set by the screen.
    cb::UIImageButton* Button(const std::string& path, Btn name) {
        cb::GameObject* go = Make(path);
        go->AddComponent<cb::UISprite>()->SetSpriteName("ButtonBase");
        go->AddComponent<cb::UICollider>();
        auto* btn = go->AddComponent<cb::UIImageButton>();
        go->AddComponent<UIZTSceneBtnEvent>()->buttonName = name;
        return btn;
    }
    // Calls the handler itself, with no pointer or hit test in between. The button's own enabled
    // state is not consulted here, so a refusal seen in a test comes from the code behind the
    // handler.
    void Click(cb::UIImageButton* btn) { btn->GetComponent<UIZTSceneBtnEvent>()->OnClick(); }

    // Each path handed to Make is unique within the screen, and children are named below their
    // button, as in "UI Root/Potion/Use/Front". The director is added first but gets its
    // references only as the widgets appear, which works because no frame runs until SetUp steps.
    void BuildScreen() {
        cb::GameObject* root = Make("UI Root");
        root->AddComponent<cb::AudioSource>();
        director = root->AddComponent<UIZTSceneDirector>();
        // The order carries the meaning: the tests expect the first clip on a refusal, the second
        // when a potion is opened and the third when the sprint is used.
        director->potionClips = {"potion_refuse", "potion_open", "potion_use"};
        useBtn = Button("UI Root/Potion/Use", Btn::UsinPotion);
        openBtn = Button("UI Root/Potion/Open", Btn::OpenOnePotion);
        overlay = Make("UI Root/Potion/Use/Front")->AddComponent<cb::UISprite>();
        potionLabel = Make("UI Root/Potion/Num")->AddComponent<cb::UILabel>();
        useTip = Make("UI Root/Potion/UseTip");
        openTip = Make("UI Root/Potion/OpenTip");
        // Both hints start hidden, so a hint found active in a test was shown by the screen.
        useTip->SetActive(false);
        openTip->SetActive(false);
        director->usingPotionBtn = useBtn;
        director->openPotionBtn = openBtn;
        director->usingPotionFrontSprite = overlay;
        director->potionNumLabel = potionLabel;
        director->tapUsePotionTip = useTip;
        director->tapOpenPotionTip = openTip;
        // Object names count from 1 while the arrays count from 0: food[0] is "UI Root/Food/1",
        // and food[1] is the button "2" that spends m_STPropFoods[1].
        for (int i = 0; i < 2; ++i) {
            const std::string path = "UI Root/Food/" + std::to_string(i + 1);
            food[i] = Button(path, Btn::Food);
            foodIcon[i] = Make(path + "/Icon")->AddComponent<cb::UISprite>();
            foodLabel[i] = Make(path + "/Num")->AddComponent<cb::UILabel>();
            director->foodBtn.emplace_back(food[i]);
        }
        director->controlPanel = Make("UI Root/ControlPanel");
        director->commandPanel = Make("UI Root/CommandPanel");
        director->changeViewBtn = Button("UI Root/ChangeView", Btn::ChangeView)->gameObject;
        // Hidden at the start, so the spectator test can see it being switched on.
        director->changeViewBtn->SetActive(false);
        badge = Make("UI Root/TeamLogo")->AddComponent<cb::UISprite>();
        director->teamLogoSprite = badge;
        // One toggle for each badge value from 0 to 3. The tag ties a box to its badge, and the
        // index i is used for the path, the arrays and the tag alike.
        for (int i = 0; i < 4; ++i) {
            cb::GameObject* go = Make("UI Root/Badges/Checkbox_TeamLogo_" + std::to_string(i));
            go->AddComponent<cb::UICollider>();
            boxes[i] = go->AddComponent<cb::UIToggle>();
            switches[i] = go->AddComponent<TeamLogoSwitch>();
            switches[i]->myTag = static_cast<ZTTeamLogo>(i);
        }
        interact = Make("UI Root/Interact")->AddComponent<ZTUIEventInteract>();
    }

    ZTPlayer* me = nullptr;
    ZTInput* input = nullptr;
    UIZTSceneDirector* director = nullptr;
    cb::UIImageButton* useBtn = nullptr;
    cb::UIImageButton* openBtn = nullptr;
    cb::UISprite* overlay = nullptr;
    cb::UILabel* potionLabel = nullptr;
    cb::GameObject* useTip = nullptr;
    cb::GameObject* openTip = nullptr;
    cb::UIImageButton* food[2] = {};
    cb::UISprite* foodIcon[2] = {};
    cb::UILabel* foodLabel[2] = {};
    cb::UISprite* badge = nullptr;
    cb::UIToggle* boxes[4] = {};
    TeamLogoSwitch* switches[4] = {};
    ZTUIEventInteract* interact = nullptr;
};

// The two readings bracket the one-second life of the hint: still shown at 0.9 s, gone at 1.1 s.
// The margin of 0.1 s on either side absorbs frame rounding.
TEST_F(RoundScreenTest, OpeningWithNoPotionRefusesAndShowsTheHintForOneSecond) {
    cb::Prefs::SetInt("CurSprintPotionNum", 0);
    director->OpenOnePotionBtnPressed();
    EXPECT_EQ(Played("potion_refuse"), 1);
    EXPECT_TRUE(openTip->activeSelf());
    EXPECT_FALSE(director->canUsingSprintPotion);
    // A refused opening must leave the count at 0 and not take it to -1.
    EXPECT_EQ(GrowthManagerKit::GetCurSprintPotionNum(), 0);
    StepSeconds(0.9f);
    EXPECT_TRUE(openTip->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(openTip->activeSelf());
    EXPECT_FALSE(director->canUsingSprintPotion);
}

// Two separate stocks are at work. Using the sprint spends its readiness and starts the cool-down
// but takes no potion; opening a potion takes one, from 3 to 2, and ends the cool-down at once.
TEST_F(RoundScreenTest, UsingThenOpeningMakesTheSprintReadyAgainAndTakesOnePotion) {
    EXPECT_EQ(potionLabel->text(), "3");  // the saved default, shown when the screen starts
    director->canUsingSprintPotion = true;
    // The flag was written directly, so a frame is needed before the open button reflects it.
    // While the sprint is ready there is nothing for a potion to shorten, and the button is off.
    Step();
    EXPECT_FALSE(openBtn->isEnabled());
    Click(useBtn);
    EXPECT_EQ(Played("potion_use"), 1);
    EXPECT_TRUE(input->m_bRun);
    EXPECT_FALSE(director->canUsingSprintPotion);
    EXPECT_TRUE(openBtn->isEnabled());
    // Full alpha marks a running cool-down; the overlay goes back to 0 as soon as the sprint is
    // ready.
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);

    // The first use left the flag set. Without this reset the refused click could not be told from
    // an accepted one.
    input->m_bRun = false;
    Click(useBtn);  // cooling down: refused
    EXPECT_EQ(Played("potion_refuse"), 1);
    EXPECT_TRUE(useTip->activeSelf());
    EXPECT_FALSE(input->m_bRun);

    // No frame is stepped between this click and the checks below, so the count, the label, the
    // button and the overlay must all change inside the handler.
    Click(openBtn);
    EXPECT_EQ(Played("potion_open"), 1);
    EXPECT_TRUE(director->canUsingSprintPotion);
    EXPECT_EQ(GrowthManagerKit::GetCurSprintPotionNum(), 2);
    EXPECT_EQ(potionLabel->text(), "2");
    EXPECT_FALSE(openBtn->isEnabled());
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
    // Uses the sprint once more, to show that readiness has a real effect and is not just a flag.
    Click(useBtn);
    EXPECT_TRUE(input->m_bRun);
}

// Here the cool-down runs out by itself and no potion is opened. With 300 s in all, 150 s leaves
// the fill at 150 / 300 = 0.5.
TEST_F(RoundScreenTest, TheOverlayDrainsOverFiveMinutesThenTheSprintIsFree) {
    director->canUsingSprintPotion = true;
    Step();
    Click(useBtn);
    StepSeconds(150.0f);
    EXPECT_NEAR(overlay->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(director->canUsingSprintPotion);
    // The extra 0.1 s carries the total past 300 s even if the summed frame times fall slightly
    // short.
    StepSeconds(150.1f);
    EXPECT_TRUE(director->canUsingSprintPotion);
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
    EXPECT_FALSE(openBtn->isEnabled());
}

TEST_F(RoundScreenTest, AFoodCountFromZeroToOneShowsItsButtonWithinASecond) {
    EXPECT_FALSE(food[0]->gameObject->activeSelf());
    EXPECT_FALSE(food[1]->gameObject->activeSelf());
    me->m_STPropFoods[0].PropNum = 1;
    // Food buttons are refreshed about once a second and not on every change, so 1.1 s is enough
    // to be sure of one refresh.
    StepSeconds(1.1f);
    ASSERT_TRUE(food[0]->gameObject->activeSelf());
    // The button's normal sprite has to change along with the icon, since it started as
    // "ButtonBase". Slot 0 shows the apple and slot 1 the carrot.
    EXPECT_EQ(food[0]->normalSprite, "apple");
    EXPECT_EQ(foodIcon[0]->spriteName(), "apple");
    EXPECT_EQ(foodLabel[0]->text(), "1");
    EXPECT_FALSE(food[1]->gameObject->activeSelf());

    me->m_STPropFoods[1].PropNum = 2;
    StepSeconds(1.1f);
    EXPECT_EQ(foodIcon[1]->spriteName(), "carrot");
    EXPECT_EQ(foodLabel[1]->text(), "2");

    // Button "2" eats the carrot; the count and the button follow on the next refresh.
    me->m_Hunger = 50;
    Click(food[1]);
    // Eating works at once, before any refresh: the count drops from 2 to 1 and hunger rises by
    // 25, from 50 to 75.
    EXPECT_EQ(me->m_STPropFoods[1].PropNum, 1);
    EXPECT_EQ(me->m_Hunger, 75);
    // The last apple goes, so this button disappears at the refresh, while the carrot's stays with
    // one left.
    Click(food[0]);
    EXPECT_EQ(me->m_STPropFoods[0].PropNum, 0);
    StepSeconds(1.1f);
    EXPECT_FALSE(food[0]->gameObject->activeSelf());
    EXPECT_EQ(foodLabel[1]->text(), "1");
}

TEST_F(RoundScreenTest, ChoosingABadgeChecksOnlyItsBoxAndGoesIntoTheRecord) {
    EXPECT_EQ(badge->spriteName(), "TeamLogo_0");
    switches[2]->OnClick();
    // Checks all four boxes, so a box left checked from before would fail. The trailing value
    // prints the box number on failure.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes[i]->isChecked(), i == 2) << i;
    EXPECT_EQ(badge->spriteName(), "TeamLogo_2");
    EXPECT_EQ(record->mTeamLogo, ZTTeamLogo::TeamLogo_2);
    Step();
    // A second record filled from nothing but the string shows that the badge is part of the
    // written form and survives the round trip.
    ZTPlayerRecord sent;
    ASSERT_TRUE(sent.ParseStringToPlayerInfo(record->ParsePlayerInfoToString()));
    EXPECT_EQ(sent.mTeamLogo, ZTTeamLogo::TeamLogo_2);

    // The handler is called directly here too, so the switch has to check its own enabled state.
    // Box 2 and the record must stay as they were.
    switches[3]->SetEnabled(false);
    switches[3]->OnClick();
    EXPECT_TRUE(boxes[2]->isChecked());
    EXPECT_EQ(record->mTeamLogo, ZTTeamLogo::TeamLogo_2);
    // The boxes offer 0 to 3; a value of 7 leaves the current sprite in place.
    director->UpdateTeamLogo(static_cast<ZTTeamLogo>(7));
    EXPECT_EQ(badge->spriteName(), "TeamLogo_2");
}

TEST_F(RoundScreenTest, SpectatingHidesThePanelsAndTheChangeViewButtonRaisesTheEvent) {
    // One call does three things: it hides both panels, shows the change-view button and adds the
    // spectator line to the message list.
    director->SetControlPanelActive(false);
    EXPECT_FALSE(director->controlPanel->activeSelf());
    EXPECT_FALSE(director->commandPanel->activeSelf());
    ASSERT_TRUE(director->changeViewBtn->activeSelf());
    EXPECT_EQ(session->mMessageList.back(), "You are now in the Spectator Mode.");
    int raised = 0;
    // The event is static and outlives this screen, while the handler captures a local by
    // reference. It must be unsubscribed before the test returns, or a later raise would write to
    // a dead variable.
    const auto id = UIZTSceneDirector::OnChangeView.Subscribe([&] { ++raised; });
    Click(director->changeViewBtn->GetComponent<cb::UIImageButton>());
    UIZTSceneDirector::OnChangeView.Unsubscribe(id);
    EXPECT_EQ(raised, 1);
}

// Presses come at 0, 0.1 and 0.2 s and only the first counts. The fourth, at 0.4 s, is accepted
// again.
TEST_F(RoundScreenTest, ThreeFirePressesATenthApartGiveOneFireFlag) {
    int flags = 0, controllerFlags = 0;
    for (int i = 0; i < 3; ++i) {
        UIMenuDirector::OnFire.Raise();
        flags += input->m_bFire;
        // Nothing here clears the controller's flag, yet the sum must be 1, so the flag has to
        // drop by itself before the second press.
        controllerFlags += ZTJoyStickController::mInstance->fireFlag;
        input->m_bFire = false;  // as the weapon reads it
        StepSeconds(0.1f);
    }
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(controllerFlags, 1);
    StepSeconds(0.1f);  // 0.4 s after the first press
    UIMenuDirector::OnFire.Raise();
    EXPECT_TRUE(input->m_bFire);
}

// Each event sets its own flag: right tap the use flag, the prop event the switch flag together
// with the icon name, and the run event the same flag that the potion sets.
TEST_F(RoundScreenTest, JumpUseItemAndSprintEventsSetTheirFlagsOnlyWhileEnabled) {
    UIMenuDirector::OnJump.Raise();
    UIMenuDirector::OnRightTap.Raise();
    UIMenuDirector::OnProp.Raise("sword");
    UIZTSceneDirector::GenRunEvent();
    EXPECT_TRUE(input->m_bJump);
    EXPECT_TRUE(input->m_bUse);
    EXPECT_TRUE(input->m_bSwitch);
    EXPECT_EQ(input->m_PropIconName, "sword");
    EXPECT_TRUE(input->m_bRun);

    // The flags stay set until something clears them, so they are reset before the disabled case;
    // otherwise old values would look like new events.
    input->m_bJump = input->m_bFire = input->m_bRun = false;
    interact->SetEnabled(false);
    UIMenuDirector::OnJump.Raise();
    UIMenuDirector::OnFire.Raise();
    UIZTSceneDirector::GenRunEvent();
    EXPECT_FALSE(input->m_bJump);
    EXPECT_FALSE(input->m_bFire);
    EXPECT_FALSE(input->m_bRun);
}

TEST_F(RoundScreenTest, TheCountdownBroadcastsTwentyLinesASecondApart) {
    director->ArenaDeathMatchCounter(20);
    // Twenty lines need about 20 s; the remaining 5 s would expose a line too many.
    StepSeconds(25.0f);
    std::vector<std::string> lines;
    for (const std::string& b : session->broadcasts)
        if (b.find("seconds until arena death match!") != std::string::npos) lines.push_back(b);
    // Must stop the test on failure, because front and back are undefined on an empty vector.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "20 seconds until arena death match!");
    // The count ends at 1, with no line for 0, and the wording stays plural.
    EXPECT_EQ(lines.back(), "1 seconds until arena death match!");
}

// Runs without the fixture, with its own world and sound recorder. The vector is declared first
// because the recorder keeps a pointer to it, and the inner block ends the world before the audio
// backend is reset.
TEST(ZTAudioManagerTest, PlaysEachAmbientSourceOnItsFrameRhythm) {
    std::vector<std::string> sounds;
    cb::RegisterAudioTypes();
    cb::Audio::UseBackend(std::make_unique<RecordingAudio>(&sounds));
    {
        cb::World world;
        cb::GameObject* holder = cb::GameObject::Create("Audio");
        // Each child uses its source name as its clip name too, so counting a clip counts the
        // plays of that source. The children are in place before the manager is added.
        for (const char* name : ZTAudioManager::kSourceNames) {
            cb::GameObject* child = cb::GameObject::Create(name);
            child->transform->SetParent(holder->transform, false);
            child->AddComponent<cb::AudioSource>()->SetClip(name);
        }
        holder->AddComponent<ZTAudioManager>();
        // The rhythm counts frames, not seconds. 4600 / 300 is 15.3, hence 15 or 16 plays,
        // depending on the frame number at which the world starts.
        for (int i = 0; i < 4600; ++i) world.Step(0.02f);
        world.Clear();
    }
    cb::Audio::Reset();
    auto count = [&](const std::string& c) { return std::count(sounds.begin(), sounds.end(), c); };
    // 4600 frames in a row hold 15 or 16 multiples of 300, two or three of 2000, one or two of
    // 2500 and two or three of 2300, wherever the count starts.
    EXPECT_EQ(count("shuipao"), 0);
    EXPECT_GE(count("kunchong"), 15);
    EXPECT_LE(count("kunchong"), 16);
    EXPECT_GE(count("feng1"), 2);
    // These four share the rhythm of 2000 frames, so their counts must match exactly, whatever the
    // starting frame.
    EXPECT_EQ(count("feng1"), count("feng2"));
    EXPECT_EQ(count("feng1"), count("hailang1"));
    EXPECT_EQ(count("feng1"), count("hailang2"));
    EXPECT_GE(count("niaojiao1"), 1);
    EXPECT_GE(count("niaojiao2"), 2);
}

}  // namespace

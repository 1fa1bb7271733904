// The growth component: creation and survival, the start count, events, coin sounds, buying and
// collecting rewards; and the facade on top of it.
#include <string>
#include <utility>
#include <vector>

#include "ProgressTestStore.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "progress/GrowthManagerKit.h"
#include "progress/GrowthManger.h"
#include "progress/ProgressTypes.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKit.h"
#include "progress/WordFilter.h"

namespace {

// The silent backend, noting which clips were started: the test's ears.
class RecordingAudio final : public cb::AudioBackend {
  public:
    // Keeps a reference, so the list must outlive the backend; the fixture owns the list and
    // resets the audio in TearDown.
    explicit RecordingAudio(std::vector<std::string>& started) : mStarted(started) {}
    cb::VoiceId Start(const std::shared_ptr<const cb::AudioClip>& clip, float volume, bool loop) override {
        // A start without a clip is noted as well, so an unexpected sound still shows up in the
        // comparison.
        mStarted.push_back(clip ? clip->name() : std::string("<none>"));
        // The id comes from the inner backend, which lets the other overrides pass a voice
        // straight on without a table of their own.
        return mInner.Start(clip, volume, loop);
    }
    void Stop(cb::VoiceId voice) override { mInner.Stop(voice); }
    void StopAll() override { mInner.StopAll(); }
    bool IsPlaying(cb::VoiceId voice) const override { return mInner.IsPlaying(voice); }
    void SetVolume(cb::VoiceId voice, float volume) override { mInner.SetVolume(voice, volume); }
    void SetLoop(cb::VoiceId voice, bool loop) override { mInner.SetLoop(voice, loop); }
    float Time(cb::VoiceId voice) const override { return mInner.Time(voice); }
    void SetMasterVolume(float volume) override { mInner.SetMasterVolume(volume); }
    void SetPaused(bool paused) override { mInner.SetPaused(paused); }
    void Advance(float seconds) override { mInner.Advance(seconds); }
    const char* name() const override { return "recording"; }

  private:
    std::vector<std::string>& mStarted;
    cb::SilentAudioBackend mInner;
};

using cb::Prefs;
using UDC = UserDataController;
using Names = std::vector<std::string>;

// Records what the growth component causes outside the store: clips started, levels completed and
// prompts raised. The tests compare these lists whole, so an extra or missing event fails them
// too.
class GrowthMangerTest : public progress_testing::MemoryStoreTest {
  protected:
    void SetUp() override {
        MemoryStoreTest::SetUp();
        cb::Audio::UseBackend(std::make_unique<RecordingAudio>(played));
        // The events are static and know nothing of the fixture; the ids are kept so that TearDown
        // can take these handlers off again.
        levelUps = GrowthManger::OnCharacterLevelUp.Subscribe([this](int level) { levels.push_back(level); });
        prompts =
            GrowthManger::OnGrowthPrompt.Subscribe([this](GrowthPrometType type, int num, std::string text) {
                prompted.emplace_back(type, num, text);
            });
    }
    // The handlers capture this and the backend refers to played, so both must be gone before the
    // fixture is destroyed. The base class comes last, mirroring SetUp.
    void TearDown() override {
        GrowthManger::OnCharacterLevelUp.Unsubscribe(levelUps);
        GrowthManger::OnGrowthPrompt.Unsubscribe(prompts);
        cb::Audio::Reset();
        MemoryStoreTest::TearDown();
    }

    // The component does its set-up inside AddComponent: the instance, the object's name and the
    // start count are in place when this returns, without a frame. The clip names are filled in
    // afterwards, as a scene's fields would be, and are needed once coins move.
    GrowthManger* MakeGrowth() {
        cb::GameObject* object = cb::GameObject::Create("GrowthManger");
        object->AddComponent<cb::AudioSource>();
        auto* growth = object->AddComponent<GrowthManger>();
        growth->coinsIn = "coins_in";
        growth->coinsOut = "coins_out";
        return growth;
    }

    cb::World world;
    Names played;  // clips started on the sound backend
    std::vector<int> levels;
    std::vector<std::tuple<GrowthPrometType, int, std::string>> prompted;
    cb::Event<int>::Id levelUps = 0;
    cb::Event<GrowthPrometType, int, std::string>::Id prompts = 0;
};

TEST_F(GrowthMangerTest, FirstCreationSetsUpTheStoreAndCountsOneStart) {
    GrowthManger* growth = MakeGrowth();
    EXPECT_EQ(GrowthManger::mInstance, growth);
    // The object was created as GrowthManger; the new name marks it as the survivor that a later
    // component replaces.
    EXPECT_EQ(growth->gameObject->name, "GrowthManger_old");
    EXPECT_EQ(UDC::GetLoginCount(), 1);
    EXPECT_EQ(Prefs::GetInt("FirstLoadGameSetting_V_1_2"), 1);
    // The first-run set-up is what enables these 20; GrowthManagerKitTest, which creates no
    // GrowthManger, finds 4.
    EXPECT_EQ(UDC::GetUserAllEnabledSkinName().size(), 20u);
    EXPECT_EQ(UDC::GetGameQuality(), 1);
}

TEST_F(GrowthMangerTest, ALaterComponentReplacesTheSurvivorWithoutCounting) {
    GrowthManger* first = MakeGrowth();
    // A Ref compares equal to null once its object has been destroyed, so it can be checked after
    // the raw pointer has become useless.
    cb::Ref<cb::GameObject> firstObject = first->gameObject;
    world.Step(0.02f);
    GrowthManger* second = MakeGrowth();
    // The newcomer takes over at once, while the old object is still there until the next frame.
    EXPECT_EQ(GrowthManger::mInstance, second);
    world.Step(0.02f);
    EXPECT_EQ(firstObject, nullptr);
    EXPECT_EQ(GrowthManger::mInstance, second);  // the survivor's end does not clear the newer one
    EXPECT_EQ(second->gameObject->name, "GrowthManger_old");
    // Two components were created but only one start is counted: replacing a survivor is a scene
    // change, not a new launch.
    EXPECT_EQ(UDC::GetLoginCount(), 1);
}

TEST_F(GrowthMangerTest, TheInstanceIsClearedWhenTheLastComponentGoes) {
    GrowthManger* growth = MakeGrowth();
    cb::Object::Destroy(growth->gameObject);
    // Destroy takes effect during the frame, so the instance is checked after a step.
    world.Step(0.02f);
    EXPECT_EQ(GrowthManger::mInstance, nullptr);
    EXPECT_FALSE(GrowthManagerKit::UpgradeWeaponByName("DesertEagle"));  // logged, no crash
}

TEST_F(GrowthMangerTest, LevelUpEventsCarryEachCompletedLevel) {
    GrowthManger* growth = MakeGrowth();
    // Levels 1 to 4 use up 920 of the 1000 points, leaving 80 towards level 5.
    growth->AddCharacterExp(1000);
    EXPECT_EQ(UDC::GetCharacterLevel(), 5);
    // The event carries the level just finished, not the one reached: arriving at level 5 reports
    // 1, 2, 3 and 4.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    levels.clear();
    // 80 + 10 = 90 is short of the 280 that level 5 needs, so no event may follow.
    growth->AddCharacterExp(10);
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(prompted.empty());

    GrowthManagerKit::AddCharacterExp(270);  // 80 + 10 + 270 = 360 within level 5, which needs 280
    // 360 covers the 280 and carries 80 over into level 6; the event again names the finished
    // level, 5.
    EXPECT_EQ(levels, (std::vector<int>{5}));
    // The two calls made on the component raised no prompt; the one made through the facade did,
    // carrying the amount added.
    ASSERT_EQ(prompted.size(), 1u);
    EXPECT_EQ(prompted[0], std::make_tuple(GrowthPrometType::ExpAdd, 270, std::string()));
}

TEST_F(GrowthMangerTest, CoinSoundsPlayOutsideFreeRunScenes) {
    GrowthManger* growth = MakeGrowth();
    growth->AddCoins(100);
    EXPECT_TRUE(growth->SubCoins(40));
    EXPECT_FALSE(growth->SubCoins(1000));
    // The second coins_out belongs to the refused spend of 1000: SubCoins plays its sound even
    // when it answers false and leaves the 60 coins alone.
    EXPECT_EQ(played, (Names{"coins_in", "coins_out", "coins_out"}));
    EXPECT_EQ(growth->GetCoins(), 60);
}

TEST_F(GrowthMangerTest, BuyingWeaponLevels) {
    GrowthManger* growth = MakeGrowth();
    // The upgrade costs 500, so this is one coin short. The refusal must leave level and balance
    // alone and, unlike a refused SubCoins, stay silent.
    UDC::SetCoins(499);
    EXPECT_FALSE(growth->UpgradeWeaponByName("DesertEagle"));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Deagle), 1);
    EXPECT_EQ(UDC::GetCoins(), 499);
    EXPECT_TRUE(played.empty());

    UDC::SetCoins(3500);
    EXPECT_TRUE(growth->UpgradeWeaponByName("DesertEagle"));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Deagle), 2);
    // 3500 - 500 = 3000, exactly the price of the UZI bought next, which shows that a balance
    // equal to the price is enough.
    EXPECT_EQ(UDC::GetCoins(), 3000);
    EXPECT_TRUE(GrowthManagerKit::EnableWeaponByName("UZI"));
    EXPECT_EQ(UDC::GetCoins(), 0);
    EXPECT_TRUE(GrowthManagerKit::GetItemInfoByName("UZI")->mIsEnabled);
    // One sound for each completed purchase, whether it was made on the component or through the
    // facade.
    EXPECT_EQ(played, (Names{"coins_out", "coins_out"}));

    EXPECT_FALSE(growth->UpgradeWeaponByName("tPistol_3"));  // in the name map, not a weapon
    EXPECT_FALSE(growth->UpgradeWeaponByName("Nothing"));
}

TEST_F(GrowthMangerTest, BuyingSkins) {
    GrowthManger* growth = MakeGrowth();
    // The set-up has enabled every skin, so one must be taken away before it can be bought.
    // Ownership is stored under the skin's own name.
    Prefs::SetInt("Skin_5", 0);
    // The price is 3000: 2999 is refused, while 3100 buys the skin and leaves 100.
    UDC::SetCoins(2999);
    EXPECT_FALSE(GrowthManagerKit::EnableSkinByName("Skin_5"));
    EXPECT_FALSE(growth->GetSkinItemInfo("Skin_5").mIsEnabled);
    UDC::SetCoins(3100);
    EXPECT_TRUE(GrowthManagerKit::EnableSkinByName("Skin_5"));
    EXPECT_TRUE(growth->GetSkinItemInfo("Skin_5").mIsEnabled);
    EXPECT_EQ(UDC::GetCoins(), 100);
    EXPECT_FALSE(growth->EnableSkin("GameCoins"));  // never an arbitrary stored key
    EXPECT_EQ(UDC::GetCoins(), 100);
}

TEST_F(GrowthMangerTest, CollectingRewardsAddsCoinsOnce) {
    GrowthManger* growth = MakeGrowth();
    GrowthManagerKit::ReceiveReward(FightingStatisticsTag::tLevelUp);
    EXPECT_EQ(UDC::GetCoins(), 20);
    EXPECT_TRUE(UDC::HasEverGotFightingStatisticsReward(FightingStatisticsTag::tLevelUp, 1));
    // The first level-up reward has been collected and no further one is due, so this call adds no
    // coins and plays no sound.
    growth->ReceiveReward(FightingStatisticsTag::tLevelUp);
    EXPECT_EQ(UDC::GetCoins(), 20);

    UDC::SetFightingStatisticsValue(FightingStatisticsTag::tTotalKillInWorldwideMultiplayer, 1200);
    // Five calls meet three rewards that 1200 kills have earned, worth 100, 500 and 500; the last
    // two calls find nothing to collect.
    for (int i = 0; i < 5; ++i)
        growth->ReceiveReward(FightingStatisticsTag::tTotalKillInWorldwideMultiplayer);
    EXPECT_EQ(UDC::GetCoins(), 20 + 100 + 500 + 500);
    // One sound for the level-up reward and three for the kill rewards; calls that paid nothing
    // are absent.
    EXPECT_EQ(played, (Names{"coins_in", "coins_in", "coins_in", "coins_in"}));
    const RewardUnitInfo next =
        GrowthManagerKit::GetRewardUnitInfo(FightingStatisticsTag::tTotalKillInWorldwideMultiplayer);
    EXPECT_FALSE(next.canGotReward);
    // After three collected rewards the record moves on to the fourth, which 1200 kills do not
    // reach.
    EXPECT_EQ(next.rewardLv, 4);

    // 49 coins below the ceiling, so the reward has to be cut short to stay within it.
    UDC::SetCoins(99999950);
    UDC::SetFightingStatisticsValue(FightingStatisticsTag::tMaxDeadOneRound, 200);
    growth->ReceiveReward(FightingStatisticsTag::tMaxDeadOneRound);
    EXPECT_EQ(UDC::GetCoins(), 99999999);  // the ceiling holds for rewards too
}

// The growth object as scenes hold it: set up from the scene, surviving loads, replaced by the next
// scene's own, and silent in free-run scenes.
class GrowthSceneTest : public GrowthMangerTest {
  protected:
    // Writes a scene with one growth object, plus a filter object on request, and loads it under
    // the given name, which decides whether it counts as a free-run scene. The frame at the end
    // lets pending replacements finish, so callers see the settled state.
    void Load(const char* sceneName, bool withFilter) {
        std::string scene = R"({"objects": [{"name": "GrowthManger", "components": [{"type": "AudioSource"},
            {"type": "GrowthManger", "fields": {"coinsIn": "coins_in", "coinsOut": "coins_out"}}]})";
        if (withFilter) {
            scene += R"(, {"name": "Filter", "components": [{"type": "WordFilter",
                "fields": {"WF_DirtyWordStr": "bad@worse"}}]})";
        }
        scene += "]}";
        std::string error;
        ASSERT_TRUE(world.LoadSceneText(scene, sceneName, &error)) << error;
        world.Step(0.02f);
    }
};

TEST_F(GrowthSceneTest, SurvivesLoadsAndIsReplacedByTheNextScenesComponent) {
    // The scene text refers to components by type name, so the types must be registered before the
    // first load.
    RegisterProgressTypes();
    cb::RegisterAudioTypes();
    Load("MainMenu", true);
    GrowthManger* first = GrowthManger::mInstance;
    ASSERT_NE(first, nullptr);
    cb::Ref<cb::GameObject> firstObject = first->gameObject;
    ASSERT_NE(WordFilter::mInstance, nullptr);
    // The @ separates the listed words. Worse matches worse despite its capital, and the five
    // letters become three asterisks.
    EXPECT_EQ(WordFilter::mInstance->FilterString("Worse"), "***");
    first->AddCoins(10);
    EXPECT_EQ(played, (Names{"coins_in"}));

    Load("FreeRun", false);
    EXPECT_EQ(firstObject, nullptr);  // the survivor was replaced
    ASSERT_NE(GrowthManger::mInstance, nullptr);
    EXPECT_NE(GrowthManger::mInstance, first);
    EXPECT_EQ(GrowthManger::mInstance->gameObject->name, "GrowthManger_old");
    EXPECT_EQ(WordFilter::mInstance, nullptr);  // the filter was not kept across the load
    // Still 1 after two scenes, each with a component of its own.
    EXPECT_EQ(UDC::GetLoginCount(), 1);
    GrowthManger::mInstance->AddCoins(10);
    EXPECT_TRUE(GrowthManger::mInstance->SubCoins(5));
    EXPECT_EQ(played, (Names{"coins_in"}));  // free-run scenes play no coin sounds
    // 10 + 10 - 5 = 15: a free-run scene silences the sounds but still moves the coins.
    EXPECT_EQ(UDC::GetCoins(), 15);

    Load("FreeRun2", false);
    world.Step(0.02f);
    // Three scenes each brought a growth object, and one is left.
    EXPECT_EQ(world.FindObjectsOfType<GrowthManger>().size(), 1u);
}

// No GrowthManger is created for these tests, so they cover the facade calls that work without the
// component.
class GrowthManagerKitTest : public progress_testing::MemoryStoreTest {
  protected:
    cb::World world;
};

TEST_F(GrowthManagerKitTest, LookupsOutsideTheNameListsAnswerNone) {
    EXPECT_FALSE(GrowthManagerKit::GetItemInfoByName("tPistol_3").has_value());
    EXPECT_FALSE(GrowthManagerKit::GetUpgradeItemInfoByName("Skin_1").has_value());
    EXPECT_FALSE(GrowthManagerKit::GetSkinItemInfoByName("DesertEagle").has_value());
    // Skin names end at Skin_20. The refused name must leave the current choice, Skin_1, in place.
    EXPECT_FALSE(GrowthManagerKit::SetCurSettedSkin("Skin_21"));
    EXPECT_EQ(UDC::GetCurSettedSkinName(), "Skin_1");
    EXPECT_TRUE(GrowthManagerKit::SetCurSettedSkin("Skin_8"));
    EXPECT_EQ(GrowthManagerKit::GetCurSettedSkinInfo().mBodyMaterialName, "Skin_8_2");
    const GItemInfo preview = *GrowthManagerKit::GetUpgradeItemInfoByName("DesertEagle");
    EXPECT_EQ(preview.mLogoSpriteName, "GItemLogo_1_2_1_2");
}

TEST_F(GrowthManagerKitTest, EnabledSkinRecordsAreNoneWhenNoSkinIsEnabled) {
    ASSERT_TRUE(GrowthManagerKit::GetUserAllEnabledSkinItemInfo().has_value());
    EXPECT_EQ(GrowthManagerKit::GetUserAllEnabledSkinItemInfo()->size(), 4u);
    // Skin_1 to Skin_4 are the four counted above. With them off, the answer is an empty optional
    // and not an empty list, so callers must test it before use.
    for (int n = 1; n <= 4; ++n) Prefs::SetInt("Skin_" + std::to_string(n), 0);
    EXPECT_FALSE(GrowthManagerKit::GetUserAllEnabledSkinItemInfo().has_value());
}

TEST_F(GrowthManagerKitTest, EquippedRecords) {
    // With nothing equipped there is no list at all, the same convention as for the enabled skins.
    EXPECT_FALSE(GrowthManagerKit::GetCurEquippedWeaponItemInfoList().has_value());
    GrowthManagerKit::ProcessOneWeaponEquipTap("AK47");
    GrowthManagerKit::ProcessOneWeaponEquipTap("tRifle_4");
    const auto list = GrowthManagerKit::GetCurEquippedWeaponItemInfoList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    ASSERT_TRUE((*list)[0].has_value());
    EXPECT_EQ((*list)[0]->mNameDisplay, "AK47");
    EXPECT_TRUE((*list)[0]->mIsEquipped);
    // tRifle_4 can be equipped but has no weapon record. Its place is kept as an empty entry, so
    // positions still match the list of equipped names.
    EXPECT_FALSE((*list)[1].has_value());
}

TEST_F(GrowthManagerKitTest, OwnedWeaponsInListOrder) {
    Names owned;
    for (const GItemInfo& info : GrowthManagerKit::GetUserAllEnabledWeaponItemInfo())
        owned.push_back(info.mName);
    EXPECT_EQ(owned, (Names{"BallisticKnife", "DesertEagle", "AK47", "M4", "M87T", "AWP", "RPG", "M67"}));
    UDC::SetCharacterLevel(30);  // the lookup itself hands out MilkBomb and M249
    EXPECT_EQ(GrowthManagerKit::GetUserAllEnabledWeaponItemInfo().size(), 10u);
}

TEST_F(GrowthManagerKitTest, EquipLimitPricesAndTheRaiseOnlyUpgrade) {
    // Each pair holds the current limit and the price of raising it. 0 stands for no price: at 8,
    // the maximum, and at 3, below the priced range.
    const std::pair<int, int> prices[] = {{4, 2000}, {5, 4000}, {6, 8000}, {7, 20000}, {8, 0}, {3, 0}};
    for (auto [limit, price] : prices) {
        UDC::SetCurWeaponEquipLimitedNum(limit);
        EXPECT_EQ(GrowthManagerKit::GetWeaponEquipLimitUpgradePrice(), price) << limit;
    }
    EXPECT_EQ(GrowthManagerKit::GetMaxWeaponEquipNum(), 8);
    UDC::SetCoins(100000);
    UDC::SetCurWeaponEquipLimitedNum(4);
    UDC::SetCharacterLevel(80);
    // False means that nothing was bought, although 100000 coins would cover the price of 2000.
    // The stored limit still rises from 4 to 6, by character level.
    EXPECT_FALSE(GrowthManagerKit::UpgradeWeaponEquipLimitedNum());
    EXPECT_EQ(Prefs::GetInt("CurWeaponEquipLimitedNum"), 6);  // two raise steps, no coins spent
    EXPECT_EQ(UDC::GetCoins(), 100000);
}

TEST_F(GrowthManagerKitTest, FacadeCoinsAreReadOnlyAndPotionsCountDown) {
    UDC::SetCoins(50);
    GrowthManagerKit::AddCoins(10);
    EXPECT_FALSE(GrowthManagerKit::SubCoins(10));
    // The facade's AddCoins changes nothing and its SubCoins refuses, though 50 would cover 10;
    // spending goes through the component's purchase calls.
    EXPECT_EQ(GrowthManagerKit::GetCoins(), 50);
    // Three potions are in stock without any set-up. The fourth use is refused and the count stays
    // at 0 instead of going negative.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(GrowthManagerKit::UseOneSprintPotion());
    EXPECT_FALSE(GrowthManagerKit::UseOneSprintPotion());
    EXPECT_EQ(GrowthManagerKit::GetCurSprintPotionNum(), 0);
    EXPECT_EQ(GrowthManagerKit::GetAllSkinNameList().size(), 20u);
    EXPECT_EQ(GrowthManagerKit::GetAllWeaponNameList().front(), "BallisticKnife");
}

TEST_F(GrowthManagerKitTest, NamesGoThroughTheWordFilterWhenOneIsLive) {
    GrowthManagerKit::SetMyNickName("bad_guy");
    // No filter exists yet, so the word stays, but the underscore is removed all the same.
    EXPECT_EQ(GrowthManagerKit::GetMyNickName(), "badguy");
    auto* filter = cb::GameObject::Create("WordFilter")->AddComponent<WordFilter>();
    filter->WF_DirtyWordStr = "bad";
    // Gives the filter a frame after its word list has been assigned and before a name is sent
    // through it.
    world.Step(0.02f);
    GrowthManagerKit::SetMyNickName("bad_guy");
    EXPECT_EQ(GrowthManagerKit::GetMyNickName(), "***guy");
    GrowthManagerKit::SetMyRoomName("the bad room of a very long name indeed");
    // A room name keeps its spaces and is cut here after 27 characters, at the end of "long".
    EXPECT_EQ(GrowthManagerKit::GetMyRoomName(), "the *** room of a very long");
}

TEST_F(GrowthManagerKitTest, QuittingWithTheKitInTheSceneIsRecorded) {
    std::vector<std::string> lines;
    // The sink writes into the local list, so the previous one is kept and put back before the
    // list goes out of scope.
    auto previous = cb::Log::SetSink([&](cb::LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        // The inner world stands for a whole run of the game. Leaving the block destroys it with
        // the kit still in it, which is the quit that gets recorded.
        cb::World game;
        cb::GameObject::Create("GrowthManagerKit")->AddComponent<GrowthManagerKit>();
        game.Step(0.02f);
        EXPECT_FALSE(UDC::IsShowApp());
    }
    cb::Log::SetSink(previous);
    EXPECT_TRUE(UDC::IsShowApp());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SHOW"), lines.end());
}

TEST_F(GrowthManagerKitTest, QuittingWithoutTheKitRecordsNothing) {
    {
        cb::World game;
        auto* kitObject = cb::GameObject::Create("GrowthManagerKit");
        kitObject->AddComponent<GrowthManagerKit>();
        game.Step(0.02f);
        // The kit is gone a frame before the world ends. Its own destruction must not pass for
        // quitting, so the flag stays unset.
        cb::Object::Destroy(kitObject);
        game.Step(0.02f);
    }
    EXPECT_FALSE(UDC::IsShowApp());
}

}  // namespace

// The hand-held weapons and the use button on the shipped prison scene: damage amounts and cadence,
// the bow's arrows, switching, the first collider on the ray, chest boxes, knock, mount and throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratedSceneTest.h"
#include "RoundFixture.h"
#include "SceneRegistration.h"
#include "controls/ZTJoyStickController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"
#include "progress/GrowthManagerKit.h"
#include "round/ZTCrossHair.h"
#include "round/ZTInput.h"
#include "round/ZTLadder.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTSynEvent.h"
#include "round/ZTUIEventInteract.h"
#include "round/ZTValve.h"
#include "round/ZTWeaponManager.h"
#include "round/ZTWeaponPickUp.h"
#include "round/ZTWeaponScript.h"

namespace {

// A clear spot of the yard, the camera 1.8 above the ground.
const cb::Vector3 kStand{0.0f, 1.1f, 30.0f};

class ZTWeaponTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        cb::Input::Reset();
        cb::Screen::SetSize(1280, 720);
        cb::Random::InitState(7);
        RegisterSceneComponentsForTests();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("ZTScene1_1", &error)) << error;
        Step();
        // The round's own session stand-in: records what the weapons send; the round proper runs.
        session = std::make_unique<TestSession>();
        player = cb::GameObject::Find("ExampleCharacter");
        ASSERT_NE(player, nullptr);
        record = player->GetComponent<ZTPlayerInfo>();
        record->mId = "5";
        session->myPlayerObj = player;
        session->myPlayerInfo = record;
        session->mEDoorOpenOrClose = 1;
        // The movement controller would steer the body and glide the camera; the tests aim by hand.
        player->GetComponent<ZTJoyStickController>()->SetEnabled(false);
        Step();  // arena entry: fresh inventory and a spawn point
        me = ZTPlayer::mInstance;
        manager = ZTWeaponManager::mInstance;
        input = ZTInput::mInstance;
        pickUp = player->GetComponent<ZTWeaponPickUp>();
        ASSERT_TRUE(me && manager && input && pickUp);
        player->transform->SetPosition(kStand);
    }
    void TearDown() override {
        for (auto& leave : leave_) leave();
        world.Clear();
        session.reset();
        cb::Prefs::Close();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    void StepSeconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    // Turns the player and its view so that the screen centre looks at `target` from `distance`
    // away along `from` (horizontal, from the player towards the target).
    void Aim(cb::Vector3 target, cb::Vector3 from, float distance) {
        const cb::Vector3 eye = target - from * distance;
        player->transform->SetPosition({eye.x, eye.y - 0.7f, eye.z});
        player->transform->SetRotation(cb::Quaternion::LookRotation(from));
        cb::Transform* look = player->transform->Find("LookObject");
        look->SetRotation(cb::Quaternion::LookRotation(target - look->position()));
    }
    // A robber avatar of player `id` straight ahead of the player at `distance`.
    cb::GameObject* AvatarAhead(const std::string& id, float distance) {
        const cb::Vector3 at{kStand.x, kStand.y, kStand.z + distance};
        cb::GameObject* a =
            cb::Object::Instantiate(cb::Prefab::Load("ZTRobberAvatar"), at, cb::Quaternion::identity());
        ZTPlayerInfo* info = a->GetComponent<ZTPlayerInfo>();
        info->mId = id;
        // The role component follows the record: keep the avatar where it stands.
        info->mPosition = at;
        info->mBodyRotation = cb::Quaternion::identity();
        Step();
        Aim(at, {0, 0, 1}, distance);
        return a;
    }
    // Puts `n` of the hand-held item `type` into the inventory and lets the pick-up draw it.
    void Give(ZTPropType type, int n = 1) {
        me->m_STProps[static_cast<std::size_t>(type)].PropNum += n;
        Step();
    }
    // Draws the carried weapon `name` as a tap on its inventory icon does.
    void Hold(const std::string& name) {
        input->m_PropIconName = name;
        input->m_bSwitch = true;
        Step(2);
        ASSERT_EQ(Held(), name);
    }
    void Fire() {
        input->m_bFire = true;
        Step();
    }
    std::string Held() const {
        return manager->SelectedWeapon ? manager->SelectedWeapon->weaponName : std::string();
    }
    // The damage amounts sent so far to player `id`.
    std::vector<int> HitsOn(const std::string& id) const {
        std::vector<int> out;
        for (const TestSession::Sent& s : session->sent) {
            EXPECT_EQ(s.object, "ExampleCharacter");
            EXPECT_EQ(s.method, "DamageToPlayerStrOnline");
            if (s.peers == std::vector<std::string>{id}) {
                EXPECT_EQ(s.param.substr(0, 2), "5@");
                out.push_back(std::stoi(s.param.substr(2)));
            }
        }
        return out;
    }

    // Listens to a world event until the test ends.
    template <class E, class F>
    void Listen(E& event, F f) {
        const auto id = event.Subscribe(f);
        leave_.push_back([&event, id] { event.Unsubscribe(id); });
    }

    std::vector<std::function<void()>> leave_;
    cb::World world;
    std::unique_ptr<TestSession> session;
    cb::GameObject* player = nullptr;
    ZTPlayerInfo* record = nullptr;
    ZTPlayer* me = nullptr;
    ZTWeaponManager* manager = nullptr;
    ZTInput* input = nullptr;
    ZTWeaponPickUp* pickUp = nullptr;
};

TEST_F(ZTWeaponTest, MeleeAmountsFollowTheWeaponAndTheAttackersHunger) {
    struct Case {
        const char* what;
        ZTPropType give;  // PropHand: bare hands
        int hunger;
        int low, high;  // inclusive bounds of the truncated amount
    } const cases[] = {
        {"sword, hunger 10: the 0.2 floor", ZTPropType::PropSword, 10, 1, 2},
        {"club leaves out hunger", ZTPropType::PropClub, 10, 12, 18},
        {"sword, full", ZTPropType::PropSword, 100, 9, 14},
        {"hands, full", ZTPropType::PropHand, 100, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->sent.clear();
        me->m_Hunger = c.hunger;
        AvatarAhead("7", 2.0f);
        if (c.give != ZTPropType::PropHand) Give(c.give);
        Hold(c.give == ZTPropType::PropHand ? "hand" : c.give == ZTPropType::PropSword ? "sword" : "club");
        for (int i = 0; i < 6; ++i) {
            Fire();
            StepSeconds(0.7f);
        }
        const std::vector<int> hits = HitsOn("7");
        ASSERT_EQ(hits.size(), 6u);
        for (int amount : hits) {
            EXPECT_GE(amount, c.low);
            EXPECT_LE(amount, c.high);
        }
    }
}

TEST_F(ZTWeaponTest, PressesDuringTheCooldownAreLost) {
    AvatarAhead("7", 2.0f);
    Fire();
    StepSeconds(0.1f);
    Fire();  // 0.12 s after the first: still cooling down (0.4 s for the hands)
    StepSeconds(0.1f);
    EXPECT_EQ(HitsOn("7").size(), 1u);
    StepSeconds(0.3f);
    Fire();
    EXPECT_EQ(HitsOn("7").size(), 2u);
    EXPECT_FALSE(input->m_bFire) << "every press is consumed";
}

TEST_F(ZTWeaponTest, TheFirstColliderOnTheRayBlocksWhatIsBehindIt) {
    AvatarAhead("7", 2.5f);
    cb::GameObject* wall = cb::GameObject::Create("Wall");
    wall->transform->SetPosition({kStand.x, kStand.y, kStand.z + 1.2f});  // across the line of sight
    wall->AddComponent<cb::BoxCollider>();
    Step();
    Fire();
    EXPECT_TRUE(HitsOn("7").empty());
}

TEST_F(ZTWeaponTest, BowArrowsAreFreeBeforeTheRoundProperAndTheBowStopsAtZero) {
    AvatarAhead("7", 10.0f);
    Give(ZTPropType::PropBow);
    ASSERT_EQ(Held(), "bow");
    ZTWeaponScript* bow = manager->SelectedWeapon.get();
    auto* label = cb::GameObject::Find("arrowAmount")->GetComponent<cb::UILabel>();
    session->mEDoorOpenOrClose = 0;
    Fire();
    EXPECT_EQ(bow->Bow.ammoCount, 100);
    session->mEDoorOpenOrClose = 1;
    StepSeconds(0.6f);
    Fire();
    EXPECT_EQ(bow->Bow.ammoCount, 99);
    Step();
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "99 | 100");
    const std::vector<int> hits = HitsOn("7");
    ASSERT_EQ(hits.size(), 2u);
    for (int amount : hits) EXPECT_TRUE(amount >= 16 && amount <= 24) << amount;
    // The last arrow, then nothing more.
    bow->Bow.ammoCount = 1;
    StepSeconds(0.6f);
    Fire();
    StepSeconds(0.6f);
    Fire();
    EXPECT_EQ(bow->Bow.ammoCount, 0);
    EXPECT_EQ(HitsOn("7").size(), 3u);
}

TEST_F(ZTWeaponTest, ASwitchRequestWaitsForASecondWeapon) {
    input->m_PropIconName = "hand";
    input->m_bSwitch = true;
    Step(3);
    EXPECT_TRUE(input->m_bSwitch) << "one weapon: the request stays pending";
    Give(ZTPropType::PropClub);  // drawn as it arrives
    Step(2);
    EXPECT_FALSE(input->m_bSwitch);
    EXPECT_EQ(Held(), "hand") << "the pending request is carried out once a second weapon is there";
    EXPECT_FALSE(me->m_STProps[1].PropSelected);
    input->m_PropIconName = "club";
    input->m_bSwitch = true;
    Step(2);
    EXPECT_EQ(Held(), "club");
    EXPECT_TRUE(me->m_STProps[1].PropSelected);
}

TEST_F(ZTWeaponTest, AHitOnARevealedChestBoxOpensItForEverybody) {
    std::vector<ZTPropBoxID> opened;
    Listen(ZTSynEvent::OnPropBoxOpen, [&](ZTPropBoxID id) { opened.push_back(id); });
    cb::GameObject* box = cb::GameObject::Find("PropBoxs/PropChestBox1");
    box->GetComponent<cb::BoxCollider>()->SetEnabled(true);
    const cb::Vector3 c = box->transform->position();
    const cb::Vector3 from = cb::Vector3{c.x, 0, c.z}.normalized();  // from the yard's edge inwards
    Aim(c, from * -1.0f, 2.0f);
    Step();
    Fire();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], box->GetComponent<ZTPropBox>()->PropBoxID);
}

TEST_F(ZTWeaponTest, TheUseButtonOnEachTarget) {
    std::vector<int> knocked, enabled, ladders;
    std::vector<ZTPropType> created;
    Listen(ZTSynEvent::OnValveKnock, [&](ZTValveID id) { knocked.push_back(static_cast<int>(id)); });
    Listen(ZTSynEvent::OnValveEnable, [&](ZTValveID id) { enabled.push_back(static_cast<int>(id)); });
    Listen(ZTSynEvent::OnLadderEnable, [&](ZTLadderID id) { ladders.push_back(static_cast<int>(id)); });
    Listen(ZTSynEvent::OnPropCreate, [&](ZTProp* p) {
        // As host the device also spawns the round's start food.
        if (p->m_Proptype != ZTPropType::PropFood1) created.push_back(p->m_Proptype);
    });
    auto use = [&] {
        input->m_bUse = true;
        Step();
    };
    // A fixed valve in the wall: knocked with the bare hands.
    cb::GameObject* valve = cb::GameObject::Find("Dodezez-house1/Valve1");
    Aim(valve->transform->position(), {-1, 0, 0}, 1.5f);
    use();
    ASSERT_EQ(knocked.size(), 1u);
    EXPECT_EQ(knocked[0], static_cast<int>(valve->GetComponent<ZTValve>()->m_ValveID));

    // A valve base: nothing with the hands, the carried valve is mounted and leaves the hand.
    cb::GameObject* base = cb::GameObject::Find("ValveStaticBox/ValveBase1");
    Aim(base->transform->position(), {-1, 0, 0}, 1.5f);
    use();
    EXPECT_TRUE(enabled.empty());
    Give(ZTPropType::PropValve);
    ASSERT_EQ(Held(), "valve");
    use();
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0], static_cast<int>(base->GetComponentInChildren<ZTValve>(true)->m_ValveID));
    EXPECT_EQ(me->m_STProps[5].PropNum, 0);
    EXPECT_EQ(Held(), "hand");

    // A ladder slot: the carried ladder is mounted in the wall, climbable, and leaves the hand.
    cb::GameObject* slot = cb::GameObject::Find("LadderStaticBox/LadderSlot1");
    Aim(slot->transform->Find("Board")->position(), {-1, 0, 0}, 1.5f);
    use();
    EXPECT_TRUE(ladders.empty()) << "the hands mount nothing";
    Give(ZTPropType::PropLadder);
    use();
    ASSERT_EQ(ladders.size(), 1u);
    EXPECT_EQ(slot->GetComponent<ZTProp>()->m_Propstate, ZTPropState::PropInWall);
    EXPECT_EQ(Held(), "hand");

    // Empty space: nothing is thrown before the round proper; then two swords go one by one. As
    // the host, whose throws are announced as they leave the hand (a client's where they come to
    // rest: ZTThrowTest).
    record->mServerOrClient = ZTServerOrClient::Server;
    player->transform->SetPosition(kStand);
    player->transform->SetRotation(cb::Quaternion::identity());
    player->transform->Find("LookObject")->SetLocalRotation(cb::Quaternion::identity());
    Give(ZTPropType::PropSword, 2);
    ASSERT_EQ(Held(), "sword");
    session->mEDoorOpenOrClose = 0;
    use();
    EXPECT_TRUE(created.empty());
    session->mEDoorOpenOrClose = 1;
    use();
    EXPECT_EQ(created, std::vector<ZTPropType>{ZTPropType::PropSword});
    EXPECT_EQ(Held(), "sword") << "one sword is still carried";
    use();
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(Held(), "hand");
    EXPECT_EQ(manager->allWeapons.size(), 1u) << "the sword weapon left the list with the last sword";
    EXPECT_FALSE(pickUp->swordFlag);
    use();
    EXPECT_EQ(created.size(), 2u) << "the hands throw nothing";
}

TEST_F(ZTWeaponTest, AFailingPropCreationIsLoggedAsTheRoundsOwnLine) {
    std::vector<std::string> lines;
    auto previous = cb::Log::SetSink([&](cb::LogLevel level, std::string_view line) {
        if (level == cb::LogLevel::Info) lines.emplace_back(line);
    });
    Listen(ZTSynEvent::OnPropCreate, [](ZTProp*) { throw std::runtime_error("no room for it"); });
    record->mServerOrClient = ZTServerOrClient::Server;
    Give(ZTPropType::PropClub);
    input->m_bUse = true;
    Step();
    cb::Log::SetSink(previous);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<<< Exception at GenPropCreateEvent!"), lines.end());
    EXPECT_EQ(Held(), "hand") << "the throw itself went through";
}

TEST(ZTCrossHairTest, TheGapWidensOnPressesAndEasesBack) {
    cb::World world;
    RegisterSceneComponentsForTests();
    cb::GameObject* obj = cb::GameObject::Create("Cross");
    auto* cross = obj->AddComponent<ZTCrossHair>();
    auto* weapon = cb::GameObject::Create("W")->AddComponent<ZTWeaponScript>();
    const float dt = 0.1f;  // a third of `smooth`
    cross->UpdateGap(false, dt);
    EXPECT_NEAR(cross->distance, 20.0f + (50.0f - 20.0f) / 3.0f, 1e-4) << "no weapon: eases to 50";
    cross->weaponScript = weapon;
    weapon->canFire = true;
    weapon->fire = true;
    weapon->singleFire = true;
    cross->distance = 20.0f;
    cross->UpdateGap(true, dt);
    EXPECT_FLOAT_EQ(cross->distance, 70.0f) << "a single-shot press jumps by 50";
    cross->distance = 210.0f;
    cross->UpdateGap(true, dt);
    EXPECT_FLOAT_EQ(cross->distance, 210.0f) << "not beyond 200";
    weapon->singleFire = false;
    cross->distance = 20.0f;
    cross->UpdateGap(true, dt);
    EXPECT_FLOAT_EQ(cross->currentDistance, 100.0f);
    weapon->aimed = true;
    cross->UpdateGap(false, dt);
    EXPECT_FALSE(cross->crosshair) << "hidden while aimed";
    world.Clear();
}

}  // namespace

namespace {

// Every shipped prison scene carries the fight: the weapons under the weapon camera, the pick-up's
// weapons and templates, the use targets in their layers, and the input link.
class PrisonFightSceneTest : public GeneratedSceneTest {};

TEST_P(PrisonFightSceneTest, WeaponsUseTargetsAndInputAreWired) {
    LoadScene();
    if (HasFatalFailure()) return;
    ZTWeaponManager* manager = ZTWeaponManager::mInstance;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->allWeapons.size(), 1u);
    EXPECT_EQ(manager->SelectedWeapon->weaponName, "hand");
    std::vector<std::string> names;
    for (cb::Transform* child : manager->transform->children())
        if (auto* w = child->gameObject->GetComponent<ZTWeaponScript>()) names.push_back(w->weaponName);
    EXPECT_EQ(names, (std::vector<std::string>{"hand", "club", "sword", "bow", "ladder", "valve"}));
    auto* pickUp = cb::GameObject::Find("ExampleCharacter")->GetComponent<ZTWeaponPickUp>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->playerWeapons.size(), 6u);
    EXPECT_EQ(pickUp->pickUpStyle, PickUpStyle::Add);
    EXPECT_TRUE(pickUp->sword.valid() && pickUp->bow.valid() && pickUp->club.valid() &&
                pickUp->ladder.valid() && pickUp->valve.valid());
    EXPECT_TRUE(pickUp->spawnObject);
    EXPECT_NE(cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera/Weapon Camera/Direction"),
              nullptr);
    EXPECT_EQ(cb::GameObject::Find("Dodezez-house1/Valve1")->layer, ZTWeaponPickUp::kValveInWallLayer);
    EXPECT_EQ(cb::GameObject::Find("ValveStaticBox/ValveBase1/Plate")->layer,
              ZTWeaponPickUp::kValveBaseLayer);
    EXPECT_EQ(cb::GameObject::Find("LadderStaticBox/LadderSlot1/Board")->layer,
              ZTWeaponPickUp::kLadderSlotLayer);
    EXPECT_EQ(cb::GameObject::Find("PropBoxs/PropChestBox1")->layer, ZTWeaponScript::kChestBoxLayer);
    EXPECT_NE(cb::GameObject::Find("GameController")->GetComponent<ZTUIEventInteract>(), nullptr);
    EXPECT_NE(cb::GameObject::Find("arrowAmount"), nullptr);
    EXPECT_TRUE(cb::Prefab::Load("ZTArrow").valid());
}

TEST_P(PrisonFightSceneTest, TheStoredThemeChoosesTheFirstPersonModels) {
    cb::Prefs::UseMemory();
    cb::Screen::SetSize(1280, 720);
    RegisterSceneComponentsForTests();
    GrowthManagerKit::SetCurTheme(ZTThemeType::ThemeChristmas);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    Step();
    const std::string hand = "ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager/";
    auto shown = [&](const std::string& path) {
        cb::Transform* t = cb::GameObject::Find("ExampleCharacter")->transform->Find(path.substr(17));
        return t && t->gameObject->activeSelf();
    };
    EXPECT_FALSE(shown(hand + "Club/handother1/handright1/mugun"));
    EXPECT_TRUE(shown(hand + "Club/handother1/handright1/mugunChristmas"));
    EXPECT_FALSE(shown(hand + "Sword/handother1/handright1/jian"));
    EXPECT_FALSE(shown(hand + "Bow/handother1/handright1/bow"));
    EXPECT_TRUE(shown(hand + "Bow/handother1/handright1/bowChristmas"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonFightSceneTest,
                         ::testing::Values("ZTScene1", "ZTScene1_1", "ZTScene2_1"));

}  // namespace

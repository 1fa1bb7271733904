// Loose props, chest boxes and the prop spawner: pick-up, spin, contents, reveal order, start food
// and the death drop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RoundFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTSpwanProp.h"
#include "round/ZTSynEvent.h"

namespace {

// The tests call the prop, box and spawner methods directly and judge them by the player's counts,
// the prop's state and two recorded event lists. The base fixture builds a scene with one player,
// subscribes to the static create and destroy events, and steps once. The box and spawner fixtures
// derive from it and fill prefab slots with text templates made here. A test sets the network role
// before it touches a prop or adds a spawner, because the expected outcome depends on that role.
cb::Prefab PropTemplate(const std::string& name, const std::string& type) {
    // Both strings are spliced into the JSON unescaped, so they must not hold quotes, and the type
    // must be spelled like the enum name. The state makes each copy lie loose on the ground.
    return cb::Prefab::FromText(R"({"name": ")" + name +
                                    R"(", "components": [{"type": "ZTProp", "fields": )" +
                                    R"({"m_Proptype": ")" + type + R"(", "m_Propstate": "PropInGround"}}]})",
                                name);
}

class PropTest : public RoundFixture {
  protected:
    void SetUp() override {
        cb::RegisterRenderComponents();
        BuildPrison();
        BuildLocalPlayer();
        player->tag = "Player";
        localPlayer = player->AddComponent<ZTPlayer>();
        body = player->AddComponent<cb::BoxCollider>();
        // The handlers capture this fixture, so their tokens are kept for TearDown.
        destroyed = ZTSynEvent::OnPropDestroy.Subscribe([this](ZTProp* p) { destroyEvents.push_back(p); });
        created = ZTSynEvent::OnPropCreate.Subscribe([this](ZTProp* p) { createEvents.push_back(p); });
        Step();
    }
    void TearDown() override {
        // The events are static and outlive the fixture; a handler left behind would write into a
        // destroyed object during a later test.
        ZTSynEvent::OnPropDestroy.Unsubscribe(destroyed);
        ZTSynEvent::OnPropCreate.Unsubscribe(created);
    }

    // Only the type is set. The state stays as constructed, which is PropInGround, so a test that
    // needs another state sets it afterwards.
    ZTProp* LooseProp(ZTPropType type) {
        ZTProp* prop = Make("Loose")->AddComponent<ZTProp>();
        prop->m_Proptype = type;
        return prop;
    }

    ZTPlayer* localPlayer = nullptr;
    // Passed to OnTriggerEnter as the touching collider, so no test here depends on physics to
    // detect the overlap.
    cb::BoxCollider* body = nullptr;
    std::vector<ZTProp*> destroyEvents, createEvents;
    std::uint64_t destroyed = 0, created = 0;
};

TEST_F(PropTest, TheHostTakesAPropAtOnceAndOnlyOnce) {
    record->mServerOrClient = ZTServerOrClient::Server;
    struct Case {
        ZTPropType type;
        // Expected gains: one more in m_STProps[2], one more in m_STPropFoods[1], and the armor
        // value after the touch.
        int slot, food, armor;
    };
    for (Case c : {Case{ZTPropType::PropSword, 1, 0, 0}, Case{ZTPropType::PropFood2, 0, 1, 0},
                   Case{ZTPropType::PropArmorLv1, 0, 0, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The same player serves all cases, so counts are compared with a fresh reading: the sword
        // taken in the first case is still carried in the second.
        const int sword = localPlayer->m_STProps[2].PropNum;
        const int carrot = localPlayer->m_STPropFoods[1].PropNum;
        // Armor is compared as an absolute value, so it starts from zero in each case.
        localPlayer->m_ArmorValue = 0;
        destroyEvents.clear();
        ZTProp* prop = LooseProp(c.type);
        prop->OnTriggerEnter(body);
        prop->OnTriggerEnter(body);  // a second touch before the prop is gone
        EXPECT_EQ(prop->m_Propstate, ZTPropState::PropInPlayer);
        EXPECT_EQ(localPlayer->m_STProps[2].PropNum, sword + c.slot);
        EXPECT_EQ(localPlayer->m_STPropFoods[1].PropNum, carrot + c.food);
        EXPECT_EQ(localPlayer->m_ArmorValue, c.armor);
        // Comparing whole vectors checks the number of events as well as the prop: two touches
        // must leave a single entry.
        EXPECT_EQ(destroyEvents, std::vector<ZTProp*>{prop});
    }
}

TEST_F(PropTest, AClientOnlyAsksAndSomethingNotThePlayerTakesNothing) {
    record->mServerOrClient = ZTServerOrClient::Client;
    const int sword = localPlayer->m_STProps[2].PropNum;
    ZTProp* prop = LooseProp(ZTPropType::PropSword);
    cb::GameObject* stranger = Make("Stranger");
    prop->OnTriggerEnter(stranger->AddComponent<cb::BoxCollider>());
    EXPECT_EQ(prop->m_Propstate, ZTPropState::PropInGround);
    // The client raises the destroy event, yet its own sword count stays the same: the touch is a
    // request, not a gain.
    prop->OnTriggerEnter(body);
    EXPECT_EQ(localPlayer->m_STProps[2].PropNum, sword);
    EXPECT_EQ(destroyEvents, std::vector<ZTProp*>{prop});

    // A prop placed in a wall is not for taking, even by the player; the list keeps the one entry
    // from the sword above.
    ZTProp* wall = LooseProp(ZTPropType::PropLadder);
    wall->m_Propstate = ZTPropState::PropInWall;
    wall->OnTriggerEnter(body);
    EXPECT_EQ(destroyEvents.size(), 1u);
}

TEST_F(PropTest, APropWithItsSpinTurnsFortyDegreesASecond) {
    ZTProp* prop = LooseProp(ZTPropType::PropClub);
    prop->gameObject->AddComponent<ZTPropRotate>();
    Step();  // its Start
    // Read after the first step so that only the next fifty count. At 0.8 degrees a step they make
    // 40, and the 0.5 tolerance is too tight for one step more or less.
    const float before = prop->transform->eulerAngles().y;
    Step(50);
    EXPECT_NEAR(prop->transform->eulerAngles().y - before, 40.0f, 0.5f);
}

class ChestBoxTest : public PropTest {
  protected:
    // Boxes stand three units apart along x, so box 8 is at 24. The two child parts exist before
    // the box component is added.
    ZTPropBox* MakeBox(int n, ZTPropBoxID id) {
        cb::GameObject* obj = Make("PropBoxs/PropChestBox" + std::to_string(n), {3.0f * n, 0, 0});
        // The collider starts off, so finding it on later proves that the box was revealed.
        obj->AddComponent<cb::BoxCollider>()->SetEnabled(false);
        Make("PropBoxs/PropChestBox" + std::to_string(n) + "/BeginLooking")->AddComponent<cb::MeshRenderer>();
        Make("PropBoxs/PropChestBox" + std::to_string(n) + "/EndLooking")->AddComponent<cb::MeshRenderer>();
        ZTPropBox* box = obj->AddComponent<ZTPropBox>();
        box->PropBoxID = id;
        const char* types[] = {"PropClub",  "PropSword", "PropBow",   "PropLadder",
                               "PropValve", "PropFood1", "PropFood2", "PropArmorLv1"};
        // Runs parallel to the names above: entry i of both must mean the same kind, or a slot
        // would hold another kind's template.
        cb::Prefab* slots[] = {&box->goPropClub,  &box->goPropSword, &box->goPropBow,   &box->goPropLadder,
                               &box->goPropValve, &box->goPropFood1, &box->goPropFood2, &box->goPropArmorLv1};
        for (int i = 0; i < 8; ++i) *slots[i] = PropTemplate(std::string("Box") + types[i], types[i]);
        return box;
    }
    // The part must carry a MeshRenderer, as both parts made by MakeBox do.
    static bool Drawn(cb::GameObject* part) { return part->GetComponent<cb::MeshRenderer>()->enabled(); }
};

TEST_F(ChestBoxTest, OpeningMakesOneAnnouncedContentWhereTheBoxStandsAndClosesTheBoxOff) {
    ZTPropBox* box = MakeBox(1, ZTPropBoxID::PropChestBoxID1);
    // Switched on by hand, without a reveal, so that the check after GenProp shows the opening
    // itself switched it off.
    box->GetComponent<cb::BoxCollider>()->SetEnabled(true);
    Step();
    ZTProp* content = box->GenProp();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(createEvents, std::vector<ZTProp*>{content});
    EXPECT_FLOAT_EQ(content->transform->position().x, box->transform->position().x);
    EXPECT_EQ(box->PropBoxLifeState, ZTLifeState::Died);
    EXPECT_FALSE(box->GetComponent<cb::BoxCollider>()->enabled());
    // The collider is off as soon as GenProp returns, while the look of the box is checked only
    // after a further frame.
    Step();
    EXPECT_FALSE(Drawn(box->transform->Find("BeginLooking")->gameObject));
}

TEST_F(ChestBoxTest, TheRevealOrderAndABoxRevealedAfterOpeningStaysClosedOff) {
    struct Case {
        int step, box;
    };
    // Steps count from zero and boxes from one: step 0 reveals box 1, step 1 box 8, and step 29 is
    // the last. Outside that range the answer is 0, meaning no box.
    for (Case c : {Case{0, 1}, {1, 8}, {2, 6}, {7, 2}, {8, 9}, {29, 30}, {30, 0}, {-1, 0}}) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(ZTSpwanProp::ChestBoxForStep(c.step), c.box);
    }
    ZTPropBox* first = MakeBox(1, ZTPropBoxID::PropChestBoxID1);
    ZTPropBox* second = MakeBox(8, ZTPropBoxID::PropChestBoxID8);
    ZTSpwanProp* spawner = Make("GameController")->AddComponent<ZTSpwanProp>();
    Step();
    first->PropBoxLifeState = ZTLifeState::Died;  // opened by someone, as the world state says
    // The two calls take steps 0 and 1, which is why only boxes 1 and 8 were made.
    spawner->GenChestBoxProp();
    spawner->GenChestBoxProp();
    EXPECT_TRUE(second->GetComponent<cb::BoxCollider>()->enabled());
    EXPECT_TRUE(Drawn(second->transform->Find("BeginLooking")->gameObject));
    EXPECT_FALSE(Drawn(second->transform->Find("EndLooking")->gameObject));
    // The reveal also reached box 1, whose state was already Died; one frame later it must be shut
    // and hidden again, while box 8 stays open to the player.
    Step();
    EXPECT_FALSE(first->GetComponent<cb::BoxCollider>()->enabled());
    EXPECT_FALSE(Drawn(first->transform->Find("BeginLooking")->gameObject));
    EXPECT_TRUE(second->GetComponent<cb::BoxCollider>()->enabled());
}

TEST_F(ChestBoxTest, AboutOneContentInThreeIsAWeapon) {
    ZTPropBox* box = MakeBox(2, ZTPropBoxID::PropChestBoxID2);
    // A fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance from
    // run to run.
    cb::Random::InitState(1234);
    std::map<std::string, int> drawn;
    const int n = 9000;
    for (int i = 0; i < n; ++i) ++drawn[box->DrawContent().name()];
    const int weapons = drawn["BoxPropClub"] + drawn["BoxPropSword"] + drawn["BoxPropBow"] +
                        drawn["BoxPropLadder"] + drawn["BoxPropValve"];
    // Of 9000 draws about 3000 are weapons, give or take 270. The five weapons share that third
    // equally, so the bow alone gets 1/15, about 600.
    EXPECT_NEAR(weapons / double(n), 1.0 / 3.0, 0.03);
    EXPECT_NEAR(drawn["BoxPropArmorLv1"] / double(n), 2.0 / 9.0, 0.03);
    EXPECT_NEAR(drawn["BoxPropBow"] / double(n), 1.0 / 15.0, 0.02);
    EXPECT_EQ(drawn.size(), 8u);
}

class SpawnerTest : public PropTest {
  protected:
    void AddSpawner() {
        // Position k lies at x = 100 + k, so the nearest is at 101, far from the origin and from
        // where the death drop is tested.
        for (int k = 1; k <= ZTSpwanProp::kPropPositionNum; ++k)
            Make("SpawnPosition/PropPosition/Position" + std::to_string(k), {100.0f + k, 0, 0});
        spawner = Make("GameController")->AddComponent<ZTSpwanProp>();
        const char* types[] = {"PropBow",  "PropLadder", "PropValve", "PropSword",
                               "PropClub", "PropFood1",  "PropFood2"};
        cb::Prefab* slots[] = {&spawner->goPropBow,   &spawner->goPropLadder, &spawner->goPropValve,
                               &spawner->goPropSword, &spawner->goPropClub,   &spawner->goPropFood1,
                               &spawner->goPropFood2};
        // The slots are filled before the next Step, so the spawner has its templates by its first
        // frame.
        for (int i = 0; i < 7; ++i) *slots[i] = PropTemplate(std::string("Drop") + types[i], types[i]);
    }
    ZTSpwanProp* spawner = nullptr;
};

TEST_F(SpawnerTest, TheHostSpawnsOneStartFoodWhileEnoughOfTheRoundRemains) {
    struct Case {
        ZTServerOrClient role;
        float rest;
        std::size_t foods;
    };
    // The first case meets both conditions; each of the others breaks one, too little time left or
    // not being the host.
    for (Case c : {Case{ZTServerOrClient::Server, 300.0f, 1}, Case{ZTServerOrClient::Server, 15.0f, 0},
                   Case{ZTServerOrClient::Client, 300.0f, 0}}) {
        SCOPED_TRACE(c.rest);
        createEvents.clear();
        record->mServerOrClient = c.role;
        session->mGameRoundTimeRest = c.rest;
        AddSpawner();
        Step(5);
        ASSERT_EQ(createEvents.size(), c.foods);
        if (c.foods) {
            EXPECT_EQ(createEvents[0]->m_Proptype, ZTPropType::PropFood1);
            // Above 100.5 means the food lies at one of the spawn positions and not at the origin.
            EXPECT_GT(createEvents[0]->transform->position().x, 100.5f);
            EXPECT_TRUE(spawner->bGenProp);
        }
        // The old spawner must be gone before the next case, or its food could be counted there
        // too; the step lets the destruction take effect.
        cb::Object::Destroy(spawner->gameObject);
        Step();
    }
}

TEST_F(SpawnerTest, TheDeathDropLiesWhereTheBodyIsAndIsAnnounced) {
    record->mServerOrClient = ZTServerOrClient::Client;  // no start food in the way
    AddSpawner();
    Step();
    // A spot that matches no spawn position, so the x and z checks can only pass if the drop
    // follows the player.
    player->transform->SetPosition({7.0f, 1.0f, -3.0f});
    cb::GameObject* drop = spawner->SpwanOneProp();
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(createEvents.size(), 1u);
    EXPECT_EQ(createEvents[0]->gameObject, drop);
    EXPECT_FLOAT_EQ(drop->transform->position().x, 7.0f);
    EXPECT_FLOAT_EQ(drop->transform->position().z, -3.0f);
}

}  // namespace

// Throwing the held weapon on the shipped prison scene, over the real session manager: the prop
// flies ahead, rests on the floor, can be taken again, and reaches the other devices where it lies.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../session/FakeRoomLink.h"
#include "SceneRegistration.h"
#include "controls/ZTJoyStickController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "round/ZTInput.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTPropBody.h"
#include "round/ZTWeaponManager.h"
#include "round/ZTWireText.h"
#include "session/ZTGameInfo.h"
#include "session/ZTMultiplayerManager.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kHost = 1;
constexpr int kClient = 3;
// A clear stretch of the yard floor (its top at y = 0), facing west along it.
const cb::Vector3 kStand{0.0f, 1.1f, 30.0f};
const cb::Vector3 kWest{-1.0f, 0.0f, 0.0f};
// Where a thrown prop used to appear, with no push: the throw point 2.2 ahead of the player.
constexpr float kOldThrowDistance = 2.2f;

float Flat(cb::Vector3 a, cb::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// One device of the round: the shipped scene with its own session manager on a fake relay link.
class ThrowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        cb::Input::Reset();
        cb::Screen::SetSize(1280, 720);
        RegisterSceneComponentsForTests();
    }
    void TearDown() override {
        Leave();
        cb::Prefs::Close();
    }

    // Loads the scene as member `me` of a room whose host is member `host`, in the arena.
    void Join(int me, int host) {
        Leave();
        cb::Random::InitState(7);
        world = std::make_unique<cb::World>();
        link.localNumber = me;
        link.sent.clear();
        RoomLink::SetCurrent(&link);
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("ZTScene1_1", &error)) << error;
        Step();
        session = ZTMultiplayerManager::mInstance;
        ASSERT_NE(session, nullptr);
        session->SetServerPlayer(std::to_string(host));
        session->SetEntranceDoorOpenOrClose("null");
        player = cb::GameObject::Find("ExampleCharacter");
        player->GetComponent<ZTJoyStickController>()->SetEnabled(false);
        Step();  // arena entry: a fresh inventory
        me_ = ZTPlayer::mInstance;
        input = ZTInput::mInstance;
        ASSERT_TRUE(me_ && input);
        Stand(kStand, kWest);
    }
    void Leave() {
        if (!world) return;
        world->Clear();
        world.reset();
        RoomLink::SetCurrent(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kDt);
    }
    void StepSeconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
    void Stand(cb::Vector3 at, cb::Vector3 facing) {
        player->transform->SetPosition(at);
        player->transform->SetRotation(cb::Quaternion::LookRotation(facing));
        player->transform->Find("LookObject")->SetLocalRotation(cb::Quaternion::identity());
    }
    // Carries a sword, draws it and presses the use button at empty space.
    void ThrowSword() {
        me_->m_STProps[static_cast<std::size_t>(ZTPropType::PropSword)].PropNum += 1;
        Step();
        ASSERT_EQ(ZTWeaponManager::mInstance->SelectedWeapon->weaponName, "sword");
        input->m_bUse = true;
        Step();
    }
    // The loose props of a type in the scene.
    std::vector<ZTProp*> Props(ZTPropType type) const {
        std::vector<ZTProp*> out;
        for (ZTProp* p : world->FindObjectsOfType<ZTProp>())
            if (p->m_Proptype == type && p->m_Propstate == ZTPropState::PropInGround) out.push_back(p);
        return out;
    }
    // The props of a type the world state lists (the host also spawns a start food).
    static std::vector<ZTProp*> Listed(ZTPropType type) {
        std::vector<ZTProp*> out;
        for (auto& p : ZTGameInfo::mInstance->props)
            if (p && p->m_Proptype == type) out.push_back(p);
        return out;
    }
    int Carried(ZTPropType type) const { return me_->m_STProps[static_cast<std::size_t>(type)].PropNum; }
    // Every prop of a type in view within a unit of a point, whatever its state.
    std::vector<ZTProp*> InViewNear(ZTPropType type, cb::Vector3 at) const {
        std::vector<ZTProp*> out;
        for (ZTProp* p : world->FindObjectsOfType<ZTProp>())
            if (p->m_Proptype == type && (p->transform->position() - at).magnitude() < 1.0f) out.push_back(p);
        return out;
    }
    // Steps until this client asks the host for its thrown prop (it has landed); the request.
    std::string StepUntilAnnounced() {
        for (int i = 0; i < 500 && link.Addressed("OnPropCreateProcessStr").empty(); ++i) Step();
        const auto asked = link.Addressed("OnPropCreateProcessStr");
        return asked.empty() ? std::string() : asked.back().second;
    }
    static cb::Vector3 AnnouncedAt(const std::string& param) {
        float at[3] = {0, 0, 0};
        const std::size_t first = param.find('@');
        ZTWireText::ParseVector(param.substr(first + 1, param.rfind('@') - first - 1), at);
        return {at[0], at[1], at[2]};
    }

    FakeRoomLink link;
    std::unique_ptr<cb::World> world;
    ZTMultiplayerManager* session = nullptr;
    cb::GameObject* player = nullptr;
    ZTPlayer* me_ = nullptr;
    ZTInput* input = nullptr;
};

// The host's throw: the prop is listed at once, flies well past where it used to appear, rests on
// the floor and stays there, and the thrower takes it again by walking into it.
TEST_F(ThrowTest, TheThrownWeaponFliesAheadRestsOnTheFloorAndIsTakenAgain) {
    Join(kHost, kHost);
    ThrowSword();
    EXPECT_EQ(Carried(ZTPropType::PropSword), 0);
    ASSERT_EQ(Listed(ZTPropType::PropSword).size(), 1u)
        << "the host lists its own throw as it leaves the hand";
    ZTProp* sword = Listed(ZTPropType::PropSword)[0];
    EXPECT_TRUE(sword->GetComponent<ZTPropBody>()->inFlight());
    StepSeconds(0.3f);
    EXPECT_GT(Flat(sword->transform->position(), kStand), kOldThrowDistance) << "already past it in the air";
    EXPECT_GT(sword->transform->position().y, 0.5f);
    EXPECT_EQ(Carried(ZTPropType::PropSword), 0) << "not taken back while it leaves the hand";

    StepSeconds(3.0f);
    const cb::Vector3 rest = sword->transform->position();
    EXPECT_FALSE(sword->GetComponent<ZTPropBody>()->inFlight());
    EXPECT_GT(kStand.x - rest.x, kOldThrowDistance + 2.0f) << "thrown west, the way the player looks";
    EXPECT_NEAR(rest.z, kStand.z, 0.05f);
    EXPECT_NEAR(rest.y, 0.0f, 0.01f) << "resting on the yard floor, not in it";
    StepSeconds(2.0f);
    EXPECT_LT((sword->transform->position() - rest).magnitude(), 0.01f) << "and staying there";

    Stand({rest.x + 0.6f, kStand.y, rest.z}, kWest);
    Step(2);
    EXPECT_EQ(Carried(ZTPropType::PropSword), 1);
    EXPECT_TRUE(Listed(ZTPropType::PropSword).empty());
}

// The world-state line carries the landed prop to a client, which holds it where the host says:
// it neither sinks between lines nor stands in the way; walking into it asks the host for it. A
// client that becomes host takes over its simulation where it lies.
TEST_F(ThrowTest, AnotherMemberSeesTheThrownWeaponWhereItCameToRest) {
    Join(kHost, kHost);
    ThrowSword();
    ZTProp* thrown = Listed(ZTPropType::PropSword).at(0);
    StepSeconds(0.3f);
    const cb::Vector3 inAir = thrown->transform->position();
    const std::string flightLine = ZTGameInfo::mInstance->ParseGameInfoToString();
    StepSeconds(3.0f);
    const cb::Vector3 rest = thrown->transform->position();
    const int identity = thrown->m_DynamicIndex;
    const std::string line = ZTGameInfo::mInstance->ParseGameInfoToString();

    Join(kClient, kHost);
    link.Deliver(kHost, "ServerGameInfoToLocation", {flightLine});
    Step();
    ZTProp* copy = ZTGameInfo::mInstance->FindProp(identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<cb::Rigidbody>()->isKinematic);
    StepSeconds(0.2f);
    EXPECT_LT((copy->transform->position() - inAir).magnitude(), 0.01f)
        << "held in the air till the next line";
    link.Deliver(kHost, "ServerGameInfoToLocation", {line});
    Step();
    EXPECT_LT((copy->transform->position() - rest).magnitude(), 0.01f);
    StepSeconds(1.0f);
    EXPECT_LT((copy->transform->position() - rest).magnitude(), 0.01f);

    Stand({rest.x + 0.6f, kStand.y, rest.z}, kWest);
    Step(2);
    const auto asked = link.Addressed("OnPropDestroyRequestStr");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, std::vector<std::string>{std::to_string(kHost)});
    EXPECT_EQ(asked[0].second, std::to_string(identity) + "@" + std::to_string(kClient));
    EXPECT_EQ(Carried(ZTPropType::PropSword), 0) << "the item comes with the host's answer";
    link.Deliver(kHost, "TransOnlineMessageToObject",
                 {std::vector<std::string>{std::to_string(kClient)}, std::string("ExampleCharacter"),
                  std::string("PickUpOneProp"), std::string("2"), false});
    EXPECT_EQ(Carried(ZTPropType::PropSword), 1);

    // The host is lost and this device takes the world over: the prop it holds is simulated here
    // from now on, at rest where it lies.
    Join(kClient, kHost);
    link.Deliver(kHost, "ServerGameInfoToLocation", {line});
    Step();
    copy = ZTGameInfo::mInstance->FindProp(identity);
    ASSERT_NE(copy, nullptr);
    session->SetServerPlayer(std::to_string(kClient));
    StepSeconds(1.0f);
    copy = ZTGameInfo::mInstance->FindProp(identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<cb::Rigidbody>()->isKinematic);
    EXPECT_LT((copy->transform->position() - rest).magnitude(), 0.01f);
}

// A client's throw flies on its own device and is announced where it came to rest: the host makes
// the prop there, and it lies there on the host too.
TEST_F(ThrowTest, AClientsThrowIsAnnouncedWhereItCameToRest) {
    Join(kClient, kHost);
    ThrowSword();
    std::vector<ZTProp*> flying = Props(ZTPropType::PropSword);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_FALSE(flying[0]->GetComponent<cb::Rigidbody>()->isKinematic) << "the thrower flies it";
    StepSeconds(0.3f);
    EXPECT_TRUE(link.Addressed("OnPropCreateProcessStr").empty()) << "not announced in the air";
    StepSeconds(3.0f);
    const auto asked = link.Addressed("OnPropCreateProcessStr");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, std::vector<std::string>{std::to_string(kHost)});
    const std::string& param = asked[0].second;
    ASSERT_EQ(param.substr(0, 2), "2@");
    float at[3] = {0, 0, 0};
    ASSERT_TRUE(ZTWireText::ParseVector(param.substr(2, param.rfind('@') - 2), at)) << param;
    EXPECT_EQ(param.substr(param.rfind('@') + 1), std::to_string(kClient));
    EXPECT_GT(kStand.x - at[0], kOldThrowDistance + 2.0f);
    EXPECT_NEAR(at[1], 0.0f, 0.01f);
    EXPECT_TRUE(Props(ZTPropType::PropSword).empty()) << "not to be taken before the host's copy comes";

    Join(kHost, kHost);
    link.Deliver(kClient, "TransOnlineMessageToObject",
                 {std::vector<std::string>{std::to_string(kHost)}, std::string("MultiplayerManager"),
                  std::string("OnPropCreateProcessStr"), param, false});
    ASSERT_EQ(Listed(ZTPropType::PropSword).size(), 1u);
    ZTProp* made = Listed(ZTPropType::PropSword)[0];
    StepSeconds(1.0f);
    const cb::Vector3 there = made->transform->position();
    EXPECT_LT((there - cb::Vector3{at[0], at[1], at[2]}).magnitude(), 0.01f) << "it lies where it landed";
}

// The thrower's landed copy stays in view, untakeable and unlisted, through the round trip to the
// host; the host's copy then takes its place in the same frame. The host's answer is replayed: the
// same throw on the same scene lands on the same spot.
TEST_F(ThrowTest, AClientsLandedThrowStaysInViewUntilTheHostsCopyTakesItsPlace) {
    Join(kClient, kHost);
    ThrowSword();
    const std::string param = StepUntilAnnounced();
    ASSERT_FALSE(param.empty());
    const cb::Vector3 landed = AnnouncedAt(param);

    Join(kHost, kHost);
    const std::string withoutIt = ZTGameInfo::mInstance->ParseGameInfoToString();
    link.Deliver(kClient, "TransOnlineMessageToObject",
                 {std::vector<std::string>{std::to_string(kHost)}, std::string("MultiplayerManager"),
                  std::string("OnPropCreateProcessStr"), param, false});
    StepSeconds(0.2f);
    ASSERT_EQ(Listed(ZTPropType::PropSword).size(), 1u);
    const int identity = Listed(ZTPropType::PropSword)[0]->m_DynamicIndex;
    const std::string withIt = ZTGameInfo::mInstance->ParseGameInfoToString();

    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "the host's copy arrives" : "no copy ever comes");
        Join(kClient, kHost);
        ThrowSword();
        ASSERT_EQ(StepUntilAnnounced(), param);
        // The thrower walks over it: nothing is asked for a prop the host has not listed yet.
        Stand({landed.x + 0.6f, kStand.y, landed.z}, kWest);
        const float waited = answered ? 0.6f : ZTGameInfo::mInstance->standInSeconds - 0.1f;
        for (int i = 0; i < static_cast<int>(waited / kDt); ++i) {
            // The host's lines that do not list it yet leave it be.
            if (i % 10 == 0) link.Deliver(kHost, "ServerGameInfoToLocation", {withoutIt});
            Step();
            ASSERT_EQ(InViewNear(ZTPropType::PropSword, landed).size(), 1u) << "step " << i;
            ASSERT_TRUE(Listed(ZTPropType::PropSword).empty());
            if (i == 4) Stand(kStand, kWest);
        }
        EXPECT_TRUE(link.Addressed("OnPropDestroyRequestStr").empty());
        EXPECT_EQ(Carried(ZTPropType::PropSword), 0);
        if (!answered) {
            StepSeconds(0.2f);
            EXPECT_TRUE(InViewNear(ZTPropType::PropSword, landed).empty()) << "gone after a bounded wait";
            continue;
        }
        link.Deliver(kHost, "ServerGameInfoToLocation", {withIt});
        for (int i = 0; i < 50; ++i) {
            const std::vector<ZTProp*> seen = InViewNear(ZTPropType::PropSword, landed);
            ASSERT_EQ(seen.size(), 1u) << "step " << i;
            EXPECT_EQ(seen[0], ZTGameInfo::mInstance->FindProp(identity));
            EXPECT_EQ(seen[0]->m_Propstate, ZTPropState::PropInGround);
            if (i % 10 == 0) link.Deliver(kHost, "ServerGameInfoToLocation", {withIt});
            Step();
        }
        EXPECT_EQ(Listed(ZTPropType::PropSword).size(), 1u);
    }
}

// Facing a wall nearer than the throw point, the prop leaves the hand on the player's side of it;
// a simulated prop that drops out of the map comes back to where it was made.
TEST_F(ThrowTest, APropStaysInsideTheMap) {
    Join(kHost, kHost);
    // The yard's south wall has its inner face at z = 0.3; the throw point, 1 ahead, is
    // past the middle of it.
    const cb::Vector3 nearWall{5.0f, 1.1f, 0.75f};
    Stand(nearWall, {0, 0, -1});
    ThrowSword();
    cb::Ref<ZTProp> sword = Listed(ZTPropType::PropSword).at(0);
    Stand({nearWall.x, nearWall.y, 6.0f}, {0, 0, -1});  // out of its reach once it lands
    StepSeconds(3.0f);
    ASSERT_TRUE(sword);
    EXPECT_GT(sword->transform->position().z, 0.3f) << "in the yard, not in or behind the wall";
    EXPECT_NEAR(sword->transform->position().y, 0.0f, 0.01f);

    Stand(kStand, kWest);
    ThrowSword();
    cb::Ref<ZTProp> lost = Listed(ZTPropType::PropSword).at(1);
    Stand({kStand.x + 5.0f, kStand.y, kStand.z}, kWest);
    Step();
    lost->transform->SetPosition({kStand.x, -31.0f, kStand.z});
    Step(2);
    ASSERT_TRUE(lost);
    EXPECT_GT(lost->transform->position().y, 0.5f) << "back at the throw point";
    StepSeconds(3.0f);
    ASSERT_TRUE(lost);
    EXPECT_NEAR(lost->transform->position().y, 0.0f, 0.01f);
}

}  // namespace

// World events: applied on the host, sent to the host from a client, the host's answers, the
// checks on who may ask, and the world-state line between host and clients.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "round/ZTLadder.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTSpwanProp.h"
#include "round/ZTSynEvent.h"
#include "round/ZTValve.h"
#include "session/ZTGameInfo.h"

namespace {

using Addressed = std::vector<std::pair<std::vector<std::string>, std::string>>;

class WorldEventTest : public SessionFixture {
  protected:
    void SetUp() override {
        link.localNumber = 1;
        club = cb::Prefab::FromText(
            R"({"name": "EvClub", "components": [{"type": "ZTProp", "fields": {"m_Proptype": "PropClub"}}]})",
            "EvClub");
        cb::GameObject* house = cb::GameObject::Create("Dodezez-house1");
        staticValve = Add<ZTValve>(house, "Valve7");
        staticValve->m_ValveID = ZTValveID::ValveID8;
        cb::GameObject* bases = cb::GameObject::Create("ValveStaticBox");
        dynamicValve = Add<ZTValve>(bases, "Base1");
        dynamicValve->m_ValveID = ZTValveID::ValveID8;  // the same id as the fixed valve
        otherDynamic = Add<ZTValve>(bases, "Base2");
        otherDynamic->m_ValveID = ZTValveID::ValvePropID3;
        ladder = Add<ZTLadder>(cb::GameObject::Create("LadderStaticBox"), "Ladder1");
        ladder->m_LadderID = ZTLadderID::LadderID3;
        box = Add<ZTPropBox>(cb::GameObject::Create("PropBoxs"), "PropChestBox1");
        box->PropBoxID = ZTPropBoxID::PropChestBoxID1;
        for (cb::Prefab* p : {&box->goPropClub, &box->goPropSword, &box->goPropBow, &box->goPropLadder,
                              &box->goPropValve, &box->goPropFood1, &box->goPropFood2, &box->goPropArmorLv1})
            *p = club;
        info = cb::GameObject::Create("GameInfo")->AddComponent<ZTGameInfo>();
        info->goPropClub = club;
        CreateManager();
    }

    template <class T>
    T* Add(cb::GameObject* parent, const std::string& name) {
        cb::GameObject* obj = cb::GameObject::Create(name);
        obj->transform->SetParent(parent->transform, false);
        return obj->AddComponent<T>();
    }

    void BeHost() { manager->SetServerPlayer("1"); }
    void BeClientOf(const std::string& host) { manager->SetServerPlayer(host); }

    // An addressed message to this device's manager, as member `sender` sends it.
    void Request(int sender, const std::string& method, const std::string& param,
                 const std::string& object = "MultiplayerManager") {
        link.Deliver(sender, "TransOnlineMessageToObject",
                     {std::vector<std::string>{"1"}, object, method, param, false});
    }

    ZTProp* ListedProp(int identity) {
        ZTProp* prop = info->CreateAPropObj(ZTPropType::PropClub, {1, 0, 2});
        prop->m_DynamicIndex = identity;
        info->props.emplace_back(prop);
        return prop;
    }

    cb::Prefab club;
    ZTValve* staticValve = nullptr;
    ZTValve* dynamicValve = nullptr;
    ZTValve* otherDynamic = nullptr;
    ZTLadder* ladder = nullptr;
    ZTPropBox* box = nullptr;
    ZTGameInfo* info = nullptr;
};

TEST_F(WorldEventTest, TheHostAppliesEachEventAtOnce) {
    BeHost();
    ZTSynEvent::GenValveEnableEvent(ZTValveID::ValvePropID3);
    EXPECT_TRUE(otherDynamic->isVisible);
    EXPECT_FALSE(dynamicValve->isVisible);
    ZTSynEvent::GenLadderEnableEvent(ZTLadderID::LadderID3);
    EXPECT_TRUE(ladder->isVisible);
    ZTSynEvent::GenLadderEnableEvent(ZTLadderID::LadderID1);  // no such slot: nothing

    info->PropDynamicIndexCount = 4;
    ZTSynEvent::GenProbBoxOpenEvent(ZTPropBoxID::PropChestBoxID1);
    EXPECT_EQ(box->PropBoxLifeState, ZTLifeState::Died);
    ASSERT_EQ(info->props.size(), 1u);  // the content, announced and given identity 4
    EXPECT_EQ(info->props[0]->m_DynamicIndex, 4);
    EXPECT_EQ(info->PropDynamicIndexCount, 5);
    // A second opening that reaches the host yields a second content.
    ZTSynEvent::GenProbBoxOpenEvent(ZTPropBoxID::PropChestBoxID1);
    EXPECT_EQ(info->props.size(), 2u);

    ZTProp* first = info->props[0];
    ZTSynEvent::GenPropDestroyEvent(first);
    EXPECT_EQ(info->FindProp(4), nullptr);
    EXPECT_EQ(link.CountSent("TransOnlineMessageToObject"), 0);
}

TEST_F(WorldEventTest, AKnockOnAnIdOfAFixedAndAPlacedValveTurnsOnlyTheFixedOne) {
    BeHost();
    dynamicValve->isVisible = true;
    ZTSynEvent::GenValveKnockEvent(ZTValveID::ValveID8);
    EXPECT_EQ(staticValve->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
    EXPECT_EQ(dynamicValve->m_Doorvalvestate, ZTDoorValveState::DoorValveUp);
    otherDynamic->isVisible = true;
    ZTSynEvent::GenValveKnockEvent(ZTValveID::ValvePropID3);  // no fixed valve has it
    EXPECT_EQ(otherDynamic->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
}

TEST_F(WorldEventTest, AClientAsksTheHostAndChangesNothingItself) {
    BeClientOf("4");
    struct Case {
        void (*raise)();
        const char* method;
        const char* param;
    };
    const Case cases[] = {
        {[] { ZTSynEvent::GenValveEnableEvent(ZTValveID::ValvePropID3); }, "OnValveEnableProcessStr", "52@1"},
        {[] { ZTSynEvent::GenValveKnockEvent(ZTValveID::ValveID8); }, "OnValveKnockProcessStr", "7@1"},
        {[] { ZTSynEvent::GenLadderEnableEvent(ZTLadderID::LadderID3); }, "OnLadderEnableProcessStr", "2@1"},
        {[] { ZTSynEvent::GenProbBoxOpenEvent(ZTPropBoxID::PropChestBoxID1); }, "OnPropBoxOpenProcessStr",
         "16@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        c.raise();
        EXPECT_EQ(link.Addressed(c.method), (Addressed{{{"4"}, c.param}}));
    }
    EXPECT_FALSE(otherDynamic->isVisible);
    EXPECT_EQ(staticValve->m_Doorvalvestate, ZTDoorValveState::DoorValveUp);
    EXPECT_FALSE(ladder->isVisible);
    EXPECT_EQ(box->PropBoxLifeState, ZTLifeState::Live);

    ZTProp* listed = ListedProp(9);
    ZTSynEvent::GenPropDestroyEvent(listed);
    EXPECT_EQ(link.Addressed("OnPropDestroyRequestStr"), (Addressed{{{"4"}, "9@1"}}));
    EXPECT_EQ(info->FindProp(9), listed);  // gone only with the host's next line
}

// A prop a client makes is asked of the host and stays in view, untakeable and unlisted, until the
// host's copy of it arrives; before any host is known it is lost at once.
TEST_F(WorldEventTest, APropMadeOnAClientWaitsForTheHostsCopyOrIsLostWithoutAHost) {
    ZTProp* early = info->CreateAPropObj(ZTPropType::PropClub, {0, 0, 0});
    cb::Ref<ZTProp> earlyRef = early;
    ZTSynEvent::GenPropCreateEvent(early);  // no host known yet
    Step();
    EXPECT_FALSE(earlyRef);  // destroyed
    EXPECT_EQ(link.CountSent("TransOnlineMessageToObject"), 0);

    BeClientOf("4");
    info->goPropSword = cb::Prefab::FromText(
        R"({"name": "EvSword", "components": [{"type": "ZTProp", "fields": {"m_Proptype": "PropSword"}}]})",
        "EvSword");
    ZTProp* thrown = info->CreateAPropObj(ZTPropType::PropClub, {1.5f, 0, -2});
    cb::Ref<ZTProp> thrownRef = thrown;
    ZTSynEvent::GenPropCreateEvent(thrown);
    Step();
    EXPECT_EQ(link.Addressed("OnPropCreateProcessStr"), (Addressed{{{"4"}, "1@(1.50, 0.00, -2.00)@1"}}));
    ASSERT_TRUE(thrownRef) << "kept in view while the host is asked";
    EXPECT_TRUE(info->props.empty()) << "not a world prop: it has no identity";
    EXPECT_NE(thrown->m_Propstate, ZTPropState::PropInGround) << "not to be taken";

    // Lines from the host: props of another type or elsewhere leave it; its copy replaces it.
    const auto line = [](const std::string& props) { return "1&1@0&0_1&0@0@0@@" + props + "@9"; };
    const std::string rot = "&(0.00000, 0.00000, 0.00000, 1.00000)";
    struct Case {
        const char* what;
        std::string props;
        bool kept;
    };
    const Case cases[] = {
        {"no props", "", true},
        {"a sword on the spot", "3&(1.50, 0.00, -2.00)&2" + rot, true},
        {"a club far off", "3&(1.50, 0.00, -2.00)&2" + rot + "_4&(6.00, 0.00, -2.00)&1" + rot, true},
        {"the host's club",
         "3&(1.50, 0.00, -2.00)&2" + rot + "_4&(6.00, 0.00, -2.00)&1" + rot + "_8&(1.50, 0.01, -2.00)&1" +
             rot,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Deliver(4, "ServerGameInfoToLocation", {line(c.props)});
        EXPECT_EQ(thrown && thrown->gameObject->activeSelf(), c.kept);
        Step();
        EXPECT_EQ(static_cast<bool>(thrownRef), c.kept);
    }
    ASSERT_NE(info->FindProp(8), nullptr);
    EXPECT_EQ(info->FindProp(8)->m_Propstate, ZTPropState::PropInGround);

    // Never answered (refused, or the host left): gone after a bounded wait all the same.
    ZTProp* unanswered = info->CreateAPropObj(ZTPropType::PropClub, {-3, 0, 1});
    cb::Ref<ZTProp> unansweredRef = unanswered;
    ZTSynEvent::GenPropCreateEvent(unanswered);
    const int frames = static_cast<int>(info->standInSeconds / kDt + 0.5f);
    Step(frames - 2);
    EXPECT_TRUE(unansweredRef);
    Step(3);
    EXPECT_FALSE(unansweredRef);
    EXPECT_EQ(info->props.size(), 3u);
}

TEST_F(WorldEventTest, TheHostServesRequestsInTheOrderTheyArrive) {
    BeHost();
    Record("2");
    Record("3");
    ListedProp(6);
    Request(2, "OnPropDestroyRequestStr", "6@2");
    Request(3, "OnPropDestroyRequestStr", "6@3");
    // Only the first asker gets the item.
    EXPECT_EQ(link.Addressed("PickUpOneProp"), (Addressed{{{"2"}, "1"}}));
    EXPECT_EQ(info->FindProp(6), nullptr);

    Request(2, "OnPropCreateProcessStr", "1@(3.00, 0.50, 4.00)@2");
    ASSERT_EQ(info->props.size(), 1u);
    EXPECT_FLOAT_EQ(info->props[0]->transform->position().z, 4.0f);
    Request(3, "OnValveEnableProcessStr", "52@3");
    EXPECT_TRUE(otherDynamic->isVisible);
    Request(3, "OnPropBoxOpenProcessStr", "16@3");
    EXPECT_EQ(box->PropBoxLifeState, ZTLifeState::Died);
}

// Two players mount a ladder on one slot, a valve on one base, and each throws a weapon, all in the
// same frame: the host applies each mount once and makes one prop per throw, never a copy.
TEST_F(WorldEventTest, SimultaneousMountsAndThrowsResolveOnceOnTheHost) {
    BeHost();
    Record("2");
    Record("3");
    Request(2, "OnLadderEnableProcessStr", "2@2");
    Request(3, "OnLadderEnableProcessStr", "2@3");
    EXPECT_TRUE(ladder->isVisible);
    Request(2, "OnValveEnableProcessStr", "52@2");
    Request(3, "OnValveEnableProcessStr", "52@3");
    EXPECT_TRUE(otherDynamic->isVisible);
    EXPECT_FALSE(dynamicValve->isVisible) << "the other base keeps its absent valve";
    info->PropDynamicIndexCount = 10;
    Request(2, "OnPropCreateProcessStr", "1@(3.00, 0.50, 4.00)@2");
    Request(3, "OnPropCreateProcessStr", "1@(5.00, 0.50, 4.00)@3");
    ASSERT_EQ(info->props.size(), 2u);
    EXPECT_NE(info->props[0]->m_DynamicIndex, info->props[1]->m_DynamicIndex);
    // The host's own throw, announced twice (a second raise of the same prop), is listed once.
    ZTProp* own = info->CreateAPropObj(ZTPropType::PropClub, {7, 0.5f, 4});
    ZTSynEvent::GenPropCreateEvent(own);
    ZTSynEvent::GenPropCreateEvent(own);
    EXPECT_EQ(info->props.size(), 3u);
    EXPECT_EQ(link.CountSent("TransOnlineMessageToObject"), 0) << "the host asks nobody";
}

TEST_F(WorldEventTest, MalformedAndForgedRequestsAreDropped) {
    BeHost();
    Record("2");
    Record("3");
    ListedProp(6);
    const std::pair<const char*, const char*> requests[] = {
        {"OnPropDestroyRequestStr", "6@3"},  // sent by 2, names 3: the item would go to 3
        {"OnPropDestroyRequestStr", "6"},          {"OnPropDestroyRequestStr", "x@2"},
        {"OnValveEnableProcessStr", "52"},         {"OnValveEnableProcessStr", "52@3"},
        {"OnPropCreateProcessStr", "1@3, 0, 4@2"}, {"OnPropCreateProcessStr", "club@(3, 0, 4)@2"},
        {"OnPropCreateProcessStr", "1@(3, 0, 4)"}, {"OnLadderEnableProcessStr", "@2"},
    };
    for (auto [method, param] : requests) {
        SCOPED_TRACE(param);
        Request(2, method, param);
    }
    EXPECT_TRUE(link.Addressed("PickUpOneProp").empty());
    EXPECT_NE(info->FindProp(6), nullptr);
    EXPECT_EQ(info->props.size(), 1u);
    EXPECT_FALSE(otherDynamic->isVisible);
    EXPECT_FALSE(ladder->isVisible);
}

TEST_F(WorldEventTest, AKnockThatReachesAFormerHostIsPassedOnToTheHostItKnows) {
    BeClientOf("4");
    Record("2");
    Request(2, "OnValveKnockProcessStr", "7@2");
    EXPECT_EQ(link.Addressed("OnValveKnockProcessStr"), (Addressed{{{"4"}, "7@1"}}));
    EXPECT_EQ(staticValve->m_Doorvalvestate, ZTDoorValveState::DoorValveUp);
}

TEST_F(WorldEventTest, AnItemIsTakenOnlyFromTheHost) {
    BeClientOf("4");
    Record("3");
    Record("4", ZTConnectStatus::InGame, ZTServerOrClient::Server);
    ZTPlayer* me = player->AddComponent<ZTPlayer>();
    Step();
    ASSERT_GE(me->m_STProps.size(), 2u);
    const int before = me->m_STProps[1].PropNum;
    Request(3, "PickUpOneProp", "1", "ExampleCharacter");
    EXPECT_EQ(me->m_STProps[1].PropNum, before);
    Request(4, "PickUpOneProp", "1", "ExampleCharacter");
    EXPECT_EQ(me->m_STProps[1].PropNum, before + 1);
}

TEST_F(WorldEventTest, TheHostSendsItsWorldStateAfterItsRecordAndClientsTakeItFromTheHostOnly) {
    BeHost();
    ListedProp(2);
    info->PropDynamicIndexCount = 3;
    link.sent.clear();
    Step(15);  // past one send interval
    std::vector<std::string> order;
    std::string line;
    for (const auto& s : link.sent) {
        order.push_back(s.method);
        if (s.method == "ServerGameInfoToLocation") line = std::get<std::string>(s.args[0]);
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "OtherPlayersInfoToLocation");
    EXPECT_EQ(order[1], "ServerGameInfoToLocation");
    EXPECT_EQ(line, info->ParseGameInfoToString());

    // Now a client of member 4: a line from 3 is refused, the host's is taken.
    manager->SetServerPlayer("4");
    Record("3");
    const std::string hostLine = "1&1@0&0_1&0@1@1@@@8";
    link.Deliver(3, "ServerGameInfoToLocation", {hostLine});
    EXPECT_EQ(info->PropDynamicIndexCount, 3);
    link.Deliver(4, "ServerGameInfoToLocation", {hostLine});
    EXPECT_EQ(info->PropDynamicIndexCount, 8);
    EXPECT_TRUE(info->props.empty());
    EXPECT_TRUE(ladder->isVisible);
    EXPECT_EQ(box->PropBoxLifeState, ZTLifeState::Died);
}

// A client that takes over from a lost host serves exactly the world that host last sent: a
// prop that drifted here goes back, a local copy it kept is gone, and no start food appears.
TEST_F(WorldEventTest, ANewHostTakesOverTheLastWorldStateItReceived) {
    cb::GameObject* spawner = cb::GameObject::Create("Spawner");
    auto* spawn = spawner->AddComponent<ZTSpwanProp>();
    spawn->goPropFood1 = club;
    EnterRound();
    Record("3", ZTConnectStatus::InGame, ZTServerOrClient::Server);
    Record("3", ZTConnectStatus::InGame, ZTServerOrClient::Server);
    Step();
    ASSERT_EQ(manager->serverPeerId, "3");

    ZTProp* prop = ListedProp(5);
    info->PropDynamicIndexCount = 6;
    const std::string hostLine = info->ParseGameInfoToString();
    link.Deliver(3, "ServerGameInfoToLocation", {hostLine});
    prop->transform->SetPosition({9, 9, 9});  // drifted since
    ListedProp(6);                            // a copy this device kept

    link.MemberLeft.Raise(3);
    manager->SetServerPlayer("1");
    Step(2);
    EXPECT_EQ(info->ParseGameInfoToString(), hostLine);
    link.sent.clear();
    Step(15);
    std::string first;
    for (const auto& s : link.sent)
        if (s.method == "ServerGameInfoToLocation" && first.empty()) first = std::get<std::string>(s.args[0]);
    EXPECT_EQ(first, hostLine) << "the start food belongs to the round's first host";
}

TEST_F(WorldEventTest, AManagerThatIsDisabledNoLongerHearsTheEvents) {
    BeClientOf("4");
    managerObject->SetActive(false);
    ZTSynEvent::GenValveKnockEvent(ZTValveID::ValveID8);
    EXPECT_TRUE(link.Addressed("OnValveKnockProcessStr").empty());
}

}  // namespace

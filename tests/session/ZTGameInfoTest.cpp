// The world-state line: its text, its reading into a prison built in code, and refused lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "round/RoundRegistration.h"
#include "round/ZTDoor.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTValve.h"
#include "session/SessionRegistration.h"
#include "session/ZTGameInfo.h"
#include "session/ZTWorldStateText.h"

namespace {

// Checks the text line that carries the prison's state between devices, in both directions. The
// fixture builds a scene with known counts, and one frame lets the info component collect it into
// lists. Tests then change the objects and compare the written line, or read a line and look at
// the objects. A line has seven groups split by "@": fixed valves, placeable valves, ladders,
// chest boxes, doors, loose props and the prop counter. Entries within a group are split by "_"
// and the parts of an entry by "&".
cb::Prefab PropTemplate(const char* name, const char* type) {
    const std::string text = std::string(R"({"name": ")") + name +
                             R"(", "components": [{"type": "ZTProp", "fields": {"m_Proptype": ")" + type +
                             R"(", "m_Propstate": "PropInGround"}}]})";
    return cb::Prefab::FromText(text, name);
}

// Three fixed valves with two doors, two placeable valves, two ladder slots, three chest boxes.
class GameInfoTest : public ::testing::Test {
  protected:
    // The scene comes first and the info component last, with its templates set before the frame
    // is stepped. The lists are expected to be full once that frame has run, so an object created
    // later in a test would not be part of this setup.
    void SetUp() override {
        RegisterControlsComponents();
        RegisterRoundComponents();
        RegisterSessionComponents();
        cb::GameObject* house = cb::GameObject::Create("Dodezez-house1");
        for (int i = 0; i < 3; ++i) Child<ZTValve>(house, "Valve" + std::to_string(i));
        cb::GameObject* doorRoot = cb::GameObject::Create("doors");
        doorRoot->transform->SetParent(house->transform, false);
        for (int i = 0; i < 2; ++i) Child<ZTDoor>(doorRoot, "Door" + std::to_string(i));
        cb::GameObject* valveBox = cb::GameObject::Create("ValveStaticBox");
        for (int i = 0; i < 2; ++i) Child<ZTValve>(valveBox, "Base" + std::to_string(i));
        cb::GameObject* ladderBox = cb::GameObject::Create("LadderStaticBox");
        for (int i = 0; i < 2; ++i) {
            // Each slot carries a ZTProp as well as its ladder, so a search of the world for props
            // finds these two even when no loose prop exists.
            cb::GameObject* slot = Child<ZTLadder>(ladderBox, "Ladder" + std::to_string(i))->gameObject;
            slot->AddComponent<ZTProp>()->m_Propstate = ZTPropState::PropNotInUse;
        }
        cb::GameObject* boxes = cb::GameObject::Create("PropBoxs");
        for (int i = 0; i < 3; ++i) Child<ZTPropBox>(boxes, "PropChestBox" + std::to_string(i + 1));
        cb::GameObject* holder = cb::GameObject::Create("GameInfo");
        info = holder->AddComponent<ZTGameInfo>();
        info->goPropClub = PropTemplate("TestPropClub", "PropClub");
        info->goPropFood1 = PropTemplate("TestPropFood1", "PropFood1");
        world.Step(0.02f);
    }

    template <class T>
    T* Child(cb::GameObject* parent, const std::string& name) {
        cb::GameObject* obj = cb::GameObject::Create(name);
        obj->transform->SetParent(parent->transform, false);
        return obj->AddComponent<T>();
    }

    // A prop this device knows, as if an earlier line had brought it.
    ZTProp* Known(int identity, ZTPropType type = ZTPropType::PropClub) {
        // CreateAPropObj makes the object but does not list it, so the identity and the list entry
        // are added by hand. It needs a template for the type; here only PropClub and PropFood1
        // have one, and another type would give null.
        ZTProp* prop = info->CreateAPropObj(type, {0, 0, 0});
        prop->m_DynamicIndex = identity;
        info->props.emplace_back(prop);
        return prop;
    }

    std::vector<int> Identities() const {
        std::vector<int> out;
        for (auto& p : info->props) out.push_back(p->m_DynamicIndex);
        return out;
    }

    cb::World world;
    ZTGameInfo* info = nullptr;
};

// Fixed valves start visible and placeable ones hidden, which is why an untouched scene writes 1&1
// for the former and 1&0 for the latter.
TEST_F(GameInfoTest, BuildsTheListsInSceneOrderAndSetsValvePresence) {
    ASSERT_EQ(info->staticValves.size(), 3u);
    ASSERT_EQ(info->dynamicValves.size(), 2u);
    EXPECT_EQ(info->dynamicLadders.size(), 2u);
    EXPECT_EQ(info->probBoxs.size(), 3u);
    EXPECT_EQ(info->doors.size(), 2u);
    EXPECT_EQ(info->staticValves[0]->gameObject->name, "Valve0");
    for (auto& v : info->staticValves) EXPECT_TRUE(v->isVisible);
    for (auto& v : info->dynamicValves) EXPECT_FALSE(v->isVisible);
    EXPECT_EQ(ZTGameInfo::mInstance, info);
}

TEST_F(GameInfoTest, WritesTheSevenGroups) {
    // Each change flips one flag. In a valve entry the state comes first and visibility second, so
    // fixed valve 1, down but visible, gives 0&1. Ladder 1 shown gives 0_1 and dead box 2 gives
    // 0_0_1. For doors 0 means open, so door 0 open beside door 1 closed gives 0_1.
    info->staticValves[1]->m_Doorvalvestate = ZTDoorValveState::DoorValveDown;
    info->dynamicLadders[1]->isVisible = true;
    info->probBoxs[2]->PropBoxLifeState = ZTLifeState::Died;
    info->doors[0]->m_Doorstate = ZTDoorState::DoorOpen;
    info->PropDynamicIndexCount = 7;
    // No loose props: two "@" in a row before the counter.
    EXPECT_EQ(info->ParseGameInfoToString(), "1&1_0&1_1&1@1&0_1&0@0_1@0_0_1@0_1@@7");

    // A prop entry has four parts: identity 3, position with two decimals, type number 1 for
    // PropClub, and rotation with five decimals. The counter stays 7, as it is a field of its own
    // and not worked out from the props listed.
    ZTProp* prop = Known(3);
    prop->transform->SetPosition({1.5f, -2.0f, 10.1f});
    EXPECT_EQ(info->ParseGameInfoToString(),
              "1&1_0&1_1&1@1&0_1&0@0_1@0_0_1@0_1@3&(1.50, -2.00, 10.10)&1&(0.00000, 0.00000, 0.00000, "
              "1.00000)@7");
}

TEST_F(GameInfoTest, ReadsEveryObjectStateAndTheCounter) {
    // The first valve entry 0&0 means down and hidden, while the placeable 0&1 means down and
    // visible. The empty sixth group is valid and means no loose props.
    ASSERT_TRUE(info->ParseStringToGameInfo("0&0_1&1_0&1@0&1_1&0@1_0@1_0_1@0_0@@12"));
    EXPECT_EQ(info->staticValves[0]->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
    EXPECT_FALSE(info->staticValves[0]->isVisible);
    EXPECT_TRUE(info->dynamicValves[0]->isVisible);
    EXPECT_EQ(info->dynamicValves[0]->m_Doorvalvestate, ZTDoorValveState::DoorValveDown);
    EXPECT_TRUE(info->dynamicLadders[0]->isVisible);
    EXPECT_FALSE(info->dynamicLadders[1]->isVisible);
    EXPECT_EQ(info->probBoxs[0]->PropBoxLifeState, ZTLifeState::Died);
    EXPECT_EQ(info->probBoxs[1]->PropBoxLifeState, ZTLifeState::Live);
    EXPECT_EQ(info->doors[1]->m_Doorstate, ZTDoorState::DoorOpen);
    EXPECT_EQ(info->PropDynamicIndexCount, 12);
    // Extra entries beyond this device's lists are ignored.
    EXPECT_TRUE(info->ParseStringToGameInfo("1&1_1&1_1&1_9&9@1&1_1&1_5&5@0_0_0@0_0_0_0@1_1_1@@3"));
    // The line held four fixed valves against three here, the fourth being 9&9, and was still
    // accepted in full: its counter of 3 replaced the 12.
    EXPECT_EQ(info->PropDynamicIndexCount, 3);
}

TEST_F(GameInfoTest, StalePropsGoAndListedOnesAreMadeWithTheirIdentity) {
    // The line names only prop 4, so 3 and 5 must go and 4 must be made from the template for type
    // 20, PropFood1.
    Known(3);
    Known(5);
    ASSERT_TRUE(info->ParseStringToGameInfo(
        "1&1_1&1_1&1@1&0_1&0@0_0@0_0_0@1_1@4&(2.00, 0.50, -1.00)&20&(0.00000, 0.00000, 0.00000, 1.00000)@5"));
    ASSERT_EQ(Identities(), std::vector<int>{4});
    EXPECT_EQ(info->props[0]->m_Proptype, ZTPropType::PropFood1);
    EXPECT_FLOAT_EQ(info->props[0]->transform->position().z, -1.0f);
    // The count is taken after a frame, so the stale props must have left the world itself by then
    // and not just the list.
    world.Step(0.02f);
    EXPECT_EQ(world.FindObjectsOfType<ZTProp>().size(), 2u + 1u);  // two ladder slots and the new prop
}

TEST_F(GameInfoTest, AnEmptyPropGroupRemovesEveryPropAndStillTakesTheCounter) {
    Known(1);
    Known(2);
    // An empty group is an instruction to remove everything, not a sign that props were left out
    // of the line.
    ASSERT_TRUE(info->ParseStringToGameInfo("1&1_1&1_1&1@1&0_1&0@0_0@0_0_0@1_1@@9"));
    EXPECT_TRUE(info->props.empty());
    EXPECT_EQ(info->PropDynamicIndexCount, 9);
}

TEST_F(GameInfoTest, AKnownPropTakesTheHostsPositionAndRotation) {
    ZTProp* prop = Known(6);
    ASSERT_TRUE(info->ParseStringToGameInfo(
        "1&1_1&1_1&1@1&0_1&0@0_0@0_0_0@1_1@6&(4.00, 1.00, 3.00)&1&(0.00000, 0.70711, 0.00000, 0.70711)@7"));
    ASSERT_EQ(Identities(), std::vector<int>{6});
    // The pointer must be the same: a known identity moves the existing object, so whatever else
    // refers to that prop stays valid.
    EXPECT_EQ(info->props[0].get(), prop);
    EXPECT_FLOAT_EQ(prop->transform->position().x, 4.0f);
    EXPECT_NEAR(prop->transform->rotation().y, 0.70711f, 1e-4f);
}

TEST_F(GameInfoTest, APropTypeWithoutTemplateIsSkipped) {
    // Type 3 has no template in this fixture, so identity 2 is passed over. The line still counts
    // as read, and the entry after it, identity 8 of type 1, is made.
    ASSERT_TRUE(info->ParseStringToGameInfo(
        "1&1_1&1_1&1@1&0_1&0@0_0@0_0_0@1_1@2&(0.00, 0.00, 0.00)&3&(0.00000, 0.00000, 0.00000, "
        "1.00000)_8&(0.00, 0.00, 0.00)&1&(0.00000, 0.00000, 0.00000, 1.00000)@9"));
    EXPECT_EQ(Identities(), std::vector<int>{8});
}

TEST_F(GameInfoTest, ALineWrittenByOneDeviceReadsBackOnAnother) {
    info->staticValves[2]->m_Doorvalvestate = ZTDoorValveState::DoorValveDown;
    info->dynamicValves[1]->isVisible = true;
    info->doors[1]->m_Doorstate = ZTDoorState::DoorOpen;
    Known(11)->transform->SetPosition({-3.25f, 0.0f, 8.0f});
    info->PropDynamicIndexCount = 12;
    const std::string line = info->ParseGameInfoToString();
    ZTWorldState read;
    // The line is parsed into a plain state using only this scene's shape, without touching its
    // objects, and written out again. Positions such as -3.25 fit the two decimals, so the text
    // must match exactly.
    ASSERT_TRUE(ZTParseWorldState(line, info->Shape(), read));
    EXPECT_EQ(ZTWriteWorldState(read), line);
}

// Each refused line leaves the whole local state as it was, the valves of its first groups too.
TEST_F(GameInfoTest, AMalformedLineChangesNothing) {
    Known(5);
    // The refused lines carry flags opposite to this state, such as 0&0 for fixed valves that are
    // 1&1 here. A reader that applied early groups before finding an error in a later one would
    // therefore change this text.
    const std::string before = info->ParseGameInfoToString();
    const char* const lines[] = {
        "",
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@",                    // six groups
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@@1@2",                // eight groups
        "0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@@1",                      // too few static valves
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0@@1",                    // too few doors
        "0&0_0&x_0&0@1&1_1&1@1_1@1_1_1@0_0@@1",                  // flag not a number
        "0&0_0_0&0@1&1_1&1@1_1@1_1_1@0_0@@1",                    // valve entry without its flag
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@@x",                  // counter
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@5&(1.00, 2.00)&1@1",  // prop entry of three parts
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@5&1.00, 2.00, 3.00&1&(0, 0, 0, 1)@1",  // no parentheses
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@5&(1, 2, nan)&1&(0, 0, 0, 1)@1",       // not a number
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@5&(1, 2, 3)&1&(0, 0, 0, 1)_@1",        // empty prop entry
        "0&0_0&0_0&0@1&1_1&1@1_1@1_1_1@0_0@@99999999999",                         // out of range
    };
    for (const char* line : lines) {
        // Adds the line to any failure message, since the checks in this loop would otherwise look
        // alike.
        SCOPED_TRACE(line);
        EXPECT_FALSE(info->ParseStringToGameInfo(line));
        EXPECT_EQ(info->ParseGameInfoToString(), before);
    }
}

TEST_F(GameInfoTest, CreateAPropObjHasTemplatesForTheEightTypesOnly) {
    EXPECT_EQ(ZTGameInfo::BoolToInt(true), 1);
    EXPECT_TRUE(ZTGameInfo::IntToBool(1));
    // Only 1 is shown to read as true: 2 gives false, unlike the usual C++ rule that any nonzero
    // value is true.
    EXPECT_FALSE(ZTGameInfo::IntToBool(2));
    ZTProp* club = info->CreateAPropObj(ZTPropType::PropClub, {1, 2, 3});
    ASSERT_NE(club, nullptr);
    EXPECT_FLOAT_EQ(club->transform->position().y, 2.0f);
    EXPECT_TRUE(info->props.empty());  // not listed until the host hands it an identity
    EXPECT_EQ(info->CreateAPropObj(ZTPropType::PropSword, {0, 0, 0}), nullptr);  // no template set here
    EXPECT_EQ(info->CreateAPropObj(ZTPropType::PropHand, {0, 0, 0}), nullptr);
    // A number cast to the type must also end in null rather than in some default prop, so callers
    // have to check the result before using it.
    EXPECT_EQ(info->CreateAPropObj(static_cast<ZTPropType>(77), {0, 0, 0}), nullptr);
}

}  // namespace

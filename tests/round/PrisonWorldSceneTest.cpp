// The generated prison scenes carry the world objects the world state lists, in working order:
// doors with their valves, valve bases, ladder slots, chest boxes and the loose-prop templates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "round/ZTDoor.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTValve.h"
#include "session/ZTGameInfo.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// Checks the lists that ZTGameInfo keeps of a loaded scene and then works the listed objects
// through their own methods. SetUp loads the scene and steps it once before it takes
// ZTGameInfo::mInstance, and the cases reach doors, valves, ladders and boxes through that
// pointer. Doors and valves are tied by m_DoorID, and a door's state can travel as a line of text
// from ParseGameInfoToString to ParseStringToGameInfo. The last case uses the scene's real session
// manager.
class PrisonWorldSceneTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        cb::Prefs::UseMemory();
        RegisterSceneComponentsForTests();
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the cases can use info
        // without checking it again.
        ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
        world.Step(0.02f);
        info = ZTGameInfo::mInstance;
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override {
        world.Clear();
        cb::Prefs::Close();
    }
    cb::World world;
    // Belongs to the loaded scene and is not to be used once the world is cleared.
    ZTGameInfo* info = nullptr;
};

TEST_P(PrisonWorldSceneTest, TheWorldStateListsEveryWorldObject) {
    EXPECT_EQ(info->staticValves.size(), 12u);
    EXPECT_EQ(info->dynamicValves.size(), 4u);
    EXPECT_EQ(info->dynamicLadders.size(), 4u);
    EXPECT_EQ(info->probBoxs.size(), 30u);
    EXPECT_EQ(info->doors.size(), 12u);
    // Sets drop duplicates, so comparing their size with the list's length shows that no id is
    // used twice.
    std::set<int> doorIds, valveIds;
    for (auto& d : info->doors) doorIds.insert(static_cast<int>(d->m_DoorID));
    for (auto& v : info->staticValves) {
        EXPECT_TRUE(v->isVisible);
        // A valve whose door id matches no listed door would have nothing to open.
        EXPECT_TRUE(doorIds.count(static_cast<int>(v->m_DoorID))) << v->gameObject->name;
        valveIds.insert(static_cast<int>(v->m_ValveID));
    }
    // Dynamic valves start invisible, and the prop slot behind each is not in use. Their ids join
    // those of the static valves: 12 + 4 must give 16 different values.
    for (auto& v : info->dynamicValves) {
        EXPECT_FALSE(v->isVisible);
        ASSERT_NE(v->m_ParentStatic_ZTProp.get(), nullptr);
        EXPECT_EQ(v->m_ParentStatic_ZTProp->m_Propstate, ZTPropState::PropNotInUse);
        valveIds.insert(static_cast<int>(v->m_ValveID));
    }
    EXPECT_EQ(doorIds.size(), 12u);
    EXPECT_EQ(valveIds.size(), 16u);  // every valve can be named in a world event
    for (auto& l : info->dynamicLadders) {
        EXPECT_NE(l->m_Prop.get(), nullptr);
        // The climb vector is not of unit length: its y part has to exceed 3, so it carries the
        // ladder's height as well as its direction.
        EXPECT_GT(l->ClimbDirection().y, 3.0f);
    }
    std::set<int> boxIds;
    for (auto& b : info->probBoxs) {
        boxIds.insert(static_cast<int>(b->PropBoxID));
        // Box ids start no lower than 16, and the 30 boxes must all differ.
        EXPECT_GE(static_cast<int>(b->PropBoxID), 16);
        EXPECT_TRUE(b->goPropArmorLv1.valid());
    }
    EXPECT_EQ(boxIds.size(), 30u);
}

TEST_P(PrisonWorldSceneTest, EveryPropTypeHasATemplateWithItsTypeAndATrigger) {
    // The second entry only labels a failure through SCOPED_TRACE; the lookup goes by type alone.
    const std::pair<ZTPropType, const char*> types[] = {
        {ZTPropType::PropClub, "goPropClub"},   {ZTPropType::PropSword, "goPropSword"},
        {ZTPropType::PropBow, "goPropBow"},     {ZTPropType::PropLadder, "goPropLadder"},
        {ZTPropType::PropValve, "goPropValve"}, {ZTPropType::PropFood1, "goPropFood1"},
        {ZTPropType::PropFood2, "goPropFood2"}, {ZTPropType::PropArmorLv1, "goPropArmorLv1"},
    };
    for (auto [type, name] : types) {
        SCOPED_TRACE(name);
        ZTProp* prop = info->CreateAPropObj(type, {0, 1, 0});
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->m_Proptype, type);
        EXPECT_EQ(prop->m_Propstate, ZTPropState::PropInGround);
        EXPECT_NE(prop->GetComponent<ZTPropRotate>(), nullptr);
    }
}

TEST_P(PrisonWorldSceneTest, AKnockOpensTheCellDoorAndTheLineCarriesIt) {
    ZTValve* valve = info->staticValves[3];
    // The door is found by id, not by index, since nothing promises that the two lists share an
    // order.
    ZTDoor* door = nullptr;
    for (auto& d : info->doors)
        if (d->m_DoorID == valve->m_DoorID) door = d;
    ASSERT_NE(door, nullptr);
    const cb::Quaternion closed = door->transform->rotation();
    // The call toggles: this one opens the door, and the same call further down closes it again.
    valve->SetDoorValveState();
    EXPECT_EQ(door->m_Doorstate, ZTDoorState::DoorOpen);
    // Ten frames, 0.2 s, are enough for the swing to finish before the angle is measured.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    // Swung about the upright axis: it turns, and its top stays up.
    EXPECT_NEAR(cb::Quaternion::Angle(closed, door->transform->rotation()), 90.0f, 0.5f);
    // A turn about the vertical leaves the height part of any direction unchanged, so a door that
    // tipped over would show up here.
    EXPECT_NEAR((door->transform->rotation() * cb::Vector3::forward()).y, (closed * cb::Vector3::forward()).y,
                1e-3f);

    // The line is taken while the door is open and read back after it was closed, so only the text
    // can have reopened it.
    const std::string line = info->ParseGameInfoToString();
    valve->SetDoorValveState();
    EXPECT_EQ(door->m_Doorstate, ZTDoorState::DoorClose);
    ASSERT_TRUE(info->ParseStringToGameInfo(line));
    EXPECT_EQ(door->m_Doorstate, ZTDoorState::DoorOpen);
}

TEST_P(PrisonWorldSceneTest, ThePlayerWalkingIntoAPropOnTheHostTakesIt) {
    ASSERT_NE(ZTMultiplayerManager::mInstance, nullptr);
    // The local player is made the host, the role in which this case expects the pickup to be
    // decided.
    ZTMultiplayerManager::mInstance->myPlayerInfo->mServerOrClient = ZTServerOrClient::Server;
    cb::GameObject* player = cb::GameObject::Find("ExampleCharacter");
    ZTProp* prop =
        info->CreateAPropObj(ZTPropType::PropArmorLv1, player->transform->position() + cb::Vector3{0, 0, 3});
    // The prop lies 3 units ahead and each frame moves the player 0.1, so 60 frames cover up to 6
    // units, enough to walk right through it. The loop ends as soon as the prop leaves the ground
    // state.
    for (int i = 0; i < 60 && prop->m_Propstate == ZTPropState::PropInGround; ++i) {
        player->transform->SetPosition(player->transform->position() + cb::Vector3{0, 0, 0.1f});
        world.Step(0.02f);
    }
    EXPECT_EQ(prop->m_Propstate, ZTPropState::PropInPlayer);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonWorldSceneTest,
                         ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1"));

}  // namespace

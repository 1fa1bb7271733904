// The selection components on small fixtures: room settings and their limits, joining adopts the
// room's round time, the service time-out, the connect menu's list by version and search text, the
// name fields, the ping grades, the guide pages, the transit scene and the generic button's scenes.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "frontend/LoadingToMainMenu.h"
#include "frontend/MapSelectButtonEvent.h"
#include "frontend/MultiplayerSelectDirector.h"
#include "frontend/NetPingShow.h"
#include "frontend/NickNameInputSynInMenu.h"
#include "frontend/RoomNameInputSynInMenu.h"
#include "frontend/UIButtonEventKit.h"
#include "frontend/WVTConnectMenu.h"
#include "frontend/WVTRoomInfo.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITexture.h"
#include "progress/UserDataController.h"

namespace {

using Director = MultiplayerSelectDirector;

// The fixture builds a Director with the few objects these tests need. MakeDirector runs no frame
// itself, so a test can store settings before the call and attach further widgets after it, then
// call Step when the director's first frame matters.
class SelectionTest : public FrontendFixture {
  protected:
    // The roots and the label are assigned after AddComponent has returned, so they must be in
    // place before the first Step. The label is also kept in the fixture, because the time-out
    // test reads the messages from it. A second call replaces that pointer.
    Director* MakeDirector() {
        cb::GameObject* loading = cb::GameObject::Create("Loading");
        label = cb::GameObject::Create("LoadingLabel")->AddComponent<cb::UILabel>();
        auto* d = cb::GameObject::Create("Director")->AddComponent<Director>();
        d->mUIRootLoading = loading;
        d->mUIRootWorldWide = cb::GameObject::Create("WorldWide");
        d->mLoadingLabel = label;
        return d;
    }
    cb::UILabel* label = nullptr;
};

// Both settings are stored at their upper limits before the director exists, so one press of each
// Add button must leave 16 and 60 alone. No frame runs in this test: the button methods change the
// director's number and the stored value within the call.
TEST_F(SelectionTest, PlayerLimitsStayWithin3And16AndRoundTimeWithin15And60AndAreStored) {
    UserDataController::SetMyRoomWWMaxPlayers(16);
    UserDataController::SetRoundTimeSetting(60);
    Director* d = MakeDirector();
    d->WWMaxPlayersAdd();
    d->WWMaxTimeAdd();
    EXPECT_EQ(d->mWWMaxPlayersNum, 16);
    EXPECT_EQ(d->mWWMaxRoundTime, 60);
    // From 16 down to 3 is 13 units and from 60 down to 15 is 45, so 20 and 50 presses run past
    // both lower limits even at one unit a press. The surplus presses must leave 3 and 15
    // standing, in the stored settings too.
    for (int i = 0; i < 20; ++i) d->WWMaxPlayersSub();
    for (int i = 0; i < 50; ++i) d->WWMaxTimeSub();
    EXPECT_EQ(d->mWWMaxPlayersNum, 3);
    EXPECT_EQ(UserDataController::GetMyRoomWWMaxPlayers(), 3);
    EXPECT_EQ(d->mWWMaxRoundTime, 15);
    EXPECT_EQ(UserDataController::GetRoundTimeSetting(), 15);
}

// The two map lists are separate rings over one set of pictures. Worldwide scene names end in _1
// and the ring holds both prisons, while the other ring uses the bare names and goes from ZTScene1
// straight to FreeRun3 without a second prison.
TEST_F(SelectionTest, TheMapArrowsStepThroughThePrisonsAndTheTeamBattlesBothWaysWithTheirNames) {
    Director* d = MakeDirector();
    d->mWWMapTexture = {"map_1", "map_2"};
    // The order of the pictures matters. Map number n sits at index n - 1, so map_team_3 is entry
    // 2 and map_team_10 is entry 9, the last of ten.
    for (int n = 3; n <= 10; ++n) d->mWWMapTexture.push_back("map_team_" + std::to_string(n));
    d->mWWMapUITexture = cb::GameObject::Create("WWPicture")->AddComponent<cb::UITexture>();
    d->mLWFMapUITexture = cb::GameObject::Create("LWFPicture")->AddComponent<cb::UITexture>();
    d->mWWMapNameLabel = cb::GameObject::Create("WWName")->AddComponent<cb::UILabel>();
    d->mLWFMapNameLabel = cb::GameObject::Create("LWFName")->AddComponent<cb::UILabel>();
    d->mRoundTimeRow = cb::GameObject::Create("RoundTime");
    // Each row sets a starting selection, presses one arrow and compares the new selection, its
    // picture and its label. The sign of step picks the arrow: 1 is next, -1 is previous.
    struct Case {
        bool worldwide;
        std::string from;
        int step;
        std::string to, picture, name;
    };
    // The rows cover the joints of the rings: prison to prison, prison to team battle, and the
    // wrap at both ends. Going back from ZTScene1_1 gives FreeRun10_1, and going forward from
    // FreeRun10_1 gives ZTScene1_1 again.
    const Case cases[] = {
        {true, "ZTScene1_1", 1, "ZTScene2_1", "map_2", "Christmas Prison"},
        {true, "ZTScene2_1", 1, "FreeRun3_1", "map_team_3", "Yard (Team)"},
        {true, "ZTScene1_1", -1, "FreeRun10_1", "map_team_10", "Green Court (Team)"},
        {true, "FreeRun10_1", 1, "ZTScene1_1", "map_1", "West Prison"},
        {false, "ZTScene1", 1, "FreeRun3", "map_team_3", "Yard (Team)"},
        {false, "ZTScene1", -1, "FreeRun10", "map_team_10", "Green Court (Team)"},
        {false, "FreeRun4", -1, "FreeRun3", "map_team_3", "Yard (Team)"},
        {false, "FreeRun10", 1, "ZTScene1", "map_1", "West Prison"},
    };
    for (const Case& c : cases) {
        if (c.worldwide) {
            d->mCurWWMapSelect = c.from;
            c.step > 0 ? d->ToWWNextMap() : d->ToWWPreMap();
            EXPECT_EQ(d->mCurWWMapSelect, c.to) << c.from;
            EXPECT_EQ(d->mWWMapUITexture->mainTexture(), c.picture) << c.from;
            EXPECT_EQ(d->mWWMapNameLabel->text(), c.name) << c.from;
            // A team battle's clock is fixed: no round time to set.
            EXPECT_EQ(d->mRoundTimeRow->activeSelf(), c.to.starts_with("ZTScene")) << c.from;
        } else {
            d->mCurLWFMapSelect = c.from;
            c.step > 0 ? d->ToLWFNextMap() : d->ToLWFPreMap();
            EXPECT_EQ(d->mCurLWFMapSelect, c.to) << c.from;
            EXPECT_EQ(d->mLWFMapUITexture->mainTexture(), c.picture) << c.from;
            EXPECT_EQ(d->mLWFMapNameLabel->text(), c.name) << c.from;
        }
    }
    // A selection naming no known map stays.
    d->mCurWWMapSelect = "Elsewhere";
    d->ToWWNextMap();
    EXPECT_EQ(d->mCurWWMapSelect, "Elsewhere");
}

// Joining copies the room's map and round time into the player's own selection and settings, then
// waits behind the loading screen. Nothing answers in this fixture, so the wait runs out.
TEST_F(SelectionTest, JoiningTakesTheRoomsMapAndRoundTimeAndTimesOutWithoutAnAnswer) {
    Director* d = MakeDirector();
    Step();
    cb::RoomListing room;
    room.name = "Yard";
    // Room properties are strings, so the round time has to be parsed: "30" becomes the stored
    // number 30.
    room.properties = {{"map", "ZTScene2_1"}, {"roundtime", "30"}};
    d->WWJoinRoomNStart(room);
    EXPECT_EQ(d->mCurWWMapSelect, "ZTScene2_1");
    EXPECT_EQ(UserDataController::GetRoundTimeSetting(), 30);
    EXPECT_TRUE(d->mUIRootLoading->activeSelf());

    // The word is no number, so nothing can be parsed from it. The 30 expected below is what the
    // first join left in the settings, not a default.
    room.properties = {{"map", "ZTScene1_1"}, {"roundtime", "thirty"}};
    d->WWJoinRoomNStart(room);  // a bad round time changes nothing
    EXPECT_EQ(UserDataController::GetRoundTimeSetting(), 30);

    // Both joins happen without a frame between them, so the wait counts from the same moment for
    // either. The limit lies between the two checks: no message at 14.9 s, the message at 15.1 s.
    StepSeconds(14.9f);
    EXPECT_NE(label->text(), "Connection timeout...");
    StepSeconds(0.2f);
    EXPECT_EQ(label->text(), "Connection timeout...");
    // At 18.1 s the message has had its time. The label is back to its usual text, ready for
    // another attempt, and the worldwide screen has replaced the loading screen.
    StepSeconds(3.0f);
    EXPECT_EQ(label->text(), "Loading...");
    EXPECT_TRUE(d->mUIRootWorldWide->activeSelf());
    EXPECT_FALSE(d->mUIRootLoading->activeSelf());
}

// The name is settled by the director's first frames, so the stored name is set before
// MakeDirector and read back after Step. The seed makes the run repeatable, but the test checks a
// range and does not depend on the exact number drawn.
TEST_F(SelectionTest, AnEmptyStoredRoomNameGetsANumberedOneAndAGivenOneIsKept) {
    cb::Random::InitState(5);
    UserDataController::SetMyRoomName("");
    MakeDirector();
    Step();
    const std::string name = UserDataController::GetMyRoomName();
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. It is an ASSERT because the next line cuts off the ten characters of the prefix, and
    // substr would throw on a shorter name.
    ASSERT_EQ(name.rfind("Room Name ", 0), 0u) << name;
    const int number = std::stoi(name.substr(10));
    EXPECT_GE(number, 111);
    EXPECT_LE(number, 998);

    // The first director has to go before the second case, otherwise two of them would share the
    // stored name. Clearing the world leaves the stored settings to be set anew on the next line.
    world.Clear();
    UserDataController::SetMyRoomName("Night Shift");
    MakeDirector();
    Step();
    EXPECT_EQ(UserDataController::GetMyRoomName(), "Night Shift");
}

// The messages come from static functions, so no director is needed.
TEST_F(SelectionTest, RefusalsNameTheirReason) {
    const std::pair<cb::RoomFailure, std::string> joins[] = {
        {cb::RoomFailure::Full, "Selected Room Is Full!"},
        {cb::RoomFailure::Closed, "Selected Room Is Closed!"},
        {cb::RoomFailure::Missing, "Selected Room No Longer Exists!"}};
    for (const auto& [failure, text] : joins) EXPECT_EQ(Director::JoinFailureText(failure), text);
    // Both sides are C strings here, and EXPECT_EQ would compare their addresses. The join texts
    // above are compared with a std::string, which compares the characters.
    EXPECT_STREQ(Director::CreateFailureText(cb::RoomFailure::NameTaken), "Room Name Already Exist!");
}

// The connect menu over a room list set by hand (no relay in this fixture).
class ConnectMenuTest : public FrontendFixture {
  protected:
    // The menu gets its list parent and its entry template before the first frame. The template
    // carries a WVTRoomInfo and nothing else, so these tests read the room data from that
    // component and not from labels or pictures.
    void SetUp() override {
        parent = cb::GameObject::Create("List");
        parent->AddComponent<cb::UITable>();
        menu = cb::GameObject::Create("ConnectMenu")->AddComponent<WVTConnectMenu>();
        menu->roomObjParent = parent;
        menu->roomEntryTemplate =
            cb::Prefab::FromText(R"({"name": "Entry", "components": [{"type": "WVTRoomInfo"}]})", "Entry");
        Step();
    }
    // Builds a room with 16 seats on a fixed map. The default version is the one the menu accepts
    // as its own, so a test passes another version just for a room that must be left out.
    static cb::RoomListing Room(const std::string& name, int members, const std::string& version = "v1.2.9") {
        cb::RoomListing room;
        room.name = name;
        room.memberCount = members;
        room.maxMembers = 16;
        room.properties = {{"map", "ZTScene1_1"}, {"version", version}};
        return room;
    }
    // Collects the room names in list order. A slot that tests empty is skipped, so the result
    // counts the entries that still have an object.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& entry : menu->mWVTRoomInfoList)
            if (entry) names.push_back(entry->GetComponent<WVTRoomInfo>()->RoomName());
        return names;
    }
    cb::GameObject* parent = nullptr;
    WVTConnectMenu* menu = nullptr;
};

// Entries are added together but removed singly. The first frame lists three rooms at once and
// drops Old Build for its version, while the search below needs a frame for each of the two rooms
// it removes.
TEST_F(ConnectMenuTest, OnlyThisVersionsRoomsAreListedAndASearchRemovesOneEntryPerFrame) {
    menu->allRooms = std::vector<cb::RoomListing>{Room("PRISON 7", 2), Room("Arena", 1), Room("Yard", 1),
                                                  Room("Old Build", 3, "v1.0.0")};
    Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"PRISON 7", "Arena", "Yard"}));

    menu->searchInputLabel = nullptr;
    // The lower-case text matches PRISON 7, so case is ignored. Arena and Yard do not match: three
    // entries become two after one frame and one after the next.
    menu->searchString = "pri";
    // The search text is read from the field every frame; without one the menu keeps its own.
    Step();
    EXPECT_EQ(Listed().size(), 2u) << "one entry goes per frame";
    Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"PRISON 7"}));
}

TEST_F(ConnectMenuTest, AChangedPlayerCountKeepsTheEntryAndAVanishedRoomGoes) {
    menu->allRooms = std::vector<cb::RoomListing>{Room("Yard", 1), Room("Cells", 4)};
    Step(2);
    // The plain pointer is kept to compare identity later. If the menu rebuilt the entry instead
    // of updating it, the name would still match but the object would differ.
    cb::GameObject* yard = menu->mWVTRoomInfoList[0].get();
    // The new list raises Yard from 1 player to 5 and no longer has Cells, so one update has to
    // change an entry and remove another.
    menu->allRooms = std::vector<cb::RoomListing>{Room("Yard", 5)};
    Step(2);
    // An ASSERT, because the next lines read entry 0 and need it to be there.
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Yard"}));
    EXPECT_EQ(menu->mWVTRoomInfoList[0].get(), yard);
    EXPECT_EQ(yard->GetComponent<WVTRoomInfo>()->playerCount, 5);
    EXPECT_EQ(WVTRoomInfo::GetRealmapName("ZTScene2_1"), "Christmas Prison");
    // A map name without a known picture comes back unchanged.
    EXPECT_EQ(WVTRoomInfo::GetRealmapSpriteName("Somewhere"), "Somewhere");
}

TEST_F(ConnectMenuTest, TheFilterBoxesLetThroughAllRoomsRoomsWithASeatLeftOrRoomsWithPlayers) {
    // The three rooms are the edge cases for 16 seats: none left, nobody inside, and 3 players in
    // between.
    cb::RoomListing full = Room("Full", 16), empty = Room("Empty", 0), some = Room("Some", 3);
    // Filter 0 passes all three. Filter 1 wants a free seat, so 16 of 16 fails. Filter 2 wants a
    // player inside, so 0 fails.
    const std::tuple<int, bool, bool, bool> cases[] = {
        {0, true, true, true}, {1, false, true, true}, {2, true, false, true}};
    for (const auto& [filter, fullPasses, emptyPasses, somePasses] : cases) {
        EXPECT_EQ(WVTConnectMenu::PassesFilter(full, filter), fullPasses) << filter;
        EXPECT_EQ(WVTConnectMenu::PassesFilter(empty, filter), emptyPasses) << filter;
        EXPECT_EQ(WVTConnectMenu::PassesFilter(some, filter), somePasses) << filter;
    }
}

// Each field sits on the same object as the component that keeps it in step with the stored name.
// The first frame fills the field from the store, and later frames look at what was typed.
TEST_F(FrontendFixture, TheRoomNameFieldNeverEndsEmptyAndTheNickNameLosesUnderscores) {
    UserDataController::SetMyRoomName("Night Shift");
    UserDataController::SetMyNickName("Robber");
    cb::GameObject* room = cb::GameObject::Create("Room");
    auto* roomField = room->AddComponent<cb::UIInput>();
    room->AddComponent<RoomNameInputSynInMenu>();
    cb::GameObject* nick = cb::GameObject::Create("Nick");
    auto* nickField = nick->AddComponent<cb::UIInput>();
    nick->AddComponent<NickNameInputSynInMenu>();
    Step();
    EXPECT_EQ(roomField->value(), "Night Shift");
    roomField->SetValue("");
    Step();
    EXPECT_EQ(roomField->value(), "Night Shift");
    // Underscores go before the length is cut. Without them the text is BigRobberWithALongName, 22
    // characters, and the first 16 are BigRobberWithALo. Cutting first would leave
    // Big_Robber_With_ and thus the shorter BigRobberWith.
    nickField->SetValue("Big_Robber_With_A_Long_Name");
    Step();
    EXPECT_EQ(UserDataController::GetMyNickName(), "BigRobberWithALo");
    EXPECT_EQ(nickField->value(), "BigRobberWithALo");
    // An emptied name is not saved: the field shows the saved one again.
    nickField->SetValue("");
    Step();
    EXPECT_EQ(UserDataController::GetMyNickName(), "BigRobberWithALo");
    EXPECT_EQ(nickField->value(), "BigRobberWithALo");
}

// The limits are 500, 300, 200 and 100 ms, and a ping exactly on a limit gets the slower grade:
// 300 is grade 2 and 299 is grade 3. Without a connection the grade is 0 whatever the time says,
// so the 10 ms in the first row does not count.
TEST(NetPingShowGrades, FromNotConnectedToFast) {
    const std::tuple<bool, int, int> cases[] = {
        {false, 10, 0}, {true, 900, 1}, {true, 500, 1}, {true, 499, 2}, {true, 300, 2}, {true, 299, 3},
        {true, 200, 3}, {true, 199, 4}, {true, 100, 4}, {true, 99, 5},  {true, 0, 5}};
    for (const auto& [connected, ms, grade] : cases)
        EXPECT_EQ(NetPingShow::Grade(connected, ms), grade) << ms;
}

// With two pages, one step forward and one step back end on the same page, since going back from
// the first wraps to the last.
TEST(GuidePages, BothButtonsFlipBetweenTwoPages) {
    // Page numbers are 1-based, entries 0-based: from page 1 both go to entry 1, from page 2 to 0.
    EXPECT_EQ(MapSelectButtonEvent::PreviousGuideEntry(1), 1);
    EXPECT_EQ(MapSelectButtonEvent::NextGuideEntry(1), 1);
    EXPECT_EQ(MapSelectButtonEvent::PreviousGuideEntry(2), 0);
    EXPECT_EQ(MapSelectButtonEvent::NextGuideEntry(2), 0);
}

TEST_F(FrontendFixture, TheTransitSceneLoadsTheMenuOnTheFirstFrameAtTwoSeconds) {
    // The target scene has to exist for the load at the end to succeed.
    WriteScene("MainMenu");
    auto* transit = cb::GameObject::Create("Transit")->AddComponent<LoadingToMainMenu>();
    for (int i = 0; i < 99; ++i) Step();  // 99 frames of 0.02 s: 1.98 s
    EXPECT_EQ(world.sceneName(), "Test");
    // The counter is read before the hundredth frame, because that frame replaces the scene the
    // component belongs to.
    EXPECT_LT(transit->timeCount, 2.0f);
    Step();
    EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(FrontendFixture, GotoHallAndTheWorldwideButtonLoadTheSameScene) {
    WriteScene("MultiplayerSelect");
    for (auto name :
         {UIButtonEventKit::ButtonName::GotoHall, UIButtonEventKit::ButtonName::ZTWorldwideMultiplayer}) {
        // Going back to the Test scene makes the second pass meaningful: otherwise
        // MultiplayerSelect would still be loaded and the check would pass without a click doing
        // anything. The button is created after this, so it belongs to the fresh scene.
        world.LoadSceneNow("Test");
        auto* button = cb::GameObject::Create("Button")->AddComponent<UIButtonEventKit>();
        button->buttonName = name;
        button->OnClick();
        Step();
        EXPECT_EQ(world.sceneName(), "MultiplayerSelect");
    }
}

TEST_F(FrontendFixture, APropButtonWithAnEmptyLabelRaisesNothing) {
    CreateDirector();
    CreateFront();
    int props = 0;
    // The event is static and outlives the test, while the handler holds a reference to the local
    // counter. It must be unsubscribed before the function returns.
    const auto id = UIMenuDirector::OnProp.Subscribe([&](std::string) { ++props; });
    cb::GameObject* object = cb::GameObject::Create("Prop");
    auto* button = object->AddComponent<UIButtonEventKit>();
    button->buttonName = UIButtonEventKit::ButtonName::Prop;
    auto* text = Child(object, "Label")->AddComponent<cb::UILabel>();
    Child(object, "Sprite")->AddComponent<cb::UISprite>()->SetSpriteName("apple");
    Step();
    // The first click finds an empty label and raises nothing. The same button raises the event
    // once its label reads 1, so the text is examined at each click.
    button->OnClick();
    EXPECT_EQ(props, 0);
    text->SetText("1");
    button->OnClick();
    EXPECT_EQ(props, 1);
    UIMenuDirector::OnProp.Unsubscribe(id);
}

}  // namespace

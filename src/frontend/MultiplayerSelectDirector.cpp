// The selection director: sub-screens, new-room settings, create and join with their time-out and
// failures, and the ways back to the main menu.
#include "frontend/MultiplayerSelectDirector.h"

#include "MenuRelay.h"
#include "frontend/WVTConnectMenu.h"
#include "frontend/WVTRoomInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"
#include "progress/UserDataController.h"
#include "session/WorldwideRoom.h"

// Drives the selection scene: which sub-screen shows, the settings of a new room, and the wait
// while a room is created or joined. Button clicks arrive through mInstance, and relay answers
// arrive through events subscribed to in Awake. A create or join request shows the loading screen
// and starts a time-out; the answer stops that timer and either loads the chosen map or shows a
// reason and returns to the room list. At most one such timer should run, so each new step stops
// the old coroutines first. mCurWWMapSelect must hold the room's map before the join answer comes.
MultiplayerSelectDirector* MultiplayerSelectDirector::mInstance = nullptr;

namespace {

void SetActive(const cb::Ref<cb::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Returns -1 for an unknown scene, which the step methods take as a sign to change nothing.
int IndexOf(const std::vector<std::string>& maps, const std::string& scene) {
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i] == scene) return static_cast<int>(i);
    return -1;
}

void ShowPicture(const cb::Ref<cb::UITexture>& widget, const std::vector<std::string>& pictures, int index) {
    // The sign test must come before the cast to an unsigned index. A missing widget or picture
    // leaves the display unchanged.
    if (!widget || index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return;
    widget->SetMainTexture(pictures[static_cast<std::size_t>(index)]);
    widget->MarkAsChanged();
}

std::string PlayerName() {
    return UserDataController::GetMyNickName();
}

}  // namespace

MultiplayerSelectDirector::~MultiplayerSelectDirector() {
    // The event handlers capture this, so they must be gone before the object is. After OnDisable
    // this second call returns at once, because subscribed_ is already false.
    Unsubscribe();
    if (mInstance == this) mInstance = nullptr;
}

void MultiplayerSelectDirector::Awake() {
    mInstance = this;
    mWWMaxRoundTime = UserDataController::GetRoundTimeSetting();
    mWWMaxPlayersNum = UserDataController::GetMyRoomWWMaxPlayers();
    Subscribe();
}

void MultiplayerSelectDirector::OnDisable() {
    Unsubscribe();
    if (mInstance == this) mInstance = nullptr;
}

void MultiplayerSelectDirector::Subscribe() {
    RelayRoomLink* link = MenuRelayLink();
    // Without a relay link subscribed_ stays false, so a later call can still subscribe.
    if (!link || subscribed_) return;
    joinedSub_ = link->JoinedRoom.Subscribe([this] { OnJoinedRoom(); });
    createFailedSub_ = link->CreateRoomFailed.Subscribe(
        [this](cb::RoomFailure f, const std::string&) { OnCreateRoomFailed(f); });
    joinFailedSub_ = link->JoinRoomFailed.Subscribe(
        [this](cb::RoomFailure f, const std::string&) { OnJoinRoomFailed(f); });
    subscribed_ = true;
}

void MultiplayerSelectDirector::Unsubscribe() {
    RelayRoomLink* link = MenuRelayLink();
    if (!subscribed_) return;
    // Cleared even when the link has gone: the handles belong to that link and cannot be used with
    // another.
    subscribed_ = false;
    if (!link) return;
    link->JoinedRoom.Unsubscribe(joinedSub_);
    link->CreateRoomFailed.Unsubscribe(createFailedSub_);
    link->JoinRoomFailed.Unsubscribe(joinFailedSub_);
}

void MultiplayerSelectDirector::Start() {
    ShowLWFMap(IndexOf(LocalMaps(), mCurLWFMapSelect));
    ShowWWMap(IndexOf(WorldwideMaps(), mCurWWMapSelect));
    if (curSceneType != MultiplayerSelectSceneType::Worldwide) {
        ToSubScene(MSD_SubScene::Local);
        return;
    }
    ToSubSceneInWorldWide(MSD_SubSceneInWorldWide::RoomChoice);
    ToSubScene(MSD_SubScene::WorldWide);
    // Gives a first-time player a usable room name, since creating a room with an empty one is
    // refused.
    if (UserDataController::GetMyRoomName().empty())
        UserDataController::SetMyRoomName("Room Name " + std::to_string(cb::Random::Range(111, 999)));
    // Prepared in advance for the loading screen, which ToSubScene shows without setting this
    // text.
    SetLoading("Loading...");
}

void MultiplayerSelectDirector::Update() {
    // The labels are rewritten from the numbers on each frame, so the add and subtract methods
    // need not touch them.
    if (mMaxNumLabel && mMaxNumLabel->enabled())
        mMaxNumLabel->SetText("Max Players : " + std::to_string(mWWMaxPlayersNum));
    if (mMaxTimeLabel && mMaxTimeLabel->enabled())
        mMaxTimeLabel->SetText("Round Time : " + std::to_string(mWWMaxRoundTime));
}

void MultiplayerSelectDirector::ResetTweens() {
    for (const cb::Ref<cb::TweenAlpha>& tween : TweenAlphaObj)
        if (tween) tween->ResetToBeginning();
}

void MultiplayerSelectDirector::SetLoading(const std::string& text) {
    if (mLoadingLabel) mLoadingLabel->SetText(text);
}

void MultiplayerSelectDirector::DisconnectIfConnected() {
    if (cb::RelayClient* relay = MenuRelay(); relay && relay->IsConnected()) relay->Disconnect();
}

// Shows one of the four roots and hides the others; the room scroll view goes with the worldwide
// root. Only the Choice screen drops the connection, so moving between Loading and WorldWide keeps
// it.
void MultiplayerSelectDirector::ToSubScene(MSD_SubScene subS) {
    ResetTweens();
    if (subS == MSD_SubScene::Choice) {
        DisconnectIfConnected();
        if (connectMenu) {
            connectMenu->RemoveAllRoomObjs();
            connectMenu->ResetViewCameraPos();
        }
    }
    if (subS == MSD_SubScene::Loading && mTipsLabel) mTipsLabel->SetText(UserDataController::GetRandomTips());
    SetActive(mUIRootChoice, subS == MSD_SubScene::Choice);
    SetActive(mUIRootLocal, subS == MSD_SubScene::Local);
    SetActive(mUIRootWorldWide, subS == MSD_SubScene::WorldWide);
    SetActive(mUIRootLoading, subS == MSD_SubScene::Loading);
    SetActive(mRoomScrollViewRoot, subS == MSD_SubScene::WorldWide);
}

void MultiplayerSelectDirector::ToSubSceneInWorldWide(MSD_SubSceneInWorldWide subS) {
    ResetTweens();
    if (subS == MSD_SubSceneInWorldWide::RoomCreate) {
        if (connectMenu) {
            connectMenu->RemoveAllRoomObjs();
            connectMenu->ResetViewCameraPos();
        }
        cb::RelayClient* relay = MenuRelay();
        // Without a connection the panels and mCurWWSubScene stay as they were.
        if (!relay || !relay->IsConnected()) return;
        SetActive(mRoomChoicePanel, false);
        if (connectMenu) connectMenu->RemoveAllRoomObjs();
        SetActive(mRoomScrollViewRoot, false);
        SetActive(mRoomCreatePanel, true);
        mCurWWSubScene = MSD_SubSceneInWorldWide::RoomCreate;
        return;
    }
    SetActive(mRoomChoicePanel, true);
    SetActive(mRoomScrollViewRoot, true);
    SetActive(mRoomCreatePanel, false);
    mCurWWSubScene = MSD_SubSceneInWorldWide::RoomChoice;
}

const std::vector<std::string>& MultiplayerSelectDirector::WorldwideMaps() {
    // Built once, on the first call. The order is fixed by the picture list: two prison maps at 0
    // and 1, then FreeRun3_1 at 2 up to FreeRun10_1 at 9.
    static const std::vector<std::string> maps = [] {
        std::vector<std::string> m = {"ZTScene1_1", "ZTScene2_1"};
        for (int n = 3; n <= 10; ++n) m.push_back("FreeRun" + std::to_string(n) + "_1");
        return m;
    }();
    return maps;
}

const std::vector<std::string>& MultiplayerSelectDirector::LocalMaps() {
    // Nine maps with a single prison, so FreeRun3 is at 1 here but its twin is at 2 in the
    // worldwide list.
    static const std::vector<std::string> maps = [] {
        std::vector<std::string> m = {"ZTScene1"};
        for (int n = 3; n <= 10; ++n) m.push_back("FreeRun" + std::to_string(n));
        return m;
    }();
    return maps;
}

bool MultiplayerSelectDirector::IsPrisonMap(const std::string& scene) {
    return scene.starts_with("ZTScene");
}

void MultiplayerSelectDirector::ShowWWMap(int index) {
    ShowPicture(mWWMapUITexture, mWWMapTexture, index);
    // The round-time setting is offered for prison maps only; on the others the row is hidden.
    SetActive(mRoundTimeRow, IsPrisonMap(mCurWWMapSelect));
    if (mWWMapNameLabel) mWWMapNameLabel->SetText(WVTRoomInfo::GetRealmapName(mCurWWMapSelect));
}

// A local map shows the picture of its worldwide twin: the local prison the first, "FreeRunN" that of
// "FreeRunN_1".
void MultiplayerSelectDirector::ShowLWFMap(int index) {
    // The shift by one makes up for the second worldwide prison map: FreeRun3 at 1 takes picture
    // 2, and FreeRun10 at 8 takes picture 9.
    ShowPicture(mLWFMapUITexture, mWWMapTexture, index == 0 ? 0 : index + 1);
    if (mLWFMapNameLabel) mLWFMapNameLabel->SetText(WVTRoomInfo::GetRealmapName(mCurLWFMapSelect));
}

// Steps through the maps with wrap-around; a selection that names no known map stays as it is.
void MultiplayerSelectDirector::StepWWMap(int step) {
    const std::vector<std::string>& maps = WorldwideMaps();
    const int at = IndexOf(maps, mCurWWMapSelect);
    if (at < 0) return;
    const int n = static_cast<int>(maps.size());
    // In C++ the remainder of a negative number is negative, hence the added n. From map 0 of 10,
    // a step of -1 gives -1, then 9, the last map; from 9, a step of 1 gives 0.
    const int next = ((at + step) % n + n) % n;
    mCurWWMapSelect = maps[static_cast<std::size_t>(next)];
    ShowWWMap(next);
}

void MultiplayerSelectDirector::StepLWFMap(int step) {
    const std::vector<std::string>& maps = LocalMaps();
    const int at = IndexOf(maps, mCurLWFMapSelect);
    if (at < 0) return;
    const int n = static_cast<int>(maps.size());
    const int next = ((at + step) % n + n) % n;
    mCurLWFMapSelect = maps[static_cast<std::size_t>(next)];
    ShowLWFMap(next);
}

void MultiplayerSelectDirector::ToWWPreMap() {
    StepWWMap(-1);
}

void MultiplayerSelectDirector::ToWWNextMap() {
    StepWWMap(1);
}

void MultiplayerSelectDirector::ToLWFPreMap() {
    StepLWFMap(-1);
}

void MultiplayerSelectDirector::ToLWFNextMap() {
    StepLWFMap(1);
}

void MultiplayerSelectDirector::WWMaxPlayersAdd() {
    // Stops at MAX_PLAYER_NUM. The value is stored on each click, even at the limit, and Awake
    // reads it back next time.
    if (mWWMaxPlayersNum <= MAX_PLAYER_NUM - 1) ++mWWMaxPlayersNum;
    UserDataController::SetMyRoomWWMaxPlayers(mWWMaxPlayersNum);
}

void MultiplayerSelectDirector::WWMaxPlayersSub() {
    if (mWWMaxPlayersNum > kMinPlayers) --mWWMaxPlayersNum;
    UserDataController::SetMyRoomWWMaxPlayers(mWWMaxPlayersNum);
}

void MultiplayerSelectDirector::WWMaxTimeAdd() {
    if (mWWMaxRoundTime < MAX_ROUND_TIME) ++mWWMaxRoundTime;
    UserDataController::SetRoundTimeSetting(mWWMaxRoundTime);
}

void MultiplayerSelectDirector::WWMaxTimeSub() {
    if (mWWMaxRoundTime > kMinRoundTime) --mWWMaxRoundTime;
    UserDataController::SetRoundTimeSetting(mWWMaxRoundTime);
}

void MultiplayerSelectDirector::WWCreateRoomNStart() {
    ToSubScene(MSD_SubScene::Loading);
    cb::RelayClient* relay = MenuRelay();
    const std::string roomName = UserDataController::GetMyRoomName();
    // Ends any timer left from an earlier attempt, which would otherwise switch the screen back
    // during this one.
    StopAllCoroutines();
    // An empty name is reported first, even when the relay is missing too.
    if (!relay || roomName.empty()) {
        // No relay in this program, or a room without a name: nothing to wait for.
        SetLoading(roomName.empty() ? "Please enter a room name!" : "Not connected to a server!");
        StartCoroutine(BackToRoomListAfter(3.0f));
        return;
    }
    const cb::RoomOptions options = worldwide_room::Options(
        mCurWWMapSelect, UserDataController::GetStrVersion(), mWWMaxRoundTime, mWWMaxPlayersNum);
    relay->SetPlayerName(PlayerName());
    relay->CreateRoom(roomName, options);
    // Covers a request that gets no answer; OnJoinedRoom and both failure handlers stop it.
    StartCoroutine(ServiceTimeout());
}

void MultiplayerSelectDirector::WWJoinRoomNStart(const cb::RoomListing& room) {
    ToSubScene(MSD_SubScene::Loading);
    cb::RelayClient* relay = MenuRelay();
    if (relay) {
        relay->SetPlayerName(PlayerName());
        relay->JoinRoom(room.name);
    }
    // OnJoinedRoom loads mCurWWMapSelect, so the room's own map must replace the player's last
    // pick. A room that names no map leaves the selection as it is.
    if (const std::string map = worldwide_room::MapOf(room.properties); !map.empty()) mCurWWMapSelect = map;
    // The joined room's round time overwrites the stored setting; zero or less means there is none
    // to take over.
    if (const int minutes = worldwide_room::RoundMinutesOf(room.properties); minutes > 0)
        UserDataController::SetRoundTimeSetting(minutes);
    StopAllCoroutines();
    // Started even without a relay, as it is then the only way back from the loading screen.
    StartCoroutine(ServiceTimeout());
}

cb::Task MultiplayerSelectDirector::ServiceTimeout() {
    co_await cb::Seconds(kServiceTimeoutSeconds);
    // The message stays for three seconds. The text is then reset before the room list returns, so
    // the next loading screen does not open with the old message.
    SetLoading("Connection timeout...");
    DisconnectIfConnected();
    co_await cb::Seconds(3.0f);
    SetLoading("Loading...");
    ToSubScene(MSD_SubScene::WorldWide);
    ToSubSceneInWorldWide(MSD_SubSceneInWorldWide::RoomChoice);
}

cb::Task MultiplayerSelectDirector::BackToRoomListAfter(float seconds) {
    co_await cb::Seconds(seconds);
    SetLoading("Loading...");
    ToSubScene(MSD_SubScene::WorldWide);
    ToSubSceneInWorldWide(MSD_SubSceneInWorldWide::RoomChoice);
}

void MultiplayerSelectDirector::OnJoinedRoom() {
    // Reached after a create as well as a join. The time-out must stop first, or it could
    // disconnect the player while the map loads.
    StopAllCoroutines();
    cb::SceneManager::LoadScene(mCurWWMapSelect);
}

const char* MultiplayerSelectDirector::CreateFailureText(cb::RoomFailure failure) {
    switch (failure) {
        case cb::RoomFailure::NameTaken:
            return "Room Name Already Exist!";
        case cb::RoomFailure::ServerFull:
            return "The Server Has No Room Left!";
        case cb::RoomFailure::Invalid:
            return "Room Name Not Allowed!";
        default:
            return "Cannot Create The Room!";
    }
}

const char* MultiplayerSelectDirector::JoinFailureText(cb::RoomFailure failure) {
    switch (failure) {
        case cb::RoomFailure::Full:
            return "Selected Room Is Full!";
        case cb::RoomFailure::Closed:
            return "Selected Room Is Closed!";
        case cb::RoomFailure::Missing:
            return "Selected Room No Longer Exists!";
        default:
            return "Cannot Join The Room!";
    }
}

void MultiplayerSelectDirector::OnCreateRoomFailed(cb::RoomFailure failure) {
    StopAllCoroutines();
    SetLoading(CreateFailureText(failure));
    // A failed creation drops the connection and shows its reason for four seconds; a failed join
    // keeps the connection and waits three.
    DisconnectIfConnected();
    StartCoroutine(BackToRoomListAfter(4.0f));
}

void MultiplayerSelectDirector::OnJoinRoomFailed(cb::RoomFailure failure) {
    StopAllCoroutines();
    SetLoading(JoinFailureText(failure));
    StartCoroutine(BackToRoomListAfter(3.0f));
}

// The scene name is taken by value because the coroutine outlives the call. A reference to the
// temporary made from "MainMenu" in LocalBack would dangle after the wait.
cb::Task MultiplayerSelectDirector::LoadAfter(std::string scene, float seconds) {
    co_await cb::Seconds(seconds);
    cb::SceneManager::LoadScene(scene);
}

void MultiplayerSelectDirector::LWFStart() {
    StopAllCoroutines();
    ToSubScene(MSD_SubScene::Loading);
    // The half second lets the loading screen be seen before the scene changes; the map is the one
    // selected at the click.
    StartCoroutine(LoadAfter(mCurLWFMapSelect, 0.5f));
}

void MultiplayerSelectDirector::LocalBack() {
    StopAllCoroutines();
    ToSubScene(MSD_SubScene::Loading);
    StartCoroutine(LoadAfter("MainMenu", 0.2f));
}

// Disconnects before sharing LocalBack's way to the main menu, since LocalBack itself leaves the
// connection alone.
void MultiplayerSelectDirector::ChoiceBack() {
    DisconnectIfConnected();
    LocalBack();
}

void MultiplayerSelectDirector::WorldwideBack() {
    DisconnectIfConnected();
    LocalBack();
}

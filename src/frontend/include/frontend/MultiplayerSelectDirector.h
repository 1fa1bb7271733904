// MultiplayerSelectDirector: the selection scenes' sub-screens (choice, local, worldwide, loading),
// the settings of a new worldwide room, creating or joining it with a time-out, and the load of the
// round scene once the relay has put the device into the room.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/net/RelayTypes.h"

namespace cb {
class UILabel;
class UITexture;
class TweenAlpha;
}  // namespace cb
class WVTConnectMenu;

class MultiplayerSelectDirector : public cb::Behaviour {
  public:
    enum class MultiplayerSelectSceneType : int { Local = 0, Worldwide = 1 };
    enum class MSD_SubScene : int { Choice = 0, Local = 1, WorldWide = 2, Loading = 3 };
    enum class MSD_SubSceneInWorldWide : int { RoomChoice = 0, RoomCreate = 1 };

    static MultiplayerSelectDirector* mInstance;
    static constexpr int MAX_PLAYER_NUM = 16;
    static constexpr int MAX_ROUND_TIME = 60;
    static constexpr int kMinPlayers = 3;
    static constexpr int kMinRoundTime = 15;
    static constexpr float kServiceTimeoutSeconds = 15.0f;

    cb::Ref<cb::GameObject> mUIRootChoice, mUIRootLocal, mUIRootWorldWide, mUIRootLoading;
    cb::Ref<cb::UILabel> mLoadingLabel;
    cb::Ref<cb::UILabel> mTipsLabel;
    cb::Ref<WVTConnectMenu> connectMenu;
    cb::Ref<cb::GameObject> mRoomChoicePanel, mRoomCreatePanel, mRoomScrollViewRoot;
    std::vector<cb::Ref<cb::TweenAlpha>> TweenAlphaObj;
    // One picture per worldwide map, in the order of WorldwideMaps().
    std::vector<std::string> mWWMapTexture;
    cb::Ref<cb::UITexture> mWWMapUITexture, mLWFMapUITexture;
    // The selected map's name under its picture; may be absent.
    cb::Ref<cb::UILabel> mWWMapNameLabel, mLWFMapNameLabel;
    // The round-time setting's row; shown only for the prison maps, as a team battle's clock is fixed.
    cb::Ref<cb::GameObject> mRoundTimeRow;
    std::string mCurWWMapSelect = "ZTScene1_1";
    std::int32_t mWWMaxPlayersNum = 16;
    cb::Ref<cb::UILabel> mMaxNumLabel;
    std::int32_t mWWMaxRoundTime = 15;
    cb::Ref<cb::UILabel> mMaxTimeLabel;
    std::string newRoomName;
    MSD_SubSceneInWorldWide mCurWWSubScene = MSD_SubSceneInWorldWide::RoomChoice;
    std::string mCurLWFMapSelect = "ZTScene1";
    MultiplayerSelectSceneType curSceneType = MultiplayerSelectSceneType::Worldwide;

    // The maps a new room or a local game can play, in the order the arrows step through them: the
    // prison rounds first, then the team battles.
    static const std::vector<std::string>& WorldwideMaps();
    static const std::vector<std::string>& LocalMaps();
    // Whether a map is a prison round (the others are team battles).
    static bool IsPrisonMap(const std::string& scene);

    ~MultiplayerSelectDirector() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ToSubScene(MSD_SubScene subS);
    void ToSubSceneInWorldWide(MSD_SubSceneInWorldWide subS);
    void ToWWPreMap();
    void ToWWNextMap();
    void ToLWFPreMap();
    void ToLWFNextMap();
    void WWMaxPlayersAdd();
    void WWMaxPlayersSub();
    void WWMaxTimeAdd();
    void WWMaxTimeSub();
    void WWCreateRoomNStart();
    void WWJoinRoomNStart(const cb::RoomListing& room);
    void LWFStart();
    void ChoiceBack();
    void WorldwideBack();
    void LocalBack();

    // The relay's answers.
    void OnJoinedRoom();
    void OnCreateRoomFailed(cb::RoomFailure failure);
    void OnJoinRoomFailed(cb::RoomFailure failure);

    // The loading screen's words for a refused create or join.
    static const char* CreateFailureText(cb::RoomFailure failure);
    static const char* JoinFailureText(cb::RoomFailure failure);

    static void Register();

  private:
    void ResetTweens();
    void ShowWWMap(int index);
    void ShowLWFMap(int index);
    void StepWWMap(int step);
    void StepLWFMap(int step);
    void SetLoading(const std::string& text);
    void DisconnectIfConnected();
    void Subscribe();
    void Unsubscribe();
    cb::Task ServiceTimeout();
    cb::Task BackToRoomListAfter(float seconds);
    cb::Task LoadAfter(std::string scene, float seconds);
    bool subscribed_ = false;
    std::uint64_t joinedSub_ = 0, createFailedSub_ = 0, joinFailedSub_ = 0;
};

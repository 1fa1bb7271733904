// The local player's body in a prison-escape round: health, hunger, armour, inventory, area
// effects, falls, hits, death and the spectator view, the time-driven steps of the arena, and the
// record written every frame for the other players.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTSTProp.h"
#include "round/ZTVocabulary.h"

namespace cb {
class CharacterController;
class Collider;
class Transform;
}  // namespace cb

// Sits on "ExampleCharacter" next to its record, the movement controller and the weapon manager.
// Every player of a round is a robber; these are the robber's rules.
class ZTPlayer : public cb::Behaviour {
  public:
    static ZTPlayer* mInstance;

    static constexpr int kHandheldSlots = ZT_HANDHELD_NUM;
    static constexpr int kFoodSlots = 10;
    // Overlay duration.
    static constexpr float m_ShowTimeDelta = 0.1f;
    // Share of a hit that armour absorbs.
    static constexpr float ARMOR_PROTECT_RATE_LV1 = 0.3f;

    ZTPlayerType m_Playertype = ZTPlayerType::PlayerRobber;
    ZTLifeState m_Lifestate = ZTLifeState::Live;
    // Health, 0..100.
    int m_Blood = 100;
    // Satiety, 1..100 (100 = full); never 0.
    int m_Hunger = 100;
    float m_HungerTimeCount = 0.0f;
    float m_TimeCount = 0.0f;
    float m_WaterBloodTimeCount = 0.0f;
    // Hand-held items, slot = `ZTPropType` 0..5.
    std::vector<ZTSTProp> m_STProps;
    // Food, slot = type - 20; slots 0 and 1 are used.
    std::vector<ZTSTProp> m_STPropFoods;
    // The held items other than the bare hand, in order of first acquisition.
    std::vector<ZTSTProp> m_Propslist;
    // The record component on the same object.
    cb::Ref<ZTPlayerInfo> mPlayerInfo;
    // "LookObject/Main Camera/Weapon Camera/WeaponManager".
    cb::Ref<cb::GameObject> goweaponmanager;
    // Clip names, scene-set: death voice, hit sound, burn sound.
    std::string RobberCopDieVoice;
    std::string BeAttackedAudio;
    std::string BeAttackedbyFireAudio;
    // The character controller on the same object: source of the vertical velocity.
    cb::Ref<cb::CharacterController> controller;
    // Start time of the current fast fall.
    float lastFallTime = 0.0f;
    // Height in the previous frame.
    float lastHeightPosition = 0.0f;
    ZTThemeType m_ThemeType = ZTThemeType::ThemeNormal;
    // The start-room roof has been opened.
    bool m_bPositionFree = false;
    // False while a move to the battle position is pending.
    bool m_bPositionBattle = true;
    // The room has been closed to new members.
    bool m_bRoomNotJoinAble = false;
    // The death-match countdown has been started.
    bool m_bDeathMatchTimeCountStart = false;
    // The live avatars last fetched for the spectator camera.
    std::vector<cb::Ref<cb::GameObject>> m_LivePlayerAvatarList;
    // Index of the observed player.
    int m_CameraIndex = 0;
    // "LookObject/Main Camera": the first-person camera.
    cb::Ref<cb::Transform> m_mainCamera;
    // Red hit overlay, scene-set; otherwise the scene object "ZTBloodScreen", hidden at once.
    cb::Ref<cb::GameObject> m_BloodScreenObj;
    // Green healing overlay, scene-set.
    cb::Ref<cb::GameObject> m_BloodAddScreenObj;
    float m_ShowTimeCount = 0.55f;
    float m_ShowBloodAddTimeCount = 0.55f;
    bool isInAnimaPool = false;
    bool isInBonfire = false;
    float m_BonfireDamageTimeCount = 0.0f;
    float m_AnimaPoolHealthTimeCount = 0.0f;
    // Armour, 0..100.
    int m_ArmorValue = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(cb::Collider* other) override;
    void OnTriggerExit(cb::Collider* other) override;

    // From other devices (addressed messages on "ExampleCharacter").
    // "attacker id@damage". Only in the arena and while the round is on.
    void DamageToPlayerStrOnline(std::string damageInfo);
    // The host's confirmation of a pick-up: the prop type as decimal text.
    void PickUpOneProp(std::string propType);

    // Local operations.
    void EatFood(ZTPropType proptype);
    void PreInitProp();
    void InitProp();
    void ChangeObserverCamera();
    ZTActionStatus getActionStatus() const;
    ZTHandheldStatus getWeaponType() const;
    void WirteToPlayerInfo();

    int getBlood() const { return m_Blood; }
    void setBlood(int blood) { m_Blood = blood; }
    ZTLifeState getLifeState() const { return m_Lifestate; }
    void setLiftState(ZTLifeState state) { m_Lifestate = state; }
    ZTPlayerInfo* getPlayerInfo() const { return mPlayerInfo; }
    ZTThemeType GetThemeType() const { return m_ThemeType; }
    void InitBlood() { m_Blood = 100; }
    // Drops the three inventory containers.
    void UnInit();
    void DamageToPlayer(int blood) { m_Blood -= blood; }

    // Area effects by the tag of the trigger entered or left (the physics callbacks forward here).
    void EnterArea(cb::GameObject* area);
    void ExitArea(cb::GameObject* area);

  private:
    void UpdateOverlays();
    void UpdateWaterAndFalls();
    void UpdateSpecialAreas(float dt);
    void UpdatePropsList();
    void UpdateHealthAndHunger();
    void HandleDeath();
    void UpdateArenaClock();
    void RefreshObserverCamera();
    void EndByTime();
    void ShowBloodScreen();
    void ShowBloodAddScreen();
    void PlayClip(const std::string& clip);
    cb::Task BattlePositionCountdown();
    float Height() const;
};

// A small round scene built in code: spawn points, portal, roof, the local player with its
// children, and stand-ins for the session and the panels that record what the round asked of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"

// The session's side as the round sees it, with the table of other players as plain records.
class TestSession : public ZTRoundSession {
  public:
    TestSession() { mInstance = this; }
    ~TestSession() override = default;

    std::vector<ZTPlayerRecord> others;
    std::vector<cb::GameObject*> avatars;
    bool connected = true;
    int stopCalls = 0;
    std::vector<bool> joinableCalls;
    std::vector<std::string> broadcasts;
    int entranceCalls = 0;
    std::string nick = "Robby";

    ZTPlayerRecord& AddOther(const std::string& id, ZTSurvivalStatus status = ZTSurvivalStatus::Alive) {
        others.emplace_back(id);
        others.back().mStatus = status;
        return others.back();
    }

    bool isConnectedAdapt() const override { return connected; }
    const std::vector<ZTPlayerRecord*>& GetTmpLivePlayerInfoList() override {
        live_.clear();
        for (ZTPlayerRecord& r : others)
            if (r.mId != "null" && r.mStatus == ZTSurvivalStatus::Alive) live_.push_back(&r);
        return live_;
    }
    const std::vector<ZTPlayerRecord*>& GetTmpAllPlayerInfoList() override {
        all_.clear();
        for (ZTPlayerRecord& r : others)
            if (r.mId != "null") all_.push_back(&r);
        return all_;
    }
    const std::vector<cb::GameObject*>& GetTmpPlayerAvatarList() override { return avatars; }
    void StopSynAction() override { ++stopCalls; }
    void SetRoomJoinableStatus(bool isOpen) override { joinableCalls.push_back(isOpen); }
    std::string GetMyNickName() override { return nick; }
    void SetEntranceDoorState(bool) override {
        ++entranceCalls;
        mEDoorOpenOrClose = 1;
    }
    void BroadcastMessageOnline(const std::string& msg) override {
        mMessageList.push_back(msg);
        broadcasts.push_back(msg);
    }
    // Addressed messages, kept in order.
    struct Sent {
        std::vector<std::string> peers;
        std::string object, method, param;
    };
    std::vector<Sent> sent;
    void sendMessageToPeersAdapt(const std::vector<std::string>& peerIds, const std::string& objectName,
                                 const std::string& method, const std::string& param, bool) override {
        sent.push_back({peerIds, objectName, method, param});
    }

  private:
    std::vector<ZTPlayerRecord*> live_, all_;
};

class TestPanels : public ZTRoundPanels {
  public:
    TestPanels() { mInstance = this; }
    std::vector<int> gameOverEvents;
    int diePanelPushes = 0;
    void ZTGameOverEvent(int iTag) override { gameOverEvents.push_back(iTag); }
    void ZTDiePanelPushEvent() override { ++diePanelPushes; }
    void PushChatTextEvent(bool) override {}
    void SetShowChatText(bool) override {}
};

// A sound backend that keeps the name of every clip started, in order.
class RecordingAudio : public cb::AudioBackend {
  public:
    explicit RecordingAudio(std::vector<std::string>* log) : started_(log) {}
    cb::VoiceId Start(const std::shared_ptr<const cb::AudioClip>& clip, float, bool) override {
        started_->push_back(clip ? clip->name() : std::string());
        return ++next_;
    }
    void Stop(cb::VoiceId) override {}
    void StopAll() override {}
    bool IsPlaying(cb::VoiceId) const override { return false; }
    void SetVolume(cb::VoiceId, float) override {}
    void SetLoop(cb::VoiceId, bool) override {}
    float Time(cb::VoiceId) const override { return 0.0f; }
    void SetMasterVolume(float) override {}
    void SetPaused(bool) override {}
    void Advance(float) override {}
    const char* name() const override { return "recording"; }

  private:
    std::vector<std::string>* started_;
    cb::VoiceId next_ = 0;
};

class RoundFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    RoundFixture();
    ~RoundFixture() override;

    // An object at a slash path below the given root (created with its parents as needed).
    cb::GameObject* Make(const std::string& path, cb::Vector3 position = {});
    // Spawn points, battle positions, the dead position, the portal and its position, the roof.
    void BuildPrison();
    // "ExampleCharacter" with its record, camera children and weapon manager; returns it.
    cb::GameObject* BuildLocalPlayer(const std::string& id = "5");
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // How many times a clip was started since the fixture was made.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : sounds) n += c == clip;
        return n;
    }

    std::vector<std::string> sounds;
    cb::World world;
    std::unique_ptr<TestSession> session;
    std::unique_ptr<TestPanels> panels;
    cb::GameObject* player = nullptr;
    ZTPlayerInfo* record = nullptr;
};

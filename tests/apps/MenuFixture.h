// A fixture for the menu scenes as the client runs them: every component type registered, the
// settings in memory, a 1280 x 720 screen, fixed frames, and taps by real fingers through the
// widget toolkit (a tap no finger could make fails the test with the reason).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/World.h"
#include "platform/net/RelayClient.h"

namespace cb::client {

// Polls the test's other relay clients at every frame start, as their own programs would: the
// relay drops a member it has not heard from for a moment.
class OtherClientsPump final : public EngineSystem {
  public:
    std::vector<RelayClient*> clients;
    void OnFrameStart() override {
        for (RelayClient* c : clients) c->Poll();
    }
};

class MenuFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Load(const std::string& scene);
    void Step(int frames = 1);
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until `done` holds, at most `seconds` of game time; false when it never held.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Presses and lifts finger 0 on the object at `path`, one frame each, then one more frame so a
    // scene load asked for by the click has happened.
    ::testing::AssertionResult Tap(const std::string& path);
    bool Active(const std::string& path) const;
    std::string LabelText(const std::string& path) const;
    const std::string& Scene() const { return world.sceneName(); }
    // Keeps another device's relay client polled at every frame from now on.
    void KeepPolled(RelayClient& client) {
        world.GetOrAddSystem<OtherClientsPump>().clients.push_back(&client);
    }

    World world;
};

}  // namespace cb::client

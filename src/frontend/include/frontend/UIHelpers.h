// The small interface helpers beside the generic button: the event logger, the sensitivity slider,
// the safe-area adaptation, proportion and picture fixes, the tip label that clears itself and the
// release of unused assets. One class each; each acts when created, started or every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

// Logs the game-wide events it hears (pause, menu, play, restart, resume, mode select).
class UIEventListenerDemo : public cb::Behaviour {
  public:
    void Start() override;
    void OnDisable() override;

    void OnGamePaused();
    void OnGameMenu();
    void OnGamePlay();
    void OnGameRestart();
    void OnGameResume();
    void OnModSelect(int mode);

  private:
    bool subscribed_ = false;
    std::uint64_t modSub_ = 0;
};

// Shows the stored look sensitivity (1 to 7) on the slider of its own object (0 to 1).
class SensitivitySliderInit : public cb::Behaviour {
  public:
    static float SliderValue(float sensitivity) { return (sensitivity - 1.0f) / 6.0f; }
    void Awake() override { Show(); }
    void Start() override { Show(); }
    void Update() override { Show(); }

  private:
    void Show();
};

// Moves the corner-anchored nodes (by tag) inwards on screens with rounded corners and notches.
class IphoneXUIAdapt : public cb::Behaviour {
  public:
    static constexpr const char* kTags[5] = {"UITopLeftNode", "UITopRightNode", "UIBottomLeftNode",
                                             "UIBottomRightNode", "UIBottomNode"};
    bool isNeedAdapt = false;
    // Top-left, top-right, bottom-left, bottom-right, bottom.
    std::array<std::vector<cb::Ref<cb::GameObject>>, 5> nodes;
    float deltaX = 0.025f;
    float deltaY = 0.03f;

    void Awake() override;
    void Start() override;
};

// Rescales a centred node on a screen exactly 2436 pixels wide.
class IphoneXUIAdaptCenterNode : public cb::Behaviour {
  public:
    float scaleSizeX = 1.0f;
    float scaleSizeY = 1.0f;
    void Start() override;
};

// Keeps a button's proportions under a stretched grandparent.
class ButtonScaleFix : public cb::Behaviour {
  public:
    void Update() override;
};

// Fits a picture's height to the screen's aspect.
class TextureSizeFix : public cb::Behaviour {
  public:
    void Start() override;
};

// Empties the tip label of its own object a while (256 frames) after a tip was written into it.
class UIWWTeamChangeLabel : public cb::Behaviour {
  public:
    static constexpr int kFramesShown = 256;
    int frame = 0;
    void Start() override;
    void Update() override;
};

// Releases memory on request: every asset nothing uses, then every loaded sound clip.
class AssetsUnloadAuto : public cb::Behaviour {
  public:
    static void UnloadAssetsMyself();
};

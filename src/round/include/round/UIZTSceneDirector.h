// The round screen's director: its events, the death-match countdown lines and the switch between
// the control panels and the spectator's change-view button.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

// Only what the round rules call lives here so far; the sprint potion, the food buttons, the team
// badge and the use hint come with the round screen.
class UIZTSceneDirector : public cb::Behaviour {
  public:
    static UIZTSceneDirector* mInstance;

    // Static events, raised by the screen's buttons; raising with no subscriber does nothing.
    static cb::Event<> OnRun;
    static cb::Event<> OnChangeView;

    // Movement controls and action commands, scene-set.
    cb::Ref<cb::GameObject> controlPanel;
    cb::Ref<cb::GameObject> commandPanel;
    // Next observed player (spectator mode), scene-set.
    cb::Ref<cb::GameObject> changeViewBtn;
    // Seconds left in the death-match countdown.
    int iCounterCount = 0;
    // Time since the last countdown line.
    float fTime = 0.0f;

    void Awake() override { mInstance = this; }
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }
    void Update() override;

    static void GenRunEvent() { OnRun.Raise(); }
    static void GenChangeViewEvent() { OnChangeView.Raise(); }

    // Broadcasts "n seconds until arena death match!" for n, n-1, .., 1, about a second apart.
    void ArenaDeathMatchCounter(int n);
    // Shows or hides the control panels; the change-view button shows exactly when they are hidden.
    void SetControlPanelActive(bool active);
};

// The round screen's director: the sprint potion and its cool-down, the food buttons, the team
// badge, the death-match countdown lines and the switch between the control panels and the
// spectator's change-view button.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "round/ZTVocabulary.h"

namespace cb {
class UIImageButton;
class UILabel;
class UISprite;
}  // namespace cb

class UIZTSceneDirector : public cb::Behaviour {
  public:
    static UIZTSceneDirector* mInstance;

    // The use button's cool-down; opening a potion ends it at once.
    static constexpr float kSprintCoolDown = 300.0f;
    // How long a refused press shows its hint.
    static constexpr float kTipSeconds = 1.0f;
    // How often the food buttons follow the player's food counts.
    static constexpr float kFoodRefresh = 1.0f;

    // Static events, raised by the screen's buttons; raising with no subscriber does nothing.
    static cb::Event<> OnRun;
    static cb::Event<> OnChangeView;

    // Clip names, scene-set (a missing entry plays nothing): [0] refusal, [1] potion opened, [2] potion used;
    // played on this object's sound source.
    std::vector<std::string> potionClips;
    cb::Ref<cb::UIImageButton> usingPotionBtn;
    cb::Ref<cb::UIImageButton> openPotionBtn;
    // Cool-down overlay on the use button (fill 1 = just used).
    cb::Ref<cb::UISprite> usingPotionFrontSprite;
    cb::Ref<cb::UILabel> potionNumLabel;
    int curSprintPotionNum = 0;
    // Time since the sprint was last used.
    float originTime = 0.0f;
    bool canUsingSprintPotion = false;
    cb::Ref<cb::GameObject> tapUsePotionTip;
    cb::Ref<cb::GameObject> tapOpenPotionTip;
    // Movement controls and action commands, scene-set.
    cb::Ref<cb::GameObject> controlPanel;
    cb::Ref<cb::GameObject> commandPanel;
    // Next observed player (spectator mode), scene-set.
    cb::Ref<cb::GameObject> changeViewBtn;
    // Seconds left in the death-match countdown.
    int iCounterCount = 0;
    // Time since the last countdown line.
    float fTime = 0.0f;
    // Buttons of food slots 0 and 1, named "1" and "2" (a missing entry is skipped).
    std::vector<cb::Ref<cb::UIImageButton>> foodBtn;
    float foodTime = 0.0f;
    std::array<int, 2> preFoodNum{0, 0};
    cb::Ref<cb::UISprite> teamLogoSprite;
    // The seconds left in the death-match countdown, shown only while it runs.
    cb::Ref<cb::UILabel> counterLabel;

    void Awake() override { mInstance = this; }
    void Start() override;
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }
    void Update() override;

    static void GenRunEvent() { OnRun.Raise(); }
    static void GenChangeViewEvent() { OnChangeView.Raise(); }

    // Takes one saved potion and makes the sprint ready at once; refused (hint for 1 s) with none.
    void OpenOnePotionBtnPressed();
    // Starts a sprint when one is ready and restarts the cool-down; refused (hint for 1 s) otherwise.
    void UsingPotionBtnPressed();
    // Eats food 2 for index 2, food 1 for any other index.
    void FoodBtnPressed(int index);
    // Broadcasts "n seconds until arena death match!" for n, n-1, .., 1, about a second apart.
    void ArenaDeathMatchCounter(int n);
    // Shows or hides the control panels; the change-view button shows exactly when they are hidden.
    void SetControlPanelActive(bool active);
    // Shows the sprite "TeamLogo_<n>" as the badge.
    void UpdateTeamLogo(ZTTeamLogo logo);
    void InitFoodBtns();
    void UpdateFoodBtns();
    void ShowTapTip();
    void HideTapTip();
    // The hints' delayed hiding (by message name).
    void HideOpenPotionTip();
    void HideUsePotionTip();

  private:
    void UpdatePotion();
    void UpdateCounter();
    void ShowCounter();
    void ReadySprint();
    void ShowFoodBtn(int slot, int count);
    cb::UIImageButton* FoodButton(int slot) const;
    void PlayPotionClip(int which);
    void SetOverlayAlpha(float alpha);
};

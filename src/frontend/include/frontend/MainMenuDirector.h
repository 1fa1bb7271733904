// MainMenuDirector: the run's set-up when the main menu is created, the consent step, and the one
// decision per visit between the menu panel and the rating pop-up.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class MainMenuDirector : public cb::Behaviour {
  public:
    static MainMenuDirector* mInstance;
    // Seconds after the start at which the menu decision runs if the consent step never answered.
    static constexpr float kDecisionFallbackSeconds = 10.0f;
    // Logins of this version before the rating pop-up may show.
    static constexpr int kLoginsBeforeRating = 10;
    // The main menu switches the engine's log off when it starts; headless runs and tests keep it.
    static inline bool switchLogOffAtStart = true;

    cb::Ref<cb::GameObject> MainMenuPanel;
    cb::Ref<cb::GameObject> RatingPopPanel;
    cb::Ref<cb::GameObject> RecommendPopPanel;
    // The consent and privacy panels; the consent step fills them.
    cb::Ref<cb::GameObject> TermsPopPanel, acceptCheckbox, acceptBtn, privacyDataPanel, gameDataPanel;
    std::string gdprVersion;
    bool needPopGDPRCanvas = false;
    // Set once the menu decision of this visit has been taken.
    bool isInit = false;

    ~MainMenuDirector() override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // The one-time menu decision; a second call does nothing.
    void StartToHandle();
    // Menu panel active, the rating and recommend pop-ups inactive.
    void BackToMainMenu();

    static void Register();

  private:
    cb::Task DecisionFallback();
};

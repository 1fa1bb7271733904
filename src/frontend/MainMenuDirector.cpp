// The main menu's director: first-run rule, consent step, the 10-s fallback and the menu decision.
#include "frontend/MainMenuDirector.h"

#include "frontend/MainMenuHooks.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "progress/UserDataController.h"

// Runs the main menu from load to the first panel shown. Awake publishes the instance and does the
// new-user check, then Start launches a timer and the consent check side by side. Both paths end
// in StartToHandle, where isInit lets the first one through and turns the later one into a no-op.
// With no consent check installed, that happens inside Start itself.
MainMenuDirector* MainMenuDirector::mInstance = nullptr;

namespace {
void SetActive(const cb::Ref<cb::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

MainMenuDirector::~MainMenuDirector() {
    // Clears the pointer only if it is still this object's, so a director that woke later keeps
    // its place.
    if (mInstance == this) mInstance = nullptr;
}

void MainMenuDirector::Awake() {
    mInstance = this;
    UserDataController::RunNewUserCheck();
    if (switchLogOffAtStart) cb::Log::SetEnabled(false);
    cb::Application::SetTargetFrameRate(60);
}

void MainMenuDirector::Start() {
    StartCoroutine(DecisionFallback());
    MainMenuHooks::BeginConsentCheck(*this);
}

void MainMenuDirector::OnDisable() {
    if (mInstance == this) mInstance = nullptr;
}

cb::Task MainMenuDirector::DecisionFallback() {
    co_await cb::Seconds(kDecisionFallbackSeconds);
    StartToHandle();
}

void MainMenuDirector::StartToHandle() {
    if (isInit) return;
    isInit = true;
    SetActive(RecommendPopPanel, false);
    // The upper bound is exclusive, so the draw is 1 to 4 and the rating panel has one chance in
    // four. A draw of 1 still shows the main menu if there are too few logins or a rating was
    // already given.
    const int draw = cb::Random::Range(1, 5);
    const bool askRating = draw == 1 && UserDataController::GetLoginCount() >= kLoginsBeforeRating &&
                           !UserDataController::HasRatedInAppstore();
    SetActive(MainMenuPanel, !askRating);
    SetActive(RatingPopPanel, askRating);
}

void MainMenuDirector::BackToMainMenu() {
    SetActive(MainMenuPanel, true);
    SetActive(RatingPopPanel, false);
    SetActive(RecommendPopPanel, false);
}

void MainMenuDirector::Register() {
    using D = MainMenuDirector;
    cb::RegisterComponent<D>("MainMenuDirector")
        .Field("MainMenuPanel", &D::MainMenuPanel)
        .Field("RatingPopPanel", &D::RatingPopPanel)
        .Field("RecommendPopPanel", &D::RecommendPopPanel)
        .Field("TermsPopPanel", &D::TermsPopPanel)
        .Field("acceptCheckbox", &D::acceptCheckbox)
        .Field("acceptBtn", &D::acceptBtn)
        .Field("privacyDataPanel", &D::privacyDataPanel)
        .Field("gameDataPanel", &D::gameDataPanel)
        .Field("gdprVersion", &D::gdprVersion)
        .Field("needPopGDPRCanvas", &D::needPopGDPRCanvas)
        .Field("isInit", &D::isInit)
        .Message("StartToHandle", &D::StartToHandle);
}

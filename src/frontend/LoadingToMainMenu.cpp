// The transit scene back to the main menu: releases what the last scene left, waits 2 s, loads the menu.
#include "frontend/LoadingToMainMenu.h"

#include "frontend/UIButtonEventKit.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void LoadingToMainMenu::Start() {
    cb::Application::UnloadUnusedAssets();
}

void LoadingToMainMenu::Update() {
    timeCount += cb::Time::deltaTime();
    ++count;
    // Frame times add up in float: 100 frames of 0.02 s come to a hair under 2 s.
    if (timeCount < kSecondsShown - 1e-4f || loading_) return;
    loading_ = true;  // the load happens at the end of the frame; ask once
    if (UIButtonEventKit::hideBanner) UIButtonEventKit::hideBanner();
    cb::SceneManager::LoadScene("MainMenu");
}

void LoadingToMainMenu::OnDestroy() {
    cb::Application::UnloadUnusedAssets();
}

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
    if (timeCount < kSecondsShown || loading_) return;
    loading_ = true;  // the load happens at the end of the frame; ask once
    if (UIButtonEventKit::hideBanner) UIButtonEventKit::hideBanner();
    cb::SceneManager::LoadScene("MainMenu");
}

void LoadingToMainMenu::OnDestroy() {
    cb::Application::UnloadUnusedAssets();
}

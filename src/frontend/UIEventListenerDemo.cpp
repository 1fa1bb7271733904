// UIEventListenerDemo: logs the game-wide events it hears (pause, menu, play, restart, resume, mode select).
#include "frontend/UIEventListenerDemo.h"

#include "frontend/UIMenuDirector.h"
#include "platform/engine/Log.h"

// Writes one log line for each menu director event it hears. Start subscribes a handler per event,
// and OnDisable removes the same set, guarded by subscribed_.
void UIEventListenerDemo::OnGamePaused() {
    cb::Log::Info("Receive a game pause event.");
}

void UIEventListenerDemo::OnGameMenu() {
    cb::Log::Info("Receive a game menu event.");
}

void UIEventListenerDemo::OnGamePlay() {
    cb::Log::Info("Receive a Play event.");
}

void UIEventListenerDemo::OnGameRestart() {
    cb::Log::Info("Receive a game Restart event.");
}

void UIEventListenerDemo::OnGameResume() {
    cb::Log::Info("Receive a Resume event.");
}

void UIEventListenerDemo::OnModSelect(int /*mode*/) {
    cb::Log::Info("Receive a game Mod Select event.");
}

void UIEventListenerDemo::Start() {
    using D = UIEventListenerDemo;
    UIMenuDirector::OnGamePaused.Subscribe(this, &D::OnGamePaused);
    UIMenuDirector::OnGameMenu.Subscribe(this, &D::OnGameMenu);
    UIMenuDirector::OnGamePlay.Subscribe(this, &D::OnGamePlay);
    UIMenuDirector::OnGameRestart.Subscribe(this, &D::OnGameRestart);
    UIMenuDirector::OnGameResume.Subscribe(this, &D::OnGameResume);
    // The event carries a SceneModTag while the handler takes an int, so a lambda converts it. A
    // lambda cannot be named again for removal as a member function can, hence the stored modSub_.
    modSub_ = UIMenuDirector::OnModSelect.Subscribe(
        [this](UIMenuDirector::SceneModTag t) { OnModSelect(static_cast<int>(t)); });
    subscribed_ = true;
}

// The flag makes this a no-op before Start has run and on a repeated disable. Each subscription
// added in Start needs its counterpart here, because the events are static and hold this object's
// handlers.
void UIEventListenerDemo::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    using D = UIEventListenerDemo;
    UIMenuDirector::OnGamePaused.Unsubscribe(this, &D::OnGamePaused);
    UIMenuDirector::OnGameMenu.Unsubscribe(this, &D::OnGameMenu);
    UIMenuDirector::OnGamePlay.Unsubscribe(this, &D::OnGamePlay);
    UIMenuDirector::OnGameRestart.Unsubscribe(this, &D::OnGameRestart);
    UIMenuDirector::OnGameResume.Unsubscribe(this, &D::OnGameResume);
    UIMenuDirector::OnModSelect.Unsubscribe(modSub_);
}

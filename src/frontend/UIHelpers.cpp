// The small interface helpers.
#include "frontend/UIHelpers.h"

#include "frontend/UIMenuDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"

// A set of small, independent interface components: an event logger, a sensitivity slider loader,
// screen and scale adjusters, a label that blanks itself, and an asset unloader. Most do their
// work once at start-up, while the button scale and the team label are handled every frame. The
// position adjuster works in two steps, with Awake collecting the tagged nodes that Start then
// moves.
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
    modSub_ = UIMenuDirector::OnModSelect.Subscribe(
        [this](UIMenuDirector::SceneModTag t) { OnModSelect(static_cast<int>(t)); });
    subscribed_ = true;
}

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

void SensitivitySliderInit::Show() {
    // Without a stored "Sensitivity" the value 3.2 is used. SliderValue converts the setting to a
    // slider position first.
    if (auto* slider = GetComponent<cb::UISlider>())
        slider->SetValue(SliderValue(cb::Prefs::GetFloat("Sensitivity", 3.2f)));
}

void IphoneXUIAdapt::Awake() {
    // Returning here collects no nodes, which leaves Start nothing to shift.
    if (!isNeedAdapt) return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].clear();
        // The index ties three things together: kTags[i] finds the nodes, nodes[i] keeps them and
        // shifts[i] in Start moves them. Reordering one means reordering all three.
        for (cb::GameObject* node : cb::GameObject::FindGameObjectsWithTag(kTags[i]))
            nodes[i].emplace_back(node);
    }
}

void IphoneXUIAdapt::Start() {
    const cb::Vector3 shifts[5] = {
        {deltaX, 0, 0}, {-deltaX, 0, 0}, {deltaX, deltaY, 0}, {-deltaX, deltaY, 0}, {0, deltaY, 0}};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const cb::Ref<cb::GameObject>& node : nodes[i]) {
            if (!node) continue;
            if (i == 2) cb::Log::Info(node->name);
            // The shift is added to the current position, so a node listed under two tags is moved
            // twice.
            node->transform->SetLocalPosition(node->transform->localPosition() + shifts[i]);
        }
}

void IphoneXUIAdaptCenterNode::Start() {
    // Only a screen exactly 2436 wide is rescaled.
    if (cb::Screen::width() == 2436) transform->SetLocalScale({scaleSizeX, scaleSizeY, 1.0f});
}

void ButtonScaleFix::Update() {
    cb::Transform* parent = transform->parent();
    cb::Transform* grand = parent ? parent->parent() : nullptr;
    if (!grand) return;
    const cb::Vector3 g = grand->localScale();
    if (g.x == 0.0f) return;
    cb::Vector3 s = transform->localScale();
    // Makes the x and y scales equal once the grandparent's scale is applied. With a grandparent
    // of (2, 1) and s.y of 1, s.x becomes 0.5, and 0.5 * 2 matches 1 * 1. A zero g.x was turned
    // away above because it is the divisor.
    s.x = g.y * s.y / g.x;
    transform->SetLocalScale(s);
}

void TextureSizeFix::Start() {
    if (cb::Screen::height() <= 0) return;
    cb::Vector3 s = transform->localScale();
    // Derives height from width by the 325:911 ratio, corrected for the screen's aspect. An s.x of
    // 911 on a 1000 by 500 screen gives 325 * 2 = 650.
    s.y = s.x * 325.0f / 911.0f * static_cast<float>(cb::Screen::width()) /
          static_cast<float>(cb::Screen::height());
    transform->SetLocalScale(s);
}

void UIWWTeamChangeLabel::Start() {
    if (auto* label = GetComponent<cb::UILabel>()) label->SetText("");
    frame = 0;
}

void UIWWTeamChangeLabel::Update() {
    ++frame;
    auto* label = GetComponent<cb::UILabel>();
    // The counter also advances while the label is empty. Clearing happens on the first frame past
    // kFramesShown, and the count then starts again.
    if (label && !label->text().empty() && frame > kFramesShown) {
        label->SetText("");
        frame = 0;
    }
}

void AssetsUnloadAuto::UnloadAssetsMyself() {
    cb::Application::UnloadUnusedAssets();
    cb::AudioClips::UnloadAll();
}

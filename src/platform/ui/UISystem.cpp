// UISystem: per-frame layout and the routing of touches and typed text to widgets.
#include "platform/ui/UISystem.h"

#include "UIDispatch.h"
#include "UIRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/FingerGestures.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace cb {

UISystem& UISystem::Get() {
    return World::Current().GetOrAddSystem<UISystem>();
}

void UISystem::OnFrameStart() {
    UpdateLayout();
    RouteTouches();
    RouteText();
}

void UISystem::OnSceneUnloading(const std::string&) {
    touches_.clear();
    selected_ = nullptr;
    pendingText.clear();
}

void UISystem::UpdateLayout() {
    for (UIRoot* root : UIList<UIRoot>::InCurrentWorld())
        if (root->isActiveAndEnabled()) root->UpdateScale();
    if (Screen::width() == screenWidth_ && Screen::height() == screenHeight_) return;
    const bool first = screenWidth_ < 0;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    // Anchors are placed when their widget starts; afterwards only a new screen size moves them.
    if (!first)
        for (UIWidget* w : UIList<UIWidget>::InCurrentWorld())
            if (w->anchorSide != UIAnchorSide::None) w->ApplyAnchor();
}

bool UISystem::dragging() const {
    for (auto& [id, state] : touches_)
        if (state.touch.dragStarted) return true;
    return false;
}

void UISystem::Select(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    ui_detail::SendSelect(old, false);
    ui_detail::SendSelect(object, true);
}

void UISystem::Press(TouchState& state) {
    GameObject* hit = UICamera::Raycast(state.touch.position);
    state.pressed = hit;
    state.touch.pressed = hit;
    current_ = &state.touch;
    ui_detail::SendPress(hit, true);
    Select(hit);
    current_ = nullptr;
}

void UISystem::Move(TouchState& state) {
    GameObject* pressed = state.pressed.get();
    state.touch.pressed = pressed;
    if (!pressed) return;
    current_ = &state.touch;
    if (!state.touch.dragStarted &&
        Vector2::Distance(state.touch.position, state.touch.startPosition) > dragThreshold) {
        state.touch.dragStarted = true;
        ui_detail::SendDragStart(pressed);
    }
    if (state.touch.dragStarted) ui_detail::SendDrag(pressed, state.touch.delta);
    current_ = nullptr;
}

void UISystem::Release(TouchState& state, bool canceled) {
    GameObject* pressed = state.pressed.get();
    state.touch.pressed = pressed;
    if (!pressed) return;
    current_ = &state.touch;
    ui_detail::SendPress(pressed, false);
    if (state.touch.dragStarted) ui_detail::SendDragEnd(pressed);
    if (!canceled && !state.touch.dragStarted && UICamera::Raycast(state.touch.position) == pressed)
        ui_detail::SendClick(pressed);
    current_ = nullptr;
}

void UISystem::RouteTouches() {
    const float now = Time::realtimeSinceStartup();
    const std::vector<Touch> frame = Input::touches();
    std::map<int, bool> listed;
    for (const Touch& t : frame) {
        listed[t.fingerId] = true;
        auto it = touches_.find(t.fingerId);
        const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began || it == touches_.end()) {
            if (it != touches_.end()) {  // a finger id reused before we saw it lift
                Release(it->second, true);
                gestures_->Cancel(t.fingerId);
                touches_.erase(it);
            }
            // A touch first seen moving or lifting (injected within one frame) starts where it is.
            TouchState fresh;
            fresh.touch.fingerId = t.fingerId;
            fresh.touch.position = t.position;
            fresh.touch.startPosition = t.position;
            it = touches_.emplace(t.fingerId, fresh).first;
            Press(it->second);
            gestures_->Down(t.fingerId, t.position, now);
        } else {
            TouchState& s = it->second;
            s.touch.delta = t.position - s.touch.position;
            s.touch.position = t.position;
            if (s.touch.delta.x != 0.0f || s.touch.delta.y != 0.0f) {
                Move(s);
                gestures_->Move(t.fingerId, t.position, now);
            } else {
                gestures_->Hold(t.fingerId, now);
            }
        }
        if (ends) {
            Release(it->second, t.phase == TouchPhase::Canceled);
            if (t.phase == TouchPhase::Canceled)
                gestures_->Cancel(t.fingerId);
            else
                gestures_->Up(t.fingerId, t.position, now);
            touches_.erase(it);
        }
    }
    // Fingers that vanished without an end (input reset): released as canceled.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, true);
        gestures_->Cancel(it->first);
        it = touches_.erase(it);
    }
}

void UISystem::RouteText() {
    std::string text = std::move(pendingText);
    pendingText.clear();
    if (Input::GetKeyDown(KeyCode::Backspace)) text += '\b';
    for (KeyCode key : submitKeys)
        if (Input::GetKeyDown(key)) {
            text += '\n';
            break;
        }
    if (!text.empty() && selected_) ui_detail::SendInput(selected_.get(), text);
}

}  // namespace cb

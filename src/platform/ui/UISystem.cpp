// UISystem: per-frame layout and the routing of touches and typed text to widgets.
#include "platform/ui/UISystem.h"

#include "UIDispatch.h"
#include "UIRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ClientWindow.h"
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
    for (auto& [id, state] : touches_) {
        ignored_.insert(id);
        gestures_->Cancel(id);
    }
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

// Every step below re-reads its objects through handles: a handler may destroy them (or the
// whole scene) before the next notification goes out.
void UISystem::Select(GameObject* object) {
    if (selected_.get() == object) return;
    const Ref<GameObject> old = selected_;
    const Ref<GameObject> next(object);
    selected_ = next;
    ui_detail::SendSelect(old.get(), false);
    ui_detail::SendSelect(next.get(), true);
}

void UISystem::Press(TouchState& state) {
    state.pressed = UICamera::Raycast(state.touch.position);
    state.touch.pressed = state.pressed.get();
    current_ = &state.touch;
    ui_detail::SendPress(state.pressed.get(), true);
    Select(state.pressed.get());
    current_ = nullptr;
}

void UISystem::Move(TouchState& state) {
    state.touch.pressed = state.pressed.get();
    if (!state.pressed) return;
    current_ = &state.touch;
    if (!state.touch.dragStarted &&
        Vector2::Distance(state.touch.position, state.touch.startPosition) > dragThreshold) {
        state.touch.dragStarted = true;
        ui_detail::SendDragStart(state.pressed.get());
    }
    if (state.touch.dragStarted) ui_detail::SendDrag(state.pressed.get(), state.touch.delta);
    current_ = nullptr;
}

void UISystem::Release(TouchState& state, bool canceled) {
    state.touch.pressed = state.pressed.get();
    if (!state.pressed) return;
    current_ = &state.touch;
    ui_detail::SendPress(state.pressed.get(), false);
    if (state.touch.dragStarted) ui_detail::SendDragEnd(state.pressed.get());
    if (!canceled && !state.touch.dragStarted && state.pressed &&
        UICamera::Raycast(state.touch.position) == state.pressed.get())
        ui_detail::SendClick(state.pressed.get());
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
        if (t.phase != TouchPhase::Began && it == touches_.end()) {
            // Not seen going down: held from before (ignored until it lifts), unless it went
            // down and lifted within one frame, which is a whole tap.
            const bool held = ignored_.count(t.fingerId) != 0 || !ends;
            if (held) {
                if (ends)
                    ignored_.erase(t.fingerId);
                else
                    ignored_.insert(t.fingerId);
                continue;
            }
        }
        if (t.phase == TouchPhase::Began) ignored_.erase(t.fingerId);
        // Handlers may change the touch table (a scene loaded at once clears it), so each step
        // works on a copy and writes it back only if the finger is still tracked.
        TouchState state;
        if (t.phase == TouchPhase::Began || it == touches_.end()) {
            if (it != touches_.end()) {  // a finger id reused before we saw it lift
                TouchState stale = it->second;
                touches_.erase(it);
                Release(stale, true);
                gestures_->Cancel(t.fingerId);
            }
            // A touch that went down and lifted within one frame starts where it is.
            state.touch.fingerId = t.fingerId;
            state.touch.position = t.position;
            state.touch.startPosition = t.position;
            touches_[t.fingerId] = state;
            Press(state);
            gestures_->Down(t.fingerId, t.position, now);
        } else {
            state = it->second;
            state.touch.delta = t.position - state.touch.position;
            state.touch.position = t.position;
            if (state.touch.delta.x != 0.0f || state.touch.delta.y != 0.0f) {
                Move(state);
                gestures_->Move(t.fingerId, t.position, now);
            } else {
                gestures_->Hold(t.fingerId, now);
            }
        }
        auto tracked = touches_.find(t.fingerId);
        if (tracked == touches_.end()) continue;
        if (!ends) {
            tracked->second = state;
            continue;
        }
        touches_.erase(tracked);
        Release(state, t.phase == TouchPhase::Canceled);
        if (t.phase == TouchPhase::Canceled)
            gestures_->Cancel(t.fingerId);
        else
            gestures_->Up(t.fingerId, t.position, now);
    }
    std::erase_if(ignored_, [&](int id) { return listed.count(id) == 0; });
    // Fingers that vanished without an end (input reset): released as canceled.
    std::vector<TouchState> vanished;
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        vanished.push_back(it->second);
        it = touches_.erase(it);
    }
    for (TouchState& state : vanished) {
        Release(state, true);
        gestures_->Cancel(state.touch.fingerId);
    }
}

void UISystem::RouteText() {
    // Text injected by code first, then what the window's keyboard typed this frame.
    std::string text = std::move(pendingText);
    pendingText.clear();
    text += TypedText::Take();
    if (Input::GetKeyDown(KeyCode::Backspace)) text += '\b';
    for (KeyCode key : submitKeys)
        if (Input::GetKeyDown(key)) {
            text += '\n';
            break;
        }
    if (!text.empty() && selected_) ui_detail::SendInput(selected_.get(), text);
}

}  // namespace cb

// UISystem: the widget toolkit's part of the frame: scales roots, places anchors, routes touches
// and typed text to widgets, feeds the gesture recogniser, and draws the widgets over the cameras.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/ui/UICamera.h"

namespace cb {

class DrawList2D;
class GestureRecognizer;
class UIWidget;

class UISystem final : public EngineSystem {
  public:
    UISystem();
    ~UISystem() override;

    // After the window and the tests have injected input for the frame, before any Update.
    int order() const override { return 100; }
    void OnFrameStart() override;
    void OnSceneUnloading(const std::string& sceneName) override;

    // The system of the current world, added on first use.
    static UISystem& Get();

    // Draws every widget of the current world through its cameras into `list` (which has been
    // begun with the screen size). The renderer calls it as a 2D overlay; tests call it directly.
    void Draw(DrawList2D& list);

    // ---- routing state (the UICamera statics read these) ----
    GameObject* selected() const { return selected_.get(); }
    void Select(GameObject* object);
    const UITouch* current() const { return current_; }
    bool dragging() const;
    float dragThreshold = 10.0f;
    std::string pendingText;
    std::string composition;
    bool textInput = false;
    Vector2 textInputCursor;
    std::vector<KeyCode> submitKeys{KeyCode::Return};

  private:
    struct TouchState {
        UITouch touch;
        Ref<GameObject> pressed;
    };
    void UpdateLayout();
    void RouteTouches();
    void RouteText();
    void Press(TouchState& state);
    void Release(TouchState& state, bool canceled);
    void Move(TouchState& state);

    std::map<int, TouchState> touches_;
    // Fingers already down when this system first saw them (held across a scene change): they
    // reach no widget until they lift, so a press that loaded a scene cannot click the next one.
    std::set<int> ignored_;
    Ref<GameObject> selected_;
    const UITouch* current_ = nullptr;
    int screenWidth_ = -1, screenHeight_ = -1;
    std::unique_ptr<GestureRecognizer> gestures_;
    struct OverlayHook;
    std::unique_ptr<OverlayHook> overlay_;
};

}  // namespace cb
